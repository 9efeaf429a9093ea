#pragma once
// UIRate: asks the player to rate the game. Both buttons mark the player as
// asked (hasRate) and close the window; only yes opens the platform's rate
// prompt. The window has no other way to close.
#include "framework/entity.h"
#include "platform/rect_transform.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "ui/view_binding.h"
#include "ui/window_event_handler.h"

namespace Velloran {

class UIRateViewComponent final : public ViewComponentOf<UIRateViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"E_YesButtonButton", "EG_Image/E_YesButton", "Button"},
      {"E_NoButtonButton", "EG_Image/E_NoButton", "Button"},
      {"EG_ImageRectTransform", "EG_Image", "RectTransform"},
      {"E_TitleText", "EG_Image/E_Title", "Label"},
      {"E_DescTextText", "EG_Image/E_DescText", "Label"},
      {"E_YesText", "EG_Image/E_YesButton/E_Yes", "Label"},
      {"E_NoText", "EG_Image/E_NoButton/E_No", "Label"},
  };
  Engine::Button* E_YesButtonButton() { return Element<Engine::Button>(0); }
  Engine::Button* E_NoButtonButton() { return Element<Engine::Button>(1); }
  Engine::RectTransform* EG_ImageRectTransform() { return Element<Engine::RectTransform>(2); }
  Engine::Label* E_TitleText() { return Element<Engine::Label>(3); }
  Engine::Label* E_DescTextText() { return Element<Engine::Label>(4); }
  Engine::Label* E_YesText() { return Element<Engine::Label>(5); }
  Engine::Label* E_NoText() { return Element<Engine::Label>(6); }
};

class UIRate final : public Entity {
 public:
  using ViewComponentType = UIRateViewComponent;
  UIRateViewComponent* View() const { return GetComponent<UIRateViewComponent>(); }
};

class UIRateSystem {
 public:
  // Yes runs OnYes, no runs OnNo.
  static void RegisterUIEvent(UIRate* self);
  // hasRate set, the platform's rate prompt asked for, the window closed.
  static void OnYes(UIRate* self);
  // hasRate set, the window closed.
  static void OnNo(UIRate* self);
  static void OnClose(UIRate* self);
};

class UIRateEventHandler final : public SystemWindowEventHandler<UIRate, UIRateSystem> {};

}  // namespace Velloran
