#pragma once
// The store's fixed entries: ESRemoveAdForDays (ads removed for some days, for
// real money; its countdown while it runs), ESPermanentlyAdRemove (ads removed
// for good, with bonus gems) and ESGemTradeAdItem (gems for a rewarded ad,
// which the store never fills). The two real-money entries buy behind the
// purchase-wait dialog; once it closes, a purchase of theirs that succeeded
// shows UIReward with the offer's reward.
#include "framework/entity.h"
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "monetisation/gem_trade_ad_item.h"
#include "monetisation/remove_ad_component.h"
#include "monetisation/remove_all_ads_for_days_component.h"
#include "platform/rect_transform.h"
#include "platform/ui_graphics.h"
#include "ui/es_reward_item1.h"
#include "ui/simple_widgets.h"
#include "ui/view_binding.h"

namespace Velloran {

class ESRemoveAdForDaysViewComponent final : public ViewComponentOf<ESRemoveAdForDaysViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESRealCurrencyBtn", "Bg/ES_RealCurrencyBtn", "ESRealCurrencyBtn"},
      {"EG_RemoveAdCountDownRectTransform", "EG_RemoveAdCountDown", "RectTransform"},
      {"ESTimeText", "EG_RemoveAdCountDown/Image (1)/ES_TimeText", "ESTimeText"},
      {"E_RemoveAdForDaysTextText", "Bg/E_RemoveAdForDaysText", "Label"},
  };
  Velloran::ESRealCurrencyBtn* ESRealCurrencyBtn() { return Widget<Velloran::ESRealCurrencyBtn>(0); }
  Engine::RectTransform* EG_RemoveAdCountDownRectTransform() { return Element<Engine::RectTransform>(1); }
  Velloran::ESTimeText* ESTimeText() { return Widget<Velloran::ESTimeText>(2); }
  Engine::Label* E_RemoveAdForDaysTextText() { return Element<Engine::Label>(3); }
};

class ESRemoveAdForDays final : public Entity, public IUpdate {
 public:
  using ViewComponentType = ESRemoveAdForDaysViewComponent;
  bool isShow = false;             // from the store's show to its hide
  bool isPurchaseSuccess = false;  // the waiting purchase succeeded
  EntityRef<RemoveAllAdsForDaysComponent> data;  // the offer; gone once ads are removed for good
  bool isPurchaseWaiting = false;  // a purchase of this entry is behind the wait dialog

  ESRemoveAdForDaysViewComponent* View() const { return GetComponent<ESRemoveAdForDaysViewComponent>(); }
};

class ESRemoveAdForDaysSystem {
 public:
  // The price button runs OnRemoveAdForDay (started, not awaited).
  static void RegisterUIEvent(ESRemoveAdForDays* self);
  // Takes the store's timed offer and the price of TbRemoveAd row 1, sets
  // isShow, then Refresh.
  static void ShowWindow(ESRemoveAdForDays* self, Entity* contextData);
  // The countdown group shown exactly while the offer's countdown runs, with
  // its rest time (format Four). Nothing once the offer is gone.
  static void Refresh(ESRemoveAdForDays* self);
  // Ends the per-frame refresh.
  static void HideWindow(ESRemoveAdForDays* self);
  // Clears the success flag, buys row 1 behind the wait dialog, then
  // ShowReward and Refresh. Nothing once the offer is gone or while another
  // purchase of it waits.
  static ET::ETTask OnRemoveAdForDay(ESRemoveAdForDays* self);
  // After a successful purchase: clears the flag, shows UIReward with the
  // offer's reward and waits for its hide.
  static ET::ETTask ShowReward(ESRemoveAdForDays* self);
  // Marks the waiting purchase as successful; nothing while none waits.
  static void PurchaseSuccess(ESRemoveAdForDays* self);
};

// Every frame while the store is shown: Refresh.
class ESRemoveAdForDaysUpdateSystem final : public UpdateSystem<ESRemoveAdForDays> {
 protected:
  void Update(ESRemoveAdForDays* self) override;
};

