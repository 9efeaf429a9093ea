#pragma once
// AdInterstitialLoopIdleSpeedUpComponent and its timer handler: after
// TbAdConfig.AdInterstitialLoopIdleSpeedUpDuration ms without a touch the
// spawn countdown runs speedUpMulValue times as fast; a touch (OnAction)
// brings it back to its normal step and starts the idle wait again.
#include <cstdint>

#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

class AdInterstitialLoopComponent;
class WrapRepeatedRestTimer;

class AdInterstitialLoopIdleSpeedUpComponent final : public Entity, public IAwake {
 public:
  std::int32_t speedUpMulValue = 3;
  WrapRepeatedRestTimer* idleTimer =
      nullptr;  // owned component; ticks with TimerInvokeType::AdInterstitialLoopSpeedUp
};

class AdInterstitialLoopIdleSpeedUpComponentSystem {
 public:
  // The idle countdown (refused while it runs or for a length <= 0).
  static void Start(AdInterstitialLoopIdleSpeedUpComponent* self);
  // The idle wait ran out: the loop's dt times speedUpMulValue (held inside the int64 range).
  static void Finish(AdInterstitialLoopIdleSpeedUpComponent* self);
  // A touch: the loop's dt back to its default, the idle countdown again from
  // its full length (nothing starts when it was never started).
  static void OnAction(AdInterstitialLoopIdleSpeedUpComponent* self);
  static AdInterstitialLoopComponent* GetLoop(const AdInterstitialLoopIdleSpeedUpComponent* self);
};

class AdInterstitialLoopIdleSpeedUpComponentAwakeSystem final
    : public AwakeSystem<AdInterstitialLoopIdleSpeedUpComponent> {
 protected:
  void Awake(AdInterstitialLoopIdleSpeedUpComponent* self) override;
};

// TimerInvokeType::AdInterstitialLoopSpeedUp: takes 1000 ms off the idle wait; at its end the interstitial
// countdown switches to its fast step.
class AdInterstitialLoopIdleSpeedUpComponentTimer final
    : public ATimer<AdInterstitialLoopIdleSpeedUpComponent> {
 protected:
  void Run(AdInterstitialLoopIdleSpeedUpComponent* self) override;
};

}  // namespace Velloran
