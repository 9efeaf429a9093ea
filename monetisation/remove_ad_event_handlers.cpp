#include "monetisation/remove_ad_event_handlers.h"

namespace Velloran {

ET::ETTask IAPPurchaseSuccessEventRemoveAd::Run(EntityScene*, IAPPurchaseSuccessEvent) { co_return; }

}  // namespace Velloran
