#pragma once
// ESProductionLineAvailableInfo and its timer handler.
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

// The line-availability panel with its countdown.
class ESProductionLineAvailableInfo final : public Entity {};

// TimerInvokeType::ESProductionLineAvailable: shows the panel's remaining time for one more second.
class ESProductionLineAvailableInfoTimer final : public ATimer<ESProductionLineAvailableInfo> {
 protected:
  void Run(ESProductionLineAvailableInfo* self) override;
};

}  // namespace Velloran
