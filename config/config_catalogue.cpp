/*
 * Appends one system row to the caller's type table, leaving its earlier entries in place.
 */
#include "config/config_catalogue.h"

#include "config/tavisk_config_component.h"

namespace Velloran {
void AppendConfigTypes(TypeTable& types) { types.push_back(SystemRow<TaviskConfigComponentAwakeSystem>()); }
}  // namespace Velloran
