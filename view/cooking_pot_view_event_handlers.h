#pragma once
// Handlers of the cooking pot views.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "model/model_events.h"

namespace Velloran {

// Refreshes the producer's view and its pot view, and starts the pot's animation.
class ProducerChefUnlockEventManufactureViewRefresh final : public AEvent<ProducerChefUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerChefUnlockEvent a) override;
};

// Ends the pot animation, then waits for the take-out of the dish.
class ProducerManufactureFinishEventHandle final : public AEvent<ProducerManufactureFinishEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerManufactureFinishEvent a) override;
};

// Plays one step of the pot animation.
class ProducerManufactureOnceEventHandle final : public AEvent<ProducerManufactureOnceEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerManufactureOnceEvent a) override;
};

// Starts the pot animation and cooking clock.
class ProducerManufactureStartEventHandle final : public AEvent<ProducerManufactureStartEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerManufactureStartEvent a) override;
};

// Stops the pot animation.
class ProducerManufactureStopEventHandle final : public AEvent<ProducerManufactureStopEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerManufactureStopEvent a) override;
};

}  // namespace Velloran
