#pragma once
// FlyingObject: one kind of flying bonus object (a TbFlyingObject row, keyed
// by its Type) with its speed-up countdown, and its timer handler.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "config/research_store_records.h"
#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class WrapFeatureComponent;
class WrapRepeatedRestTimer;

class FlyingObject final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::shared_ptr<Velloran::FlyingObjectSaveInfo> FlyingObjectSaveInfo =
      std::make_shared<Velloran::FlyingObjectSaveInfo>();
  WrapFeatureComponent* featureComponent = nullptr;  // child, for DocFlyingObject.FeatureId; nothing reads it
  WrapRepeatedRestTimer* actionTimer = nullptr;      // child: the speed-up countdown
  std::string adRewardEvent;                         // rewarded-ad placement name; empty for other types
};

class FlyingObjectSystem {
 public:
  // The total income per second of the production model; absent (0) until
  // the economy installs it. An empty function makes it absent again.
  static void SetIncomePerSecondSource(std::function<double()> source);

  // Its TbFlyingObject row, by its config id (the row's Type). Throws the
  // table's error when there is none.
  static const DocFlyingObject& DocData(const FlyingObject* self);
  static std::int32_t ConfigId(const FlyingObject* self);

  // RewardValue / 100: the extra cooking speed of SpeedUp while it runs.
  static float GetValue(const FlyingObject* self);
  // s
  static std::int32_t GetActionDuration(const FlyingObject* self);
  static bool IsSpeedingUp(const FlyingObject* self);
  // The reward of the SpeedUp ad: extends a running countdown by
  // RewardDuration s, or starts one (timer 1242) and publishes
  // FlyingObjectActionStartEvent.
  static void ClaimSpeedUpAdReward(FlyingObject* self);
  // Income per second x 5: the free collect of FreeMoney. Finite, >= 0.
  static double GetReward(const FlyingObject* self);
  // Income per second x RewardValue: the collect after a rewarded ad.
  // Finite, >= 0.
  static double GetADReward(const FlyingObject* self);
  // Stops the countdown; publishes FlyingObjectActionStopEvent.
  static void FinishAction(FlyingObject* self);
  // At start-up, after the HUD shows: a restored countdown whose finish time
  // has not passed resumes with its saved rest time and publishes
  // FlyingObjectActionStartEvent; otherwise it is cleared, with no event.
  static void ContinueActionTimer(FlyingObject* self);
};

// (type): ConfigIdComponent, feature child and countdown; writes configId and
// links the countdown's record; then FlyingObjectViewPort::Load(PrefabPath).
class FlyingObjectAwakeSystem final : public AwakeSystem<FlyingObject, std::int32_t> {
 protected:
  void Awake(FlyingObject* self, std::int32_t type) override;
};

// TimerInvokeType::FlyingObjectStart: takes one tick off the flying object's speed-up countdown.
class FlyingObjectStartTimer final : public ATimer<FlyingObject> {
 protected:
  void Run(FlyingObject* self) override;
};

}  // namespace Velloran
