// velloran-tables: the content tool of the configuration tables.
//   export SRC OUT   CSV sources SRC/K.csv -> table assets OUT/K.bytes, when they validate
//   validate [SRC]   every finding on its own line; exit 1 when there is any
//   dump ASSET       a table asset (K.bytes) back to CSV on standard output
//   report [SRC]     the balance report of the CSV sources SRC
// SRC defaults to the source tree's content/tables, found above the executable.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "config/config_load_error.h"
#include "tools/core/balance_report.h"
#include "tools/core/table_assets.h"
#include "tools/core/validator.h"

namespace {

constexpr const char* kUsage =
    "usage: velloran-tables export SRC OUT | validate [SRC] | dump ASSET | report [SRC] | --help\n"
    "  export SRC OUT  validate the sources SRC/K.csv, then write OUT/K.bytes for each table\n"
    "                  key K (OUT is created when missing); on any finding nothing is written,\n"
    "                  the findings are printed and the exit status is 1\n"
    "  validate [SRC]  check the sources; one finding per line, exit 1 on any\n"
    "  dump ASSET      print the table asset K.bytes as CSV\n"
    "  report [SRC]    print the game's formulas evaluated over the table sources: per world\n"
    "                  the line and board prices and, after 0, 1 and 2 resets, the multiplier,\n"
    "                  the reset cost and the income per second with every producer bought, and\n"
    "                  the first reset at which a price or income reaches the largest double / 1e6;\n"
    "                  per producer its unlock and chef prices and, at levels 1, 10, 25, 50, 100\n"
    "                  and its maximum, the level-up cost, dish income, cooking time and income\n"
    "                  per second (no chef, no research); per research line each step's price,\n"
    "                  shown value, effect after the game's formula and text\n"
    "  SRC defaults to content/tables of the source tree that holds the build of this executable\n";

int PrintFindings(const Velloran::Tools::Findings& findings) {
  for (const auto& finding : findings) std::cerr << finding.ToString() << '\n';
  return findings.empty() ? 0 : 1;
}

// SRC when given, else the default sources; throws when there are none.
std::filesystem::path Sources(const std::vector<std::string>& args, const char* argv0) {
  if (args.size() == 2) return args[1];
  const std::filesystem::path exe = Velloran::Tools::ExecutablePath(argv0);
  if (auto found = Velloran::Tools::FindDefaultSources(exe)) return *found;
  throw std::runtime_error("no content/tables with the table sources in a folder above " + exe.string() +
                           "; name the sources: " + args[0] + " SRC");
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
      std::cout << kUsage;
      return std::cout ? 0 : 1;
    }
    if (args.size() == 3 && args[0] == "export") {
      const auto findings = Velloran::Tools::ExportContent(args[1], args[2]);
      if (!findings.empty())
        std::cerr << findings.size() << " finding(s) in " << args[1] << "; nothing was written\n";
      return PrintFindings(findings);
    }
    if ((args.size() == 1 || args.size() == 2) && args[0] == "validate") {
      const std::filesystem::path source = Sources(args, argv[0]);
      const auto findings = Velloran::Tools::ValidateDirectory(source);
      if (!findings.empty()) std::cerr << findings.size() << " finding(s) in " << source.string() << '\n';
      return PrintFindings(findings);
    }
    if ((args.size() == 1 || args.size() == 2) && args[0] == "report") {
      const std::filesystem::path source = Sources(args, argv[0]);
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
