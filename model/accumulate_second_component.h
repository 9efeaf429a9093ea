#pragma once
// AccumulateSecondComponent and its timer handler.
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

// Counts the seconds that a world spends off screen.
class AccumulateSecondComponent final : public Entity {};

// TimerInvokeType::AccumulateSecond: counts one second for a world that is not on screen.
class AccumulateSecondTimer final : public ATimer<AccumulateSecondComponent> {
 protected:
  void Run(AccumulateSecondComponent* self) override;
};

}  // namespace Velloran
