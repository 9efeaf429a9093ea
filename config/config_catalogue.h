#pragma once
// The configuration layer's classes for the game catalogue.
#include "framework/type_table.h"

namespace Velloran {
void AppendConfigTypes(TypeTable& types);
}  // namespace Velloran
