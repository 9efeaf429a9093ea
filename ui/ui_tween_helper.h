#pragma once
// UITweenHelper: the delayed fade-in of a button.
#include <cstdint>

#include "framework/et_task.h"

namespace Engine {
class Button;
}

namespace Velloran {

struct UITweenHelper {
  // At once: the button is not interactable, its object active and its target graphic's alpha 0.
  // After `waitTime` ms of the real-time timer the graphic fades to alpha 1 over 0.5 s (unscaled
  // time); 500 ms later the button is interactable again. Not cancellable: a second call while
  // one runs makes the button interactable when the first ends. A button destroyed meanwhile
  // ends it quietly; a null button does nothing.
  static ET::ETTask FadeNoInteractiveButton(Engine::Button* button, std::int64_t waitTime);
};

}  // namespace Velloran
