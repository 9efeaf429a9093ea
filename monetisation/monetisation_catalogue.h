#pragma once
// The rows of the game catalogue that monetisation defines.
#include "framework/type_table.h"

namespace Velloran {

// Appends the systems and marked classes of monetisation, in definition order.
// Event and timer handlers are listed with their events and ids in the game
// catalogue.
void AppendMonetisationTypes(TypeTable& types);

}  // namespace Velloran
