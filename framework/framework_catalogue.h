#pragma once
// The framework's rows of the game catalogue.
#include "framework/type_table.h"

namespace Velloran {

// Appends the framework's systems and marked classes, in definition order.
// Its event handlers are listed with their events in the game catalogue.
void AppendFrameworkTypes(TypeTable& types);

}  // namespace Velloran
