#pragma once
// The desktop front: the game in a window. Attached to a host as its frame hooks, it takes the
// window's events before each frame's updates (platform/desktop/window_events.h) and draws the
// frame's draw list after the late updates. The screen size the game reads is the window's
// drawable size in pixels, the safe area the whole window.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/renderer.h"
#include "platform/desktop/window_events.h"
#include "platform/draw_list.h"
#include "platform/host.h"
#include "platform/pointer_input.h"

namespace Engine {

struct DesktopOptions {
  int width = 540;
  int height = 960;
  // SDL's software renderer: the same pictures on every run (scripted runs).
  bool softwareRenderer = false;
  // A TrueType font file; empty: the one fontconfig finds for Chinese.
  std::string fontFile;
  std::string title = "Velloran";
};

class DesktopFront final : public IFrameHooks {
 public:
  // The window, or nullptr when there is no display (`reason` says why). Throws std::runtime_error
  // when a display exists but the window, its renderer or the font cannot be had.
  static std::unique_ptr<DesktopFront> Open(HeadlessHost& host, const DesktopOptions& options, std::string& reason);
  ~DesktopFront() override;
  DesktopFront(const DesktopFront&) = delete;
  DesktopFront& operator=(const DesktopFront&) = delete;

  void BeforeUpdates() override;
  void EndOfFrame() override;

  // Queues a left-button mouse event at window pixel (x, y) in the window's event queue, the way a
  // real mouse's events arrive.
  void PushMouse(PointerPhase phase, int x, int y);
  // Queues the window's close button.
  void PushClose();
  // Draws the current scene and writes it as a PNG file; false with `error` on failure.
  bool SaveScreenshot(const std::string& path, std::string& error);

  WindowEvents& Events() { return events_; }

 private:
  DesktopFront(HeadlessHost& host, SDL_Window* window, SDL_Renderer* renderer);
  void UpdateScreenSize();
  void Render();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::unique_ptr<DrawListRenderer> drawer_;
  WindowEvents events_;
  std::vector<DrawItem> items_;
  int drawableHeight_ = 0;
};

// The font fontconfig picks for Chinese text (fc-match); empty when it finds none.
std::string FindChineseFont();

}  // namespace Engine
