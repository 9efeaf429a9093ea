// Producers, chefs, the cooking cycle, cutting boards and food ingredients.
#include <gtest/gtest.h>

#include <vector>

#include "framework/random_generator.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/production_fixture.h"
#include "model/wrap_unlock_component.h"

using namespace Velloran;

namespace {

class ProducerTest : public testsupport::ProductionFixture {
 protected:
  // The first three events share one labelled list, because their order relative to each other is
  // tested. The others are recorded by type, with their data.
  void ExtraTypes(TypeTable& t) override {
    RecordOrder<ProducerLevelUpEvent>(t, "level");
    RecordOrder<GemRefreshEvent>(t, "gem");
    RecordOrder<ProducerStarEvent>(t, "star");
    RecordEvent<ProducerResetEvent>(t);
    RecordEvent<ProducerAndCuttingBoardStartProducingEvent>(t);
    RecordEvent<ProducerManufactureFinishEvent>(t);
    RecordEvent<CuttingBoardUnlockEvent>(t);
  }
  // Board views present and not dragged unless `dragged` says so; sales recorded. Each board holds
  // its world's ingredient, as its view's load links it.
  void InstallViews(bool dragged = false) {
    // Links each board to the ingredient of world 1 named by its FoodId. Without this link the
    // chef refuses the board.
    for (const auto& ref : ConfigIdChildDictComponentSystem::Children<CuttingBoard>(CuttingBoardComponentSystem::GetChildDict(Boards())))
      ref.Get()->foodIngredient = EntityRef<FoodIngredient>(FoodIngredientComponentSystem::GetChild(
          WorldSystem::GetFoodIngredientComponent(World1()), CuttingBoardSystem::DocData(ref.Get()).FoodId));
    ModelServices s;
    s.boardHasView = [](CuttingBoard*) { return true; };
    // The flag is captured by value, so a test changes it by calling InstallViews again, which
    // replaces the services installed before.
    s.boardIsDragging = [dragged](CuttingBoard*) { return dragged; };
    s.autoOnSale = [this](CuttingBoard* b) { sales.push_back(CuttingBoardSystem::ConfigId(b)); };
    ModelServices::Install(s);
  }
  CuttingBoard* Board(std::int32_t id) { return CuttingBoardComponentSystem::GetChild(Boards(), id); }
  // The ids of the boards sold from, in the order of the sales.
  std::vector<std::int32_t> sales;
};

TEST_F(ProducerTest, LevelUpPublishesLevelThenGemThenStarAtEveryInterval) {
  UnlockFirstLine();
  Producer* p = ProducerOf(100);
  // Starting from zero makes the final balance equal to the gems earned from stars.
  SetGem(0);
  // Drops what unlocking the line may have recorded, so that the first entry holds one level-up
  // only.
  testsupport::EventOrder().clear();
  std::vector<std::vector<std::string>> perLevel;
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(ProducerSystem::LevelUp(p));
    perLevel.push_back(testsupport::EventOrder());
    testsupport::EventOrder().clear();
  }
  const std::vector<std::string> plain{"level"}, starred{"level", "gem", "star"};
  // Levels 2 .. 7; interval 3 gives stars at 3 and 6.
  EXPECT_EQ(perLevel[0], plain);
  // Entry i belongs to reaching level i + 2, so entry 1 is level 3 and entry 4 is level 6.
  EXPECT_EQ(perLevel[1], starred);
  EXPECT_EQ(perLevel[2], plain);
  EXPECT_EQ(perLevel[4], starred);
  // Two stars in six level-ups, one gem with each.
  EXPECT_EQ(wallet->gem, 2);
  EXPECT_EQ(p->GetComponent<WrapStarComponent>()->star, 2);
  // Level 1 plus six; the save record must follow the live level.
  EXPECT_EQ(p->ProducerSaveInfo->WrapLevelComponentSaveInfo->level, 7);
}

TEST_F(ProducerTest, LevelUpRefusedWhenShortOfMoneyChangesNothing) {
  UnlockFirstLine();
  Producer* p = ProducerOf(101);
  SetMoney(8);  // costs 9
  testsupport::EventOrder().clear();
  // A refusal must leave level, money and event list as they were, since a partial change would
  // charge for nothing or give a level for free.
  EXPECT_FALSE(ProducerSystem::LevelUp(p));
  EXPECT_EQ(p->GetComponent<WrapLevelComponent>()->level, 1);
  EXPECT_DOUBLE_EQ(wallet->money, 8);
  EXPECT_TRUE(testsupport::EventOrder().empty());
}

