#include "model/research_event_handlers.h"

namespace Velloran {

ET::ETTask ProducerLevelUpEventResearchFeature::Run(EntityScene*, ProducerLevelUpEvent) { co_return; }

ET::ETTask ProducerUnlockEventResearchFeature::Run(EntityScene*, ProducerUnlockEvent) { co_return; }

}  // namespace Velloran
