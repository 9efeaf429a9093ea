#include "view/cooking_pot_view_event_handlers.h"

namespace Velloran {

ET::ETTask ProducerChefUnlockEventManufactureViewRefresh::Run(EntityScene*, ProducerChefUnlockEvent) { co_return; }

ET::ETTask ProducerManufactureFinishEventHandle::Run(EntityScene*, ProducerManufactureFinishEvent) { co_return; }

ET::ETTask ProducerManufactureOnceEventHandle::Run(EntityScene*, ProducerManufactureOnceEvent) { co_return; }

ET::ETTask ProducerManufactureStartEventHandle::Run(EntityScene*, ProducerManufactureStartEvent) { co_return; }

ET::ETTask ProducerManufactureStopEventHandle::Run(EntityScene*, ProducerManufactureStopEvent) { co_return; }

}  // namespace Velloran
