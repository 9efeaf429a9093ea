#include "monetisation/flying_object.h"

namespace Velloran {

void FlyingObjectStartTimer::Run(FlyingObject*) {}

}  // namespace Velloran
