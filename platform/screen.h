#pragma once
// The device screen as the game sees it. A host (or a test) sets size and safe area; the game
// reads them and sets the sleep time-out.
#include "platform/math.h"

namespace Engine {

class Screen {
 public:
  // Values of the sleep time-out besides a number of seconds.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  // Pixels; 1080 x 1920 until a host sets them.
  static int Width();
  static int Height();
  // The area not covered by notches or rounded corners, in pixels; the whole screen by default.
  static Rect SafeArea();
  // Seconds of inactivity before the screen dims, kNeverSleep or kSystemSetting (the default).
  static int SleepTimeout();
  // Throws std::invalid_argument for a value below kSystemSetting.
  static void SetSleepTimeout(int value);

  // For hosts and tests. SetSize also resets the safe area to the whole screen; sizes below 1
  // throw std::invalid_argument.
  static void SetSize(int width, int height);
  static void SetSafeArea(Rect area);
  // Back to the defaults.
  static void Reset();
};

}  // namespace Engine
