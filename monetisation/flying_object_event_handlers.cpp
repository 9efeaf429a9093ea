#include "monetisation/flying_object_event_handlers.h"

namespace Velloran {

ET::ETTask DailyMidnightCycleEventFlyingObjectReset::Run(EntityScene*, DailyMidnightCycleEvent) { co_return; }

ET::ETTask ProducerLevelUpEventFlyingObjectFeature::Run(EntityScene*, ProducerLevelUpEvent) { co_return; }

ET::ETTask ProducerUnlockEventFlyingObjectFeature::Run(EntityScene*, ProducerUnlockEvent) { co_return; }

}  // namespace Velloran
