#include "model/daily_midnight_cycle_component.h"

namespace Velloran {

void DailyMidnightCycleTimer::Run(DailyMidnightCycleComponent*) {}

}  // namespace Velloran
