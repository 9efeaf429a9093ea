/*
 * Joins a finding into one line; with row 0 it reads, for example, "TbWorld field NextId: column
 * missing".
 */
#include "tools/core/finding.h"

namespace Velloran::Tools {

std::string Finding::ToString() const {
  std::string text = table;
  if (row > 0) text += " row " + std::to_string(row);
  if (!field.empty()) text += (row > 0 ? ", field " : " field ") + field;
  return text + ": " + message;
}

}  // namespace Velloran::Tools
