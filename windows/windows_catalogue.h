#pragma once
// The rows of the game catalogue that the windows define.
#include "framework/type_table.h"

namespace Velloran {

// Appends the window handlers (one per window, marked with AUIEventAttribute)
// and the systems of the windows' views, in definition order.
void AppendWindowsTypes(TypeTable& types);

}  // namespace Velloran
