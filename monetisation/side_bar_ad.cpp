/*
 * Drives one side-bar offer through rest, offer and boost. Switching on the feature starts the
 * rest, whose end is announced by an event; paying gems or watching a rewarded ad then starts or
 * extends the boost, and the end of the boost begins the next rest if a daily time is left.
 * Timers, daily times and the feature switch are child entities. Their records are linked into the
 * offer's save record at Awake, except for the rest timer, which has none there.
 */
#include "monetisation/side_bar_ad.h"

#include "framework/root.h"
#include "framework/timer_invoke_type.h"
#include "model/config_id_component.h"
#include "model/currency_info.h"
#include "model/model_support.h"
#include "model/player_info_component.h"
#include "model/wrap_daily_times.h"
#include "model/wrap_feature_component.h"
#include "model/wrap_repeated_rest_timer.h"
#include "model/wrap_repeated_timer.h"
#include "monetisation/monetisation_events.h"
#include "monetisation/side_bar_offer_support.h"

namespace Velloran {

namespace {

// The event carries an EntityRef instead of a raw pointer, so a handler can notice that the offer
// has been disposed.
template <class E>
void PublishFor(SideBarAd* self) {
  PublishOn(self, E{EntityRef<SideBarAd>(self)});
}

std::int64_t BoostMs(const SideBarAd* self) {
  // The cast comes before the multiplication, so the product is formed in 64 bits; at 1000 ms a
  // second, 32 bits would overflow above 2147483 s.
  return static_cast<std::int64_t>(SideBarAdSystem::DocData(self).RewardDuration) * TimeScaleComponent::milliSecondUnit;
}

// True when it started a new countdown (not an extension).
bool StartOrExtend(SideBarAd* self) {
  return WrapRepeatedRestTimerSystem::AddRestTimeAndCheckStart(self->actionTimer, TimerInvokeType::SideBarAdStart,
                                                               BoostMs(self));
}

}  // namespace

const DocSideBarAd& SideBarAdSystem::DocData(const SideBarAd* self) {
  return ConfigTables().TbSideBarAd().Get(ConfigId(self));
}

std::int32_t SideBarAdSystem::ConfigId(const SideBarAd* self) { return ConfigIdComponentSystem::ConfigIdOf(self); }

void SideBarAdSystem::Activate(SideBarAd* self, std::int32_t producerId, std::int32_t level) {
  // True only at the moment of switching on, so later level-ups neither restart the rest nor
  // repeat the event.
  if (!WrapFeatureComponentSystem::Activate(self->featureComponent, producerId, level)) return;
  StartReappear(self);
  PublishFor<SideBarFeatureActivateEvent>(self);
}

bool SideBarAdSystem::StartReappear(SideBarAd* self) {
  return WrapRepeatedTimerSystem::Start(self->reappearTimer, TimerInvokeType::SideBarAdReappear, kReappearMs);
}

void SideBarAdSystem::FinishReappear(SideBarAd* self) {
  // The timer repeats, so without this stop it would fire again after another 15000 ms. Stopping
  // it before the event also lets a handler start a new rest.
  WrapRepeatedTimerSystem::Stop(self->reappearTimer);
  PublishFor<SideBarAdReappearFinishEvent>(self);
}

void SideBarAdSystem::ClaimAdReward(SideBarAd* self) {
  // An extension publishes nothing; the start event is sent only if no boost was running.
  if (StartOrExtend(self)) PublishFor<SideBarAdActionStartEvent>(self);
}

void SideBarAdSystem::StartAction(SideBarAd* self) { StartOrExtend(self); }

bool SideBarAdSystem::ClaimGemReward(SideBarAd* self) {
  // Checked before the cost, so no gems are taken once the day's times are used up.
  if (!WrapDailyTimesSystem::HasTimes(self->dailyTimes)) return false;
  if (!PlayerInfoComponentSystem::Cost(PlayerInfoComponentSystem::Wallet(), CurrencyInfo::Gem(GetGemRewardCost(self))))
    return false;
  StartAction(self);
  WrapDailyTimesSystem::ReduceTimes(self->dailyTimes);
  return true;
}

// Compares gems only; a caller that also needs a daily time left has to ask dailyTimes as well.
bool SideBarAdSystem::CanClaimGemReward(const SideBarAd* self) {
  return PlayerInfoComponentSystem::CanCost(PlayerInfoComponentSystem::Wallet(),
                                            CurrencyInfo::Gem(GetGemRewardCost(self)));
}

std::int32_t SideBarAdSystem::GetGemRewardCost(const SideBarAd* self) { return DocData(self).GemCost; }

std::int32_t SideBarAdSystem::GetActionDuration(const SideBarAd* self) { return DocData(self).RewardDuration; }

float SideBarAdSystem::GetValue(const SideBarAd* self) {
  // 1 is the neutral factor, so a caller can multiply without asking first: with a RewardValue of
  // 2, an income of 50 becomes 100 during the boost and stays 50 outside it.
  if (!IsBoosting(self)) return 1.0f;
  return static_cast<float>(DocData(self).RewardValue);
}

bool SideBarAdSystem::IsBoosting(const SideBarAd* self) {
  return WrapRepeatedRestTimerSystem::HasTimer(self->actionTimer);
}

void SideBarAdSystem::FinishAction(SideBarAd* self) {
  // With no daily time left no rest begins, so the offer is not brought back from here; the stop
  // event goes out in either case.
  if (WrapDailyTimesSystem::HasTimes(self->dailyTimes)) StartReappear(self);
  PublishFor<SideBarAdActionStopEvent>(self);
}

void SideBarAdSystem::ContinueActionTimer(SideBarAd* self) {
  // A resumed boost is announced like a new one, because listeners created in this run have not
  // heard of it.
  if (WrapRepeatedRestTimerSystem::Continue(self->actionTimer, TimerInvokeType::SideBarAdStart)) {
    PublishFor<SideBarAdActionStartEvent>(self);
    return;
  }
  // Cleared first, so GetValue is already back at 1 when handlers of the stop event ask for it.
  WrapRepeatedRestTimerSystem::Finish(self->actionTimer);
  FinishAction(self);
}

void SideBarAdSystem::DailyTimesReset(SideBarAd* self) {
  WrapDailyTimesSystem::ResetTimes(self->dailyTimes);
  PublishFor<SideBarAdDailyTimesResetEvent>(self);
}

bool SideBarAdSystem::WatchAdForBoost(SideBarAd* self) {
  if (!OfferRewardedAd::IsPresent() || !WrapDailyTimesSystem::HasTimes(self->dailyTimes)) return false;
  // The ad may pay after this method has returned, so the callback holds an EntityRef and gives up
  // if the offer is gone by then; a captured raw pointer could dangle.
  EntityRef<SideBarAd> ref(self);
  return OfferRewardedAd::Show(self->adRewardEvent, [ref] {
    SideBarAd* ad = ref.Get();
    if (ad == nullptr) return;
    // The daily time is taken here and not when the ad is shown, so an ad that does not pay uses
    // none. ClaimAdReward leaves the count alone, which is why it follows as its own step.
    ClaimAdReward(ad);
    WrapDailyTimesSystem::ReduceTimes(ad->dailyTimes);
  });
}

void SideBarAdAwakeSystem::Awake(SideBarAd* self, std::int32_t type) {
  // Has to come first: DocData on the next line finds the row through the config id held by this
  // component.
  self->AddComponent<ConfigIdComponent, std::int32_t>(type);
  const DocSideBarAd& row = SideBarAdSystem::DocData(self);
  SideBarAdSaveInfo& record = RecordOf(self->SideBarAdSaveInfo, "SideBarAd");
  self->featureComponent = WrapFeatureComponentFactory::NewChild(self, row.FeatureId);
  self->actionTimer = WrapRepeatedRestTimerFactory::NewChild(self);
  self->dailyTimes = WrapDailyTimesFactory::NewChild(self, SideBarAdSystem::kDailyTimes);
  self->reappearTimer = WrapRepeatedTimerFactory::NewChild(self);
  record.configId = type;
  // From here on the children and the save record share these records, so a change made by a child
  // needs no copying back.
  record.WrapFeatureComponentSaveInfo = self->featureComponent->WrapFeatureComponentSaveInfo;
  record.WrapRepeatedRestTimerSaveInfo = self->actionTimer->WrapRepeatedRestTimerSaveInfo;
  record.WrapDailyTimesSaveInfo = self->dailyTimes->WrapDailyTimesSaveInfo;
}

void SideBarAdStartTimer::Run(SideBarAd* self) {
  if (self == nullptr) return;
  // Run reports true on the tick that ends the countdown; earlier ticks just shorten it.
  if (WrapRepeatedRestTimerSystem::Run(self->actionTimer)) SideBarAdSystem::FinishAction(self);
}

void SideBarAdReappearTimer::Run(SideBarAd* self) {
  if (self == nullptr) return;
  SideBarAdSystem::FinishReappear(self);
}

}  // namespace Velloran
