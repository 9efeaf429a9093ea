#include "monetisation/flying_object_component.h"

namespace Velloran {

void FlyingObjectComponentReappearTimer::Run(FlyingObjectComponent*) {}

}  // namespace Velloran
