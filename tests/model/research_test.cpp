// Research: the offered items, researching for money, gems or an ad, the
// red-dot count, the feature switches, the bonuses read by the formulas, and
// the restore of the research records.
#include <gtest/gtest.h>

#include <vector>

#include "model/production_fixture.h"
#include "model/research_component.h"
#include "model/wrap_feature_component.h"
#include "save/save_codec.h"

using namespace Velloran;

namespace {

// One row of TbResearchItem as EditTables writes it; a table of these keeps the ten items readable
// side by side.
struct ItemRow {
  // A next of 0 means that no step follows, so the item ends its chain.
  std::int32_t id, next;
  ResearchItemType type;
  // The price in money; costGem is the price of the same step in gems, and LevelUp takes whichever
  // currency the caller names.
  double cost;
  std::int32_t costGem;
  // The unit depends on the type: 0.25 is +25 % for dish value, 3.0 is three seconds of burn
  // countdown, and 0.05 is 5 percent of glowing chance.
  float add;
};

// Page 1 of world 1: ten items of eight types; items 1 -> 2 and 3 -> 4 are
// chains, the rest single steps. Every AddValue is exact in binary.
constexpr ItemRow kItems[] = {
    {1, 2, ResearchItemType::EnhanceTheValueOfIngredients, 10, 1, 0.25f},
    {2, 0, ResearchItemType::EnhanceTheValueOfIngredients, 20, 2, 0.25f},
    {3, 4, ResearchItemType::IncreaseTheCookingSpeedOfAllPots, 10, 1, 0.25f},
    {4, 0, ResearchItemType::IncreaseTheCookingSpeedOfAllPots, 40, 4, 0.25f},
    {5, 0, ResearchItemType::IncreaseInPriceOfAllDishes, 10, 1, 0.5f},
    {6, 0, ResearchItemType::TheCountdownOfThePastePotIsExtended, 10, 1, 3.0f},
    {7, 0, ResearchItemType::TheChanceOfGlowingDishesIncreases, 10, 1, 0.05f},
    {8, 0, ResearchItemType::IncreaseInThePriceOfGlowingDishes, 10, 1, 0.5f},
    {9, 0, ResearchItemType::TheRevenueOfACertainProductionLineIncreases, 10, 1, 1.0f},
    {10, 0, ResearchItemType::IncreasedProbabilityOfRareProductOccurrences, 10, 1, 1.0f},
};

// The production world with one research page on top. The helpers look the component, page and
// items up again on every call and keep no pointer, because several tests remove the
// WorldComponent or reset the world, after which an earlier pointer would belong to the old tree.
class ResearchTest : public testsupport::ProductionFixture {
 protected:
  // Links the rows from the top down: world to research, research to pages, page to its id range
  // of items, and the config to the two features that switch research on.
  void EditTables(testsupport::FixtureTables& t) override {
    t.Rows<TbWorld>()[0].ResearchId = 1;
    t.Add<TbResearch>([](DocResearch& r) { r.Id = 1, r.Page1Id = 1, r.Page2Id = 2; });
    // Both ends of the range belong to the page, so 1 to 10 gives ten items.
    t.Add<TbResearchPage>([](DocResearchPage& r) { r.Id = 1, r.Type = ResearchPageType::One, r.ItemStartId = 1, r.ItemEndId = 10; });
    // Page 2 has a complete row of its own, so when the first test finds no such page, the cause
    // is the component and not a missing row.
    t.Add<TbResearchPage>([](DocResearchPage& r) { r.Id = 2, r.Type = ResearchPageType::Two, r.ItemStartId = 1, r.ItemEndId = 2; });
    for (const ItemRow& row : kItems)
      t.Add<TbResearchItem>([&](DocResearchItem& r) {
        r.Id = row.id, r.NextId = row.next, r.Type = row.type, r.CostType = CurrencyType::Money;
        r.Cost = row.cost, r.CostGem = row.costGem, r.AddValue = row.add;
      });
    // Research from producer 101 at level 1; the add-option from producer 100 at level 2.
    t.Add<TbFeature>([](DocFeature& r) { r.Id = 9, r.ActiveId = 101, r.ActiveValue = 1; });
    // The two features hang on different producers and levels, so that a test can switch on the
    // first and still find the second off.
    t.Add<TbFeature>([](DocFeature& r) { r.Id = 10, r.ActiveId = 100, r.ActiveValue = 2; });
    t.One<TbResearchConfig>().ResearchFeatureId = 9;
    t.One<TbResearchConfig>().ResearchAddOptionFeatureId = 10;
  }
  // Received<T>() can only be asked for event types that are recorded here.
  void ExtraTypes(TypeTable& t) override {
    RecordEvent<ResearchUpgradeEvent>(t);
    RecordEvent<ResearchFeatureActivateEvent>(t);
  }

