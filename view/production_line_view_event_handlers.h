#pragma once
// Handlers of the production-line views.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "model/model_events.h"
#include "monetisation/monetisation_events.h"

namespace Velloran {

// Refreshes the current world's production lines.
class EnableAdEventProductionLineViewRefresh final : public AEvent<EnableAdEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, EnableAdEvent a) override;
};

// Refreshes the current world's production lines.
class GemRefreshEventProductionLineViewRefresh final : public AEvent<GemRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, GemRefreshEvent a) override;
};

// Refreshes the current world's production lines.
class MoneyRefreshEventProductionLineViewRefresh final : public AEvent<MoneyRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, MoneyRefreshEvent a) override;
};

// Advances the next-line chain and refreshes the HUD's next-producer button.
class ProducerUnlockEventProductionLineViewRefresh final : public AEvent<ProducerUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerUnlockEvent a) override;
};

// Refreshes the view of the line that became available.
class ProductionLineAvailableEventProductionLineViewRefresh final : public AEvent<ProductionLineAvailableEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProductionLineAvailableEvent a) override;
};

// Refreshes the unlocked line, its next-line chain and the camera range.
class ProductionLineUnlockEventProductionLineViewRefresh final : public AEvent<ProductionLineUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProductionLineUnlockEvent a) override;
};

// Refreshes the current world's production lines.
class RemoveAdEventProductionLineViewRefresh final : public AEvent<RemoveAdEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, RemoveAdEvent a) override;
};

}  // namespace Velloran
