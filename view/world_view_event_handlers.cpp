#include "view/world_view_event_handlers.h"

namespace Velloran {

ET::ETTask EnterGameLoadCuttingBoardEventWorldRefresh::Run(EntityScene*, EnterGameLoadCuttingBoardEvent) { co_return; }

ET::ETTask EnterWorldEventStartWorldView::Run(EntityScene*, EnterWorldEvent) { co_return; }

ET::ETTask LoadWorldsEventCreateWorldView::Run(EntityScene*, LoadWorldsEvent) { co_return; }

ET::ETTask MoneyRefreshEventWorldViewRefresh::Run(EntityScene*, MoneyRefreshEvent) { co_return; }

ET::ETTask ProducerLevelUpEventWorldViewRefresh::Run(EntityScene*, ProducerLevelUpEvent) { co_return; }

ET::ETTask ProducerUnlockEventWorldViewRefresh::Run(EntityScene*, ProducerUnlockEvent) { co_return; }

ET::ETTask WorldResetEventWorldViewRefresh::Run(EntityScene*, WorldResetEvent) { co_return; }

}  // namespace Velloran
