#include "monetisation/monetisation_catalogue.h"

#include "framework/event_system.h"
#include "monetisation/ad_component.h"
#include "monetisation/ad_interstitial_loop_component.h"
#include "monetisation/ad_interstitial_loop_idle_speed_up_component.h"
#include "monetisation/ad_view_component.h"
#include "monetisation/rate_component.h"

namespace Velloran {

void AppendMonetisationTypes(TypeTable& types) {
  // Ad state, interstitial pacing, the ad bridge and the rate prompt.
  types.push_back(SystemRow<AdComponentAwakeSystem>());
  types.push_back(SystemRow<AdInterstitialComponentAwakeSystem>());
  types.push_back(SystemRow<AdInterstitialCounterComponentAwakeSystem>());
  types.push_back(SystemRow<AdInterstitialLoopComponentAwakeSystem>());
  types.push_back(SystemRow<AdInterstitialLoopIdleSpeedUpComponentAwakeSystem>());
  types.push_back(SystemRow<AdViewComponentAwakeSystem>());
  types.push_back(SystemRow<AdViewComponentDestroySystem>());
  types.push_back(SystemRow<RateComponentAwakeSystem>());
}

}  // namespace Velloran
