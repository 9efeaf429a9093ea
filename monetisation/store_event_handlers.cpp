#include "monetisation/store_event_handlers.h"

namespace Velloran {

ET::ETTask ProducerLevelUpEventInGameStore::Run(EntityScene*, ProducerLevelUpEvent) { co_return; }

ET::ETTask ProducerUnlockEventInGameStore::Run(EntityScene*, ProducerUnlockEvent) { co_return; }

ET::ETTask DailyMidnightCycleEventGemTradeAdItemReset::Run(EntityScene*, DailyMidnightCycleEvent) { co_return; }

ET::ETTask IAPPurchaseSuccessEventGemTrade::Run(EntityScene*, IAPPurchaseSuccessEvent) { co_return; }

ET::ETTask ProducerLevelUpEventGemTradeAdItem::Run(EntityScene*, ProducerLevelUpEvent) { co_return; }

ET::ETTask ProducerUnlockEventGemTradeAdItem::Run(EntityScene*, ProducerUnlockEvent) { co_return; }

}  // namespace Velloran
