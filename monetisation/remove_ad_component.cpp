/*
 * Grants the timed or the permanent removal of ads for a bought product id and brings both offers
 * back in line after a load. The offers are components of one parent: Awake adds the timed one
 * first, and buying the permanent one disposes it. Whether ads are gone for good is read from
 * AdComponent, so a restore here needs that component to hold its loaded flag already.
 */
#include "monetisation/remove_ad_component.h"

#include <stdexcept>

#include "framework/root.h"
#include "model/model_support.h"
#include "model/player_info_component.h"
#include "model/wrap_repeated_rest_timer.h"
#include "monetisation/ad_component.h"
#include "monetisation/monetisation_events.h"
#include "monetisation/remove_all_ads_for_days_component.h"
#include "monetisation/store_reward.h"

namespace Velloran {

namespace {

// A missing AdComponent reads as not removed.
bool RemovedForGood() {
  const AdComponent* ads = AdComponentSystem::Get();
  return ads != nullptr && ads->isRemoveAllPermanently;
}

}  // namespace

RemoveAllAdsForDaysComponent* RemoveAdComponentSystem::GetForDays(const RemoveAdComponent* self) {
  return self->GetComponent<RemoveAllAdsForDaysComponent>();
}

RemoveAllAdsPermanentlyComponent* RemoveAdComponentSystem::GetPermanently(const RemoveAdComponent* self) {
  return self->GetComponent<RemoveAllAdsPermanentlyComponent>();
}

bool RemoveAdComponentSystem::OnPurchaseSuccess(RemoveAdComponent* self, std::string_view productId) {
  bool granted = false;
  const Tables& tables = ConfigTables();
  const DocRemoveAd* forDays = tables.TbRemoveAd().GetOrDefault(RemoveAllAdsForDaysComponentSystem::kRowId);
  // A row with an empty ProductId matches nothing, so an empty productId grants nothing either.
  if (RemoveAllAdsForDaysComponent* offer = GetForDays(self); offer != nullptr && forDays != nullptr &&
                                                              !forDays->ProductId.empty() &&
                                                              forDays->ProductId == productId) {
    granted = RemoveAllAdsForDaysComponentSystem::Purchase(offer) || granted;
  }
  const DocRemoveAd* permanent = tables.TbRemoveAd().GetOrDefault(RemoveAllAdsPermanentlyComponentSystem::kRowId);
  // Checked independently of the timed offer: if both rows carried the same product id, the timed
  // removal would be granted first and then be disposed by the permanent one.
  if (RemoveAllAdsPermanentlyComponent* offer = GetPermanently(self); offer != nullptr && permanent != nullptr &&
                                                                     !permanent->ProductId.empty() &&
                                                                     permanent->ProductId == productId) {
    granted = RemoveAllAdsPermanentlyComponentSystem::Purchase(offer) || granted;
  }
  return granted;
}

void RemoveAdComponentSystem::DeserializeSaveInfo(RemoveAdComponent* self) {
  const RemoveAdComponentSaveInfo& record = RecordOf(self->RemoveAdComponentSaveInfo, "RemoveAdComponent");
  // Thrown before anything is changed, so a record without a rest timer leaves both offers as they
  // were.
  if (!record.WrapRepeatedRestTimerSaveInfo) throw std::logic_error("RemoveAdComponentSaveInfo has no rest timer");
  if (RemovedForGood()) {
    if (RemoveAllAdsPermanentlyComponent* offer = GetPermanently(self)) offer->hasPurchased = true;
    if (RemoveAllAdsForDaysComponent* forDays = GetForDays(self)) {
      // The countdown is given the loaded record before its component goes, so what is disposed
      // refers to the same record as the save. FinishAction is not called on this path, so ads are
      // not enabled.
      forDays->actionTimer->WrapRepeatedRestTimerSaveInfo = record.WrapRepeatedRestTimerSaveInfo;
      self->RemoveComponent<RemoveAllAdsForDaysComponent>();
    }
    return;
  }
  RemoveAllAdsForDaysComponent* forDays = GetForDays(self);
  if (forDays == nullptr) return;
  // The link has to come first: the timed offer's restore judges the countdown by the timer's
  // record, and without this line that would still be the fresh one made at Awake.
  forDays->actionTimer->WrapRepeatedRestTimerSaveInfo = record.WrapRepeatedRestTimerSaveInfo;
  RemoveAllAdsForDaysComponentSystem::DeserializeSaveInfo(forDays);
}

const DocRemoveAd& RemoveAllAdsPermanentlyComponentSystem::DocData() { return ConfigTables().TbRemoveAd().Get(kRowId); }

bool RemoveAllAdsPermanentlyComponentSystem::CanPurchase(const RemoveAllAdsPermanentlyComponent* self) {
  // Both flags are asked because AdComponent may have been marked after this offer copied the flag
  // at Awake.
  return !self->hasPurchased && !RemovedForGood();
}

std::int32_t RemoveAllAdsPermanentlyComponentSystem::GetRewardOneAmount(const RemoveAllAdsPermanentlyComponent* self) {
  return StoreReward::FirstIntValue(self->reward);
}

void RemoveAllAdsPermanentlyComponentSystem::ClaimRewardOne(RemoveAllAdsPermanentlyComponent* self) {
  PlayerInfoComponent* wallet = PlayerInfoComponentSystem::Wallet();
  // Added in 64 bits and then clamped, so a nearly full wallet does not wrap to a negative
  // balance: 2147483600 gems plus 100 would be 2147483700, and the wallet ends at 2147483647.
  PlayerInfoComponentSystem::SetGem(wallet, SaturateToInt32(static_cast<std::int64_t>(wallet->gem) +
                                                             GetRewardOneAmount(self)));
}

bool RemoveAllAdsPermanentlyComponentSystem::Purchase(RemoveAllAdsPermanentlyComponent* self) {
  if (!CanPurchase(self)) return false;
  AdComponent* ads = AdComponentSystem::Get();
  // Looked up before the reward is paid, so a failure here leaves gems and flags unchanged.
  if (ads == nullptr) throw std::logic_error("the permanent removal of ads finds no AdComponent on the root scene");
  // Paid first: an offer without its reward throws before it counts as bought.
  ClaimRewardOne(self);
  // Set before the event is published, so a handler that asks CanPurchase already gets false and
  // cannot buy twice.
  self->hasPurchased = true;
  // The timed countdown goes before ads are removed for good, so no later tick of it can reach
  // FinishAction.
  if (auto* owner = self->GetParent<RemoveAdComponent>()) owner->RemoveComponent<RemoveAllAdsForDaysComponent>();
  AdComponentSystem::RemoveAllAdsPermanently(ads);
  if (EntityScene* scene = Root::RootScene())
    EntityEventSystem::Instance()->Publish(scene, RemoveAllAdsPermanentlyPurchaseEvent{});
  return true;
}

void RemoveAdComponentAwakeSystem::Awake(RemoveAdComponent* self) {
  // Asked for before the children are added, because the timed offer's Awake links its countdown
  // into this record.
  RecordOf(self->RemoveAdComponentSaveInfo, "RemoveAdComponent");
  self->AddComponent<RemoveAllAdsForDaysComponent>();
  self->AddComponent<RemoveAllAdsPermanentlyComponent>();
}

void RemoveAllAdsPermanentlyComponentAwakeSystem::Awake(RemoveAllAdsPermanentlyComponent* self) {
  self->reward = StoreReward::NewChild(self, RemoveAllAdsPermanentlyComponentSystem::DocData().RewardId,
                                       "the permanent removal of ads");
  // A copy taken at creation; DeserializeSaveInfo sets it again when the loaded game turns out to
  // have ads removed for good.
  self->hasPurchased = RemovedForGood();
}

}  // namespace Velloran
