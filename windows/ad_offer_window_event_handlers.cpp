#include "windows/ad_offer_window_event_handlers.h"

namespace Velloran {

ET::ETTask GetFlyingObjectFreeMoneyRefreshEventFlyMoney::Run(EntityScene*, GetFlyingObjectFreeMoneyRefreshEvent) {
  co_return;
}

ET::ETTask GetSidebarMessageGemRefreshEventFlyDiamond::Run(EntityScene*, GetSidebarMessageGemRefreshEvent) {
  co_return;
}

ET::ETTask GetSidebarMessageMoneyRefreshEventFlyMoney::Run(EntityScene*, GetSidebarMessageMoneyRefreshEvent) {
  co_return;
}

}  // namespace Velloran
