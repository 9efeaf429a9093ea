#include "view/es_production_line_available_info.h"

namespace Velloran {

void ESProductionLineAvailableInfoTimer::Run(ESProductionLineAvailableInfo*) {}

}  // namespace Velloran
