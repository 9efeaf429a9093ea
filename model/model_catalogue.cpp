#include "model/model_catalogue.h"

namespace Velloran {

void AppendModelTypes(TypeTable&) {}

}  // namespace Velloran
