#include "monetisation/side_bar_ad_event_handlers.h"

namespace Velloran {

ET::ETTask DailyMidnightCycleEventSideBarAdReset::Run(EntityScene*, DailyMidnightCycleEvent) { co_return; }

ET::ETTask ProducerLevelUpEventSideBarFeature::Run(EntityScene*, ProducerLevelUpEvent) { co_return; }

ET::ETTask ProducerUnlockEventSideBarFeature::Run(EntityScene*, ProducerUnlockEvent) { co_return; }

}  // namespace Velloran