  ResearchComponent* Research() const { return WorldSystem::GetResearchComponent(World1()); }
  ResearchPage* Page() const { return ResearchComponentSystem::GetPage(Research(), ResearchPageType::One); }
  // Takes the configuration id, not a position: Item(1) is the first entry of researchList.
  ResearchItem* Item(std::int32_t id) const { return ResearchPageSystem::GetItem(Page(), id); }
  // Keeps the order of the list, so a comparison also checks which slot an item holds.
  std::vector<std::int32_t> Offered() const {
    std::vector<std::int32_t> ids;
    for (const ResearchItem* item : Page()->researchToUnlockList) ids.push_back(item->configId);
    return ids;
  }
  // Researches through DoLevelUp, which takes no price, so the wallet stays as the test set it.
  // The ASSERT leaves only this helper; after a failure the calling test still runs on.
  void Research(const std::vector<std::int32_t>& ids) {
    for (std::int32_t id : ids) ASSERT_TRUE(ResearchItemSystem::DoLevelUp(Item(id))) << "item " << id;
  }
  // The last argument is the condition the sum is asked for; the rows of these tests count under
  // condition 0.
  float Sum(ResearchItemType t) const { return ResearchComponentSystem::GetTotalOneTypeSum(Research(), t, 0); }
};

// The live tree and the record tree must be linked from the start. The comparisons of records are
// by pointer: an item has to hold the very object that the page's list holds, or its later writes
// would miss the save.
TEST_F(ResearchTest, PageHoldsItsItemsInIdOrderAndOffersTheFirstSixTypes) {
  ASSERT_NE(Page(), nullptr);
  EXPECT_EQ(ResearchComponentSystem::GetPage(Research(), ResearchPageType::Two), nullptr) << "only Page1Id is built";
  // An ASSERT, since the loop below indexes ten entries in both lists.
  ASSERT_EQ(Page()->researchList.size(), 10u);
  const auto& records = Page()->ResearchPageSaveInfo->ResearchItemSaveInfos;
  ASSERT_EQ(records.Count(), 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(Page()->researchList[i]->configId, static_cast<std::int32_t>(i + 1));
    EXPECT_EQ(records.At(i), Page()->researchList[i]->ResearchItemSaveInfo);
    EXPECT_EQ(records.At(i)->WrapLevelComponentSaveInfo,
              ResearchItemSystem::GetLevelComponent(Page()->researchList[i])->WrapLevelComponentSaveInfo);
  }
  EXPECT_EQ(Research()->ResearchComponentSaveInfo->ResearchPageSaveInfo, Page()->ResearchPageSaveInfo);
  EXPECT_EQ(Research()->ResearchComponentSaveInfo->WrapFeatureComponentSaveInfo,
            Research()->featureComponent->WrapFeatureComponentSaveInfo);
  // Each type offers its first unfinished step and the page has six places. Items 2 and 4 wait
  // behind 1 and 3 of the same type, and 9 and 10 are the seventh and eighth type, so they find no
  // place.
  EXPECT_EQ(Offered(), (std::vector<std::int32_t>{1, 3, 5, 6, 7, 8}));
  // The type list runs parallel to the offered items; rows 0, 2, 4, 5, 6 and 7 of kItems are items
  // 1, 3, 5, 6, 7 and 8.
  EXPECT_EQ(Page()->researchItemTypeList,
            (std::vector<ResearchItemType>{kItems[0].type, kItems[2].type, kItems[4].type, kItems[5].type,
                                           kItems[6].type, kItems[7].type}));
  // An item knows two levels: 1 is not researched, 2 is researched and also the maximum.
  EXPECT_EQ(Item(1)->GetComponent<WrapLevelComponent>()->maxLevel, 2);
  EXPECT_FALSE(ResearchItemSystem::IsMax(Item(1)));
}

// Pays 10, 20 and 10 out of 100, so money never decides the outcome and only the offered list is
// under test.
TEST_F(ResearchTest, ResearchingReplacesAStepByItsSuccessorAndKeepsAFinishedChain) {
  SetMoney(100);
  ASSERT_TRUE(ResearchItemSystem::LevelUp(Item(1), CurrencyType::Money));
  EXPECT_DOUBLE_EQ(wallet->money, 90);
  EXPECT_TRUE(ResearchItemSystem::IsMax(Item(1)));
  // The level is written through to the record at once, with no separate save step.
  EXPECT_EQ(Item(1)->ResearchItemSaveInfo->WrapLevelComponentSaveInfo->level, 2);
  // Item 2 takes the slot of item 1 at the front; it is not appended at the end.
  EXPECT_EQ(Offered(), (std::vector<std::int32_t>{2, 3, 5, 6, 7, 8}));
  ASSERT_TRUE(ResearchItemSystem::LevelUp(Item(2), CurrencyType::Money));
  EXPECT_EQ(Offered(), (std::vector<std::int32_t>{2, 3, 5, 6, 7, 8})) << "the last step stays, at its maximum";
  // A finished single step stays too, so type 0 and 1 never get in.
  ASSERT_TRUE(ResearchItemSystem::LevelUp(Item(5), CurrencyType::Money));
  EXPECT_EQ(Offered(), (std::vector<std::int32_t>{2, 3, 5, 6, 7, 8}));
  // One event for each of the three successful level-ups, in the order they happened, carrying the
  // item itself.
  ASSERT_EQ(Received<ResearchUpgradeEvent>().size(), 3u);
  EXPECT_EQ(Received<ResearchUpgradeEvent>()[0].data.Get(), Item(1));
}

// The wallet is set just below the prices tried: 5 money against 10, and 3 gems against the 4 of
// item 4. A refusal must leave wallet, level and events untouched.
TEST_F(ResearchTest, LevelUpRefusalsChangeNothing) {
  SetMoney(5);
  SetGem(3);
  EXPECT_FALSE(ResearchItemSystem::LevelUp(Item(1), CurrencyType::Money)) << "short of money";
  EXPECT_FALSE(ResearchItemSystem::LevelUp(Item(1), CurrencyType::None)) << "a None price would be free";
  // The query and the action have to agree, or a caller could offer a step that LevelUp then turns
  // down.
  EXPECT_FALSE(ResearchItemSystem::CanLevelUp(Item(1), CurrencyType::None));
  EXPECT_FALSE(ResearchItemSystem::LevelUp(Item(4), CurrencyType::Gem)) << "4 gems";
  EXPECT_DOUBLE_EQ(wallet->money, 5);
  EXPECT_EQ(wallet->gem, 3);
  EXPECT_FALSE(ResearchItemSystem::IsMax(Item(1)));
  // Item 1 costs 1 gem, so 3 become 2; the money stays, because only the named currency is
  // charged.
  ASSERT_TRUE(ResearchItemSystem::LevelUp(Item(1), CurrencyType::Gem));
  EXPECT_EQ(wallet->gem, 2);
  EXPECT_DOUBLE_EQ(wallet->money, 5);
  // The 2 gems left would cover the price of 1, so the refusal comes from the reached maximum and
  // not from the wallet.
  EXPECT_FALSE(ResearchItemSystem::LevelUp(Item(1), CurrencyType::Gem)) << "researched already";
  // The path without a price checks the maximum too, so a finished item cannot rise to level 3.
  EXPECT_FALSE(ResearchItemSystem::DoLevelUp(Item(1)));
  EXPECT_EQ(wallet->gem, 2);
  EXPECT_EQ(Item(1)->GetComponent<WrapLevelComponent>()->level, 2);
  EXPECT_EQ(Received<ResearchUpgradeEvent>().size(), 1u);
}

// Without a reset the money price is the Cost of the row, and the gem price is its CostGem. A
// currency of None yields a free price, which is why LevelUp has to refuse None by itself.
TEST_F(ResearchTest, MoneyPriceCarriesTheWorldMultiplier) {
  EXPECT_EQ(ResearchItemSystem::GetCostValue(Item(2), CurrencyType::Money), CurrencyInfo::Money(20));
  EXPECT_EQ(ResearchItemSystem::GetCostValue(Item(2), CurrencyType::Gem), CurrencyInfo::Gem(2));
  EXPECT_EQ(ResearchItemSystem::GetCostValue(Item(2), CurrencyType::None), CurrencyInfo::Free());
  // Sets the counter directly, without running a reset. Two resets turn the price of 20 into 2000,
  // a factor of 100.
  World1()->GetComponent<WrapResetComponent>()->reset = 2;
  EXPECT_EQ(ResearchItemSystem::GetCostValue(Item(2), CurrencyType::Money), CurrencyInfo::Money(2000));
}

// A step counts when it is offered, can be paid with money and has a successor. Finishing the last
// step of a chain opens nothing new, so such a step raises no dot.
TEST_F(ResearchTest, RedDotCountsAffordableOfferedStepsWithASuccessor) {
  SetMoney(0);
  EXPECT_EQ(ResearchComponentSystem::GetTotalRedDotCount(Research()), 0);
  // Exactly the price of one step, yet two are counted below: each step is compared with the whole
  // wallet, not with what the others would leave.
  SetMoney(10);
  // Offered 1, 3, 5, 6, 7, 8: only 1 and 3 have a successor.
  EXPECT_EQ(ResearchComponentSystem::GetTotalRedDotCount(Research()), 2);
  // Costs nothing, so the wallet still holds 10 and item 3 stays affordable.
  Research({1});
  EXPECT_EQ(ResearchComponentSystem::GetTotalRedDotCount(Research()), 1) << "2 ends its chain";
  // Item 4 now stands in the slot of item 3 and has no successor, so no counted step is left.
  Research({3});
  EXPECT_EQ(ResearchComponentSystem::GetTotalRedDotCount(Research()), 0);
  // The page must come to the same result as the component, which has only this page to add up.
  EXPECT_EQ(ResearchPageSystem::GetRedDotCount(Page()), 0);
}

// Feature 9 needs producer 101 at level 1 and feature 10 needs producer 100 at level 2. Unlocking
// the line meets the first condition only; the level-up of producer 100 then meets the second.
TEST_F(ResearchTest, FeaturesSwitchOnFromProducerUnlocksAndLevelUps) {
  EXPECT_FALSE(ResearchComponentSystem::IsActive(Research()));
  UnlockFirstLine();  // producers 100 and 101 at level 1
  EXPECT_TRUE(ResearchComponentSystem::IsActive(Research()));
  // The research switch is kept in the record, so a restored game does not have to meet the
  // condition again.
  EXPECT_TRUE(Research()->ResearchComponentSaveInfo->WrapFeatureComponentSaveInfo->active);
  EXPECT_FALSE(ResearchComponentSystem::IsAddOptionActive(Research()));
  ASSERT_TRUE(ProducerSystem::LevelUp(ProducerOf(100)));
  EXPECT_TRUE(ResearchComponentSystem::IsAddOptionActive(Research()));
  ASSERT_TRUE(ProducerSystem::LevelUp(ProducerOf(101)));
  // Neither the add-option switch nor a further level of producer 101 raises the event again; it
  // belongs to the first activation alone.
  EXPECT_EQ(Received<ResearchFeatureActivateEvent>().size(), 1u);
}

// One set of researched items with the four formula results it should give for producer 101.
struct BonusCase {
  const char* what;
  // Researched in this order, a chain from its first step on.
  std::vector<std::int32_t> researched;
  // Puts a dish with a RareItemComponent in the producer's hands before the formulas are read.
  bool rare;
  double income;       // producer 101 at level 1: 13 without research, 26 when rare
  float onceTime;      // 2 s without research
  float takeOut;       // 15 s without research
  // In whole percent, while the AddValue behind it is a fraction: 0.05 gives 5.
  std::int32_t rarePercent;
};

TEST_F(ResearchTest, ResearchedBonusesChangeTheFormulas) {
  // Values of one type add up, and different types multiply: items 1 and 2 give 1 + 0.25 + 0.25 =
  // 1.5, items 1 and 5 give 1.25 x 1.5. Cooking speed is taken off the time and does not divide
  // it: 2 s x (1 - 0.5) = 1 s. Burn countdown is added in seconds: 15 + 3 = 18.
  const BonusCase cases[] = {
      {"nothing researched", {}, false, 13, 2.0f, 15.0f, 0},
      {"dish value +25 %", {1}, false, 13 * 1.25, 2.0f, 15.0f, 0},
      {"dish value +50 % over a chain", {1, 2}, false, 13 * 1.5, 2.0f, 15.0f, 0},
      {"dish value and dish price multiply", {1, 5}, false, 13 * 1.25 * 1.5, 2.0f, 15.0f, 0},
      {"cooking speed shortens the cook", {3, 4}, false, 13, 1.0f, 15.0f, 0},
      {"burn countdown +3 s", {6}, false, 13, 2.0f, 18.0f, 0},
      {"glowing chance 0.05 is 5 percent", {7}, false, 13, 2.0f, 15.0f, 5},
      {"glowing price applies to a rare dish only", {8}, false, 13, 2.0f, 15.0f, 0},
      {"glowing price on a rare dish", {8}, true, 26 * 1.5, 2.0f, 15.0f, 0},
      {"types no formula reads", {9, 10}, false, 13, 2.0f, 15.0f, 0},
  };
  for (const BonusCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new WorldComponent for each case, because research done for one case would otherwise add
    // to the next.
    Scene()->RemoveComponent<WorldComponent>();
    // The fixture's pointer has to follow the replacement; the old one belongs to the component
    // just removed.
    worlds = Scene()->AddComponent<WorldComponent>();
    Research(c.researched);
    // Fetched only after the rebuild and the research, so it is a producer of the new world.
    Producer* p = ProducerOf(101);
    if (c.rare) {
      // The type needs its namespace here, since the fixture's Item() function hides the name
      // inside the test.
      auto* item = p->AddChild<Velloran::Item>();
      item->AddComponent<RareItemComponent>();
      // The formulas judge rarity by the dish the producer currently holds; an unlinked child
      // would change nothing.
      p->GetComponent<ProducerManufactureComponent>()->currentItem = EntityRef<Velloran::Item>(item);
    }
    EXPECT_DOUBLE_EQ(NumericalCalculationComponentProducerSystem::GetProducerIncome(p), c.income);
    EXPECT_FLOAT_EQ(NumericalCalculationComponentProducerManufactureSystem::GetProducerManufactureOnceTime(p), c.onceTime);
    EXPECT_FLOAT_EQ(NumericalCalculationComponentProducerSystem::GetProducerTakeOutTime(p), c.takeOut);
    EXPECT_EQ(NumericalCalculationComponentProducerSystem::GetExcellentStateOfCooking(p), c.rarePercent);
  }
}

// Producers 100 and 101 earn 7 and 13 per dish and take 2 s for each, so the start value is (7 +
// 13) / 2 = 10 per second.
TEST_F(ResearchTest, IncomePerSecondCarriesTheResearch) {
  UnlockFirstLine();
  EXPECT_DOUBLE_EQ(NumericalCalculationComponentProducerSystem::GetTotalIncomeInSecondPerWorld(World1()), 10.0);
  Research({1, 3});
  // (7 + 13) x 1.25 over 2 s x 0.75.
  EXPECT_DOUBLE_EQ(NumericalCalculationComponentProducerSystem::GetTotalIncomeInSecondPerWorld(World1()), 25.0 / 1.5);
  // Item 2 has the same type and the same AddValue but is not researched, so the sum is 0.25 and
  // not 0.5.
  EXPECT_FLOAT_EQ(Sum(ResearchItemType::EnhanceTheValueOfIngredients), 0.25f);
  EXPECT_FLOAT_EQ(Sum(ResearchItemType::IncreaseTheCookingSpeedOfAllPots), 0.25f);
  EXPECT_FLOAT_EQ(ResearchComponentSystem::GetTotalOneTypeSum(Research(), ResearchItemType::EnhanceTheValueOfIngredients, 1),
                  0.0f)
      << "another condition";
}

// Research belongs to one run of the world: after the reset the bonuses are gone and the first
// steps are offered again.
TEST_F(ResearchTest, AWorldResetLosesTheResearch) {
  Research({1, 3});
  UnlockFirstLine();
  // Enough for the second line and its two producers, which are unlocked before the reset is
  // requested.
  SetMoney(1e9);
  ASSERT_TRUE(ProductionLineComponentSystem::UnlockChild(Lines(), 11));
  ASSERT_TRUE(ProductionLineSystem::UnlockChild(Line(11), 110));
  ASSERT_TRUE(ProductionLineSystem::UnlockChild(Line(11), 111));
  // The reset is a task that reports success as its result; it is asserted because a refused reset
  // would leave the old research in place.
  auto reset = WorldSystem::Reset(World1());
  ASSERT_TRUE(reset.GetResult());
  EXPECT_FLOAT_EQ(Sum(ResearchItemType::EnhanceTheValueOfIngredients), 0.0f);
  EXPECT_EQ(Offered(), (std::vector<std::int32_t>{1, 3, 5, 6, 7, 8}));
  // The world's record must point at the record of the component that is live after the reset, or
  // the save would keep writing the lost research.
  EXPECT_EQ(World1()->WorldSaveInfo->ResearchComponentSaveInfo, Research()->ResearchComponentSaveInfo);
}

// A full round trip: research, encode, decode, rebuild an empty world and restore into it.
TEST_F(ResearchTest, ResearchSurvivesEncodeDecodeAndRestore) {
  UnlockFirstLine();
  Research({1, 3, 7});
  // Decoding builds a separate tree, so nothing found in it below can come from the live objects.
  const auto loaded = DecodeSaveRecord<WorldComponentSaveInfo>(EncodeSaveRecord(worlds->WorldComponentSaveInfo));
  ASSERT_TRUE(loaded);
  const auto& researchRecord = loaded->WorldSaveInfos.At(0)->ResearchComponentSaveInfo;

  Scene()->RemoveComponent<WorldComponent>();
  worlds = Scene()->AddComponent<WorldComponent>();
  // Proves that the rebuilt world starts without research, so what is found later was brought by
  // the restore.
  ASSERT_FALSE(ResearchItemSystem::IsMax(Item(1)));
  WorldComponentSystem::DeserializeSaveInfo(worlds, loaded);

  // The component takes over the loaded record itself and does not copy it; the pointers must be
  // equal.
  EXPECT_EQ(Research()->ResearchComponentSaveInfo, researchRecord);
  EXPECT_TRUE(ResearchComponentSystem::IsActive(Research()));
  EXPECT_FALSE(ResearchComponentSystem::IsAddOptionActive(Research())) << "the add-option switch is not saved";
  for (std::int32_t id : {1, 3, 7}) EXPECT_TRUE(ResearchItemSystem::IsMax(Item(id))) << id;
  EXPECT_FALSE(ResearchItemSystem::IsMax(Item(2)));
  // Items 1 and 3 are researched, so 2 and 4 stand in their slots. Item 7 is a single step and
  // stays offered at its maximum.
  EXPECT_EQ(Offered(), (std::vector<std::int32_t>{2, 4, 5, 6, 7, 8})) << "rebuilt by the restore";
  // The bonus of item 7 works again in the formulas, and for producer 100 too, since it is not
  // tied to one producer.
  EXPECT_EQ(NumericalCalculationComponentProducerSystem::GetExcellentStateOfCooking(ProducerOf(100)), 5);
  EXPECT_EQ(Page()->ResearchPageSaveInfo, researchRecord->ResearchPageSaveInfo);
  EXPECT_EQ(Item(2)->ResearchItemSaveInfo, researchRecord->ResearchPageSaveInfo->ResearchItemSaveInfos.At(1));
  // Writes after the restore reach the loaded tree.
  Research({2});
  // Index 1 is the record of item 2. Had the restore copied the records, this one would still read
  // level 1 and the next save would lose the step.
  EXPECT_EQ(researchRecord->ResearchPageSaveInfo->ResearchItemSaveInfos.At(1)->WrapLevelComponentSaveInfo->level, 2);
}

// Feeds the restore a record with an unknown id, a doubled id and two levels out of range. Each
// item must end at level 1 or 2, with its record in the list that will be saved.
TEST_F(ResearchTest, RestoreMatchesItemsByIdAndMendsWhatTheRecordLacks) {
  auto record = std::make_shared<ResearchComponentSaveInfo>();
  record->configId = 1;
  // The ids of research, feature and page match the configuration, so only the item records are in
  // question.
  record->WrapFeatureComponentSaveInfo->configId = 9;
  record->ResearchPageSaveInfo->configId = 1;
  // Appends one item record. The calls below fill the indices 0 to 4 in order, which the
  // expectations on At() rely on.
  auto item = [&](std::int32_t id, std::int32_t level) {
    auto r = std::make_shared<ResearchItemSaveInfo>();
    r->configId = id;
    r->WrapLevelComponentSaveInfo->level = level;
    record->ResearchPageSaveInfo->ResearchItemSaveInfos.Add(r);
  };
  item(99, 2);  // no such item: ignored
  item(5, 1);
  item(5, 2);   // the later record of one id wins
  item(6, 7);   // a damaged level is held at researched
  item(7, -3);  // and one below 1 at not researched
  ResearchComponentSystem::DeserializeSaveInfo(Research(), record);
  EXPECT_TRUE(ResearchItemSystem::IsMax(Item(5)));
  // Index 2 is the second record of item 5. The item must be linked to the one that won, so that
  // later writes land there.
  EXPECT_EQ(Item(5)->ResearchItemSaveInfo, record->ResearchPageSaveInfo->ResearchItemSaveInfos.At(2));
  EXPECT_EQ(Item(6)->GetComponent<WrapLevelComponent>()->level, 2);
  // The corrected level is written back, so the damaged 7 does not reach the next save.
  EXPECT_EQ(Item(6)->ResearchItemSaveInfo->WrapLevelComponentSaveInfo->level, 2);
  EXPECT_EQ(Item(7)->GetComponent<WrapLevelComponent>()->level, 1);
  // Item 6 counts once with its 3 s, whatever level the record claimed.
  EXPECT_FLOAT_EQ(Sum(ResearchItemType::TheCountdownOfThePastePotIsExtended), 3.0f);
  // Items without a record keep their state; their records join the list.
  const auto& list = record->ResearchPageSaveInfo->ResearchItemSaveInfos;
  // Five records were given, and items 1, 2, 3, 4, 8, 9 and 10 had none. The ignored record of
  // item 99 and the first one of item 5 stay in the list.
  ASSERT_EQ(list.Count(), 5u + 7u);
  // The added records follow the given ones, beginning with item 1 at index 5.
  EXPECT_EQ(list.At(5), Item(1)->ResearchItemSaveInfo);
  EXPECT_FALSE(ResearchItemSystem::IsMax(Item(1)));
}

// The feature switch and the page are restored independently: a page with the wrong id is turned
// down while the switch is still taken over.
TEST_F(ResearchTest, APageRecordOfAnotherPageLeavesTheNewGameStateAndIsReplaced) {
  auto record = std::make_shared<ResearchComponentSaveInfo>();
  record->WrapFeatureComponentSaveInfo->configId = 9;
  record->WrapFeatureComponentSaveInfo->active = true;
  // The live page has id 1. Item 1 below exists on it, so only the id of the page can be the
  // reason to reject the record.
  record->ResearchPageSaveInfo->configId = 2;
  auto foreign = std::make_shared<ResearchItemSaveInfo>();
  foreign->configId = 1;
  foreign->WrapLevelComponentSaveInfo->level = 2;
  record->ResearchPageSaveInfo->ResearchItemSaveInfos.Add(foreign);
  ResearchComponentSystem::DeserializeSaveInfo(Research(), record);
  EXPECT_TRUE(ResearchComponentSystem::IsActive(Research()));
  EXPECT_FALSE(ResearchItemSystem::IsMax(Item(1)));
  EXPECT_EQ(record->ResearchPageSaveInfo, Page()->ResearchPageSaveInfo) << "the live page is what gets saved";
  // Researched after the restore and then read back from the encoded record, which shows that the
  // live page is linked into the tree that was passed in.
  Research({1});
  const auto again = DecodeSaveRecord<ResearchComponentSaveInfo>(EncodeSaveRecord(record));
  EXPECT_EQ(again->ResearchPageSaveInfo->ResearchItemSaveInfos.At(0)->WrapLevelComponentSaveInfo->level, 2);
}

}  // namespace
