/*
 * Runs three store entries: two real-money offers and one reward for watching an ad. Showing a
 * real-money entry looks up its offer and keeps it in data, which the click handler tests again
 * because the offer may be gone by then. The purchase waits behind a dialog, PurchaseSuccess marks
 * it meanwhile, and ShowReward then uses up the mark to open the reward popup. An entry can
 * disappear during a wait or an ad, so the code that runs afterwards looks it up again through an
 * EntityRef.
 */
#include "windows/es_ad_store_entries.h"

#include <string>

#include "config/research_store_records.h"
#include "framework/game_var_settings.h"
#include "model/wrap_repeated_rest_timer.h"
#include "monetisation/ad_view_component.h"
#include "monetisation/gem_trade_ad_item.h"
#include "monetisation/in_game_store_component.h"
#include "monetisation/remove_ad_component.h"
#include "monetisation/remove_all_ads_for_days_component.h"
#include "ui/time_format.h"
#include "ui/ui_component.h"
#include "windows/hud_support.h"
#include "windows/ui_iap_wait.h"
#include "windows/ui_reward.h"

namespace Velloran {
namespace {

// Gives null when the store or its RemoveAdComponent is missing; both callers then leave data
// empty, and a click on the entry does nothing.
RemoveAdComponent* RemoveAdsOf(Entity* self) {
  auto* store = EntitySceneHelper::DomainScene(self)->GetComponent<InGameStoreComponent>();
  return store != nullptr ? store->GetComponent<RemoveAdComponent>() : nullptr;
}

// After a successful purchase of entry E: clears its flag, shows UIReward with its offer's
// reward and waits for the popup's hide. Nothing once the offer is gone.
template <class E>
ET::ETTask ShowOfferReward(E* self) {
  if (!self->isPurchaseSuccess) co_return;
  // Cleared before the popup opens, so a second call for the same purchase ends at the test above
  // and shows no second popup.
  self->isPurchaseSuccess = false;
  auto* offer = self->data.Get();
  if (offer == nullptr) co_return;
  const EntityRef<Reward> reward(offer->reward);
  co_await UIRewardSystem::ShowAndWait(self, reward.Get());
}

}  // namespace

// --- ESRemoveAdForDays ---------------------------------------------------------------------------

void ESRemoveAdForDaysSystem::RegisterUIEvent(ESRemoveAdForDays* self) {
  // The listener keeps a reference and not self, so a click that arrives after the entry is gone
  // does nothing.
  const EntityRef<ESRemoveAdForDays> entry(self);
  ESRealCurrencyBtnSystem::AddListener(self->View()->ESRealCurrencyBtn(), [entry] {
    if (ESRemoveAdForDays* e = entry.Get()) OnRemoveAdForDay(e).Forget();
  });
}

void ESRemoveAdForDaysSystem::ShowWindow(ESRemoveAdForDays* self, Entity*) {
  RemoveAdComponent* removeAds = RemoveAdsOf(self);
  self->data = EntityRef<RemoveAllAdsForDaysComponent>(removeAds ? RemoveAdComponentSystem::GetForDays(removeAds)
                                                                 : nullptr);
  // From now on the update system redraws the countdown each frame, until HideWindow clears the
  // flag.
  self->isShow = true;
  ESRealCurrencyBtnSystem::SetText(self->View()->ESRealCurrencyBtn(), RemoveAllAdsForDaysComponentSystem::DocData().Price);
  Refresh(self);
}

void ESRemoveAdForDaysSystem::Refresh(ESRemoveAdForDays* self) {
  RemoveAllAdsForDaysComponent* offer = self->data.Get();
  // Without an offer the widget keeps what was last drawn.
  if (offer == nullptr) return;
  ESRemoveAdForDaysViewComponent* view = self->View();
  // This result also guards the read of actionTimer below, which happens only while the timer
  // exists.
  const bool running = RemoveAllAdsForDaysComponentSystem::HasTimer(offer);
  hud::Show(view->EG_RemoveAdCountDownRectTransform(), running);
  // The rest time is divided by 1000 for the text, so 90000 is passed on as 90.
  if (running)
    ESTimeTextSystem::SetText(view->ESTimeText(), ETimeFormatType::Four,
                              static_cast<double>(offer->actionTimer->restTime / 1000));
}

void ESRemoveAdForDaysSystem::HideWindow(ESRemoveAdForDays* self) {
  // The offer reference stays as it is; the next ShowWindow looks it up afresh.
  self->isShow = false;
}

ET::ETTask ESRemoveAdForDaysSystem::OnRemoveAdForDay(ESRemoveAdForDays* self) {
  if (self->data.Get() == nullptr) co_return;
  // The entry may be destroyed while the dialog is open, so the result is a reference to it, and
  // self must not be used after this wait.
  const EntityRef<ESRemoveAdForDays> entry =
      co_await UIIAPWaitHelper::PurchaseForEntry(self, std::string(RemoveAllAdsForDaysComponentSystem::DocData().ProductId));
  ESRemoveAdForDays* e = entry.Get();
  if (e == nullptr) co_return;
  // Not awaited, so the countdown group is refreshed without waiting for the popup to be hidden.
  ShowReward(e).Forget();
  Refresh(e);
}

ET::ETTask ESRemoveAdForDaysSystem::ShowReward(ESRemoveAdForDays* self) {
  return ShowOfferReward(self);
}

void ESRemoveAdForDaysSystem::PurchaseSuccess(ESRemoveAdForDays* self) {
  // Only leaves the mark; the popup opens later, when OnRemoveAdForDay resumes and calls
  // ShowReward.
  UIIAPWaitHelper::MarkSuccess(self);
}

void ESRemoveAdForDaysUpdateSystem::Update(ESRemoveAdForDays* self) {
  if (self->isShow) ESRemoveAdForDaysSystem::Refresh(self);
}

// --- ESPermanentlyAdRemove -----------------------------------------------------------------------

void ESPermanentlyAdRemoveSystem::RegisterUIEvent(ESPermanentlyAdRemove* self) {
  const EntityRef<ESPermanentlyAdRemove> entry(self);
  ESRealCurrencyBtnSystem::AddListener(self->View()->ESRealCurrencyBtn(), [entry] {
    if (ESPermanentlyAdRemove* e = entry.Get()) OnPermanentlyRemove(e).Forget();
  });
}

void ESPermanentlyAdRemoveSystem::ShowWindow(ESPermanentlyAdRemove* self, Entity*) {
  RemoveAdComponent* removeAds = RemoveAdsOf(self);
  // This entry has no per-frame refresh, so its offer and price are set only here, once per show.
  self->data = EntityRef<RemoveAllAdsPermanentlyComponent>(
      removeAds ? RemoveAdComponentSystem::GetPermanently(removeAds) : nullptr);
  ESRealCurrencyBtnSystem::SetText(self->View()->ESRealCurrencyBtn(),
                                   RemoveAllAdsPermanentlyComponentSystem::DocData().Price);
}

ET::ETTask ESPermanentlyAdRemoveSystem::OnPermanentlyRemove(ESPermanentlyAdRemove* self) {
  RemoveAllAdsPermanentlyComponent* offer = self->data.Get();
  // CanPurchase is asked at the click itself, because ShowWindow sets the price without testing
  // it.
  if (offer == nullptr || !RemoveAllAdsPermanentlyComponentSystem::CanPurchase(offer)) co_return;
  const EntityRef<ESPermanentlyAdRemove> entry =
      co_await UIIAPWaitHelper::PurchaseForEntry(self, std::string(RemoveAllAdsPermanentlyComponentSystem::DocData().ProductId));
  // Looked up again after the wait for the same reason as in the timed entry, but there is no
  // countdown to redraw.
  if (ESPermanentlyAdRemove* e = entry.Get()) ShowReward(e).Forget();
}

ET::ETTask ESPermanentlyAdRemoveSystem::ShowReward(ESPermanentlyAdRemove* self) {
  return ShowOfferReward(self);
}

void ESPermanentlyAdRemoveSystem::PurchaseSuccess(ESPermanentlyAdRemove* self) {
  UIIAPWaitHelper::MarkSuccess(self);
}

// --- ESGemTradeAdItem ----------------------------------------------------------------------------

void ESGemTradeAdItemSystem::RegisterUIEvent(ESGemTradeAdItem* self) {
  const EntityRef<ESGemTradeAdItem> entry(self);
  ESAdCountBtnSystem::AddListener(self->View()->ESAdCountBtn(), [entry] {
    if (ESGemTradeAdItem* e = entry.Get()) OnGemTradeAdItem(e);
  });
}

void ESGemTradeAdItemSystem::ShowWindow(ESGemTradeAdItem* self, Entity*) {
  Refresh(self);
}

void ESGemTradeAdItemSystem::Refresh(ESGemTradeAdItem* self) {
  GemTradeAdItem* item = self->data.Get();
  if (item == nullptr) return;
  ESGemTradeAdItemViewComponent* view = self->View();
  if (Engine::Label* reward = view->E_RewardText()) reward->text = std::to_string(GemTradeAdItemSystem::GetRewardValue(item));
  const int left = item->claimedRewardTimes;
  const int max = GemTradeAdItemSystem::DocData(item).MaxTimes;
  // One answer drives both buttons, so exactly one of them is set active, and only that one gets
  // the count. With claimedRewardTimes at 2 and MaxTimes at 5, it receives 2 and 5.
  const bool canClaim = GemTradeAdItemSystem::CanClaimReward(item);
  ESAdCountBtnSystem::SetViewActive(view->ESAdCountBtn(), canClaim);
  ESAdCountGrayBtnSystem::SetViewActive(view->ESAdCountGrayBtn(), !canClaim);
  if (canClaim)
    ESAdCountBtnSystem::SetText(view->ESAdCountBtn(), left, max);
  else
    ESAdCountGrayBtnSystem::SetText(view->ESAdCountGrayBtn(), left, max);
}

void ESGemTradeAdItemSystem::OnGemTradeAdItem(ESGemTradeAdItem* self) {
  GemTradeAdItem* item = self->data.Get();
  AdViewComponent* ad = AdViewComponentSystem::Get();
  // No ad is started unless the item can be claimed at this moment, so a player does not watch one
  // for nothing.
  if (item == nullptr || ad == nullptr || !GemTradeAdItemSystem::CanClaimReward(item)) return;
  // Runs once the ad has succeeded. The entry, its item or the remaining claims may have gone
  // since the click, so all three are tested again before claiming.
  auto success = [entry = EntityRef<ESGemTradeAdItem>(self)] {
    ESGemTradeAdItem* e = entry.Get();
    GemTradeAdItem* claimed = e ? e->data.Get() : nullptr;
    if (claimed == nullptr || !GemTradeAdItemSystem::CanClaimReward(claimed)) return;
    GemTradeAdItemSystem::ClaimReward(claimed);
    if (UIComponent* ui = hud::UI(e)) UIComponentSystem::ShowWindow<UIReward>(ui, claimed->reward).Forget();
    // Comes after ClaimReward, so the count and the choice of button reflect the claim just made.
    Refresh(e);
  };
  AdViewComponentSystem::ShowRewarded(ad, AdType::GemTradeAdItemReward(), std::move(success), {}, true,
                                      EntityRef<Entity>(self));
}

}  // namespace Velloran
