#pragma once
// UISideBarMessage: the reward offer of a side-bar message. Its free reward is
// drawn anew at every show from the total income per second by the message's
// type (gems for the diamond message); a rewarded ad pays the larger reward.
// Every close puts the message back among those the side bar may draw.
#include "framework/entity.h"
#include "framework/scene_helpers.h"
#include "monetisation/side_bar_message.h"
#include "platform/ui_graphics.h"
#include "ui/es_close_widgets.h"
#include "ui/es_time_img.h"
#include "ui/simple_widgets.h"
#include "ui/view_binding.h"
#include "ui/window_event_handler.h"

namespace Velloran {

class UISideBarMessageViewComponent final : public ViewComponentOf<UISideBarMessageViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"EG_Bg4ObjectSwitcher", "EG_Bg4", "ObjectSwitcher"},
      {"ESMessageAdBtn", "EG_Bg4/ES_MessageAdBtn", "ESMessageAdBtn"},
      {"ESMessageNoThanksBtn", "EG_Bg4/ES_MessageNoThanksBtn", "ESMessageNoThanksBtn"},
      {"ESMoneyText", "EG_Bg4/ES_MoneyText", "ESMoneyText"},
      {"ESTimeImg", "EG_Bg4/ES_TimeImg", "ESTimeImg"},
      {"E_BlackBGImage", "E_BlackBG", "Image"},
      {"E_ImageImage", "EG_Bg4/蜂蜜调料信息/E_Image", "Image"},
      {"E_DescText", "EG_Bg4/蜂蜜调料信息/E_Desc", "Label"},
  };
  ObjectSwitcher* EG_Bg4ObjectSwitcher() { return Element<ObjectSwitcher>(0); }
  Velloran::ESMessageAdBtn* ESMessageAdBtn() { return Widget<Velloran::ESMessageAdBtn>(1); }
  Velloran::ESMessageNoThanksBtn* ESMessageNoThanksBtn() { return Widget<Velloran::ESMessageNoThanksBtn>(2); }
  Velloran::ESMoneyText* ESMoneyText() { return Widget<Velloran::ESMoneyText>(3); }
  Velloran::ESTimeImg* ESTimeImg() { return Widget<Velloran::ESTimeImg>(4); }
  Engine::Image* E_BlackBGImage() { return Element<Engine::Image>(5); }
  Engine::Image* E_ImageImage() { return Element<Engine::Image>(6); }
  Engine::Label* E_DescText() { return Element<Engine::Label>(7); }
};

class UISideBarMessage final : public Entity {
 public:
  using ViewComponentType = UISideBarMessageViewComponent;
  EntityRef<SideBarMessage> data;                     // the message offered (not owned)
  Engine::BehaviourRef<ObjectSwitcher> infoSwitcher;  // "EG_Bg4"'s switcher
  double money = 0;     // the free reward shown
  double moneyMul = 0;  // the reward after a rewarded ad
  UISideBarMessageViewComponent* View() const { return GetComponent<UISideBarMessageViewComponent>(); }
};

class UISideBarMessageSystem {
 public:
  // The ad button runs OnGetAdReward; the decline (or collect) button OnGetReward.
  static void RegisterUIEvent(UISideBarMessage* self);
  // A SideBarMessage context becomes `data`, its info shown, the decline button faded in, then
  // Refresh. Another context leaves the window as it was.
  static void ShowWindow(UISideBarMessage* self, Entity* contextData);
  // The free reward by the message's type, I the total income per second: honey seasoning
  // I x 3..5 (drawn), super shovel 0, large money I x 10, small money I x 5..8 (drawn),
  // diamond 1 (gems). Throws std::out_of_range for another type.
  static double GetRewardValue(const UISideBarMessage* self);
  // The reward after an ad: `money` x RewardMul, or I x RewardMul for the super shovel.
  // Throws std::out_of_range for another type.
  static double GetAdRewardValue(const UISideBarMessage* self);
  // Draws `money` and `moneyMul` and writes them with the layout of the type.
  static void Refresh(UISideBarMessage* self);
  // Pays `money` (gems for the diamond), counts one decline, closes.
  static void OnGetReward(UISideBarMessage* self);
  // The rewarded ad; its success pays `moneyMul` the same way and closes.
  static void OnGetAdReward(UISideBarMessage* self);
  // The message may be drawn again; the window hides.
  static void OnClose(UISideBarMessage* self);
};

class UISideBarMessageEventHandler final
    : public SystemWindowEventHandler<UISideBarMessage, UISideBarMessageSystem> {};

}  // namespace Velloran
