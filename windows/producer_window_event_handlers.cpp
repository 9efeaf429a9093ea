#include "windows/producer_window_event_handlers.h"

namespace Velloran {

ET::ETTask DiamondRefreshEventUIProducerResetRefresh::Run(EntityScene*, GemRefreshEvent) { co_return; }

ET::ETTask MoneyRefreshEventUIUpgradeRefresh::Run(EntityScene*, MoneyRefreshEvent) { co_return; }

ET::ETTask ProducerUnlockEventUINewProducerUnlockShow::Run(EntityScene*, ProducerUnlockEvent) { co_return; }

}  // namespace Velloran
