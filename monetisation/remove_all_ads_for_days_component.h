#pragma once
// RemoveAllAdsForDaysComponent (a component of RemoveAdComponent): the timed
// removal of ads, TbRemoveAd row 1, through the root scene's AdComponent. Its
// countdown ticks every 1000 ms of the unscaled clock (timer id 1101) and is
// written through to the rest timer of RemoveAdComponentSaveInfo, so a running
// removal survives a restart.
#include <cstdint>

#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

class Reward;
class WrapRepeatedRestTimer;
struct DocRemoveAd;

class RemoveAllAdsForDaysComponent final : public Entity, public IAwake {
 public:
  Reward* reward = nullptr;                      // owned child, DocRemoveAd.RewardId of row 1
  WrapRepeatedRestTimer* actionTimer = nullptr;  // owned child: the removal countdown
};

class RemoveAllAdsForDaysComponentSystem {
 public:
  static constexpr std::int32_t kRowId = 1;
  static const DocRemoveAd& DocData();
  // The countdown runs.
  static bool HasTimer(const RemoveAllAdsForDaysComponent* self);
  // The removal's length, ms (IntValue1 of the reward child).
  static std::int64_t GetActionDuration(const RemoveAllAdsForDaysComponent* self);
  // Starts the countdown with GetActionDuration ms.
  static void StartAction(RemoveAllAdsForDaysComponent* self);
  // Extends a running countdown by one duration, or starts one and removes
  // ads (AdComponentSystem::RemoveAllAds); then publishes
  // RemoveAllAdsForDaysPurchaseEvent; true. Without an AdComponent on the root
  // scene throws std::logic_error and changes nothing.
  static bool Purchase(RemoveAllAdsForDaysComponent* self);
  // Ads come back (AdComponentSystem::EnableAllAds: EnableAdEvent unless they
  // are removed for good); nothing without an AdComponent.
  static void FinishAction(RemoveAllAdsForDaysComponent* self);
  // After the countdown took its loaded record: a countdown whose finish time
  // has not passed goes on; one that ran out, or a timed removal with no
  // countdown, ends now through FinishAction.
  static void DeserializeSaveInfo(RemoveAllAdsForDaysComponent* self);
};

// Adds the reward child and the countdown, and links the countdown's record
// into the owner's RemoveAdComponentSaveInfo.
class RemoveAllAdsForDaysComponentAwakeSystem final : public AwakeSystem<RemoveAllAdsForDaysComponent> {
 protected:
  void Awake(RemoveAllAdsForDaysComponent* self) override;
};

// TimerInvokeType::RemoveAllAdsForDaysAction: takes one tick off the timed remove-ads countdown; at its end
// enables ads again.
class RemoveAllAdsForDaysActionTimer final : public ATimer<RemoveAllAdsForDaysComponent> {
 protected:
  void Run(RemoveAllAdsForDaysComponent* self) override;
};

}  // namespace Velloran
