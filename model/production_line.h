#pragma once
// ProductionLine and its timer handler.
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

// A production line of a world: a chain of producers that unlocks as a whole.
class ProductionLine final : public Entity {};

// TimerInvokeType::ProductionLineAvailable: takes one tick off the line's availability countdown.
class ProductionLineAvailableTimer final : public ATimer<ProductionLine> {
 protected:
  void Run(ProductionLine* self) override;
};

}  // namespace Velloran
