#include "windows/es_flying_object.h"

namespace Velloran {

void ESFlyingObjectSystem::ESFlyingObjectTimer::Run(ESFlyingObject*) {}

}  // namespace Velloran
