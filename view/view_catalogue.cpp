#include "view/view_catalogue.h"

namespace Velloran {

void AppendViewTypes(TypeTable&) {}

}  // namespace Velloran
