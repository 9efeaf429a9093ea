#pragma once
// The save layer's classes for the game catalogue.
#include "framework/type_table.h"

namespace Velloran {
void AppendSaveTypes(TypeTable& types);
}  // namespace Velloran
