#pragma once
// UIAdNotReady: the popup that says no rewarded ad is ready. It hides itself
// 2000 ms of the unscaled game clock after it is shown; a show while it is
// visible changes nothing, so the first show decides when it hides.
#include <cstdint>

#include "framework/entity.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "ui/view_binding.h"
#include "ui/window_event_handler.h"

namespace Velloran {

class UIAdNotReadyViewComponent final : public ViewComponentOf<UIAdNotReadyViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"E_TextBgImage", "Bg/E_TextBg", "Image"},
      {"E_TipTextText", "Bg/E_TextBg/E_TipText", "Label"},
  };
  Engine::Image* E_TextBgImage() { return Element<Engine::Image>(0); }
  Engine::Label* E_TipTextText() { return Element<Engine::Label>(1); }
};

class UIAdNotReady final : public Entity {
 public:
  using ViewComponentType = UIAdNotReadyViewComponent;
  UIAdNotReadyViewComponent* View() const { return GetComponent<UIAdNotReadyViewComponent>(); }
};

// ms of the unscaled game clock that the popup stays up.
inline constexpr std::int64_t kAdNotReadyShowMs = 2000;

class UIAdNotReadySystem {
 public:
  // Starts the wait that hides the window.
  static void ShowWindow(UIAdNotReady* self, Entity* contextData);
  // Shows the window without waiting (the rewarded-ad fallback); nothing without a window manager.
  static void Show();
};

class UIAdNotReadyEventHandler final
    : public SystemWindowEventHandler<UIAdNotReady, UIAdNotReadySystem, UIWindowType::PopUp> {};

}  // namespace Velloran
