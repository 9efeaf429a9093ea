/*
 * Appends one row for each of four save systems to the caller's table, after the rows it already
 * holds.
 */
#include "save/save_catalogue.h"

#include "save/save_component.h"
#include "save/save_io_component.h"

namespace Velloran {
void AppendSaveTypes(TypeTable& types) {
  types.push_back(SystemRow<SaveDestroySystem>());
  types.push_back(SystemRow<SaveComponentDestroySystem>());
  types.push_back(SystemRow<SaveIOComponentSystemAwakeSystem>());
  types.push_back(SystemRow<SaveIOComponentSystemDeserializeSystem>());
}
}  // namespace Velloran
