/*
 * Keeps the screen's size, safe area and sleep time-out in one process-wide record that the
 * setters overwrite and the getters read back; nothing here locks it.
 */
#include "platform/screen.h"

#include <stdexcept>
#include <string>

namespace Engine {

namespace {
struct ScreenState {
  int width = 1080;
  int height = 1920;
  Rect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};
  int sleepTimeout = Screen::kSystemSetting;
};
ScreenState gScreen;
}  // namespace

int Screen::Width() { return gScreen.width; }
int Screen::Height() { return gScreen.height; }
Rect Screen::SafeArea() { return gScreen.safeArea; }
int Screen::SleepTimeout() { return gScreen.sleepTimeout; }

void Screen::SetSleepTimeout(int value) {
  // -2 is the lowest value taken: -1, 0 and 30 pass, while -3 throws and leaves the old value.
  if (value < kSystemSetting) throw std::invalid_argument("Screen::SetSleepTimeout: invalid value " + std::to_string(value));
  gScreen.sleepTimeout = value;
}

void Screen::SetSize(int width, int height) {
  if (width < 1 || height < 1) {
    throw std::invalid_argument("Screen::SetSize: invalid size " + std::to_string(width) + " x " + std::to_string(height));
  }
  gScreen.width = width;
  gScreen.height = height;
  // This replaces an earlier safe area, so set the size first.
  gScreen.safeArea = Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::SetSafeArea(Rect area) { gScreen.safeArea = area; }

void Screen::Reset() { gScreen = ScreenState{}; }

}  // namespace Engine
