#include "model/wrap_cool_down_component.h"

namespace Velloran {

void WrapCoolDownComponentTimer::Run(WrapCoolDownComponent*) {}

}  // namespace Velloran
