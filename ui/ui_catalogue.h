#pragma once
// The rows of the game catalogue that the UI toolkit defines.
#include "framework/type_table.h"

namespace Velloran {

// Appends the systems and marked classes of the UI toolkit, in definition order.
// Event and timer handlers are listed with their events and ids in the game
// catalogue.
void AppendUITypes(TypeTable& types);

}  // namespace Velloran
