#include "model/accumulate_second_component.h"

namespace Velloran {

void AccumulateSecondTimer::Run(AccumulateSecondComponent*) {}

}  // namespace Velloran
