// The number, time and rich-text formats, over the default content's number-unit and research
// tables.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/core/catalogue.h"
#include "config/table_writer.h"
#include "config/tables.h"
#include "config/tavisk_config_component.h"
#include "platform/number_culture.h"
#include "support/framework_fixture.h"
#include "ui/number_text.h"
#include "ui/number_unit_conversion.h"
#include "ui/rich_text_helper.h"
#include "ui/time_format.h"

namespace Velloran {
namespace {

namespace fs = std::filesystem;

// The built default content's table assets, read once.
const std::map<std::string, std::vector<std::uint8_t>>& DefaultAssets() {
  // Filled on the first call and deliberately not freed, so the spans handed out by DefaultLoader
  // stay valid until the process ends, static destructors included.
  static const auto* assets = [] {
    auto m = std::make_unique<std::map<std::string, std::vector<std::uint8_t>>>();
    // Each asset is keyed by its file name without the extension, which is the key the loader is
    // asked for.
    for (const auto& entry : fs::directory_iterator(fs::path(VELLORAN_BINARY_DIR) / "content" / "tables")) {
      std::ifstream in(entry.path(), std::ios::binary);
      (*m)[entry.path().stem().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return m.release();
  }();
  return *assets;
}

TableBytesLoader DefaultLoader() {
  // The span points into the map of DefaultAssets and copies nothing. An unknown key throws
  // std::out_of_range from `at`.
  return [](const std::string& key) -> std::span<const std::uint8_t> { return DefaultAssets().at(key); };
}

const Tables& DefaultTables() {
  // Shared by the tests and not freed, so references taken from it hold for the whole run.
  static const Tables* tables = new Tables(Tables::Load(DefaultLoader()));
  return *tables;
}

// The current culture writes `separator` while it lives.
class CultureScope {
 public:
  // The separator is global state. The destructor resets it to the default and does not bring back
  // an earlier value, so scopes should not be nested.
  explicit CultureScope(const char* separator) { Engine::NumberCulture::SetDecimalSeparator(separator); }
  ~CultureScope() { Engine::NumberCulture::Reset(); }
  // Not copyable: the end of a copy would reset the culture while the first scope is still in use.
  CultureScope(const CultureScope&) = delete;
  CultureScope& operator=(const CultureScope&) = delete;
};

TEST(NumberText, GeneralFormatKeepsFifteenDigitsForDoublesAndSevenForFloats) {
  // The cases mark the borders of the notation: 1e15 is the first power of ten with an exponent,
  // and 0.0001 is still plain while 0.00001 is not. Exponents have at least two digits. Rounding
  // to fifteen digits hides binary noise: 0.1 + 0.2 is 0.30000000000000004 and gives "0.3".
  // Negative zero loses its sign.
  const struct {
    double value;
    const char* text;
  } doubles[] = {
      {1234567, "1234567"},
      {100000000000000, "100000000000000"},
      {1e15, "1E+15"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {1.1 * 1.1 * 100, "121"},
      {100 * 1.1 * 1.1, "121"},
      {0.1 + 0.2, "0.3"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {0.000015, "1.5E-05"},
      {-2.5, "-2.5"},
      {-0.0, "0"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
  };
  for (const auto& c : doubles) EXPECT_EQ(NumberText::General(c.value, NumberCulture::Invariant), c.text) << c.text;

  // Seven digits are still written plainly, as 1234567 shows. 16777216 has eight, so it is rounded
  // to 1.677722 and gets an exponent.
  const struct {
    float value;
    const char* text;
  } floats[] = {
      {0.3f * 100, "30"},
      {1234567.0f, "1234567"},
      {16777216.0f, "1.677722E+07"},
      {0.1f, "0.1"},
  };
  for (const auto& c : floats) EXPECT_EQ(NumberText::General(c.value, NumberCulture::Invariant), c.text) << c.text;
}

TEST(NumberText, CurrentCultureWritesItsSeparatorAndInvariantAPoint) {
  // Without a culture argument General follows the current culture, in plain and exponent form
  // alike; Invariant ignores the scope.
  CultureScope comma(",");
  EXPECT_EQ(NumberText::General(1.5), "1,5");
  EXPECT_EQ(NumberText::General(1.5e-7), "1,5E-07");
  EXPECT_EQ(NumberText::General(1.5, NumberCulture::Invariant), "1.5");
  EXPECT_EQ(NumberText::General(2.25f), "2,25");
}

TEST(NumberText, EveryShippedResearchTotalInPercentIsWhole) {
  const auto& items = DefaultTables().TbResearchItem().DataList();
  ASSERT_FALSE(items.empty());
  for (const DocResearchItem& item : items) {
    // The product stays a float, so the seven-digit form is the one tested. A total of 0.3 gives
    // "30" and passes; a total of 0.125 would give "12.5" against the rounded "13" and fail with
    // the item's id.
    const float percent = item.TotalAddValue * 100;
    const std::string text = NumberText::General(percent, NumberCulture::Invariant);
    EXPECT_EQ(text, NumberText::Integer(std::lround(percent))) << "research item " << item.Id;
  }
}

TEST(TextFormat, FillWritesTextsIntegersAndPaddedIntegers) {
  EXPECT_EQ(TextFormat::Fill(TextFormat::levelFormat, {12}), "Level 12");
  EXPECT_EQ(TextFormat::Fill(TextFormat::dollarFormat, {"0.99"}), "$0.99");
  // The padding is a minimum width of two: 5 becomes "05" but 123 stays whole. The sign is not
  // counted, so -5 becomes "-05".
  EXPECT_EQ(TextFormat::Fill(TextFormat::colonFormat, {5, 123}), "05:123");
  EXPECT_EQ(TextFormat::Fill(TextFormat::colonFormat, {-5, 0}), "-05:00");
  EXPECT_EQ(TextFormat::Fill(TextFormat::mulFormat, {"2"}), "x2");
  EXPECT_EQ(TextFormat::Fill(TextFormat::secFormat, {"1.5K"}), "1.5K/sec");
  EXPECT_EQ(TextFormat::Fill(TextFormat::perSecondFormat, {"2.5"}), "2.5s");
  // Doubled braces stand for literal ones, so the outer pairs become single braces around the
  // filled-in text.
  EXPECT_EQ(TextFormat::Fill("{{{0}}}", {"a"}), "{a}");
  EXPECT_EQ(TextFormat::TwoVarSplash("3", "5"), "3/5");
  // In turn: an index beyond the arguments, an index that is no number, a missing closing brace,
  // an unsupported specifier, and a D without a width. All are refused with an exception instead
  // of being written out as they are.
  for (const char* bad : {"{1}", "{x}", "{0", "{0:X2}", "{0:D}"})
    EXPECT_THROW(TextFormat::Fill(bad, {7}), std::invalid_argument) << bad;
  // The format itself is valid here; it is refused because a text cannot be padded as an integer.
  EXPECT_THROW(TextFormat::Fill("{0:D2}", {"a"}), std::invalid_argument);
}

TEST(RichTextHelper, PutsEachSpriteTagBeforeTheValue) {
  EXPECT_EQ(RichTextHelper::GetMoneyFormat("1.23K"), "<sprite name=T_钱> 1.23K");
  EXPECT_EQ(RichTextHelper::GetAdMoneyFormat("5"), "<sprite name=T_广告> <sprite name=T_钱> 5");
  EXPECT_EQ(RichTextHelper::GetGemFormat("10"), "<sprite name=T_钻石> 10");
  EXPECT_EQ(RichTextHelper::GetAdFormat("1/3"), "<sprite name=T_广告> 1/3");
  EXPECT_EQ(RichTextHelper::GetTimeFormat("2.5s"), "<sprite name=T_时间> 2.5s");
}

// --- NumberUnitConversion -------------------------------------------------------------------

TEST(NumberUnitConversion, ToUnitOverTheDefaultTable) {
  const TbNumberUnit& units = DefaultTables().TbNumberUnit();
  const std::size_t n = units.DataList().size();
  ASSERT_GE(n, 5u);
  // Unit k is read from row k - 1, because unit 0 means no symbol. With n rows, the highest unit
  // shown is n - 1, found in row n - 2.
  const std::string top(units.Get(static_cast<int>(n) - 2).Symbol);  // row of units N - 1
  // A value gets a unit only when it is greater than 1000, so 1000 stays plain and 1001 becomes
  // "1K". The unit is chosen before rounding: 999600 is 999.6K, which three digits turn into
  // "1000K" and not "1M". Plain values round half to even (2.5 to 2, 3.5 to 4), and negative ones
  // get no unit. The largest double is about 179.77 times 1000^102, hence "180" with the symbol of
  // row 101.
  const struct {
    double value;
    std::string text;
  } cases[] = {
      {1000, "1000"},
      {1001, "1K"},
      {1000.25, "1K"},
      {1234, "1.23K"},
      {12345, "12.3K"},
      {123456, "123K"},
      {1234567, "1.23M"},
      {999600, "1000K"},
      {2.5, "2"},
      {3.5, "4"},
      {-2.5, "-2"},
      {999.5, "1000"},
      {0.4, "0"},
      {-0.4, "0"},
      {-1234567, "-1234567"},
      {1.5e12, "1.5T"},
      {1.5 * std::pow(1000.0, static_cast<double>(n - 1)), "1.5" + top},
      {std::numeric_limits<double>::max(), "180" + std::string(units.Get(101).Symbol)},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberUnitConversion::ToUnit(units, c.value, 1000, 3), c.text) << c.text;
  // Dividing by a step of 1 would not make the value smaller, so such a step is refused.
  EXPECT_THROW(NumberUnitConversion::ToUnit(units, 5000, 1, 3), std::invalid_argument);
}

TEST(NumberUnitConversion, TheLastRowIsNeverShownAndBeyondItTheMantissaStandsAlone) {
  // A small table puts the end within easy reach. 1.5e6 is unit 2 and reads row 1, "M". 1.5e9 is
  // unit 3 and would read row 2, "B", but the last row is held back, so the mantissa is left
  // without a symbol.
  std::vector<DocNumberUnit> rows(3);
  const char* symbols[] = {"K", "M", "B"};
  for (int i = 0; i < 3; ++i) rows[i].Id = i, rows[i].Symbol = symbols[i];
  const std::vector<std::uint8_t> bytes = EncodeTable(rows);
  ByteBuf buf(bytes);
  const TbNumberUnit table(buf, "tbnumberunit");
  EXPECT_EQ(NumberUnitConversion::ToUnit(table, 1.5e6, 1000, 3), "1.5M");  // units N - 1
  EXPECT_EQ(NumberUnitConversion::ToUnit(table, 1.5e9, 1000, 3), "1.5");   // units N
  EXPECT_EQ(NumberUnitConversion::ToUnit(table, 1.5e12, 1000, 3), "1.5");
  EXPECT_EQ(NumberUnitConversion::GetUnit(table, 0), "");
  EXPECT_EQ(NumberUnitConversion::GetUnit(table, 2), "M");
  EXPECT_EQ(NumberUnitConversion::GetUnit(table, 3), "");
}

TEST(NumberUnitConversion, DecimalCommaOnlyForTheMantissa) {
  CultureScope comma(",");
  const TbNumberUnit& units = DefaultTables().TbNumberUnit();
  EXPECT_EQ(NumberUnitConversion::ToUnit(units, 1234, 1000, 3), "1,23K");
  // Below the step the value is rounded to a whole number, so there is no separator to replace.
  EXPECT_EQ(NumberUnitConversion::ToUnit(units, 999.5, 1000, 3), "1000");
}

TEST(NumberUnitConversion, CutOffDecimalAndKeepDecimalPlace) {
  // The second argument is the number of significant digits, not of decimals: with 3, 1.23456
  // keeps two decimals and 12.345 keeps one. Despite the name the value is rounded, as 999.6
  // becoming 1000 shows, and 2.5 goes to the even 2.
  EXPECT_DOUBLE_EQ(NumberUnitConversion::CutOffDecimal(1.23456, 3), 1.23);
  EXPECT_DOUBLE_EQ(NumberUnitConversion::CutOffDecimal(12.345, 3), 12.3);
  EXPECT_DOUBLE_EQ(NumberUnitConversion::CutOffDecimal(999.6, 3), 1000);
  EXPECT_DOUBLE_EQ(NumberUnitConversion::CutOffDecimal(2.5, 1), 2);

  // Digits are cut toward zero: 4.37 is scaled to 43.7, cut to 43 and scaled back to 4.3. The
  // scaled value is held to the 32-bit integer range, so 1e10 with one decimal becomes 2147483647
  // / 10, and infinity with none gives 2147483647.
  const struct {
    double value;
    int mi;
    double result;
  } cases[] = {
      {4.37, 1, 4.3},
      {-4.37, 1, -4.3},
      {4.37, 0, 4},
      {2.56, 1, 2.5},
      {1e10, 1, 214748364.7},
      {-1e10, 1, -214748364.8},
      {std::numeric_limits<double>::infinity(), 0, 2147483647},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(NumberUnitConversion::KeepDecimalPlace(c.value, c.mi), c.result) << c.value;
  // NaN passes through instead of being clamped. It needs its own check because it equals nothing,
  // not even itself.
  EXPECT_TRUE(std::isnan(NumberUnitConversion::KeepDecimalPlace(std::nan(""), 1)));
}

// The game's path: the table of the loaded configuration component.
class LoadedUnitsTest : public testsupport::FrameworkFixture {
 protected:
  TypeTable Catalogue() override { return GameCatalogue(); }
  void TearDown() override {
    FrameworkFixture::TearDown();
    // The static pointer outlasts the fixture. Clearing it keeps a later test from reaching this
    // test's component, and the test below relies on starting without one.
    TaviskConfigComponent::Instance = nullptr;
  }
};

TEST_F(LoadedUnitsTest, ToUnitAndGetUnitReadTheLoadedTable) {
  EXPECT_EQ(NumberUnitConversion::ToUnit(999, 1000, 3), "999");  // no unit, no table needed
  // 5000 needs a symbol, and without a loaded component there is no table to read it from.
  EXPECT_THROW(NumberUnitConversion::ToUnit(5000, 1000, 3), std::logic_error);

  Scene()->AddComponent<TaviskConfigComponent>()->LoadFrom(DefaultLoader());
  EXPECT_EQ(NumberUnitConversion::ToUnit(1234, 1000, 3), "1.23K");
  EXPECT_EQ(NumberUnitConversion::ToUnit(4.56e9, 1000, 3), "4.56B");
  EXPECT_EQ(NumberUnitConversion::GetUnit(0), "");
  EXPECT_EQ(NumberUnitConversion::GetUnit(4), "T");
  // The last unit with a symbol is n - 1, from row n - 2; unit n is already empty, as in the
  // three-row table above.
  const int n = static_cast<int>(DefaultTables().TbNumberUnit().DataList().size());
  EXPECT_EQ(NumberUnitConversion::GetUnit(n - 1), DefaultTables().TbNumberUnit().Get(n - 2).Symbol);
  EXPECT_EQ(NumberUnitConversion::GetUnit(n), "");
}

// --- TimeFormat -----------------------------------------------------------------------------

constexpr double kDay = 86400, kHour = 3600, kMinute = 60;
using OptText = std::optional<std::string>;

// Only the largest unit that is not zero is written, and the rest is cut: 90 minutes give "1h".
// The time is first rounded to milliseconds, so 59.9996 becomes 60.000 and reads as one minute.
// Below a whole second there is no text at all. The full form keeps the plural even for 1.
TEST(TimeFormat, OneUnitForms) {
  const struct {
    double time;
    OptText shortText, fullText;
  } cases[] = {
      {0, std::nullopt, std::nullopt},
      {0.0004, std::nullopt, std::nullopt},
      {0.0005, std::nullopt, std::nullopt},  // 1 ms: no whole second
      {30, "30s", "30 seconds"},
      {59.9996, "1m", "1 minutes"},
      {90 * kMinute, "1h", "1 hours"},
      {kDay + 5 * kHour, "1d", "1 days"},
      {123 * kDay + 4 * kHour, "123d", "123 days"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeFormat::OneUnitFormat(c.time), c.shortText) << c.time;
    EXPECT_EQ(TimeFormat::OneUnitFullFormat(c.time), c.fullText) << c.time;
  }
}

// The two- and three-part forms move up to larger units as the time grows and drop the smaller
// ones. The colon forms have fixed parts and drop what lies above them: 3600 gives "00:00" as
// minutes and seconds, and a day and five hours lose the day in "05:07:00".
TEST(TimeFormat, ComponentForms) {
  const struct {
    double time;
    const char *two, *three, *minSec, *hourMinSec;
  } cases[] = {
      {0, "00M 00S", "00H 00M 00S", "00:00", "00:00:00"},
      {65, "01M 05S", "00H 01M 05S", "01:05", "00:01:05"},
      {59.9996, "01M 00S", "00H 01M 00S", "01:00", "00:01:00"},
      {3600, "01H 00M", "01H 00M 00S", "00:00", "01:00:00"},
      {3700, "01H 01M", "01H 01M 40S", "01:40", "01:01:40"},
      {90 * kMinute, "01H 30M", "01H 30M 00S", "30:00", "01:30:00"},
      {kDay + 5 * kHour + 7 * kMinute, "01D 05H", "01D 05H 07M", "07:00", "05:07:00"},
      {123 * kDay + 4 * kHour, "123D 04H", "123D 04H 00M", "00:00", "04:00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeFormat::DayHourMinuteUnitFormatTwo(c.time), c.two) << c.time;
    EXPECT_EQ(TimeFormat::DayHourMinuteUnitFormatThree(c.time), c.three) << c.time;
    EXPECT_EQ(TimeFormat::MinuteSecondFormat(c.time), c.minSec) << c.time;
    EXPECT_EQ(TimeFormat::HourMinuteSecondFormat(c.time), c.hourMinSec) << c.time;
  }
}

TEST(TimeFormat, ImageSecondFormatKeepsOneDecimalInTheCurrentCulture) {
  // The decimal is cut, not rounded: 2.56 gives 2.5, and 0.05 gives 0. A zero decimal is left out.
  EXPECT_EQ(TimeFormat::ImageSecondFormat(2.56), "2.5s");
  EXPECT_EQ(TimeFormat::ImageSecondFormat(3), "3s");
  EXPECT_EQ(TimeFormat::ImageSecondFormat(0.05), "0s");
  // Opened only here, so that the checks above run with the default separator.
  CultureScope comma(",");
  EXPECT_EQ(TimeFormat::ImageSecondFormat(2.56), "2,5s");
}

TEST(TimeFormat, TranslatePicksTheFormOfItsType) {
  // 104822 seconds. Type Two gives one unit, Three gives two and Four gives three, so the
  // enumerator names do not match the number of parts. Five keeps just minutes and seconds.
  const double t = kDay + 5 * kHour + 7 * kMinute + 2;
  EXPECT_EQ(TimeFormat::Translate(ETimeFormatType::None, t), std::nullopt);
  EXPECT_EQ(TimeFormat::Translate(ETimeFormatType::One, 2.56), "2.5s");
  EXPECT_EQ(TimeFormat::Translate(ETimeFormatType::Two, t), "1d");
  EXPECT_EQ(TimeFormat::Translate(ETimeFormatType::Two, 0), std::nullopt);
  EXPECT_EQ(TimeFormat::Translate(ETimeFormatType::Three, t), "01D 05H");
  EXPECT_EQ(TimeFormat::Translate(ETimeFormatType::Four, t), "01D 05H 07M");
  EXPECT_EQ(TimeFormat::Translate(ETimeFormatType::Five, t), "07:02");
  // -1 and 6 lie directly outside the valid values 0 to 5.
  for (int bad : {-1, 6, 100}) {
    try {
      TimeFormat::Translate(static_cast<ETimeFormatType>(bad), t);
      // Reached only if nothing was thrown. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << bad << " accepted";
    } catch (const std::out_of_range& e) {
      EXPECT_NE(std::string(e.what()).find("type"), std::string::npos) << e.what();
    }
  }
}

TEST(TimeFormat, DurationsOutsideTheSpanRangeAreRefusedNamingTheValue) {
  const struct {
    double time;
    const char* named;
  } cases[] = {
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
      {1e12, "1000000000000"},
      {-1e12, "-1000000000000"},
  };
  for (const auto& c : cases) {
    // Starts at 1 because None (0) writes no text and so has no duration to refuse.
    for (int type = 1; type <= 5; ++type) {
      try {
        TimeFormat::Translate(static_cast<ETimeFormatType>(type), c.time);
        ADD_FAILURE() << c.named << " accepted by form " << type;
      } catch (const std::invalid_argument& e) {
        // The message must hold the value as General would write it, so 1e12 is looked for with
        // all its digits and not as "1E+12".
        EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
      }
    }
    EXPECT_THROW(TimeFormat::HourMinuteSecondFormat(c.time), std::invalid_argument);
    EXPECT_THROW(TimeFormat::OneUnitFullFormat(c.time), std::invalid_argument);
  }
  // The limit lies between 9e11 and 1e12 seconds. 9e11 / 86400 is 10416666.67, cut to whole days.
  EXPECT_EQ(TimeFormat::OneUnitFormat(9e11), "10416666d");  // inside the range
}

}  // namespace
}  // namespace Velloran
