#pragma once
// Handlers of producer events that drive a world's progress feature.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "model/model_events.h"

namespace Velloran {

// Offers the producer's id and level to its world's progress feature.
class ProducerLevelUpEventWorldFeature final : public AEvent<ProducerLevelUpEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerLevelUpEvent a) override;
};

// A producer's star changes nothing of its world's progress.
class ProducerStarEventWorldProgress final : public AEvent<ProducerStarEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerStarEvent a) override;
};

// Offers the new producer's id and level to its world's progress feature.
class ProducerUnlockEventWorldFeature final : public AEvent<ProducerUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerUnlockEvent a) override;
};

// Offers the new producer's id and level to its world's progress feature.
class ProducerUnlockEventWorldProgress final : public AEvent<ProducerUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerUnlockEvent a) override;
};

}  // namespace Velloran
