#pragma once
// AdInterstitialLoopComponent and its timer handler: the spawn countdown that
// requests an interstitial once it runs out. It runs only while the
// interstitial feature is on and no block key is held, and never restarts
// itself (the SDK's notices, EnableAdEvent, the feature's activation and a
// restore do).
#include <cstdint>
#include <vector>

#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

class AdInterstitialComponent;
class WrapRepeatedRestTimer;

class AdInterstitialLoopComponent final : public Entity, public IAwake {
 public:
  WrapRepeatedRestTimer* spawnTimer =
      nullptr;                           // owned child; ticks with TimerInvokeType::AdInterstitialLoopSpawn
  std::int64_t defaultDeltaTime = 1000;  // ms, TimeScaleComponent::milliSecondUnit
  std::int64_t dt = 1000;                // ms taken off the countdown per 1000 ms tick
  std::vector<std::int64_t> blockKeyList;
};

class AdInterstitialLoopComponentSystem {
 public:
  // The parent's feature is on and no block key is held.
  static bool CanStart(const AdInterstitialLoopComponent* self);
  // When CanStart: the spawn countdown of TbAdConfig.AdInterstitialLoopSpawnDuration
  // ms (refused while running or for a length <= 0), then the idle countdown.
  static void Start(AdInterstitialLoopComponent* self);
  // When CanStart: the spawn countdown again from its full length; nothing
  // when it was never started. The idle countdown and dt stay.
  static void ReStart(AdInterstitialLoopComponent* self);
  static void Stop(AdInterstitialLoopComponent* self);
  // The countdown ran out: the parent's Show.
  static void FinishSpawn(AdInterstitialLoopComponent* self);
  static bool HasBlockKey(const AdInterstitialLoopComponent* self) { return !self->blockKeyList.empty(); }
  // Appends the key and stops the countdown.
  static void AddBlockKey(AdInterstitialLoopComponent* self, std::int64_t key);
  // Removes one occurrence of the key, then Start.
  static void RemoveBlockKey(AdInterstitialLoopComponent* self, std::int64_t key);
  static void SetDeltaTime(AdInterstitialLoopComponent* self, std::int64_t v) { self->dt = v; }
  static void ResetDeltaTime(AdInterstitialLoopComponent* self) { self->dt = self->defaultDeltaTime; }
  static AdInterstitialComponent* GetParentInterstitial(const AdInterstitialLoopComponent* self);
};

// dt = defaultDeltaTime, the idle component, the spawnTimer child.
class AdInterstitialLoopComponentAwakeSystem final : public AwakeSystem<AdInterstitialLoopComponent> {
 protected:
  void Awake(AdInterstitialLoopComponent* self) override;
};

// TimerInvokeType::AdInterstitialLoopSpawn: takes dt ms off the interstitial countdown; at its end requests
// an interstitial.
class AdInterstitialSpawnTimer final : public ATimer<AdInterstitialLoopComponent> {
 protected:
  void Run(AdInterstitialLoopComponent* self) override;
};

}  // namespace Velloran
