#include "monetisation/side_bar_ad.h"

namespace Velloran {

void SideBarAdStartTimer::Run(SideBarAd*) {}

void SideBarAdReappearTimer::Run(SideBarAd*) {}

}  // namespace Velloran
