#include "model/world_event_handlers.h"

namespace Velloran {

ET::ETTask ProducerLevelUpEventWorldFeature::Run(EntityScene*, ProducerLevelUpEvent) { co_return; }

ET::ETTask ProducerStarEventWorldProgress::Run(EntityScene*, ProducerStarEvent) { co_return; }

ET::ETTask ProducerUnlockEventWorldFeature::Run(EntityScene*, ProducerUnlockEvent) { co_return; }

ET::ETTask ProducerUnlockEventWorldProgress::Run(EntityScene*, ProducerUnlockEvent) { co_return; }

}  // namespace Velloran
