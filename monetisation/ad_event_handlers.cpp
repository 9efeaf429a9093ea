#include "monetisation/ad_event_handlers.h"

namespace Velloran {

ET::ETTask EnableAdEventAdInterStart::Run(EntityScene*, EnableAdEvent) { co_return; }

ET::ETTask RemoveAdEventAdInterStop::Run(EntityScene*, RemoveAdEvent) { co_return; }

ET::ETTask ProducerLevelUpEventAdFeature::Run(EntityScene*, ProducerLevelUpEvent) { co_return; }

ET::ETTask ProducerUnlockEventAdFeature::Run(EntityScene*, ProducerUnlockEvent) { co_return; }

}  // namespace Velloran
