#include "monetisation/side_bar_message_event_handlers.h"

namespace Velloran {

ET::ETTask ProducerLevelUpEventSideBarMessageFeature::Run(EntityScene*, ProducerLevelUpEvent) { co_return; }

ET::ETTask ProducerUnlockEventSideBarMessageFeature::Run(EntityScene*, ProducerUnlockEvent) { co_return; }

}  // namespace Velloran
