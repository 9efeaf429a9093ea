#include "model/producer_manufacture_component.h"

namespace Velloran {

void ProductionOnceTimer::Run(ProducerManufactureComponent*) {}

}  // namespace Velloran
