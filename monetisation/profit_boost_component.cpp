#include "monetisation/profit_boost_component.h"

namespace Velloran {

void ProfitBoostComponentActionTimer::Run(ProfitBoostComponent*) {}

}  // namespace Velloran
