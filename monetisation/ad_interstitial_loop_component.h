#pragma once
// AdInterstitialLoopComponent and its timer handler.
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

// The interstitial pacing: counts down to the next interstitial request.
class AdInterstitialLoopComponent final : public Entity {};

// TimerInvokeType::AdInterstitialLoopSpawn: takes one tick off the interstitial countdown; at its end requests an
// interstitial.
class AdInterstitialSpawnTimer final : public ATimer<AdInterstitialLoopComponent> {
 protected:
  void Run(AdInterstitialLoopComponent* self) override;
};

}  // namespace Velloran