TEST_F(ProducerTest, ResetAtMaximumLevelPaysGemsAndStartsOver) {
  UnlockFirstLine();
  Producer* p = ProducerOf(100);
  EXPECT_FALSE(ProducerSystem::IsRequiredReset(p));
  // Sets the maximum level directly instead of paying for nine level-ups.
  p->GetComponent<WrapLevelComponent>()->level = 10;
  SetGem(4);
  // One gem short: the reset is refused and the count stays at 0.
  EXPECT_FALSE(ProducerSystem::Reset(p));  // 5 gems
  EXPECT_EQ(p->GetComponent<WrapResetComponent>()->reset, 0);
  SetGem(5);
  ASSERT_TRUE(ProducerSystem::Reset(p));
  EXPECT_EQ(wallet->gem, 0);
  EXPECT_EQ(p->GetComponent<WrapLevelComponent>()->level, 1);
  EXPECT_EQ(p->ProducerSaveInfo->WrapResetComponentSaveInfo->reset, 1);
  // The price grows with the resets done: 5 gems for the first, 10 for the second.
  EXPECT_EQ(ProducerSystem::GetResetCost(p), CurrencyInfo::Gem(10));
  ASSERT_EQ(Received<ProducerResetEvent>().size(), 1u);
  // The free reset of an advertisement reaches the maximum of 2.
  p->GetComponent<WrapLevelComponent>()->level = 10;
  // DoReset charges nothing: the wallet is at 0 gems here and the reset still succeeds.
  ASSERT_TRUE(ProducerSystem::DoReset(p));
  p->GetComponent<WrapLevelComponent>()->level = 10;
  // The maximum needs both the last reset and the top level, so the level is raised to 10 again
  // before the check.
  EXPECT_TRUE(ProducerSystem::IsMax(p));
  // At the maximum there is no further reset to buy, so the price is 0. That does not make one
  // free: DoReset refuses it.
  EXPECT_EQ(ProducerSystem::GetResetCost(p), CurrencyInfo::Gem(0));
  EXPECT_FALSE(ProducerSystem::DoReset(p));
}

TEST_F(ProducerTest, HiredChefCooksOnItsTimerAndSellsAfterWholeSeconds) {
  InstallViews();
  UnlockFirstLine();
  ASSERT_TRUE(CuttingBoardComponentSystem::UnlockFirstChild(Boards()));
  Producer* p = ProducerOf(100);
  Chef* chef = p->GetComponent<Chef>();
  SetMoney(49);
  // One short of the price of 50. This failed attempt must not start a cook, as the count of one
  // start event below confirms.
  EXPECT_FALSE(ChefSystem::Unlock(chef));
  SetMoney(50);
  ASSERT_TRUE(ChefSystem::Unlock(chef));
  EXPECT_DOUBLE_EQ(wallet->money, 0);
  EXPECT_TRUE(p->ProducerSaveInfo->chefIsunlock);
  // The first cook starts at once on the free board.
  ASSERT_EQ(Received<ProducerAndCuttingBoardStartProducingEvent>().size(), 1u);
  EXPECT_EQ(Received<ProducerAndCuttingBoardStartProducingEvent>()[0].data2.Get(), Board(1));
  // The chef counts as cooking from the moment the event goes out, before the view reacts, so a
  // timer tick in between cannot start a second cook.
  EXPECT_TRUE(chef->isCooking);
  EXPECT_FALSE(ChefSystem::CanStartNewCook(chef));

  // The view's part of the cycle.
  ProducerSystem::StartProducing(p, Board(1));
  auto* m = p->GetComponent<ProducerManufactureComponent>();
  ASSERT_NE(m->currentItem.Get(), nullptr);
  // Producer and board refer to the same dish.
  EXPECT_EQ(Board(1)->currentItem.Get(), m->currentItem.Get());
  EXPECT_FLOAT_EQ(m->producingOnceTime, 2.0f);
  EXPECT_DOUBLE_EQ(m->currentItem->price, 7.0);
  // Finish publishes the event and clears the producer's current dish; the sale is left to
  // FinishProducing.
  ProducerManufactureComponentSystem::Finish(p->GetComponent<ProducerManufactureComponent>());
  ASSERT_EQ(Received<ProducerManufactureFinishEvent>().size(), 1u);
  EXPECT_EQ(m->currentItem.Get(), nullptr);
  // With a chef this call waits before selling. Forget lets it run on unattended, and the steps
  // below move it forward.
  ProducerSystem::FinishProducing(p).Forget();
  // ChefAutoOperateInterval 2.7 s: the sale comes after 2000 ms.
  for (int i = 0; i < 7; ++i) Step(250);
  EXPECT_TRUE(sales.empty());
  Step(250);
  EXPECT_EQ(sales, std::vector<std::int32_t>{1});
  EXPECT_FALSE(chef->isCooking);
  // After the sale the producer lets go of its board, which frees both for the next cook.
  EXPECT_EQ(p->cuttingBoard.Get(), nullptr);
  // The chef's timer (every 2 s) starts the next cook.
  Received<ProducerAndCuttingBoardStartProducingEvent>().clear();
  // 8 x 250 = 2000 ms, one full period of the chef's timer.
  for (int i = 0; i < 8; ++i) Step(250);
  EXPECT_EQ(Received<ProducerAndCuttingBoardStartProducingEvent>().size(), 1u);
}

