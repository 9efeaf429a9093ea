#include "monetisation/ad_interstitial_loop_component.h"

namespace Velloran {

void AdInterstitialSpawnTimer::Run(AdInterstitialLoopComponent*) {}

}  // namespace Velloran
