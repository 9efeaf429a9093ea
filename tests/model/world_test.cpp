// Worlds and production lines: the tree built from the tables with its record
// links, unlocks in chain order, refusals without side effects, hidden-world
// revenue, the reset and its record through a save and a restore.
#include <gtest/gtest.h>

#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/available_component.h"
#include "model/production_fixture.h"
#include "model/research_component.h"
#include "model/wrap_unlock_component.h"
#include "save/save_codec.h"

using namespace Velloran;

namespace {

class WorldTest : public testsupport::ProductionFixture {
 protected:
  // Received<T>() can list an event type in these tests once it is recorded here.
  void ExtraTypes(TypeTable& t) override {
    RecordEvent<ProductionLineUnlockEvent>(t);
    RecordEvent<WorldUnlockEvent>(t);
    RecordEvent<ShowWorldEvent>(t);
    RecordEvent<WorldResetEvent>(t);
  }
  // Unlocks every line and producer of world 1.
  void UnlockAll() {
    // Skipped when the first line is already complete, so a test may call UnlockFirstLine itself
    // and UnlockAll later.
    if (!ProducerSystem::IsUnlock(ProducerOf(101))) UnlockFirstLine();
    SetMoney(1e6);
    ASSERT_TRUE(ProductionLineComponentSystem::UnlockChild(Lines(), 11));
    // 110 has to come before 111, as each producer waits for the one ahead of it. A failed ASSERT
    // leaves this helper but not the test that called it.
    ASSERT_TRUE(ProductionLineSystem::UnlockChild(Line(11), 110));
    ASSERT_TRUE(ProductionLineSystem::UnlockChild(Line(11), 111));
  }
  // Runs the reset and returns its answer. The task is expected to be complete on return, as no
  // frame is stepped here; the check is an EXPECT because ASSERT cannot be used in a function that
  // returns a value.
  bool RunReset(World* w) {
    auto task = WorldSystem::Reset(w);
    EXPECT_TRUE(task.IsCompleted());
    return task.GetResult();
  }
};

// The records are compared as objects and not by content. Each component must hold the very record
// that its parent's record points to, or a later write would miss the tree that gets saved from
// the top.
TEST_F(WorldTest, NewGameTreeReachesEveryRecordByIdentity) {
  const auto& worldRecords = worlds->WorldComponentSaveInfo->WorldSaveInfos;
  ASSERT_EQ(worldRecords.Count(), 2u);
  EXPECT_EQ(worldRecords.At(0), World1()->WorldSaveInfo);
  EXPECT_EQ(worldRecords.At(1), World2()->WorldSaveInfo);
  for (World* w : {World1(), World2()}) {
    const WorldSaveInfo& r = *w->WorldSaveInfo;
    EXPECT_EQ(r.configId, WorldSystem::ConfigId(w));
    EXPECT_EQ(r.WrapUnlockComponentSaveInfo, w->GetComponent<WrapUnlockComponent>()->WrapUnlockComponentSaveInfo);
    EXPECT_EQ(r.WrapResetComponentSaveInfo, w->GetComponent<WrapResetComponent>()->WrapResetComponentSaveInfo);
    EXPECT_EQ(r.ProductionLineComponentSaveInfo, Lines(w)->ProductionLineComponentSaveInfo);
    EXPECT_EQ(r.CuttingBoardComponentSaveInfo, WorldSystem::GetCuttingBoardComponent(w)->CuttingBoardComponentSaveInfo);
    EXPECT_EQ(r.ResearchComponentSaveInfo, WorldSystem::GetResearchComponent(w)->ResearchComponentSaveInfo);
  }
  const auto& lineRecords = Lines()->ProductionLineComponentSaveInfo->ProductionLineSaveInfos;
  ASSERT_EQ(lineRecords.Count(), 2u);
  // In the order of the records: the first index is the line's position, the second the producer's
  // position within it.
  const std::int32_t producerIds[2][2] = {{100, 101}, {110, 111}};
  for (std::size_t i = 0; i < 2; ++i) {
    ProductionLine* line = Line(i == 0 ? 10 : 11);
    EXPECT_EQ(lineRecords.At(i), line->ProductionLineSaveInfo);
    EXPECT_EQ(line->ProductionLineSaveInfo->WrapUnlockComponentSaveInfo,
              line->GetComponent<WrapUnlockComponent>()->WrapUnlockComponentSaveInfo);
    ASSERT_EQ(line->ProductionLineSaveInfo->ProducerSaveInfos.Count(), 2u);
    for (std::size_t j = 0; j < 2; ++j) {
      Producer* p = ProducerOf(producerIds[i][j]);
      const auto& r = line->ProductionLineSaveInfo->ProducerSaveInfos.At(j);
      EXPECT_EQ(r, p->ProducerSaveInfo);
      EXPECT_EQ(r->configId, producerIds[i][j]);
      EXPECT_EQ(r->WrapUnlockComponentSaveInfo, p->GetComponent<WrapUnlockComponent>()->WrapUnlockComponentSaveInfo);
      EXPECT_EQ(r->WrapLevelComponentSaveInfo, p->GetComponent<WrapLevelComponent>()->WrapLevelComponentSaveInfo);
      EXPECT_EQ(r->WrapResetComponentSaveInfo, p->GetComponent<WrapResetComponent>()->WrapResetComponentSaveInfo);
      EXPECT_EQ(r->WrapStarComponentSaveInfo, p->GetComponent<WrapStarComponent>()->WrapStarComponentSaveInfo);
    }
  }
  const auto& boardRecords = Boards()->CuttingBoardComponentSaveInfo->CuttingBoardSaveInfos;
  ASSERT_EQ(boardRecords.Count(), 2u);
  // Records are reached by position and children by id, so position 1 holds board 2.
  EXPECT_EQ(boardRecords.At(1), CuttingBoardComponentSystem::GetChild(Boards(), 2)->CuttingBoardSaveInfo);
  EXPECT_EQ(boardRecords.At(1)->configId, 2);
  // Only the first world is unlocked, and it is the current one.
  EXPECT_TRUE(WorldSystem::IsUnlock(World1()));
  EXPECT_FALSE(WorldSystem::IsUnlock(World2()));
  EXPECT_EQ(WorldComponentSystem::GetCurrent(worlds), World1());
  // The next world is reported although it is still locked.
  EXPECT_EQ(WorldComponentSystem::GetCurrentNext(worlds), World2());
}

TEST_F(WorldTest, LinesAndProducersUnlockInChainOrder) {
  SetMoney(1e6);
  // Line 11 waits for line 10 and all of its producers.
  EXPECT_FALSE(ProductionLineComponentSystem::UnlockChild(Lines(), 11));
  // Opens the first line together with its first producer, without taking any money.
  ProductionLineComponentSystem::UnlockFirstChild(Lines());
  EXPECT_TRUE(ProductionLineSystem::IsUnlock(Line(10)));
  EXPECT_TRUE(ProducerSystem::IsUnlock(ProducerOf(100)));
  EXPECT_DOUBLE_EQ(wallet->money, 1e6);  // both free
  EXPECT_FALSE(ProductionLineComponentSystem::CanUnlockChild(Lines(), 11));
  EXPECT_FALSE(ProductionLineSystem::UnlockChild(Line(11), 111));  // line 11 locked, 110 locked
  // With line 10 complete, the line views' chain buys line 11 at once.
  ASSERT_TRUE(ProductionLineSystem::UnlockChild(Line(10), 101));
  EXPECT_DOUBLE_EQ(wallet->money, 1e6 - 72 - 500);
  EXPECT_TRUE(ProductionLineSystem::IsUnlock(Line(11)));
  // The bookkeeping is the same for a line bought by the chain as for one bought directly.
  EXPECT_EQ(Lines()->ProductionLineComponentSaveInfo->latestUnlockConfigId, 11);
  EXPECT_TRUE(Line(11)->ProductionLineSaveInfo->isAvailable);
  EXPECT_TRUE(ProductionLineSystem::IsAvailable(Line(11)));
  EXPECT_EQ(ProductionLineComponentSystem::GetLastUnlockChild(Lines()), Line(11));
  ASSERT_EQ(Received<ProductionLineUnlockEvent>().size(), 2u);
  EXPECT_EQ(Received<ProductionLineUnlockEvent>()[1].data.Get(), Line(11));
  // Producer 111 waits for 110.
  EXPECT_FALSE(ProductionLineSystem::CanUnlockChild(Line(11), 111));
  EXPECT_FALSE(ProductionLineSystem::UnlockChild(Line(11), 111));
  EXPECT_TRUE(ProductionLineSystem::UnlockChild(Line(11), 110));
  EXPECT_TRUE(ProductionLineSystem::UnlockChild(Line(11), 111));
  EXPECT_TRUE(ProductionLineComponentSystem::AllUnlock(Lines()));
}

TEST_F(WorldTest, RefusalsChangeNothing) {
  ProductionLineComponentSystem::UnlockFirstChild(Lines());
  // The first line again: allowed by the chain, refused as unlocked, nothing charged.
  EXPECT_TRUE(ProductionLineComponentSystem::CanUnlockChild(Lines(), 10));
  EXPECT_FALSE(ProductionLineComponentSystem::UnlockChild(Lines(), 10));
  // One less than the 72 that producer 101 costs.
  SetMoney(71);
  // SetMoney has just published an event of its own, which would hide whether the refused unlock
  // published one.
  Received<MoneyRefreshEvent>().clear();
  EXPECT_FALSE(ProductionLineSystem::UnlockChild(Line(10), 101));
  EXPECT_FALSE(ProducerSystem::IsUnlock(ProducerOf(101)));
  EXPECT_FALSE(ProducerOf(101)->ProducerSaveInfo->WrapUnlockComponentSaveInfo->isUnlock);
  EXPECT_DOUBLE_EQ(wallet->money, 71);
  EXPECT_TRUE(Received<MoneyRefreshEvent>().empty());
  // Producer 100 is the one entry; the refused 101 must not have been entered.
  EXPECT_EQ(ProductionLineSystem::GetUnlockChildDict(Line(10))->childWithConfigIdDict.Count(), 1u);
  // An unknown id gives a null child and a refused unlock instead of an exception.
  EXPECT_EQ(ProductionLineComponentSystem::GetChild(Lines(), 999), nullptr);
  EXPECT_FALSE(ProductionLineComponentSystem::UnlockChild(Lines(), 999));
  EXPECT_TRUE(ProductionLineComponentSystem::AllChefUnlock(Lines(World2())));
}

TEST_F(WorldTest, HiddenWorldIsPaidItsSecondsWhenShown) {
  UnlockFirstLine();  // 10 per second
  // Read after the unlocks, so that their cost is not part of the difference.
  const double before = wallet->money;
  WorldSystem::Hide(World1());
  // 90 steps of 1000 ms at 10 per second make the 900 expected after Show.
  for (int i = 0; i < 90; ++i) Step(1000);
  WorldSystem::Show(World1());
  EXPECT_DOUBLE_EQ(wallet->money, before + 900);
  EXPECT_TRUE(World1()->isShow);
  ASSERT_FALSE(Received<ShowWorldEvent>().empty());
  // Shown and hidden within one second: nothing.
  WorldSystem::Hide(World1());
  // Half a second is below the one-second unit of the payment, so showing the world again adds
  // nothing.
  Step(500);
  WorldSystem::Show(World1());
  EXPECT_DOUBLE_EQ(wallet->money, before + 900);
}

TEST_F(WorldTest, SaleMoneyIsPaidOnClear) {
  WorldSystem::AddMoney(World1(), 40);
  // Read after AddMoney, so the 40 measured below are the ones that ClearMoney pays out. It also
  // returns the amount and empties the world's own store, so a second call has nothing left to
  // pay.
  const double before = wallet->money;
  EXPECT_DOUBLE_EQ(WorldSystem::ClearMoney(World1()), 40);
  EXPECT_DOUBLE_EQ(wallet->money, before + 40);
  EXPECT_DOUBLE_EQ(World1()->saleMoney, 0);
}

TEST_F(WorldTest, ResetRefusedUntilEveryLineIsUnlockedAndPaid) {
  UnlockFirstLine();
  EXPECT_FALSE(RunReset(World1()));
  UnlockAll();
  SetMoney(99);
  EXPECT_FALSE(RunReset(World1()));
  EXPECT_EQ(WorldSystem::GetResetCount(World1()), 0);
  EXPECT_DOUBLE_EQ(wallet->money, 99);
  EXPECT_TRUE(Received<WorldResetEvent>().empty());
}

TEST_F(WorldTest, ResetRebuildsTheContentAndRaisesTheMultiplier) {
  UnlockAll();
  SetMoney(1000);
  ProductionLineComponent* oldLines = Lines();
  // The id is noted because the reset replaces the component. A pointer would prove little, as a
  // new object may be placed at the old address.
  const std::int64_t oldLinesId = oldLines->InstanceId();
  ASSERT_TRUE(RunReset(World1()));
  // The first reset costs 100 out of 1000.
  EXPECT_DOUBLE_EQ(wallet->money, 900);
  EXPECT_EQ(WorldSystem::GetResetCount(World1()), 1);
  EXPECT_DOUBLE_EQ(WorldSystem::GetMulValue(World1()), 10.0);
  // The price of the next reset follows the count: 100 before the first one, 10000 after it.
  EXPECT_DOUBLE_EQ(WorldSystem::GetResetCost(World1()).moneyValue, 10000.0);
  EXPECT_NE(Lines()->InstanceId(), oldLinesId);
  EXPECT_FALSE(ProductionLineSystem::IsUnlock(Line(10)));
  EXPECT_FALSE(ProducerSystem::IsUnlock(ProducerOf(100)));
  // The new component comes with a new record, which must be linked into the world's record again,
  // or the next save would still hold the lines from before the reset.
  EXPECT_EQ(World1()->WorldSaveInfo->ProductionLineComponentSaveInfo, Lines()->ProductionLineComponentSaveInfo);
  EXPECT_EQ(World1()->WorldSaveInfo->WrapResetComponentSaveInfo->reset, 1);
  ASSERT_EQ(Received<WorldResetEvent>().size(), 1u);
  EXPECT_EQ(Received<WorldResetEvent>()[0].data.Get(), World1());
}

TEST_F(WorldTest, ResetSurvivesEncodeDecodeAndRestore) {
  UnlockAll();
  SetMoney(1000);
  ASSERT_TRUE(RunReset(World1()));
  // Opens part of the rebuilt world, so the save holds a reset count together with a partly
  // unlocked chain: producer 100 open, 101 closed.
  ProductionLineComponentSystem::UnlockFirstChild(Lines());
  const auto bytes = EncodeSaveRecord(worlds->WorldComponentSaveInfo);
  const auto loaded = DecodeSaveRecord<WorldComponentSaveInfo>(bytes);
  ASSERT_TRUE(loaded);

  Scene()->RemoveComponent<WorldComponent>();
  // The fixture's pointer must be replaced, since the component it pointed to has just been
  // removed.
  worlds = Scene()->AddComponent<WorldComponent>();
  // The new tree starts without resets, so the 1 found after the restore comes from the loaded
  // record.
  ASSERT_EQ(WorldSystem::GetResetCount(World1()), 0);
  WorldComponentSystem::DeserializeSaveInfo(worlds, loaded);
  // The loaded record is adopted as it is and not copied. The checks further down follow the same
  // identity to the world and to a single producer.
  EXPECT_EQ(worlds->WorldComponentSaveInfo, loaded);
  EXPECT_EQ(WorldSystem::GetResetCount(World1()), 1);
  EXPECT_DOUBLE_EQ(WorldSystem::GetMulValue(World1()), 10.0);
  EXPECT_DOUBLE_EQ(WorldSystem::GetResetCost(World1()).moneyValue, 10000.0);
  EXPECT_TRUE(ProductionLineSystem::IsUnlock(Line(10)));
  EXPECT_TRUE(ProducerSystem::IsUnlock(ProducerOf(100)));
  EXPECT_FALSE(ProducerSystem::IsUnlock(ProducerOf(101)));
  EXPECT_EQ(ProductionLineComponentSystem::GetLastUnlockChild(Lines()), Line(10));
  EXPECT_EQ(World1()->WorldSaveInfo, loaded->WorldSaveInfos.At(0));
  EXPECT_EQ(ProducerOf(100)->ProducerSaveInfo, loaded->WorldSaveInfos.At(0)->ProductionLineComponentSaveInfo
                                                   ->ProductionLineSaveInfos.At(0)->ProducerSaveInfos.At(0));
  // Writes after the restore reach the loaded tree.
  SetMoney(1e6);
  // Buys through the live component and then reads the result from the loaded tree. This would
  // fail if the restore had copied values and left the components on their own records.
  ASSERT_TRUE(ProductionLineSystem::UnlockChild(Line(10), 101));
  EXPECT_TRUE(loaded->WorldSaveInfos.At(0)->ProductionLineComponentSaveInfo->ProductionLineSaveInfos.At(0)
                  ->ProducerSaveInfos.At(1)->WrapUnlockComponentSaveInfo->isUnlock);
}

// Both tasks must be complete as soon as they are returned, even though the views fail to load.
TEST_F(WorldTest, LoadAndEnterPublishAndComplete) {
  auto load = WorldComponentSystem::LoadWorlds(worlds);
  EXPECT_TRUE(load.IsCompleted());
  load.GetResult();
  auto enter = WorldComponentSystem::EnterWorld(worlds);
  EXPECT_TRUE(enter.IsCompleted());
  enter.GetResult();
  // The fixture's worlds name no template: each view's load fails, logged, and the events complete.
  expectNoErrors = false;
  // Ends the test when the count differs, because the first entry is read next.
  ASSERT_EQ(log->errors.size(), 2u);
  EXPECT_EQ(log->errors[0], "TbWorld row 1 (no PrefabPath): WorldView: the template yields no instance");
}

}  // namespace
