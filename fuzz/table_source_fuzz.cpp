// Reads arbitrary text as the CSV source of one table among the default content's
// other sources, then validates and exports the whole. The first byte picks the
// table (modulo 37); the rest is its CSV text. Sources that validate export to
// assets that the game's loader reads, whose dump reads back to the same bytes;
// sources with a finding export nothing. Anything else (a crash, a sanitizer
// report, an exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/config_load_error.h"
#include "config/tables.h"
#include "tools/core/content_tables.h"
#include "tools/core/table_assets.h"

namespace {

using namespace Velloran;
using namespace Velloran::Tools;

ContentTables gDefault;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "table source fuzz: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  const auto sources = FindDefaultSources(ExecutablePath((*argv)[0]));
  if (!sources) Fail("no default table sources above the executable");
  Findings findings;
  gDefault = ReadContentDirectory(*sources, findings);
  if (!findings.empty()) Fail("the default sources do not read: " + findings.front().ToString());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t pick = data[0] % kTableCount;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  ContentTables content = gDefault;
  Findings parseFindings;
  std::size_t index = 0;
  ForEachTableType([&]<class T>(std::type_identity<T>) {
    if (index++ == pick) content.Rows<T>() = ParseTableCsv<T>(text, parseFindings, content.Texts());
  });
  const ExportedTables exported = ExportTables(content);
  if (!exported.findings.empty()) {
    if (!exported.assets.empty()) Fail("assets exported in spite of findings");
    return 0;
  }
  if (exported.assets.size() != kTableCount) Fail("not every table exported");
  try {
    (void)Tables::Load(LoaderOver(exported.assets));
  } catch (const ConfigLoadError& e) {
    Fail(std::string("validated sources do not load in the game: ") + e.what());
  }
  // Each asset's dump reads back to the asset's bytes.
  ForEachTableType([&]<class T>(std::type_identity<T>) {
    const std::vector<std::uint8_t>& bytes = exported.assets.at(std::string(T::AssetKey));
    Findings again;
    RowStorage backTexts;
    const auto back = ParseTableCsv<T>(DumpTable(T::AssetKey, bytes), again, backTexts);
    if (!again.empty()) Fail(std::string(T::Name) + ": the dump does not read back: " + again.front().ToString());
    if (EncodeTable(back) != bytes) Fail(std::string(T::Name) + ": the dump reads back to other bytes");
  });
  return 0;
}
