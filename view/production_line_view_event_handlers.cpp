#include "view/production_line_view_event_handlers.h"

namespace Velloran {

ET::ETTask EnableAdEventProductionLineViewRefresh::Run(EntityScene*, EnableAdEvent) { co_return; }

ET::ETTask GemRefreshEventProductionLineViewRefresh::Run(EntityScene*, GemRefreshEvent) { co_return; }

ET::ETTask MoneyRefreshEventProductionLineViewRefresh::Run(EntityScene*, MoneyRefreshEvent) { co_return; }

ET::ETTask ProducerUnlockEventProductionLineViewRefresh::Run(EntityScene*, ProducerUnlockEvent) { co_return; }

ET::ETTask ProductionLineAvailableEventProductionLineViewRefresh::Run(EntityScene*, ProductionLineAvailableEvent) {
  co_return;
}

ET::ETTask ProductionLineUnlockEventProductionLineViewRefresh::Run(EntityScene*, ProductionLineUnlockEvent) {
  co_return;
}

ET::ETTask RemoveAdEventProductionLineViewRefresh::Run(EntityScene*, RemoveAdEvent) { co_return; }

}  // namespace Velloran
