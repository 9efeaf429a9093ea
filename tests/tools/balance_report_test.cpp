// The balance report: on the formula tests' kitchen it gives their worked
// values; on the shipped content every figure is finite and follows the
// progression; a source that does not read is an error naming it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "model/production_tables.h"
#include "tools/core/balance_report.h"
#include "tools/core/content_tables.h"

namespace Velloran::Tools {
namespace {

namespace fs = std::filesystem;

// Returns a reference into world.producers, so the report must outlive it. A missing id throws,
// which ends the test as a failure instead of comparing against a made-up producer.
const ProducerFigures& ProducerIn(const WorldFigures& world, std::int32_t id) {
  for (const ProducerFigures& p : world.producers)
    if (p.id == id) return p;
  throw std::out_of_range("no producer " + std::to_string(id));
}

// The fixture tables are local, so they live just long enough for the report to be computed from
// their loader.
BalanceReport FixtureReport() {
  testsupport::FixtureTables tables;
  testsupport::ConfigureProductionTables(tables);
  return ComputeBalanceReport(tables.Loader());
}

// One expected row. levelUp is the raw product before rounding; cook is a float because the
// report's cooking time is compared as a float.
struct LevelCase {
  std::int32_t producer, level;
  double levelUp, dish;
  float cook;
};

TEST(BalanceReport, FixtureKitchenGivesTheFormulaTestsWorkedValues) {
  const BalanceReport report = FixtureReport();
  // The fatal ASSERT guards the indexing of worlds[0] here and worlds[1] further down.
  ASSERT_EQ(report.worlds.size(), 2u);
  const WorldFigures& w1 = report.worlds[0];
  EXPECT_EQ(w1.id, 1);

  // The level-up costs are left unrounded here: producer 110 gives 3.375 x 3 x 2 = 20.25, which
  // the comparison below rounds to 20.
  const LevelCase levels[] = {
      {100, 1, 3, 7, 2.0f},
      {101, 1, 9, 13, 2.0f},
      {101, 10, 90, 40, 0.2f},  // 1.5^2 x 2 x 10 x 2; 2 x (2 + 4.5) x 3 + 1; 1 / 5
      {110, 1, 1.5 * 1.5 * 1.5 * 3 * 2, 25, 2.0f},
  };
  for (const LevelCase& c : levels) {
    SCOPED_TRACE(std::to_string(c.producer) + " at " + std::to_string(c.level));
    const ProducerFigures& p = ProducerIn(w1, c.producer);
    ASSERT_EQ(p.maxLevel, 10);
    ASSERT_EQ(p.levels.size(), 2u) << "levels 1 and the maximum 10";
    // The report holds two entries per producer here, level 1 first and the maximum second, so
    // level 10 is index 1 and not index 9.
    const LevelFigures& f = p.levels[c.level == 1 ? 0 : 1];
    EXPECT_EQ(f.level, c.level);
    EXPECT_DOUBLE_EQ(f.levelUpCost, std::nearbyint(c.levelUp));
    EXPECT_DOUBLE_EQ(f.dishIncome, c.dish);
    EXPECT_FLOAT_EQ(f.cookingTime, c.cook);
    // The divisor is the float cooking time, as a double. For producer 101 at level 10, 0.2f is
    // slightly above 0.2, so the expected income is just under 200 and a division by an exact 0.2
    // would not match.
    EXPECT_DOUBLE_EQ(f.incomePerSecond, c.dish / c.cook);
  }
  EXPECT_DOUBLE_EQ(ProducerIn(w1, 100).unlockCost, 0);
  EXPECT_DOUBLE_EQ(ProducerIn(w1, 101).unlockCost, 72);
  EXPECT_DOUBLE_EQ(ProducerIn(w1, 110).unlockCost, 240);
  EXPECT_EQ(ProducerIn(w1, 100).chefCost, CurrencyInfo::Money(50));

  ASSERT_EQ(w1.lines.size(), 2u);
  EXPECT_EQ(w1.lines[0].cost, CurrencyInfo::Money(0));
  EXPECT_EQ(w1.lines[1].cost, CurrencyInfo::Money(500));
  ASSERT_EQ(w1.boards.size(), 2u);
  EXPECT_EQ(w1.boards[0].cost, CurrencyInfo::Money(0));
  EXPECT_EQ(w1.boards[1].cost, CurrencyInfo::Gem(2));

  ASSERT_EQ(w1.resets.size(), 3u);
  // Each reset raises the multiplier tenfold and the reset price a hundredfold. After two resets
  // the multiplier is 100, the next reset costs 1e6 and the level 1 income is 4700.
  const double multipliers[] = {1, 10, 100};
  const double resetCosts[] = {100, 10000, 1e6};
  for (std::size_t r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(w1.resets[r].resets, static_cast<std::int32_t>(r));
    EXPECT_DOUBLE_EQ(w1.resets[r].multiplier, multipliers[r]);
    EXPECT_DOUBLE_EQ(w1.resets[r].resetCost, resetCosts[r]);
    // 7 / 2 + 13 / 2 + 25 / 2 + 49 / 2 at level 1, times W.
    EXPECT_DOUBLE_EQ(w1.resets[r].incomeAtLevel1, 47.0 * multipliers[r]);
  }

  // The second world starts at multiplier 100 before any reset. Its first line therefore costs 10
  // x 1 x 100 = 1000, and a dish of producer 200 brings (96 + 1) x 100 = 9700: the fixed 1 is
  // multiplied too.
  const WorldFigures& w2 = report.worlds[1];
  EXPECT_DOUBLE_EQ(w2.resets[0].multiplier, 100);
  EXPECT_EQ(w2.lines[0].cost, CurrencyInfo::Money(10.0 * 1 * 100));
  EXPECT_DOUBLE_EQ(ProducerIn(w2, 200).levels[0].dishIncome, (16.0 * 2 * 3 + 1) * 100);
  EXPECT_TRUE(w2.boards.empty());
}

// Checks the printed form by fragments. The newline after "world 1" and the space after "producer
// 111" keep a longer number from matching. On a failure the whole text is printed.
TEST(BalanceReport, TextNamesEveryWorldAndProducer) {
  const std::string text = FormatBalanceReport(FixtureReport());
  for (const char* part : {"world 1\n", "world 2\n", "producer 100 (line 10, floor 1, max level 10): unlock 0, chef 50 money",
                           "producer 111 ", "producer 200 ", "2      2 gems", "11    500 money"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

// Asserts the shape of the curve and not its values, so the content can be rebalanced without
// touching this test as long as prices and incomes keep rising. Only the first world is examined.
TEST(BalanceReport, DefaultContentFollowsItsProgression) {
  const BalanceReport report = ComputeBalanceReportFromSources(fs::path(VELLORAN_SOURCE_DIR) / "content" / "tables");
  ASSERT_FALSE(report.worlds.empty());
  const WorldFigures& world = report.worlds.front();
  ASSERT_FALSE(world.producers.empty());
  // Starting at -1 lets the first producer be free, since 0 > -1 holds. Starting the dish income
  // at 0 demands that the first dish earns something.
  double lastUnlock = -1, lastDish = 0;
  for (const ProducerFigures& p : world.producers) {
    SCOPED_TRACE(p.id);
    EXPECT_GT(p.unlockCost, lastUnlock);
    ASSERT_FALSE(p.levels.empty());
    // The last entry has to be the producer's maximum level, whatever that level is.
    EXPECT_EQ(p.levels.back().level, p.maxLevel);
    EXPECT_GT(p.levels.front().dishIncome, lastDish);
    lastUnlock = p.unlockCost;
    lastDish = p.levels.front().dishIncome;
    for (const LevelFigures& f : p.levels) {
      EXPECT_TRUE(std::isfinite(f.levelUpCost) && f.levelUpCost > 0);
      EXPECT_TRUE(std::isfinite(f.dishIncome) && f.dishIncome > 0);
      EXPECT_GT(f.cookingTime, 0.0f);
      EXPECT_TRUE(std::isfinite(f.incomePerSecond) && f.incomePerSecond > 0);
    }
  }
  // Starts at 1 because each entry is compared with the one before it.
  for (std::size_t r = 1; r < world.resets.size(); ++r) {
    EXPECT_GT(world.resets[r].multiplier, world.resets[r - 1].multiplier);
    EXPECT_GT(world.resets[r].resetCost, world.resets[r - 1].resetCost);
    EXPECT_TRUE(std::isfinite(world.resets[r].incomeAtMaxLevel));
  }
  EXPECT_FALSE(FormatBalanceReport(report).empty());
}

// The number and unit a research text states: "Dishes are worth 10% more." gives 10 and "%".
std::pair<double, std::string> Stated(const std::string& text) {
  // The unit must follow the number directly. The \b after " s" stops a count before a word, as in
  // "3 stoves", from being read as seconds. The first match in the text wins.
  const std::regex number("([0-9]+(?:\\.[0-9]+)?)(%| s\\b)");
  std::smatch m;
  // A text without such a number gives an empty unit, so the unit comparison fails for a line that
  // has one.
  if (!std::regex_search(text, m, number)) return {0, ""};
  // The second group is "%" or " s"; the leading space is dropped so that it can equal the
  // report's unit.
  return {std::stod(m[1]), m[2] == "%" ? "%" : "s"};
}

// Ties three things together for each research step: the number in its description, the effect the
// report computes and the percentage the research window shows. A change to a step's value
// therefore needs the same change in its text.
TEST(BalanceReport, EveryResearchStepOfTheDefaultContentDoesWhatItsTextSays) {
  const BalanceReport report = ComputeBalanceReportFromSources(fs::path(VELLORAN_SOURCE_DIR) / "content" / "tables");
  const WorldFigures& world = report.worlds.front();
  ASSERT_GE(world.research.size(), 6u);
  const std::string text = FormatBalanceReport(report);
  for (const ResearchLineFigures& line : world.research) {
    SCOPED_TRACE(line.title);
    EXPECT_FALSE(line.reads.empty()) << line.type << " is read by no formula of the game";
    ASSERT_FALSE(line.steps.empty());
    for (const ResearchStepFigures& step : line.steps) {
      SCOPED_TRACE(step.desc);
      const auto [stated, unit] = Stated(step.desc);
      EXPECT_EQ(unit, line.unit);
      // Within the report's two decimals; a chance is cut to whole percent, so 4.99 would show as 4.
      EXPECT_NEAR(step.effect, stated, 0.005);
      EXPECT_NEAR(step.shownPercent, step.effectPercent, 0.005) << "the research window's +N%";
      // The step's item id is searched with two spaces on both sides, so it is found as a column
      // of its own and not inside a longer number.
      EXPECT_NE(text.find("  " + std::to_string(step.itemId) + "  "), std::string::npos);
    }
    EXPECT_NE(text.find(line.title + " (" + line.type + "): " + line.reads), std::string::npos);
  }
  // The step that once fell short: five steps of 0.01 sum to 0.049999997 in float, cut to 4 %.
  const auto lucky = std::find_if(world.research.begin(), world.research.end(),
                                  [](const ResearchLineFigures& l) { return l.type == "TheChanceOfGlowingDishesIncreases"; });
  ASSERT_NE(lucky, world.research.end());
  ASSERT_GE(lucky->steps.size(), 5u);
  // Index 4 is the fifth step. The comparison is exact on purpose: 4 would mean that the sum fell
  // just below 0.05 before the cut.
  EXPECT_EQ(lucky->steps[4].effect, 5);
}

// Proves that the report's effect comes from the formula and is not copied from the description.
// The content is changed in memory only, and the texts stay as they are.
TEST(BalanceReport, ResearchEffectIsTheFormulasCutNotTheText) {
  Findings findings;
  ContentTables content = ReadContentDirectory(fs::path(VELLORAN_SOURCE_DIR) / "content" / "tables", findings);
  ASSERT_TRUE(findings.empty());
  // Steps with no added value keep their 0; the others of this type get 0.01f, the value whose
  // fifth sum falls short.
  for (DocResearchItem& item : content.Rows<TbResearchItem>())
    if (item.Type == ResearchItemType::TheChanceOfGlowingDishesIncreases && item.AddValue > 0) item.AddValue = 0.01f;
  // The encoded assets sit in a named variable so that they outlive the loader built over them.
  const AssetBytes assets = EncodeContent(content);
  const BalanceReport report = ComputeBalanceReport(LoaderOver(assets));
  for (const ResearchLineFigures& line : report.worlds.front().research) {
    if (line.type != "TheChanceOfGlowingDishesIncreases") continue;
    ASSERT_GE(line.steps.size(), 5u);
    // The fourth step still reaches 4 %, and the fifth stays there because the cut drops the
    // fraction of 4.9999997.
    EXPECT_EQ(line.steps[3].effect, 4);
    EXPECT_EQ(line.steps[4].effect, 4) << "0.01 x 5 in float is 0.049999997: 4 %, not the 5 % of the text";
    // Leaves on the first matching line, so the failure below the loop is reached only when the
    // report has no such line.
    return;
  }
  ADD_FAILURE() << "no glowing-chance line";
}

// The search covers kReportedEconomyResets resets, and the ceiling must not be hit before
// kRequiredEconomyResets. Content that grows faster than this allows fails here.
TEST(BalanceReport, EconomyLimitIsTheFirstResetAtTheCeiling) {
  const BalanceReport report = ComputeBalanceReportFromSources(fs::path(VELLORAN_SOURCE_DIR) / "content" / "tables");
  const EconomyLimit& limit = report.worlds.front().limit;
  // Fatal, because the optional is dereferenced in the lines that follow.
  ASSERT_TRUE(limit.reset.has_value());
  EXPECT_GE(*limit.reset, kRequiredEconomyResets);
  EXPECT_EQ(limit.searched, kReportedEconomyResets);
  EXPECT_FALSE(limit.figure.empty());
  EXPECT_NE(FormatBalanceReport(report).find("economy: first reset at the largest double / 1e6: " +
                                             std::to_string(*limit.reset) + " (" + limit.figure + ")"),
            std::string::npos);
}

TEST(BalanceReport, SourcesThatDoNotReadAreNamed) {
  const fs::path dir = fs::temp_directory_path() / ("velloran_report_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // Clears what an interrupted run may have left behind.
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the report reads it. Nonsense is not a column of the world table.
  std::ofstream(dir / "tbworld.csv") << "Id,Nonsense\n1,2\n";
  try {
    ComputeBalanceReportFromSources(dir);
    // ADD_FAILURE does not return, so the folder is still removed at the end.
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("do not read"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("TbWorld"), std::string::npos) << e.what();
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace Velloran::Tools