TEST_F(ProducerTest, ChefNeverTakesADraggedOrBusyBoardOrOneWithoutItsIngredient) {
  InstallViews(/*dragged=*/true);
  UnlockFirstLine();
  ASSERT_TRUE(CuttingBoardComponentSystem::UnlockFirstChild(Boards()));
  SetMoney(50);
  // Unlocking makes the chef try to cook at once. The only unlocked board is being dragged, so the
  // purchase succeeds but no cook starts.
  ASSERT_TRUE(ChefSystem::Unlock(ProducerOf(100)->GetComponent<Chef>()));
  EXPECT_TRUE(Received<ProducerAndCuttingBoardStartProducingEvent>().empty());
  // Ends the dragging, so that the busy flag set next is the only thing in the way.
  InstallViews();
  Board(1)->isWorking = true;
  // Repeats the chef's attempt directly, without waiting for its timer.
  ChefSystem::OnceAgain(ProducerOf(100)->GetComponent<Chef>());
  EXPECT_TRUE(Received<ProducerAndCuttingBoardStartProducingEvent>().empty());
  // The pot would have no food to show.
  Board(1)->isWorking = false;
  Board(1)->foodIngredient = EntityRef<FoodIngredient>();
  ChefSystem::OnceAgain(ProducerOf(100)->GetComponent<Chef>());
  EXPECT_TRUE(Received<ProducerAndCuttingBoardStartProducingEvent>().empty());
  // Installing the views again also restores the ingredient link removed above, so nothing blocks
  // the board any longer.
  InstallViews();
  ChefSystem::OnceAgain(ProducerOf(100)->GetComponent<Chef>());
  // Exactly one start shows that the refused attempts were not queued up.
  EXPECT_EQ(Received<ProducerAndCuttingBoardStartProducingEvent>().size(), 1u);
}

TEST_F(ProducerTest, WithoutAChefTheTakeOutEndsTheCookAtOnce) {
  UnlockFirstLine();
  ASSERT_TRUE(CuttingBoardComponentSystem::UnlockFirstChild(Boards()));
  Producer* p = ProducerOf(100);
  Chef* chef = p->GetComponent<Chef>();
  EXPECT_FALSE(ChefSystem::CanStartNewCook(chef));  // HUD absent: no temporary chef
  // A cook can be started by hand without a chef, and it marks the producer as cooking all the
  // same.
  ProducerSystem::StartProducing(p, Board(1));
  EXPECT_TRUE(chef->isCooking);
  ProducerManufactureComponentSystem::Finish(p->GetComponent<ProducerManufactureComponent>());
  ProducerSystem::FinishProducing(p).Forget();
  // No step is run in between: without a chef there is no wait, so FinishProducing completes
  // inside the call.
  EXPECT_FALSE(chef->isCooking);
  EXPECT_EQ(p->cuttingBoard.Get(), nullptr);
}

