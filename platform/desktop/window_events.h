#pragma once
// The desktop window's events as the engine's notices: the left mouse button is pointer 0 (down,
// move while held, up; a mouse pointer, which acts as touch finger 0 while the touch's mouse
// simulation is on, platform/touch.h), with the window's y axis flipped (the
// engine's screen origin is the lower-left corner); focus gained and lost are focus notices;
// minimise and restore are pause notices; closing the window asks the host to quit. Needs no
// display: events can be made by hand.
#include <SDL.h>

#include "platform/host.h"

namespace Engine {

class WindowEvents {
 public:
  explicit WindowEvents(HeadlessHost& host) : host_(host) {}

  // Drawable pixels per window coordinate (above 1 on a high-density display).
  void SetPixelScale(float x, float y) {
    scaleX_ = x;
    scaleY_ = y;
  }
  void Handle(const SDL_Event& event);

 private:
  void PushPointer(int phase, int x, int y) const;

  HeadlessHost& host_;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  bool held_ = false;
};

}  // namespace Engine
