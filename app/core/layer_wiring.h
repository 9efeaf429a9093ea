#pragma once
// Plugs the higher layers into the hooks that the lower ones leave for them
// (the production model's services, the offers' rewarded-ad bridge, the income
// sources of the time warp and the flying object).
namespace Velloran {

void InstallLayerServices();
void ResetLayerServices();

}  // namespace Velloran
