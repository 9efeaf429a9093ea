#include "view/input_event_handlers.h"

namespace Velloran {

ET::ETTask TouchFingerUpEventPhysicsRefresh::Run(EntityScene*, TouchFingerUpEvent) { co_return; }

ET::ETTask TouchFingerDownEventAdInterstitialRefresh::Run(EntityScene*, TouchFingerDownEvent) { co_return; }

}  // namespace Velloran
