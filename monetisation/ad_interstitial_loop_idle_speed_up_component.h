#pragma once
// AdInterstitialLoopIdleSpeedUpComponent and its timer handler.
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

// The idle wait after which the interstitial countdown runs at its fast step.
class AdInterstitialLoopIdleSpeedUpComponent final : public Entity {};

// TimerInvokeType::AdInterstitialLoopSpeedUp: ends the idle wait: the interstitial countdown switches to its fast
// step.
class AdInterstitialLoopIdleSpeedUpComponentTimer final : public ATimer<AdInterstitialLoopIdleSpeedUpComponent> {
 protected:
  void Run(AdInterstitialLoopIdleSpeedUpComponent* self) override;
};

}  // namespace Velloran
