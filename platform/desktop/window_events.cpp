/*
 * Turns SDL events into pointer input and host notices. held_ carries the state between calls: a
 * press sets it, a release clears it, and moves or releases without a press are dropped, so each
 * Up pushed follows a Down.
 */
#include "platform/desktop/window_events.h"

#include "platform/pointer_input.h"
#include "platform/screen.h"

namespace Engine {

// With a scale of 2 and a screen 1920 high, window pixel (10, 20) becomes (21, 1879).
void WindowEvents::PushPointer(int phase, int x, int y) const {
  // The centre of the window pixel, in drawable pixels from the lower-left corner.
  const Vector2 at{(static_cast<float>(x) + 0.5f) * scaleX_,
                   static_cast<float>(Screen::Height()) - (static_cast<float>(y) + 0.5f) * scaleY_};
  PointerInput::Push({0, static_cast<PointerPhase>(phase), at, {}, PointerSource::Mouse});
}

void WindowEvents::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // A second press while held is ignored, so the game never gets two Downs in a row.
      if (event.button.button != SDL_BUTTON_LEFT || held_) return;
      held_ = true;
      PushPointer(static_cast<int>(PointerPhase::Down), event.button.x, event.button.y);
      return;
    case SDL_MOUSEMOTION:
      if (!held_) return;
      PushPointer(static_cast<int>(PointerPhase::Move), event.motion.x, event.motion.y);
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || !held_) return;
      held_ = false;
      PushPointer(static_cast<int>(PointerPhase::Up), event.button.x, event.button.y);
      return;
    // SDL also sends this after the last window's close event, so one click can request the quit
    // twice.
    case SDL_QUIT:
      host_.RequestQuit();
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          host_.SetFocus(true);
          return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          host_.SetFocus(false);
          return;
        case SDL_WINDOWEVENT_MINIMIZED:
          host_.SetPause(true);
          return;
        case SDL_WINDOWEVENT_RESTORED:
          host_.SetPause(false);
          return;
        case SDL_WINDOWEVENT_CLOSE:
          host_.RequestQuit();
          return;
        default:
          return;
      }
    default:
      return;
  }
}

}  // namespace Engine
