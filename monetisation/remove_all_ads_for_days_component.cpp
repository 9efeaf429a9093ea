#include "monetisation/remove_all_ads_for_days_component.h"

namespace Velloran {

void RemoveAllAdsForDaysActionTimer::Run(RemoveAllAdsForDaysComponent*) {}

}  // namespace Velloran
