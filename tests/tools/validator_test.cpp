/*
 * Checks the content validator by breaking good content on purpose. The content tests start from
 * SmallContent, which must have no finding of its own, change some rows in place and run
 * ValidateContent on the result. Most faults sit in one table that a single loop works through,
 * comparing table, row and field; the test of world growth also reads the message. The last two
 * tests seed nothing: one goes through the fields of the table records so that no id field escapes
 * the validator, the other fixes how a finding is written as text.
 */
#include "tools/core/validator.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "small_content.h"

namespace Velloran::Tools {
namespace {

using test::SmallContent;

// Gives one indented line per finding for the failure messages, and an empty text when there is
// none.
std::string Describe(const Findings& findings) {
  std::string text;
  for (const auto& f : findings) text += "  " + f.ToString() + "\n";
  return text;
}

// The tests below rest on this one: a finding that the small content had by itself would turn up
// beside every seeded fault and upset the checks for exactly one.
TEST(Validator, SmallContentHasNoFinding) {
  const Findings findings = ValidateContent(SmallContent());
  EXPECT_TRUE(findings.empty()) << Describe(findings);
}

// One seeded fault and where it must be reported.
struct SeededFault {
  const char* name;
  // Changes the content in place. Where `only` holds, it has to leave all other rules intact,
  // which is why some seeds below also mend the links around the row they break.
  std::function<void(ContentTables&)> seed;
  const char* table;
  // The row's position counted from 1, so index 1 is row 2; 0 when the finding belongs to the
  // table as a whole, for example because a row is missing.
  int row;
  // Empty when no single field is to blame, as with the number of rows in a one-row table.
  const char* field;
  // Set to false where the seed breaks further rules too; the loop then asks only that the
  // expected finding is among the others.
  bool only = true;  // the fault causes no other finding
};

// Counts from 0, so Producer(c, 1) is the row reported as 2; at() throws if the small content has
// no such row.
DocProducer& Producer(ContentTables& c, std::size_t i) {
  return c.Rows<TbProducer>().at(i);
}

// A missing row is reported in the table that lacks it, with row 0, not at the row that asks for
// it: MaxLevel 3 on a producer shows up under TbProducerSpeed. The limit for durations is that of
// signed 32 bits, 2147483647 ms: 3000000000 ms is above it though it would fit unsigned, 3000000 s
// make 3000000000 ms, and 1e7 s make 1e10 ms.
const SeededFault kFaults[] = {
    {"reference to a missing row", [](ContentTables& c) { c.Rows<TbWorld>()[0].ResearchId = 9; }, "TbWorld",
     1, "ResearchId"},
    {"feature id naming no feature", [](ContentTables& c) { c.Rows<TbSideBarAd>()[0].FeatureId = 99; },
     "TbSideBarAd", 1, "FeatureId"},
    {"one-row table's feature id", [](ContentTables& c) { c.Rows<TbStoreConfig>()[0].NoAdFeatureId = 5; },
     "TbStoreConfig", 1, "NoAdFeatureId"},
    {"list element naming no row",
     [](ContentTables& c) {
       c.Rows<TbReward>()[0].InfoIds = c.Texts().Keep({1, 7});
     },
     "TbReward", 1, "InfoIds"},
    {"progress list naming no point",
     [](ContentTables& c) { c.Rows<TbProgressReward>()[0].ProgressInfoIdList = c.Texts().Keep({11}); }, "TbProgressReward", 1,
     "ProgressInfoIdList"},
    {"NextId chain with a cycle",
     [](ContentTables& c) {
       auto& units = c.Rows<TbUnit>();
       // Both units name each other as previous and as next, 1 to 2 and back to 1. Each PreId
       // therefore agrees with a NextId, and the cycle is the only thing left to report.
       units[0].PreId = 2;
       units[0].NextId = 2;
       // The copy is taken after the links are set and before row 2 gets its own Id, so only the
       // Id and the direction of the links still have to be changed.
       units.push_back(units[0]);
       units[1].Id = 2;
       units[1].PreId = 1;
       units[1].NextId = 1;
     },
     "TbUnit", 1, "NextId"},
    {"PreId that does not point back", [](ContentTables& c) { Producer(c, 1).PreId = 0; }, "TbProducer", 2,
     "PreId"},
    {"producer chain reaching into another line",
     [](ContentTables& c) {
       auto& lines = c.Rows<TbProductionLine>();
       // The two lines are linked correctly in both directions, so the chain of lines has no fault
       // of its own.
       lines[0].NextId = 2;
       lines.push_back(lines[0]);
       lines[1].Id = 2;
       lines[1].PreId = 1;
       lines[1].NextId = 0;
       // Producer 2 already follows producer 1 in the first line. Starting the second line there
       // puts it in two lines, and the finding is placed at the producer, not at the line.
       lines[1].FirstChildId = 2;
     },
     "TbProducer", 2, "Id"},
    {"line in the chain of another world",
     [](ContentTables& c) { c.Rows<TbProductionLine>()[0].WorldId = 2; }, "TbProductionLine", 1, "WorldId",
     false},
    {"producer in no line's chain",
     [](ContentTables& c) {
       auto& producers = c.Rows<TbProducer>();
       producers.push_back(producers[1]);
       producers[2].Id = 3;
       // With PreId 0 the copy claims no predecessor, so no back link is wrong. No NextId and no
       // FirstChildId names 3 either, which leaves the row outside every line.
       producers[2].PreId = 0;
     },
     "TbProducer", 3, "Id"},
    {"research step naming no next step", [](ContentTables& c) { c.Rows<TbResearchItem>()[0].NextId = 50; },
     "TbResearchItem", 1, "NextId"},
    {"research page range with a missing item",
     [](ContentTables& c) { c.Rows<TbResearchPage>()[0].ItemEndId = 5; }, "TbResearchPage", 1, "ItemStartId",
     false},
    {"research with two pages of one kind",
     [](ContentTables& c) { c.Rows<TbResearchPage>()[1].Type = ResearchPageType::One; }, "TbResearch", 1,
     "Page2Id"},
    {"cooking speed research adding up to 100%",
     [](ContentTables& c) {
       for (auto& item : c.Rows<TbResearchItem>()) {
         if (item.Id <= 2) item.Type = ResearchItemType::IncreaseTheCookingSpeedOfAllPots;
       }
       // An AddValue of 1.0 is 100%, so the first item reaches the limit by itself, before the
       // second one adds its share. The finding goes to the research that owns the page, not to
       // the items.
       c.Rows<TbResearchItem>()[0].AddValue = 1.0f;
     },
     "TbResearch", 1, "Page1Id"},
    {"reward without infos where the first is read",
     [](ContentTables& c) { c.Rows<TbReward>()[0].InfoIds = {}; }, "TbGemAd", 1, "RewardId", false},
    {"offer whose Id is not its Type",
     [](ContentTables& c) { c.Rows<TbSideBarAd>()[0].Type = ESideBarAdType::DoubleSpeed; }, "TbSideBarAd", 1,
     "Id"},
    {"flying object whose Id is not its Type",
     [](ContentTables& c) { c.Rows<TbFlyingObject>()[0].Type = EFlyingObjectType::FreeMoney; },
     "TbFlyingObject", 1, "Id"},
    {"price in no currency",
     [](ContentTables& c) { c.Rows<TbChef>()[0].UnlockCostType = CurrencyType::None; }, "TbChef", 1,
     "UnlockCostType"},
    {"enumeration value naming no member",
     [](ContentTables& c) { c.Rows<TbRewardInfo>()[0].Type = static_cast<ERewardInfoType>(7); },
     "TbRewardInfo", 1, "Type"},
    {"reward info the window cannot show",
     [](ContentTables& c) { c.Rows<TbRewardInfo>()[0].PrefabType = ERewardInfoPrefabType::None; },
     "TbRewardInfo", 1, "PrefabType"},
    {"speed of 0", [](ContentTables& c) { c.Rows<TbProducerSpeed>()[1].Speed = 0; }, "TbProducerSpeed", 2,
     "Speed"},
    {"hold-handle factor of 0",
     [](ContentTables& c) { c.Rows<TbCommonConfig>()[0].HoldHandleSpeedUpMul = 0; }, "TbCommonConfig", 1,
     "HoldHandleSpeedUpMul"},
    {"negative star interval",
     [](ContentTables& c) { c.Rows<TbProducerConfig>()[0].ProducerStarInterval = -1; }, "TbProducerConfig", 1,
     "ProducerStarInterval"},
    {"offline period of 0",
     [](ContentTables& c) { c.Rows<TbOfflineRevenueConfig>()[0].OfflineRevenueCalDuration = 0; },
     "TbOfflineRevenueConfig", 1, "OfflineRevenueCalDuration"},
    {"world progress end of 0", [](ContentTables& c) { c.Rows<TbWorld>()[0].NextProgress = 0; }, "TbWorld", 1,
     "NextProgress"},
    {"research step count of 0", [](ContentTables& c) { c.Rows<TbResearchItem>()[2].MaxLevel = 0; },
     "TbResearchItem", 3, "MaxLevel"},
    {"speed that is no number",
     [](ContentTables& c) { c.Rows<TbProducerSpeed>()[0].Speed = std::numeric_limits<float>::infinity(); },
     "TbProducerSpeed", 1, "Speed"},
    {"producer floor 0", [](ContentTables& c) { Producer(c, 0).Floor = 0; }, "TbProducer", 1, "Floor"},
    {"rare chance above 100", [](ContentTables& c) { Producer(c, 0).Random = 101; }, "TbProducer", 1,
     "Random"},
    {"duration in ms beyond 32 bits",
     [](ContentTables& c) { c.Rows<TbAdConfig>()[0].AdInterstitialLoopSpawnDuration = 3000000000; },
     "TbAdConfig", 1, "AdInterstitialLoopSpawnDuration"},
    {"negative duration in ms",
     [](ContentTables& c) { c.Rows<TbAdConfig>()[0].AdInterstitialUITipDuration = -1; }, "TbAdConfig", 1,
     "AdInterstitialUITipDuration"},
    {"seconds beyond 32 bits once in ms",
     [](ContentTables& c) { c.Rows<TbChef>()[0].WorkingInterval = 3000000; }, "TbChef", 1, "WorkingInterval"},
    {"seconds as float beyond 32 bits once in ms",
     [](ContentTables& c) { c.Rows<TbCommonConfig>()[0].SideBarMessageDuration = 1e7f; }, "TbCommonConfig", 1,
     "SideBarMessageDuration"},
    {"product id used twice", [](ContentTables& c) { c.Rows<TbRemoveAd>()[1].ProductId = "p.gems"; },
     "TbRemoveAd", 2, "ProductId"},
    {"empty product id", [](ContentTables& c) { c.Rows<TbGemPurchase>()[0].ProductId = {}; },
     "TbGemPurchase", 1, "ProductId"},
    {"one-row table with two rows",
     [](ContentTables& c) { c.Rows<TbRateConfig>().push_back(c.Rows<TbRateConfig>()[0]); }, "TbRateConfig", 0,
     ""},
    {"one-row table without its row", [](ContentTables& c) { c.Rows<TbAdConfig>().clear(); }, "TbAdConfig", 0,
     ""},
    {"no speed row for a level", [](ContentTables& c) { Producer(c, 1).MaxLevel = 3; }, "TbProducerSpeed", 0,
     "Id"},
    {"no reset row for a reset", [](ContentTables& c) { Producer(c, 0).MaxReset = 2; }, "TbProducerReset", 0,
     "Id"},
    {"unlimited resets", [](ContentTables& c) { Producer(c, 0).MaxReset = 0; }, "TbProducer", 1, "MaxReset"},
    {"duplicate key", [](ContentTables& c) { c.Rows<TbFeature>().push_back(c.Rows<TbFeature>()[0]); },
     "TbFeature", 2, "Id"},
    {"duplicate text key", [](ContentTables& c) { c.Rows<TbL10N>().push_back(c.Rows<TbL10N>()[0]); },
     "TbL10N", 2, "Key"},
    {"timed remove-ads row missing",
     [](ContentTables& c) { c.Rows<TbRemoveAd>().erase(c.Rows<TbRemoveAd>().begin()); }, "TbRemoveAd", 0,
     "Id"},
    {"number units with a gap", [](ContentTables& c) { c.Rows<TbNumberUnit>()[1].Id = 5; }, "TbNumberUnit", 0,
     "Id"},
};

TEST(Validator, EachSeededFaultIsFoundWithItsTableRowAndField) {
  for (const SeededFault& fault : kFaults) {
    SCOPED_TRACE(fault.name);
    // Each fault gets fresh content, since a seed changes it in place and the next fault would
    // otherwise be tested on top of the last one.
    ContentTables content = SmallContent();
    fault.seed(content);
    const Findings findings = ValidateContent(content);
    // The message is not compared, so its wording can change without touching the table of faults.
    const bool found = std::any_of(findings.begin(), findings.end(), [&](const Finding& f) {
      return f.table == fault.table && f.row == fault.row && f.field == fault.field;
    });
    EXPECT_TRUE(found) << "expected " << fault.table << " row " << fault.row << " field " << fault.field
                       << ", found:\n"
                       << Describe(findings);
    // This also catches a rule that reports the same fault twice, or a second rule that answers to
    // it.
    if (fault.only) {
      EXPECT_EQ(findings.size(), 1u) << Describe(findings);
    }
  }
}

TEST(Validator, AWorldConfigurationThatLeavesTheDoubleRangeBefore200ResetsIsAFinding) {
  struct Case {
    const char* name;
    std::int32_t resetMul, resetTimesMul;
    const char* field;
    // The first reset at which some figure is at or above the ceiling; it is searched for in the
    // message as a number.
    std::int32_t firstReset;
  };
  // The ceiling is 1.8e302. The small content's dearest figure at no reset is its first research
  // step, 500 x W: 500 x 10^(13 r) passes it at r = 24, 500 x 10^(2 r) at r = 150; the reset price
  // 10^(2 (r + 1)) at r = 151.
  const Case cases[] = {
      {"multiplier 1e13 per reset", 13, 1, "WorldResetMul", 24},
      {"multiplier 1e2 per reset", 2, 1, "WorldResetMul", 150},
      {"reset price 1e2 per reset", 1, 2, "WorldResetTimesMul", 151},
  };
  // Worked through for the first case: at reset 23 the step costs 500 x 10^299 = 5e301, still
  // below 1.8e302, and at reset 24 it would be 5e314. In the third case the reset price is 10^302
  // at reset 150 and 10^304 at reset 151, while the research step, growing by 10 per reset, gets
  // there only at reset 300. So each case has one field to blame.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContentTables content = SmallContent();
    DocWorldConfig& config = content.Rows<TbWorldConfig>()[0];
    config.WorldResetMul = c.resetMul;
    config.WorldResetTimesMul = c.resetTimesMul;
    const Findings findings = ValidateContent(content);
    // An assertion, not an expectation, because the lines below read findings[0].
    ASSERT_EQ(findings.size(), 1u) << Describe(findings);
    EXPECT_EQ(findings[0].table, "TbWorldConfig");
    EXPECT_EQ(findings[0].row, 1);
    EXPECT_EQ(findings[0].field, c.field);
    EXPECT_NE(findings[0].message.find("reaches the largest double / 1e6 at reset " + std::to_string(c.firstReset)),
              std::string::npos)
        << findings[0].message;
  }
  ContentTables content = SmallContent();
  // The field is an exponent of 10, so 0 means a factor of 1 per reset and figures that stay where
  // they are.
  content.Rows<TbWorldConfig>()[0].WorldResetMul = 0;  // no growth at all is no finding
  EXPECT_TRUE(ValidateContent(content).empty());
}

TEST(Validator, EveryIdFieldIsAReferenceAChainLinkAKeyOrNamedAsNone) {
  // A new field ending in Id must be placed in one of these groups, or the validator would miss it.
  ForEachTableType([&]<class T>(std::type_identity<T>) {
    using R = typename T::Record;
    // Visits the fields of one record type; the return below leaves only this call, and the next
    // field follows.
    ForEachField<R>([&](const auto& field) {
      const std::string_view name = field.name;
      // The endings are matched with their capitals and cover single ids such as ResearchId as
      // well as lists such as InfoIds and ProgressInfoIdList.
      if (!(name.ends_with("Id") || name.ends_with("Ids") || name.ends_with("IdList"))) return;
      bool isKey = false;
      // A one-row table has no key to compare with. The constexpr branch keeps KeyFieldName from
      // being compiled for such a type at all.
      if constexpr (!T::IsOneRow) isKey = name == T::KeyFieldName();
      // Rules are looked up by table and field together, so a rule for one table does not cover a
      // field of the same name in another.
      const bool isRule =
          std::any_of(ReferenceRules().begin(), ReferenceRules().end(),
                      [&](const ReferenceRule& r) { return r.table == T::Name && r.field == name; });
      // Feature ids are recognised by their ending alone, which takes in names such as
      // NoAdFeatureId. A new id field that fails here needs a reference rule, or an entry among
      // the names that are no reference.
      EXPECT_TRUE(isKey || isRule || name.ends_with("FeatureId") || IsNotAReference(name))
          << T::Name << "." << name << " is not covered by the validator";
    });
  });
}

// Covers the three shapes of the text: row and field, neither, and field without row. Row 0 and an
// empty field are left out, and the comma appears only when both are given.
TEST(Validator, FindingTextNamesTableRowAndField) {
  EXPECT_EQ((Finding{"TbWorld", 2, "NextId", "names no row"}).ToString(),
            "TbWorld row 2, field NextId: names no row");
  EXPECT_EQ((Finding{"TbRateConfig", 0, "", "needs one row"}).ToString(), "TbRateConfig: needs one row");
  EXPECT_EQ((Finding{"TbProducerSpeed", 0, "Id", "no row"}).ToString(), "TbProducerSpeed field Id: no row");
}

}  // namespace
}  // namespace Velloran::Tools
