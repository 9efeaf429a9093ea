#pragma once
// One problem found in the table sources, located by table, row and field.
#include <string>
#include <vector>

namespace Velloran::Tools {

struct Finding {
  std::string table;  // table class name, for example "TbWorld"
  int row = 0;        // data row from 1 (line row + 1 of the file); 0 for the table as a whole
  std::string field;  // empty when no single field is at fault
  std::string message;

  // "TbWorld row 2, field NextId: message" (row and field left out when absent).
  std::string ToString() const;
};

using Findings = std::vector<Finding>;

}  // namespace Velloran::Tools
