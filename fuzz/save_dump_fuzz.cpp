// Prints arbitrary bytes as a save file the way `velloran-save dump` and
// `check` do. Both agree on whether the bytes are a save, a save prints a
// tree and a verdict, and a bad one prints only the error; anything else (a
// crash, a sanitizer report, an exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <sstream>

#include "tools/core/save_tool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  std::ostringstream dumpOut, dumpErr, checkOut, checkErr;
  const int dumped = Velloran::DumpSaveBytes("input", bytes, dumpOut, dumpErr);
  const int checked = Velloran::CheckSaveBytes("input", bytes, checkOut, checkErr);
  if (dumped != checked) std::abort();
  if (dumped == Velloran::kSaveToolOk) {
    if (dumpOut.str().rfind("SaveInfo\n", 0) != 0 || checkOut.str().empty()) std::abort();
  } else {
    if (dumped != Velloran::kSaveToolBadFile) std::abort();
    if (!dumpOut.str().empty() || !checkOut.str().empty() || dumpErr.str().empty()) std::abort();
  }
  return 0;
}
