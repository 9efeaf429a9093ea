#pragma once
// SideBarAd: one timed side-bar offer (a TbSideBarAd row, keyed by its Type),
// and its timer handlers. The offer rests 15000 ms after it switches on and
// after each boost; a boost lasts RewardDuration s of unscaled time; five
// boosts a day (the count comes back at local midnight).
#include <cstdint>
#include <memory>
#include <string>

#include "config/research_store_records.h"
#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class WrapDailyTimes;
class WrapFeatureComponent;
class WrapRepeatedRestTimer;
class WrapRepeatedTimer;

class SideBarAd final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::shared_ptr<Velloran::SideBarAdSaveInfo> SideBarAdSaveInfo = std::make_shared<Velloran::SideBarAdSaveInfo>();
  WrapFeatureComponent* featureComponent = nullptr;  // child, for DocSideBarAd.FeatureId
  WrapRepeatedRestTimer* actionTimer = nullptr;      // child: the boost countdown
  WrapDailyTimes* dailyTimes = nullptr;              // child: boosts left today, of 5
  WrapRepeatedTimer* reappearTimer = nullptr;        // child: the rest before the offer returns (not saved)
  std::string adRewardEvent;                         // rewarded-ad placement name
};

class SideBarAdSystem {
 public:
  static constexpr std::int32_t kDailyTimes = 5;
  static constexpr std::int64_t kReappearMs = 15000;

  // Its TbSideBarAd row, by its config id (the row's Type). Throws the
  // table's error when there is none.
  static const DocSideBarAd& DocData(const SideBarAd* self);
  static std::int32_t ConfigId(const SideBarAd* self);

  // Offers (producer id, level) to the feature switch; when it switches on
  // now: StartReappear, then SideBarFeatureActivateEvent.
  static void Activate(SideBarAd* self, std::int32_t producerId, std::int32_t level);
  // Starts the 15000 ms rest (timer 1338); false while it runs.
  static bool StartReappear(SideBarAd* self);
  // Stops the rest; publishes SideBarAdReappearFinishEvent.
  static void FinishReappear(SideBarAd* self);
  // The reward of the rewarded ad: extends a running boost by RewardDuration
  // s, or starts one (timer 1337) and publishes SideBarAdActionStartEvent.
  // Uses no daily time.
  static void ClaimAdReward(SideBarAd* self);
  // The same start or extension without the event.
  static void StartAction(SideBarAd* self);
  // With a daily time left and GemCost gems paid: StartAction, one daily time
  // used, true. Otherwise nothing changes and false.
  static bool ClaimGemReward(SideBarAd* self);
  static bool CanClaimGemReward(const SideBarAd* self);
  static std::int32_t GetGemRewardCost(const SideBarAd* self);
  // s
  static std::int32_t GetActionDuration(const SideBarAd* self);
  // RewardValue while the boost runs, else 1.
  static float GetValue(const SideBarAd* self);
  static bool IsBoosting(const SideBarAd* self);
  // Daily times left: StartReappear; then SideBarAdActionStopEvent.
  static void FinishAction(SideBarAd* self);
  // At start-up, after the HUD shows: a restored boost whose finish time has
  // not passed resumes with its saved rest time and publishes
  // SideBarAdActionStartEvent; otherwise the countdown is cleared and
  // FinishAction runs.
  static void ContinueActionTimer(SideBarAd* self);
  // Daily times back to the allowance; publishes SideBarAdDailyTimesResetEvent.
  static void DailyTimesReset(SideBarAd* self);

  // The HUD's ad button: shows the rewarded ad through OfferRewardedAd; when it
  // pays, ClaimAdReward and one daily time used. False, changing nothing, when
  // the bridge is absent or no daily time is left.
  static bool WatchAdForBoost(SideBarAd* self);
};

// (type): ConfigIdComponent, feature (inactive), boost countdown, daily times
// (5) and rest timer; links their records and configId into SideBarAdSaveInfo.
class SideBarAdAwakeSystem final : public AwakeSystem<SideBarAd, std::int32_t> {
 protected:
  void Awake(SideBarAd* self, std::int32_t type) override;
};

// TimerInvokeType::SideBarAdStart: takes one tick off the side-bar boost countdown.
class SideBarAdStartTimer final : public ATimer<SideBarAd> {
 protected:
  void Run(SideBarAd* self) override;
};

// TimerInvokeType::SideBarAdReappear: ends the rest before the side-bar offer returns.
class SideBarAdReappearTimer final : public ATimer<SideBarAd> {
 protected:
  void Run(SideBarAd* self) override;
};

}  // namespace Velloran
