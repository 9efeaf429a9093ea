/*
 * Encodes and decodes save trees through the byte-vector and stream forms of SaveCodecHelper, and
 * checks what a failed call logs as well as what it throws. The fixture points the log sink at one
 * static vector, so a test makes its call and then reads Lines(). Successful calls must leave that
 * vector empty; with the fixture's sink in place, a failed one must leave exactly one line.
 */
#include "save/save_codec_helper.h"

#include <gtest/gtest.h>

#include <functional>
#include <ios>
#include <sstream>
#include <string>
#include <vector>

#include "save/save_compare.h"
#include "save/save_error.h"
#include "save/save_log.h"
#include "save/save_records.h"
#include "save_test_support.h"

namespace Velloran {
namespace {

// A function-local static shared by the sink and the tests. It outlives each fixture, so SetUp has
// to clear it.
std::vector<std::string>& Lines() {
  static std::vector<std::string> lines;
  return lines;
}

class SaveCodecHelperTest : public testing::Test {
 protected:
  void SetUp() override {
    Lines().clear();
    // The sink copies the text, since a string_view does not own the characters it points to.
    SetSaveErrorLogSink([](std::string_view line) { Lines().emplace_back(line); });
  }
  void TearDown() override { SetSaveErrorLogSink(nullptr); }
};

TEST_F(SaveCodecHelperTest, RoundTripsTheRootWithoutLogging) {
  const auto root = SaveTest::MakeFullSaveTree();
  const auto decoded = SaveCodecHelper::Deserialize<SaveInfo>(SaveCodecHelper::Serialize(root));
  ASSERT_NE(decoded, nullptr);
  EXPECT_TRUE(*decoded == *root);
  EXPECT_EQ(SaveCodecHelper::Deserialize<SaveInfo>(SaveCodecHelper::Serialize(std::shared_ptr<SaveInfo>())),
            nullptr);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(SaveCodecHelperTest, DecodingFailureIsLoggedOnceAndThrownOnUnchanged) {
  // 0x0B announces the eleven members of SaveInfo and 0x08 the eight of its PlayerSaveInfo; one
  // zero byte is then left for the eight-byte money.
  const SaveTest::Bytes truncated = {0x0B, 0x08, 0x00};
  try {
    (void)SaveCodecHelper::Deserialize<SaveInfo>(truncated);
    FAIL() << "decoded a truncated file";
  } catch (const SaveDecodeError& e) {
    EXPECT_EQ(e.Kind(), SaveDecodeErrorKind::EndOfData);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], std::string("SaveCodecHelper.Deserialize ") + e.what());
  }
}

TEST_F(SaveCodecHelperTest, DefaultSinkIsRestoredByNull) {
  SetSaveErrorLogSink(nullptr);
  testing::internal::CaptureStderr();
  EXPECT_THROW((void)SaveCodecHelper::Deserialize<SaveInfo>({}), SaveDecodeError);
  const std::string err = testing::internal::GetCapturedStderr();
  // rfind with start 0 can match only at index 0, so this is a prefix test.
  EXPECT_EQ(err.rfind("SaveCodecHelper.Deserialize end of data: ", 0), 0u) << err;
  EXPECT_EQ(err.back(), '\n');
  EXPECT_TRUE(Lines().empty());
}

TEST_F(SaveCodecHelperTest, StreamFormsWriteAndReadTheSameBytesAsTasks) {
  const auto root = SaveTest::MakeFullSaveTree();
  std::stringstream stream;
  ET::ETTask written = SaveCodecHelper::SerializeAsync(stream, root);
  ASSERT_TRUE(written.IsCompleted());
  written.GetResult();
  const std::string text = stream.str();
  EXPECT_EQ(SaveTest::Bytes(text.begin(), text.end()), SaveCodecHelper::Serialize(root));

  // Goes in at the put position, behind the save, while the get position is still at the start.
  stream << "trailing bytes are ignored";
  auto read = SaveCodecHelper::DeserializeAsync<SaveInfo>(stream);
  ASSERT_TRUE(read.IsCompleted());
  const std::shared_ptr<SaveInfo> decoded = read.GetResult();
  ASSERT_NE(decoded, nullptr);
  EXPECT_TRUE(*decoded == *root);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(SaveCodecHelperTest, StreamFailuresEndTheTaskAndAreLogged) {
  struct Case {
    const char* name;
    std::function<void()> run;
    const char* logPrefix;
  };
  std::ostream refusing(nullptr);  // no buffer: every write fails
  std::istream unreadable(nullptr);
  // The length 3 is needed: built from a plain C string, the text would end before its zero byte.
  std::istringstream truncated(std::string("\x0B\x08\x00", 3));
  const Case cases[] = {
      {"write refused",
       [&] { SaveCodecHelper::SerializeAsync(refusing, SaveTest::MakeFullSaveTree()).GetResult(); },
       "SaveCodecHelper.Serialize IO "},
      {"read failed", [&] { (void)SaveCodecHelper::DeserializeAsync<SaveInfo>(unreadable).GetResult(); },
       "SaveCodecHelper.Deserialize IO "},
      {"truncated save", [&] { (void)SaveCodecHelper::DeserializeAsync<SaveInfo>(truncated).GetResult(); },
       "SaveCodecHelper.Deserialize end of data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines().clear();
    EXPECT_ANY_THROW(c.run());
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].rfind(c.logPrefix, 0), 0u) << Lines()[0];
  }
}

}  // namespace
}  // namespace Velloran
