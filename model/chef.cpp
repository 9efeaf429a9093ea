#include "model/chef.h"

namespace Velloran {

void ChefOnceTimer::Run(Chef*) {}

}  // namespace Velloran
