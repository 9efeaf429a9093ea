#include "windows/research_window_event_handlers.h"

namespace Velloran {

ET::ETTask GemRefreshEventUIResearchViewRefresh::Run(EntityScene*, GemRefreshEvent) { co_return; }

ET::ETTask MoneyRefreshEventUIResearchViewRefresh::Run(EntityScene*, MoneyRefreshEvent) { co_return; }

ET::ETTask ResearchToggleValueChangeEventUIResearchRefresh::Run(EntityScene*, ResearchToggleValueChangeEvent) {
  co_return;
}

ET::ETTask ResearchUpgradeEventUIResearchRefresh::Run(EntityScene*, ResearchUpgradeEvent) { co_return; }

}  // namespace Velloran
