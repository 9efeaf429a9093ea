#pragma once
// ProducerManufactureComponent and its timer handler.
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

// A producer's manufacture: the state of the dish being cooked.
class ProducerManufactureComponent final : public Entity {};

// TimerInvokeType::ProductionOnce: runs one step of count-based cooking.
class ProductionOnceTimer final : public ATimer<ProducerManufactureComponent> {
 protected:
  void Run(ProducerManufactureComponent* self) override;
};

}  // namespace Velloran
