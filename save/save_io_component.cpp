#include "save/save_io_component.h"

namespace Velloran {

void SaveFileTimer::Run(SaveIOComponent*) {}

}  // namespace Velloran