class ESPermanentlyAdRemoveViewComponent final : public ViewComponentOf<ESPermanentlyAdRemoveViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESRealCurrencyBtn", "ES_RealCurrencyBtn", "ESRealCurrencyBtn"},
      {"ESRewardItem1", "Image/ES_RewardItem1", "ESRewardItem1"},
      {"E_PermanentlyRemoveTextText", "Image/E_PermanentlyRemoveText", "Label"},
  };
  Velloran::ESRealCurrencyBtn* ESRealCurrencyBtn() { return Widget<Velloran::ESRealCurrencyBtn>(0); }
  Velloran::ESRewardItem1* ESRewardItem1() { return Widget<Velloran::ESRewardItem1>(1); }
  Engine::Label* E_PermanentlyRemoveTextText() { return Element<Engine::Label>(2); }
};

class ESPermanentlyAdRemove final : public Entity {
 public:
  using ViewComponentType = ESPermanentlyAdRemoveViewComponent;
  bool isPurchaseSuccess = false;  // the waiting purchase succeeded
  EntityRef<RemoveAllAdsPermanentlyComponent> data;  // the offer (not owned)
  bool isPurchaseWaiting = false;  // a purchase of this entry is behind the wait dialog

  ESPermanentlyAdRemoveViewComponent* View() const { return GetComponent<ESPermanentlyAdRemoveViewComponent>(); }
};

class ESPermanentlyAdRemoveSystem {
 public:
  // The price button runs OnPermanentlyRemove (started, not awaited).
  static void RegisterUIEvent(ESPermanentlyAdRemove* self);
  // Takes the store's permanent offer and the price of TbRemoveAd row 2.
  static void ShowWindow(ESPermanentlyAdRemove* self, Entity* contextData);
  // While the offer can be bought (and no purchase of it waits): clears the
  // success flag, buys row 2 behind the wait dialog, then ShowReward.
  static ET::ETTask OnPermanentlyRemove(ESPermanentlyAdRemove* self);
  // As ESRemoveAdForDaysSystem::ShowReward, with this offer's reward.
  static ET::ETTask ShowReward(ESPermanentlyAdRemove* self);
  // Marks the waiting purchase as successful; nothing while none waits.
  static void PurchaseSuccess(ESPermanentlyAdRemove* self);
};

class ESGemTradeAdItemViewComponent final : public ViewComponentOf<ESGemTradeAdItemViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESAdCountBtn", "ES_AdCountBtn", "ESAdCountBtn"},
      {"ESAdCountGrayBtn", "ES_AdCountGrayBtn", "ESAdCountGrayBtn"},
      {"E_RewardText", "E_Reward", "Label"},
      {"E_ImageImage", "E_Image", "Image"},
  };
  Velloran::ESAdCountBtn* ESAdCountBtn() { return Widget<Velloran::ESAdCountBtn>(0); }
  Velloran::ESAdCountGrayBtn* ESAdCountGrayBtn() { return Widget<Velloran::ESAdCountGrayBtn>(1); }
  Engine::Label* E_RewardText() { return Element<Engine::Label>(2); }
  Engine::Image* E_ImageImage() { return Element<Engine::Image>(3); }
};

class ESGemTradeAdItem final : public Entity {
 public:
  using ViewComponentType = ESGemTradeAdItemViewComponent;
  EntityRef<GemTradeAdItem> data;  // the item (not owned); the store never sets it

  ESGemTradeAdItemViewComponent* View() const { return GetComponent<ESGemTradeAdItemViewComponent>(); }
};

class ESGemTradeAdItemSystem {
 public:
  // The ad button runs OnGemTradeAdItem.
  static void RegisterUIEvent(ESGemTradeAdItem* self);
  static void ShowWindow(ESGemTradeAdItem* self, Entity* contextData);
  // The gems of a claim; the ad button with the claims left and MaxTimes while
  // claims are left, else its gray twin with the same count. Nothing without
  // data.
  static void Refresh(ESGemTradeAdItem* self);
  // While claims are left: a rewarded ad whose success (while claims are
  // still left) claims, shows UIReward with the item's reward and refreshes.
  static void OnGemTradeAdItem(ESGemTradeAdItem* self);
};

}  // namespace Velloran
