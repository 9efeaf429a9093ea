#pragma once
// ESCloseBtn2: the labelled close button of a window: a click hides the window that
// was last given to its ShowWindow.
#include "ui/es_close_widgets.h"

namespace Velloran {

class ESCloseBtn2ViewComponent final : public ViewComponentOf<ESCloseBtn2ViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"E_CloseButtonButton", "E_CloseButton", "Button"},
      {"E_CloseButtonImage", "E_CloseButton", "Image"},
      {"E_CloseTextText", "E_CloseButton/E_CloseText", "Label"},
  };
  Engine::Button* E_CloseButtonButton() { return Element<Engine::Button>(0); }
  Engine::Image* E_CloseButtonImage() { return Element<Engine::Image>(1); }
  Engine::Label* E_CloseTextText() { return Element<Engine::Label>(2); }
};

class ESCloseBtn2 final : public CloseWidgetOf<ESCloseBtn2ViewComponent> {};

// ShowWindow: a UIWindow as contextData becomes the window a click hides. RegisterUIEvent: a click
// hides that window (nothing when none was given).
using ESCloseBtn2System = CloseFamilySystem<ESCloseBtn2>;

}  // namespace Velloran