TEST_F(ProducerTest, RareRollAtZeroAndHundredPercent) {
  UnlockFirstLine();  // switches the rare-dish feature on
  ASSERT_TRUE(GameStatsComponentSystem::IsProducerRareItemFeatureActivate(stats));
  auto* roll = ProducerOf(100)->GetComponent<ProducerGemRareItemComponent>();
  // The fixed seed makes runs repeatable; at 0 and 100 percent the result must not depend on the
  // numbers drawn anyway.
  RandomGenerator::Seed(12345);
  roll->random = 0;
  // -1 means that no rare dish was rolled.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(ProducerGemRareItemComponentSystem::GenRareItemId(roll), -1);
  roll->random = 100;
  // The expected 100 is the id of the rare dish, which the dish made below carries as its
  // configId. It is not the percentage set above.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(ProducerGemRareItemComponentSystem::GenRareItemId(roll), 100);
  // A rare dish is worth twice as much.
  Producer* p = ProducerOf(100);
  // A dish can be made without a board. The chance is still 100 percent here, so this one must be
  // rare.
  ProducerSystem::StartProducing(p, nullptr);
  Item* item = p->GetComponent<ProducerManufactureComponent>()->currentItem.Get();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(ItemSystem::IsRare(item));
  EXPECT_EQ(item->configId, 100);
  // The plain dish of this producer sells for 7, so the rare one brings 14.
  EXPECT_DOUBLE_EQ(item->price, 14.0);
}

TEST_F(ProducerTest, ADishTakenFromThePoolCarriesNothingOfItsLastCook) {
  UnlockFirstLine();
  Producer* p = ProducerOf(100);
  auto* roll = p->GetComponent<ProducerGemRareItemComponent>();
  auto* manufacture = p->GetComponent<ProducerManufactureComponent>();
  roll->random = 0;
  Item* plain = ProducerManufactureComponentSystem::GenCurrentItem(manufacture);
  // Id and price are copied before the release, because the pool hands the same object out again
  // with new values.
  const std::int32_t plainId = plain->configId;
  const double plainPrice = plain->price;
  for (int cook = 0; cook < 4; ++cook) {
    // Alternates rare, plain, rare, plain, so that each kind follows the other and a leftover
    // flag, id or price would show.
    roll->random = cook % 2 == 0 ? 100 : 0;
    // The producer drops its reference before the dish goes back, so that it does not keep
    // pointing at a pooled object.
    manufacture->currentItem = {};
    ProducerManufactureComponentSystem::ReleaseItem(manufacture, plain);
    Item* item = ProducerManufactureComponentSystem::GenCurrentItem(manufacture);
    ASSERT_NE(item, nullptr);
    // The same address proves that the dish was reused. A newly made one would pass the checks
    // below without testing anything.
    EXPECT_EQ(item, plain) << "the released dish comes back from the pool";
    EXPECT_EQ(ItemSystem::IsRare(item), cook % 2 == 0) << "cook " << cook;
    EXPECT_EQ(item->configId, cook % 2 == 0 ? 100 : plainId) << "cook " << cook;
    EXPECT_DOUBLE_EQ(item->price, cook % 2 == 0 ? 2 * plainPrice : plainPrice) << "cook " << cook;
    plain = item;
  }
}

TEST_F(ProducerTest, WorldResetDuringFinishProducingStopsQuietly) {
  InstallViews();
  UnlockFirstLine();
  ASSERT_TRUE(CuttingBoardComponentSystem::UnlockFirstChild(Boards()));
  SetMoney(1e6);
  Producer* p = ProducerOf(100);
  ASSERT_TRUE(ChefSystem::Unlock(p->GetComponent<Chef>()));
  ProducerSystem::StartProducing(p, Board(1));
  ProducerManufactureComponentSystem::Finish(p->GetComponent<ProducerManufactureComponent>());
  // The chef's wait before the sale starts here and is still pending when the world is reset.
  ProducerSystem::FinishProducing(p).Forget();
  // Opens the second line and both its producers before asking world 1 for its reset.
  ASSERT_TRUE(ProductionLineComponentSystem::UnlockChild(Lines(), 11));
  ASSERT_TRUE(ProductionLineSystem::UnlockChild(Line(11), 110));
  ASSERT_TRUE(ProductionLineSystem::UnlockChild(Line(11), 111));
  auto reset = WorldSystem::Reset(World1());
  // The result is read without a step in between, so the reset is complete while the sale is still
  // waiting.
  ASSERT_TRUE(reset.GetResult());
  // 20 x 250 = 5000 ms, well past the 2000 ms after which the sale would have come.
  for (int i = 0; i < 20; ++i) Step(250);
  EXPECT_TRUE(sales.empty());
  // The producer is looked up again, since the pointer taken before the reset may no longer be the
  // one in use.
  EXPECT_FALSE(ProducerSystem::IsUnlock(ProducerOf(100)));
}

