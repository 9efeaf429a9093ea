#pragma once
// Plugs the higher layers into the hooks that the lower ones leave for them
// (the production model's services, the offers' rewarded-ad bridge, the income
// sources of the time warp and the flying object, the ad view's interstitial
// gate and not-ready popup).
namespace Velloran {

void InstallLayerServices();
void ResetLayerServices();

}  // namespace Velloran
