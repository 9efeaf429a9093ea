#pragma once
// UIFlyingObject: the offer of a tapped flying object. The speed-up object
// offers its speed-up for an ad (with its duration, mm:ss); the free-money
// object pays its income-based amount for free or its larger amount for an ad.
// Every close starts the rest before the next flying object.
#include "framework/entity.h"
#include "framework/scene_helpers.h"
#include "monetisation/flying_object.h"
#include "platform/ui_graphics.h"
#include "ui/es_close_widgets.h"
#include "ui/es_time_img.h"
#include "ui/simple_widgets.h"
#include "ui/view_binding.h"
#include "ui/window_event_handler.h"

namespace Velloran {

class UIFlyingObjectViewComponent final : public ViewComponentOf<UIFlyingObjectViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"EG_Bg4ObjectSwitcher", "EG_Bg4", "ObjectSwitcher"},
      {"ESAdBtn", "EG_Bg4/ES_AdBtn", "ESAdBtn"},
      {"ESMoneyAdBtn", "EG_Bg4/ES_MoneyAdBtn", "ESMoneyAdBtn"},
      {"ESMessageNoThanksBtn", "EG_Bg4/ES_MessageNoThanksBtn", "ESMessageNoThanksBtn"},
      {"ESMoneyText", "EG_Bg4/ES_MoneyText", "ESMoneyText"},
      {"ESTimeImg", "EG_Bg4/ES_TimeImg", "ESTimeImg"},
      {"E_BlackBGImage", "E_BlackBG", "Image"},
  };
  ObjectSwitcher* EG_Bg4ObjectSwitcher() { return Element<ObjectSwitcher>(0); }
  Velloran::ESAdBtn* ESAdBtn() { return Widget<Velloran::ESAdBtn>(1); }
  Velloran::ESMoneyAdBtn* ESMoneyAdBtn() { return Widget<Velloran::ESMoneyAdBtn>(2); }
  Velloran::ESMessageNoThanksBtn* ESMessageNoThanksBtn() { return Widget<Velloran::ESMessageNoThanksBtn>(3); }
  Velloran::ESMoneyText* ESMoneyText() { return Widget<Velloran::ESMoneyText>(4); }
  Velloran::ESTimeImg* ESTimeImg() { return Widget<Velloran::ESTimeImg>(5); }
  Engine::Image* E_BlackBGImage() { return Element<Engine::Image>(6); }
};

class UIFlyingObject final : public Entity {
 public:
  using ViewComponentType = UIFlyingObjectViewComponent;
  EntityRef<FlyingObject> data;                       // the object offered (not owned)
  Engine::BehaviourRef<ObjectSwitcher> infoSwitcher;  // "EG_Bg4"'s switcher
  UIFlyingObjectViewComponent* View() const { return GetComponent<UIFlyingObjectViewComponent>(); }
};

class UIFlyingObjectSystem {
 public:
  // The ad and money-ad buttons run OnGetAdReward; the decline (or collect) button OnGetReward.
  static void RegisterUIEvent(UIFlyingObject* self);
  // A FlyingObject context becomes `data`, its info shown, the decline button faded in, then
  // Refresh. Another context leaves the window as it was.
  static void ShowWindow(UIFlyingObject* self, Entity* contextData);
  // The layout of the object's type with its amounts.
  static void Refresh(UIFlyingObject* self);
  // The rewarded ad; its success pays the ad reward (free money) or starts the speed-up, then
  // closes. Throws std::out_of_range for a type without a reward.
  static void OnGetAdReward(UIFlyingObject* self);
  // The free reward (nothing for the speed-up), one decline counted, then the close. Throws
  // std::out_of_range for a type without a reward.
  static void OnGetReward(UIFlyingObject* self);
  // Starts the rest before the next flying object and hides the window.
  static void OnClose(UIFlyingObject* self);
};

class UIFlyingObjectEventHandler final : public SystemWindowEventHandler<UIFlyingObject, UIFlyingObjectSystem> {};

}  // namespace Velloran
