/*
 * Checks UTF-8 scanning and repair against a table of texts, then UTF-16LE conversion on one mixed
 * buffer. Each row is scanned, repaired with Utf8Lossy and scanned again. The repaired text must
 * be well formed and keep the UTF-16 length first reported.
 */
#include "save/save_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace Velloran {
namespace {

struct ScanCase {
  const char* name;
  std::string text;
  bool wellFormed;
  std::size_t utf16Units;
  std::string lossy;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in ScanCase's namespace.
void PrintTo(const ScanCase& c, std::ostream* os) {
  *os << c.name;
}

class Utf8ScanTest : public testing::TestWithParam<ScanCase> {};

TEST_P(Utf8ScanTest, CountsUnitsAndReplacesMaximalSubparts) {
  const ScanCase& c = GetParam();
  const Utf8Scan scan = ScanUtf8(c.text);
  EXPECT_EQ(scan.wellFormed, c.wellFormed);
  EXPECT_EQ(scan.utf16Units, c.utf16Units);
  const std::string lossy = Utf8Lossy({reinterpret_cast<const std::uint8_t*>(c.text.data()), c.text.size()});
  EXPECT_EQ(lossy, c.lossy);
  EXPECT_TRUE(ScanUtf8(lossy).wellFormed);
  EXPECT_EQ(ScanUtf8(lossy).utf16Units, c.utf16Units);
}

const std::string kR = "\xEF\xBF\xBD";  // U+FFFD

// A truncated but valid prefix gives one U+FFFD: E9 87 before "a" yields kR + "a", 2 units. ED A0
// 80 gives three, as A0 can't follow ED. Literals are split before "a" because the hex escape
// would absorb it as a digit.
INSTANTIATE_TEST_SUITE_P(
    Utf8, Utf8ScanTest,
    testing::Values(ScanCase{"Ascii", "abc", true, 3, "abc"}, ScanCase{"Chinese", "金币", true, 2, "金币"},
                    ScanCase{"Astral", "\xF0\x9F\x98\x80", true, 2, "\xF0\x9F\x98\x80"},
                    ScanCase{"WellFormedReplacementChar", kR, true, 1, kR},
                    ScanCase{"LoneContinuation", "\x80", false, 1, kR},
                    ScanCase{"C0C1AndF5AreNeverValid", "\xC0\xC1\xF5", false, 3, kR + kR + kR},
                    ScanCase{"TruncatedThreeByte",
                             "\xE9\x87"
                             "a",
                             false, 2, kR + "a"},
                    ScanCase{"TruncatedFourByteOfThree",
                             "\xF0\x9F\x98"
                             "a",
                             false, 2, kR + "a"},
                    ScanCase{"TruncatedAtEnd", "a\xF0\x9F", false, 2, "a" + kR},
                    ScanCase{"Surrogate", "\xED\xA0\x80", false, 3, kR + kR + kR},
                    ScanCase{"AboveMaxCodePoint", "\xF4\x90\x80\x80", false, 4, kR + kR + kR + kR},
                    ScanCase{"OverlongThreeByte", "\xE0\x80\xAF", false, 3, kR + kR + kR}),
    [](const auto& param) { return std::string(param.param.name); });

// D83D DE00 pairs into U+1F600. The lone DC00 gives one replacement, and the unpaired D83D with
// the odd byte 0x62 gives just one more.
TEST(Utf16ToUtf8, PairsLoneSurrogatesAndOddByte) {
  const std::uint8_t bytes[] = {0x61, 0x00, 0x3D, 0xD8, 0x00, 0xDE, 0x00, 0xDC, 0x3D, 0xD8, 0x62};
  EXPECT_EQ(Utf16LeToUtf8Lossy(bytes), "a\xF0\x9F\x98\x80" + kR + kR);
}

}  // namespace
}  // namespace Velloran
