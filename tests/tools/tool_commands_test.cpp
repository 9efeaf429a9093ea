// The content and save tools as a user runs them: exit status, output and files
// on disk, from a working folder outside the source tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tools/core/table_assets.h"

namespace Velloran::Tools {
namespace {

namespace fs = std::filesystem;

const fs::path kSources = fs::path(VELLORAN_SOURCE_DIR) / "content" / "tables";
const fs::path kTools = fs::path(VELLORAN_BINARY_DIR) / "tools";

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ToolCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name and the process id keep tests that run at the same time out of each other's
    // folders; the remove_all below clears what an earlier process with the same id left behind.
    dir_ = fs::temp_directory_path() / ("velloran_tools_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "work");
  }
  void TearDown() override { fs::remove_all(dir_); }

  struct Result {
    // Stays -1 when the command did not exit by itself, a value that no exit status takes.
    int status = -1;
    std::string out, err;
  };
  // Runs `tool args` in dir_/work, an empty folder outside the source tree.
  Result Run(const std::string& tool, const std::string& args) {
    // The paths are quoted here, but args goes in as it is, so a test quotes the paths it passes.
    // The output files lie beside work, not in it, which keeps the tool's folder empty. If cd
    // fails, the tool does not start and the status is that of cd.
    const std::string command = "cd '" + (dir_ / "work").string() + "' && '" + (kTools / tool).string() + "' " + args +
                                " > '" + (dir_ / "out").string() + "' 2> '" + (dir_ / "err").string() + "'";
    const int raw = std::system(command.c_str());
    Result r;
    // std::system returns a wait status, not the exit code: on Linux exit code 2 arrives as 512,
    // and WEXITSTATUS turns it back into 2.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadText(dir_ / "out");
    r.err = ReadText(dir_ / "err");
    return r;
  }

  fs::path dir_;
};

TEST_F(ToolCommands, HelpPrintsUsageAndSucceeds) {
  for (const char* tool : {"velloran-tables", "velloran-save"}) {
    SCOPED_TRACE(tool);
    const Result r = Run(tool, "--help");
    EXPECT_EQ(r.status, 0) << r.err;
    // A backward search from position 0 can match only at the start, so 0 means that the output
    // begins with the usage line.
    EXPECT_EQ(r.out.rfind(std::string("usage: ") + tool, 0), 0u) << r.out;
    EXPECT_EQ(r.err, "");
  }
  // Status 2 tells a wrong command apart from content with findings, for which the export test
  // expects 1.
  EXPECT_EQ(Run("velloran-tables", "frobnicate").status, 2);
}

TEST_F(ToolCommands, ValidateAndReportFindTheDefaultSourcesFromAnyFolder) {
  // No folder is named and work is empty, so the tool has to find the tables without help from the
  // working folder.
  const Result validate = Run("velloran-tables", "validate");
  EXPECT_EQ(validate.status, 0) << validate.err;
  const Result report = Run("velloran-tables", "report");
  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_EQ(report.out.rfind("world 1\n", 0), 0u) << report.out.substr(0, 200);
  EXPECT_NE(report.out.find("economy: first reset at the largest double / 1e6: "), std::string::npos);
}

TEST_F(ToolCommands, DefaultSourcesLieAboveTheExecutableWhereverTheTreeIs) {
  // A source tree moved elsewhere, with its build tree inside it.
  const fs::path moved = dir_ / "moved";
  fs::create_directories(moved / "content" / "tables");
  fs::create_directories(moved / "build" / "default" / "tools");
  fs::create_directories(moved / "build" / "default" / "content" / "tables");  // exported assets: no sources
  std::ofstream(moved / "content" / "tables" / "tbcommonconfig.csv") << "FirstWorldId\n1\n";
  // No executable exists at either path: the search needs only the path itself. Going up from
  // tools it meets build/default/content/tables first and has to pass it by, as no CSV file lies
  // there.
  EXPECT_EQ(FindDefaultSources(moved / "build" / "default" / "tools" / "velloran-tables"),
            moved / "content" / "tables");
  EXPECT_EQ(FindDefaultSources(dir_ / "work" / "velloran-tables"), std::nullopt);
}

TEST_F(ToolCommands, ExportWritesNothingWhenTheSourcesHaveAFinding) {
  const fs::path sources = dir_ / "sources", out = dir_ / "assets";
  fs::copy(kSources, sources);
  // Parses, but the economy leaves the double range after 23 resets.
  std::ofstream(sources / "tbworldconfig.csv", std::ios::trunc)
      << "WorldBaseMul,WorldIdMul,WorldResetMul,WorldResetBaseMul,WorldResetIdMul,WorldResetTimesMul,"
         "WorldProgressFeatureId\n1,13,13,1,13,12,4\n";
  const Result failed = Run("velloran-tables", "export '" + sources.string() + "' '" + out.string() + "'");
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("TbWorldConfig row 1, field WorldResetMul: world 1 reaches the largest double / 1e6"),
            std::string::npos)
      << failed.err;
  EXPECT_NE(failed.err.find("nothing was written"), std::string::npos) << failed.err;
  EXPECT_FALSE(fs::exists(out));

  // The faulty file is still in the copy, and copy_file would throw on it without
  // overwrite_existing.
  fs::copy_file(kSources / "tbworldconfig.csv", sources / "tbworldconfig.csv", fs::copy_options::overwrite_existing);
  const Result exported = Run("velloran-tables", "export '" + sources.string() + "' '" + out.string() + "'");
  EXPECT_EQ(exported.status, 0) << exported.err;
  std::size_t assets = 0;
  for (const auto& entry : fs::directory_iterator(out)) assets += entry.path().extension() == ".bytes";
  EXPECT_EQ(assets, kTableCount) << "OUT/K.bytes for each table, nothing else";
  // The dump has to give back the source byte for byte, so the CSV must be kept in exactly the
  // form that dump writes.
  const Result dumped = Run("velloran-tables", "dump '" + (out / "tbworldconfig.bytes").string() + "'");
  EXPECT_EQ(dumped.out, ReadText(kSources / "tbworldconfig.csv"));
}

}  // namespace
}  // namespace Velloran::Tools
