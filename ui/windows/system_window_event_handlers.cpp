/*
 * Both event handlers here finish at once, without reading the scene or the event.
 */
#include "ui/windows/system_window_event_handlers.h"

namespace Velloran {

ET::ETTask AppFocusEventOfflineIncomeShow::Run(EntityScene*, AppFocusEvent) { co_return; }

ET::ETTask RateFeatureActivateEventUIRateShow::Run(EntityScene*, RateFeatureActivateEvent) { co_return; }

}  // namespace Velloran
