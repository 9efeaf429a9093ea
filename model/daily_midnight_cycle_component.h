#pragma once
// DailyMidnightCycleComponent and its timer handler.
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

// The daily cycle: counts down to the next local midnight.
class DailyMidnightCycleComponent final : public Entity {};

// TimerInvokeType::DailyMidnightCycle: takes one tick off the daily countdown; at local midnight publishes
// DailyMidnightCycleEvent.
class DailyMidnightCycleTimer final : public ATimer<DailyMidnightCycleComponent> {
 protected:
  void Run(DailyMidnightCycleComponent* self) override;
};

}  // namespace Velloran
