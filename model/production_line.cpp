#include "model/production_line.h"

namespace Velloran {

void ProductionLineAvailableTimer::Run(ProductionLine*) {}

}  // namespace Velloran
