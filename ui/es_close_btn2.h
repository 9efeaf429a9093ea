#pragma once
// ESCloseBtn2: the close button of a window: a click hides the window that
// was last given to its ShowWindow.
#include "framework/entity.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "ui/view_binding.h"
#include "ui/window_id.h"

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

class ESCloseBtn2 final : public Entity {
 public:
  using ViewComponentType = ESCloseBtn2ViewComponent;
  WindowId windowId;  // the window a click hides; empty until ShowWindow is given one

  ESCloseBtn2ViewComponent* View() const { return GetComponent<ESCloseBtn2ViewComponent>(); }
};

class ESCloseBtn2System {
 public:
  // A UIWindow as contextData becomes the window a click hides.
  static void ShowWindow(ESCloseBtn2* self, Entity* contextData);
  // A click hides that window (nothing when none was given).
  static void RegisterUIEvent(ESCloseBtn2* self);
};

}  // namespace Velloran
