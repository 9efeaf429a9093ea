#include "monetisation/rate_event_handlers.h"

namespace Velloran {

ET::ETTask ProducerLevelUpEventRateFeature::Run(EntityScene*, ProducerLevelUpEvent) { co_return; }

ET::ETTask ProducerUnlockEventRateFeature::Run(EntityScene*, ProducerUnlockEvent) { co_return; }

}  // namespace Velloran
