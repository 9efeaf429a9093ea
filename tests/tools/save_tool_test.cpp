/*
 * Runs the save tool in process through RunSaveTool, with string streams in place of the console.
 * A test encodes or hand-builds the bytes of a save, Write stores them in the test's own folder
 * and returns the path, and Run leaves the output in out_ and err_. Results belong in out_, notes
 * and errors in err_. The exit code separates a file that does not decode, kSaveToolBadFile, from
 * wrong arguments or a path that cannot be read, kSaveToolUsage.
 */
#include "tools/core/save_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "save/save_codec.h"
#include "save/save_records.h"
#include "save/save_test_support.h"

namespace Velloran {
namespace {

class SaveToolTest : public testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder, so the tests of this fixture do not see each other's
    // files.
    dir_ =
        std::filesystem::path(testing::TempDir()) /
        ("velloran_save_tool_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Returns the path as a string the caller must keep, because Run takes views of its arguments.
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const auto path = dir_ / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }

  int Run(std::vector<std::string_view> args) {
    // Both streams are emptied first, so a check after Run sees that run alone.
    out_.str({});
    err_.str({});
    return RunSaveTool(args, out_, err_);
  }

  std::filesystem::path dir_;
  std::ostringstream out_, err_;
};

TEST_F(SaveToolTest, CheckAcceptsADecodableFileAndNotesTrailingBytes) {
  auto bytes = EncodeSaveRecord(SaveTest::MakeFullSaveTree());
  // Taken before the extra byte is added: it is the size of the root record and also the
  // zero-based position of the first byte after it.
  const std::size_t rootBytes = bytes.size();
  const std::string good = Write("SaveFile1.data", bytes);
  EXPECT_EQ(Run({"check", good}), kSaveToolOk) << err_.str();
  EXPECT_EQ(out_.str(), good + ": ok, SaveInfo of " + std::to_string(rootBytes) + " bytes\n");
  EXPECT_EQ(err_.str(), "");

  bytes.push_back(0x42);
  const std::string padded = Write("padded.data", bytes);
  // Trailing bytes are only a note on err_; the file is still accepted.
  EXPECT_EQ(Run({"check", padded}), kSaveToolOk);
  EXPECT_EQ(err_.str(), padded + ": 1 byte after the root record (from byte " + std::to_string(rootBytes) +
                            ") ignored\n");
}

TEST_F(SaveToolTest, CheckRejectsBadFilesWithTheDecodingError) {
  // The valid encoding from which the cut case takes its first 40 bytes. The error then names byte
  // 40, the first one missing, with the path of the record being read. The header case has 12
  // where SaveInfo has 11 members.
  const auto full = EncodeSaveRecord(SaveTest::MakeFullSaveTree());
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* errorPart;
  } cases[] = {
      {"empty.data", {}, "end of data: needs 1 byte, 0 left at byte 0 in SaveInfo header (path SaveInfo)"},
      {"cut.data",
       {full.begin(), full.begin() + 40},
       "at byte 40 in WrapUnlockComponentSaveInfo header "
       "(path SaveInfo.WorldComponentSaveInfo.WorldSaveInfos[0].WrapUnlockComponentSaveInfo)"},
      {"header.data", {0x0C}, "property count: header 12 is above the 11 members of SaveInfo at byte 0"},
      {"null.data", {0xFF}, "holds only the null root record"},
  };
  for (const auto& c : cases) {
    const std::string path = Write(c.name, c.bytes);
    EXPECT_EQ(Run({"check", path}), kSaveToolBadFile) << c.name;
    EXPECT_EQ(out_.str(), "") << c.name;
    EXPECT_NE(err_.str().find(c.errorPart), std::string::npos) << c.name << ": " << err_.str();
    // rfind with position 0 can match only at the start, so this means "begins with the path".
    EXPECT_EQ(err_.str().rfind(path + ": ", 0), 0u) << err_.str();
    // Dump must refuse the same files as check, and print no partial tree.
    EXPECT_EQ(Run({"dump", path}), kSaveToolBadFile) << c.name;
    EXPECT_EQ(out_.str(), "") << c.name;
  }
}

TEST_F(SaveToolTest, DumpPrintsTheTree) {
  // A new SaveInfo already owns its component records, so the test can write through them without
  // creating any.
  auto root = std::make_shared<SaveInfo>();
  root->PlayerSaveInfo->gem = 77;
  // One default entry shows how a list is printed: its count first, then each element under its
  // index with its fields indented below.
  root->SideBarAdComponentSaveInfo->SideBarAdSaveInfos.Add(std::make_shared<SideBarAdSaveInfo>());
  const std::string path = Write("SaveFile1.data", EncodeSaveRecord(root));
  ASSERT_EQ(Run({"dump", path}), kSaveToolOk) << err_.str();
  const std::string text = out_.str();
  EXPECT_EQ(text.rfind("SaveInfo\n  PlayerSaveInfo: PlayerSaveInfo\n    money: 0\n    gem: 77\n", 0), 0u)
      << text;
  EXPECT_NE(text.find("\n  SideBarAdComponentSaveInfo: SideBarAdComponentSaveInfo\n"
                      "    SideBarAdSaveInfos: list of 1 SideBarAdSaveInfo\n"
                      "      [0]: SideBarAdSaveInfo\n"
                      "        configId: 0\n"),
            std::string::npos)
      << text;
  // A null record is printed as null and not left out.
  EXPECT_NE(text.find("\n    AdInterstitialComponentSaveInfo: null\n"), std::string::npos) << text;
}

TEST_F(SaveToolTest, UsageAndUnreadableFiles) {
  const std::string missing = (dir_ / "missing.data").string();
  const std::string folder = dir_.string();
  // The argument views point into missing and folder, which are declared before the table and
  // outlive it.
  const struct {
    std::vector<std::string_view> args;
    const char* errorPart;
  } cases[] = {
      {{}, "usage: velloran-save"},
      {{"check"}, "usage: velloran-save"},
      {{"inspect", "x"}, "usage: velloran-save"},
      {{"dump", "a", "b"}, "usage: velloran-save"},
      {{"check", missing}, "missing.data: cannot read: No such file or directory"},
      {{"dump", folder}, "cannot read: is a directory"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), kSaveToolUsage);
    EXPECT_NE(err_.str().find(c.errorPart), std::string::npos) << err_.str();
  }
  // Help that was asked for is a success and goes to out_, while the same usage text after a
  // mistake goes to err_.
  for (std::string_view help : {"--help", "-h"}) {
    EXPECT_EQ(Run({help}), kSaveToolOk);
    EXPECT_EQ(out_.str().rfind("usage: velloran-save", 0), 0u) << out_.str();
    EXPECT_EQ(err_.str(), "");
  }
}

}  // namespace
}  // namespace Velloran
