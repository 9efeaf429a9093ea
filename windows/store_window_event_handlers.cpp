#include "windows/store_window_event_handlers.h"

namespace Velloran {

ET::ETTask PurchaseFailventUIIAPWait::Run(EntityScene*, IAPPurchaseFailEvent) { co_return; }

ET::ETTask PurchasePendingEventUIIAPWait::Run(EntityScene*, IAPPurchasePendingEvent) { co_return; }

ET::ETTask PurchaseRestoreResultEventUIIAPWait::Run(EntityScene*, IAPPurchaseRestoreResultEvent) { co_return; }

ET::ETTask PurchaseSuccessEventUIIAPWait::Run(EntityScene*, IAPPurchaseSuccessEvent) { co_return; }

ET::ETTask EnableAdEventUIInGameStore::Run(EntityScene*, EnableAdEvent) { co_return; }

ET::ETTask GemRefreshEventUIInGameStoreRefresh::Run(EntityScene*, GemRefreshEvent) { co_return; }

ET::ETTask GemTradeAdItemDailyTimesRefreshEventUIInGameStore::Run(EntityScene*, GemTradeAdItemDailyTimesRefreshEvent) {
  co_return;
}

ET::ETTask MoneyRefreshEventUIInGameStore::Run(EntityScene*, MoneyRefreshEvent) { co_return; }

ET::ETTask RemoveAdEventUIInGameStore::Run(EntityScene*, RemoveAdEvent) { co_return; }

}  // namespace Velloran
