#include "monetisation/ad_interstitial_loop_idle_speed_up_component.h"

namespace Velloran {

void AdInterstitialLoopIdleSpeedUpComponentTimer::Run(AdInterstitialLoopIdleSpeedUpComponent*) {}

}  // namespace Velloran
