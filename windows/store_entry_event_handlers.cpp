#include "windows/store_entry_event_handlers.h"

namespace Velloran {

ET::ETTask GemTradePurchaseItemPurchaseSuccessEventHandleUIRewardInfo::Run(
    EntityScene*, GemTradePurchaseItemPurchaseSuccessEvent) {
  co_return;
}

ET::ETTask RemoveAllAdsForDaysPurchaseEventHandleUIRewardInfo::Run(EntityScene*, RemoveAllAdsForDaysPurchaseEvent) {
  co_return;
}

ET::ETTask RemoveAllAdsPermanentlyPurchaseEventHandleUIRewardInfo::Run(
    EntityScene*, RemoveAllAdsPermanentlyPurchaseEvent) {
  co_return;
}

}  // namespace Velloran
