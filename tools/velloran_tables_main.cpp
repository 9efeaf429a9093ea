// velloran-tables: the content tool of the configuration tables.
//   export SRC OUT   CSV sources SRC/K.csv -> table assets OUT/K.bytes
//   validate SRC     every finding on its own line; exit 1 when there is any
//   dump ASSET       a table asset (K.bytes) back to CSV on standard output
//   report [SRC]     the balance report of the CSV sources SRC (content/tables)
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "config/config_load_error.h"
#include "tools/core/balance_report.h"
#include "tools/core/table_assets.h"
#include "tools/core/validator.h"

namespace {

constexpr const char* kUsage =
    "usage: velloran-tables export SRC OUT | validate SRC | dump ASSET | report [SRC]\n"
    "  export SRC OUT  write OUT/K.bytes for every table source SRC/K.csv\n"
    "  validate SRC    check the sources; one finding per line, exit 1 on any\n"
    "  dump ASSET      print the table asset K.bytes as CSV\n"
    "  report [SRC]    print the game's formulas evaluated over the table sources SRC/K.csv\n"
    "                  (content/tables under the working folder by default): per world the\n"
    "                  line and board prices and, after 0, 1 and 2 resets, the multiplier,\n"
    "                  the reset cost and the income per second with every producer bought;\n"
    "                  per producer its unlock and chef prices and, at levels 1, 10, 25, 50,\n"
    "                  100 and its maximum, the level-up cost, dish income, cooking time and\n"
    "                  income per second (no chef, no research)\n";

int PrintFindings(const Velloran::Tools::Findings& findings) {
  for (const auto& finding : findings) std::cerr << finding.ToString() << '\n';
  return findings.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 3 && args[0] == "export") {
      return PrintFindings(Velloran::Tools::ExportContent(args[1], args[2]));
    }
    if (args.size() == 2 && args[0] == "validate") {
      const auto findings = Velloran::Tools::ValidateDirectory(args[1]);
      if (!findings.empty()) std::cerr << findings.size() << " finding(s) in " << args[1] << '\n';
      return PrintFindings(findings);
    }
    if ((args.size() == 1 || args.size() == 2) && args[0] == "report") {
      const std::string source = args.size() == 2 ? args[1] : "content/tables";
      std::cout << Velloran::Tools::FormatBalanceReport(Velloran::Tools::ComputeBalanceReportFromSources(source));
      return std::cout ? 0 : 1;
    }
    if (args.size() == 2 && args[0] == "dump") {
      std::cout << Velloran::Tools::DumpAsset(args[1]);
      return std::cout ? 0 : 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "velloran-tables: " << e.what() << '\n';
    return 1;
  }
  std::cerr << kUsage;
  return 2;
}
