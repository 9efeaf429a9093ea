#include "view/cutting_board_view_event_handlers.h"

namespace Velloran {

ET::ETTask CuttingBoardOnSaleEventUIMainFlyMoney::Run(EntityScene*, CuttingBoardOnSaleEvent) { co_return; }

ET::ETTask CuttingBoardOnSaleGetGemEventUIMainFlyGem::Run(EntityScene*, CuttingBoardOnSaleGetGemEvent) { co_return; }

ET::ETTask TouchFingerDownEventCuttingBoardViewRefresh::Run(EntityScene*, TouchFingerDownEvent) { co_return; }

ET::ETTask Event::CuttingBoardUnlockEventCuttingBoardViewRefresh::Run(EntityScene*, CuttingBoardUnlockEvent) {
  co_return;
}

ET::ETTask Event::GemRefreshEventCuttingBoardViewRefresh::Run(EntityScene*, GemRefreshEvent) { co_return; }

ET::ETTask Event::MoneyRefreshEventCuttingBoardViewRefresh::Run(EntityScene*, MoneyRefreshEvent) { co_return; }

}  // namespace Velloran
