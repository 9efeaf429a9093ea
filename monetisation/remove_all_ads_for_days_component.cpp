/*
 * Runs the timed removal of ads as a countdown on a rest timer. A purchase starts or lengthens it,
 * each tick is passed to the timer, and the tick that ends it enables ads again. The countdown's
 * record is shared with the owner's save record from Awake on. After a load, the owner must link
 * the loaded record to the timer before the restore here runs.
 */
#include "monetisation/remove_all_ads_for_days_component.h"

#include <stdexcept>

#include "framework/root.h"
#include "framework/timer_invoke_type.h"
#include "model/model_support.h"
#include "model/wrap_repeated_rest_timer.h"
#include "monetisation/monetisation_events.h"
#include "monetisation/ad_component.h"
#include "monetisation/remove_ad_component.h"
#include "monetisation/store_reward.h"

namespace Velloran {

namespace {

WrapRepeatedRestTimer* Timer(const RemoveAllAdsForDaysComponent* self) {
  if (self->actionTimer == nullptr) throw std::logic_error("RemoveAllAdsForDaysComponent has no countdown");
  return self->actionTimer;
}

AdComponent* Ads() {
  AdComponent* ads = AdComponentSystem::Get();
  if (ads == nullptr) throw std::logic_error("the timed removal of ads finds no AdComponent on the root scene");
  return ads;
}

}  // namespace

const DocRemoveAd& RemoveAllAdsForDaysComponentSystem::DocData() { return ConfigTables().TbRemoveAd().Get(kRowId); }

bool RemoveAllAdsForDaysComponentSystem::HasTimer(const RemoveAllAdsForDaysComponent* self) {
  return WrapRepeatedRestTimerSystem::HasTimer(Timer(self));
}

// The reward's value is taken as milliseconds, so 86400000 there means one day.
std::int64_t RemoveAllAdsForDaysComponentSystem::GetActionDuration(const RemoveAllAdsForDaysComponent* self) {
  return StoreReward::FirstIntValue(self->reward);
}

void RemoveAllAdsForDaysComponentSystem::StartAction(RemoveAllAdsForDaysComponent* self) {
  const std::int64_t duration = GetActionDuration(self);
  // Purchase starts the countdown before it removes ads, so throwing here avoids a removal with no
  // countdown to end it.
  if (duration <= 0) throw std::out_of_range("the timed removal of ads (TbRemoveAd 1) lasts no time");
  WrapRepeatedRestTimerSystem::Start(Timer(self), TimerInvokeType::RemoveAllAdsForDaysAction, duration);
}

bool RemoveAllAdsForDaysComponentSystem::Purchase(RemoveAllAdsForDaysComponent* self) {
  if (HasTimer(self)) {
    // Ads are already removed while the countdown runs, so only time is added: 3600000 ms left
    // plus a duration of 86400000 gives 90000000 ms.
    WrapRepeatedRestTimerSystem::AddRestTime(Timer(self), GetActionDuration(self));
  } else {
    // The lookup and the start can both throw, so they come before ads are removed.
    AdComponent* ads = Ads();
    StartAction(self);
    AdComponentSystem::RemoveAllAds(ads);
  }
  if (EntityScene* scene = Root::RootScene())
    EntityEventSystem::Instance()->Publish(scene, RemoveAllAdsForDaysPurchaseEvent{});
  return true;
}

void RemoveAllAdsForDaysComponentSystem::FinishAction(RemoveAllAdsForDaysComponent*) {
  // A missing AdComponent is passed over rather than thrown on, since this also runs from timer
  // ticks and during a restore.
  if (AdComponent* ads = AdComponentSystem::Get()) AdComponentSystem::EnableAllAds(ads);
}

void RemoveAllAdsForDaysComponentSystem::DeserializeSaveInfo(RemoveAllAdsForDaysComponent* self) {
  WrapRepeatedRestTimer* timer = Timer(self);
  WrapRepeatedRestTimerSystem::DeserializeSaveInfo(timer);
  if (WrapRepeatedRestTimerSystem::HasTimer(timer)) {
    // Continue sets the timer going again for this run; it fails when the finish time has passed,
    // and the countdown is then closed below.
    if (timer->restTime > 0 && WrapRepeatedRestTimerSystem::Continue(timer, TimerInvokeType::RemoveAllAdsForDaysAction))
      return;
    // Cleared before ads come back, so a purchase made in response starts a new countdown instead
    // of extending the ended one.
    WrapRepeatedRestTimerSystem::Finish(timer);
    FinishAction(self);
    return;
  }
  // Removed for a time with nothing counting down (a save from before the countdown was kept).
  if (const AdComponent* ads = AdComponentSystem::Get(); ads != nullptr && ads->isRemoveAll) FinishAction(self);
}

void RemoveAllAdsForDaysComponentAwakeSystem::Awake(RemoveAllAdsForDaysComponent* self) {
  self->reward = StoreReward::NewChild(self, RemoveAllAdsForDaysComponentSystem::DocData().RewardId,
                                       "the timed removal of ads");
  self->actionTimer = WrapRepeatedRestTimerFactory::NewChild(self);
  // Owner and timer then refer to one record, so the countdown's progress reaches the save without
  // being copied.
  if (auto* owner = self->GetParent<RemoveAdComponent>()) {
    RecordOf(owner->RemoveAdComponentSaveInfo, "RemoveAdComponent").WrapRepeatedRestTimerSaveInfo =
        self->actionTimer->WrapRepeatedRestTimerSaveInfo;
  }
}

void RemoveAllAdsForDaysActionTimer::Run(RemoveAllAdsForDaysComponent* self) {
  // A tick that finds the component or its countdown gone is ignored, where Timer would throw.
  if (self == nullptr || self->actionTimer == nullptr) return;
  if (WrapRepeatedRestTimerSystem::Run(self->actionTimer)) RemoveAllAdsForDaysComponentSystem::FinishAction(self);
}

}  // namespace Velloran
