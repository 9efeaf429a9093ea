#pragma once
// Handlers of the ad state and the interstitial pacing.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "model/model_events.h"
#include "monetisation/monetisation_events.h"

namespace Velloran {

// Restarts the interstitial spawn countdown.
class EnableAdEventAdInterStart final : public AEvent<EnableAdEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, EnableAdEvent a) override;
};

// Stops the interstitial spawn countdown.
class RemoveAdEventAdInterStop final : public AEvent<RemoveAdEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, RemoveAdEvent a) override;
};

// Offers the producer's id and level to the interstitial feature switch.
class ProducerLevelUpEventAdFeature final : public AEvent<ProducerLevelUpEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerLevelUpEvent a) override;
};

// Offers the new producer's id and level to the interstitial feature switch.
class ProducerUnlockEventAdFeature final : public AEvent<ProducerUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerUnlockEvent a) override;
};

}  // namespace Velloran
