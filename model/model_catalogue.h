#pragma once
// The rows of the game catalogue that the production model defines.
#include "framework/type_table.h"

namespace Velloran {

// Appends the systems and marked classes of the production model, in definition order.
// Event and timer handlers are listed with their events and ids in the game
// catalogue.
void AppendModelTypes(TypeTable& types);

}  // namespace Velloran
