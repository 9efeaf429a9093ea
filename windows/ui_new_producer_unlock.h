#pragma once
// UINewProducerUnlock: the window shown for every producer that is unlocked,
// with its portrait. Closing it (its close button) tells the producer's view,
// and every hide asks the world view for the current world's cutting boards
// and ends the wait Wait_UIUINewProducerUnlockHide.
#include "framework/entity.h"
#include "model/producer.h"
#include "platform/rect_transform.h"
#include "platform/ui_graphics.h"
#include "ui/es_close_btn2.h"
#include "ui/view_binding.h"
#include "ui/window_event_handler.h"

namespace Velloran {

class UINewProducerUnlockViewComponent final : public ViewComponentOf<UINewProducerUnlockViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESCloseBtn2", "E_Bg/Image/ES_CloseBtn2", "ESCloseBtn2"},
      {"E_AvatarImage", "E_Bg/Image/EG_BigImageRoot/E_Avatar", "Image"},
      {"E_BlackBGImage", "E_Bg/E_BlackBG", "Image"},
      {"EG_BigImageRootRectTransform", "E_Bg/Image/EG_BigImageRoot", "RectTransform"},
      {"E_GlowImageImage", "E_Bg/Image/EG_BigImageRoot/E_GlowImage", "Image"},
      {"E_DescTextText", "E_Bg/Image/E_DescText", "Label"},
  };
  Velloran::ESCloseBtn2* ESCloseBtn2() { return Widget<Velloran::ESCloseBtn2>(0); }
  Engine::Image* E_AvatarImage() { return Element<Engine::Image>(1); }
  Engine::Image* E_BlackBGImage() { return Element<Engine::Image>(2); }
  Engine::RectTransform* EG_BigImageRootRectTransform() { return Element<Engine::RectTransform>(3); }
  Engine::Image* E_GlowImageImage() { return Element<Engine::Image>(4); }
  Engine::Label* E_DescTextText() { return Element<Engine::Label>(5); }
};

class UINewProducerUnlock final : public Entity {
 public:
  using ViewComponentType = UINewProducerUnlockViewComponent;
  EntityRef<Producer> data;  // the producer shown last (not owned)

  UINewProducerUnlockViewComponent* View() const { return GetComponent<UINewProducerUnlockViewComponent>(); }
};

class UINewProducerUnlockSystem {
 public:
  // The close button's click runs OnClose.
  static void RegisterUIEvent(UINewProducerUnlock* self);
  // The close button takes this window; a Producer becomes `data`, its
  // portrait is shown at native size and the first-time flag is cleared.
  static void ShowWindow(UINewProducerUnlock* self, Entity* contextData);
  // Publishes EnterGameLoadCuttingBoardEvent with no world, then ends the wait.
  static void HideWindow(UINewProducerUnlock* self);
  // Publishes CloseUINewProducerUnlockEvent, then hides the window.
  static void OnClose(UINewProducerUnlock* self);
};

class UINewProducerUnlockEventHandler final
    : public SystemWindowEventHandler<UINewProducerUnlock, UINewProducerUnlockSystem> {};

}  // namespace Velloran
