#include "ui/ad_interstitial_gate_event_handlers.h"

namespace Velloran {

ET::ETTask AdInterstitialShowEventRefresh::Run(EntityScene*, AdInterstitialShowEvent) { co_return; }

ET::ETTask CloseWindowEventAdInterstitialShow::Run(EntityScene*, CloseWindowEvent) { co_return; }

ET::ETTask HideWindowEventAdInterstitialShow::Run(EntityScene*, HideWindowEvent) { co_return; }

ET::ETTask ShowWindowEventEventAdInterstitialShow::Run(EntityScene*, ShowWindowEvent) { co_return; }

}  // namespace Velloran
