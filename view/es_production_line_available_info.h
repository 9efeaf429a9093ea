#pragma once
// ESProductionLineAvailableInfo and its timer handler.
#include "framework/entity.h"
#include "framework/event_system.h"
#include "view/es_panel.h"

namespace Velloran {

// The line-availability panel with its countdown (data: the line).
class ESProductionLineAvailableInfo final : public ESPanel {
 public:
  using ViewComponentType = ESPanelViewComponent<ESProductionLineAvailableInfo>;
};

// TimerInvokeType::ESProductionLineAvailable: shows the panel's remaining time for one more second.
class ESProductionLineAvailableInfoTimer final : public ATimer<ESProductionLineAvailableInfo> {
 protected:
  void Run(ESProductionLineAvailableInfo* self) override;
};

}  // namespace Velloran