TEST_F(ProducerTest, BoardsUnlockOnceAndRecordTheLatest) {
  SetGem(3);
  ASSERT_TRUE(CuttingBoardComponentSystem::UnlockFirstChild(Boards()));
  // The second call is refused and publishes no event, which keeps the count below at one.
  EXPECT_FALSE(CuttingBoardComponentSystem::UnlockFirstChild(Boards()));
  EXPECT_EQ(Received<CuttingBoardUnlockEvent>().size(), 1u);
  ASSERT_TRUE(CuttingBoardComponentSystem::UnlockChild(Boards(), 2));
  // Board 2 costs 2 of the 3 gems.
  EXPECT_EQ(wallet->gem, 1);
  EXPECT_TRUE(Board(2)->CuttingBoardSaveInfo->isunlock);
  EXPECT_EQ(Boards()->CuttingBoardComponentSaveInfo->latestUnlockConfigId, 2);
  // An advertisement cannot open a board that is already unlocked, so the caller can tell that
  // nothing was given for it.
  EXPECT_FALSE(CuttingBoardSystem::AdUnlock(Board(2), Boards()));
}

TEST_F(ProducerTest, AdUnlockedBoardSurvivesARestore) {
  ASSERT_TRUE(CuttingBoardSystem::AdUnlock(Board(2), Boards()));
  // Keeps the record alive after its component is removed. It is handed over as it is, without
  // being encoded.
  const auto record = worlds->WorldComponentSaveInfo;
  Scene()->RemoveComponent<WorldComponent>();
  worlds = Scene()->AddComponent<WorldComponent>();
  WorldComponentSystem::DeserializeSaveInfo(worlds, record);
  EXPECT_TRUE(CuttingBoardSystem::IsUnlock(Board(2)));
  // Board 1 was skipped by the advertisement, and the restore must not open it on the way to board
  // 2.
  EXPECT_FALSE(CuttingBoardSystem::IsUnlock(Board(1)));
  EXPECT_EQ(CuttingBoardComponentSystem::GetUnlockChildDict(Boards())->latestUnlockConfigId, 2);
}

TEST_F(ProducerTest, ProducerUnlockUnlocksItsIngredientOnTheCurrentWorld) {
  auto* food = WorldSystem::GetFoodIngredientComponent(World1());
  FoodIngredient* first = FoodIngredientComponentSystem::GetChild(food, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(FoodIngredientSystem::IsUnlock(first));
  // With no ingredient unlocked there is nothing to draw from, and the result is null.
  EXPECT_EQ(FoodIngredientComponentSystem::GetRandomChild(food), nullptr);
  EXPECT_TRUE(FoodIngredientComponentSystem::UnlockForProducer(ProducerOf(100)));
  EXPECT_TRUE(FoodIngredientSystem::IsUnlock(first));
  // One unlocked ingredient leaves a single choice, so the random draw has a certain result.
  EXPECT_EQ(FoodIngredientComponentSystem::GetRandomChild(food), first);
  // Already unlocked: nothing changes.
  EXPECT_FALSE(FoodIngredientComponentSystem::UnlockForProducer(ProducerOf(100)));
  // An id without an ingredient is refused with false.
  EXPECT_FALSE(FoodIngredientComponentSystem::UnlockChild(food, 99));
}

TEST_F(ProducerTest, InterstitialIsAskedForWhenTheLineSaysSo) {
  int shown = 0;
  ModelServices s;
  s.showProducerUnlockInterstitial = [&](Producer*) { ++shown; };
  ModelServices::Install(s);
  tables.Rows<TbProductionLine>()[1].ShowAdInterstitial = true;
  ReloadTables();
  UnlockFirstLine();
  EXPECT_EQ(shown, 0);
  SetMoney(1e6);
  ASSERT_TRUE(ProductionLineComponentSystem::UnlockChild(Lines(), 11));
  ASSERT_TRUE(ProductionLineSystem::UnlockChild(Line(11), 110));
  // One request in total for opening the line and unlocking its producer.
  EXPECT_EQ(shown, 1);
}

}  // namespace
