#pragma once
// Handlers of the producer windows.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "model/model_events.h"

namespace Velloran {

// Refreshes the reset window's button.
class DiamondRefreshEventUIProducerResetRefresh final : public AEvent<GemRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, GemRefreshEvent a) override;
};

// Refreshes the upgrade window.
class MoneyRefreshEventUIUpgradeRefresh final : public AEvent<MoneyRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, MoneyRefreshEvent a) override;
};

// Shows the new-producer window for the producer.
class ProducerUnlockEventUINewProducerUnlockShow final : public AEvent<ProducerUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerUnlockEvent a) override;
};

}  // namespace Velloran
