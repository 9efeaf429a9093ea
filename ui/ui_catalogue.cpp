#include "ui/ui_catalogue.h"

namespace Velloran {

void AppendUITypes(TypeTable&) {}

}  // namespace Velloran
