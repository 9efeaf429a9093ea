#include "windows/es_side_bar_ad.h"

namespace Velloran {

void ESSideBarAdTimer::Run(ESSideBarAd*) {}

}  // namespace Velloran
