#pragma once
// Handlers of the research window.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "model/model_events.h"
#include "view/view_events.h"
#include "windows/windows_events.h"

namespace Velloran {

// Refreshes the research items while the window is shown.
class GemRefreshEventUIResearchViewRefresh final : public AEvent<GemRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, GemRefreshEvent a) override;
};

// Refreshes the research items while the window is shown.
class MoneyRefreshEventUIResearchViewRefresh final : public AEvent<MoneyRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, MoneyRefreshEvent a) override;
};

// Switches to the chosen page and refreshes the research items.
class ResearchToggleValueChangeEventUIResearchRefresh final : public AEvent<ResearchToggleValueChangeEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ResearchToggleValueChangeEvent a) override;
};

// Refreshes the research items.
class ResearchUpgradeEventUIResearchRefresh final : public AEvent<ResearchUpgradeEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ResearchUpgradeEvent a) override;
};

}  // namespace Velloran
