#pragma once
// The rows of the game catalogue that the world view defines.
#include "framework/type_table.h"

namespace Velloran {

// Appends the systems and marked classes of the world view, in definition order.
// Event and timer handlers are listed with their events and ids in the game
// catalogue.
void AppendViewTypes(TypeTable& types);

}  // namespace Velloran
