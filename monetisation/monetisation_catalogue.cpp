#include "monetisation/monetisation_catalogue.h"

namespace Velloran {

void AppendMonetisationTypes(TypeTable&) {}

}  // namespace Velloran
