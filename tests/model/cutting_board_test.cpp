// Cutting boards: unlocks by money, gems and an advertisement out of chain
// order, their restore through encode and decode, and ingredients unlocked by
// producers on the world on screen.
#include <gtest/gtest.h>

#include "model/config_id_unlock_child_dict_component.h"
#include "model/production_fixture.h"
#include "model/wrap_unlock_component.h"
#include "save/save_codec.h"

using namespace Velloran;

namespace {

// Boards 1 (free) -> 2 (2.9 gems) -> 3 (30 money).
class CuttingBoardTest : public testsupport::ProductionFixture {
 protected:
  // Appends board 3 to the end of the chain. The link is stored on both sides, so the last
  // existing row gets NextId 3 while the new row names 2 as its PreId.
  void EditTables(testsupport::FixtureTables& t) override {
    t.Rows<TbCuttingBoard>()[1].NextId = 3;
    t.Add<TbCuttingBoard>([](DocCuttingBoard& r) {
      r.Id = 3, r.PreId = 2, r.UnlockCostType = CurrencyType::Money, r.UnlockCostValue = 30.0f, r.FoodId = 1;
    });
  }
  void ExtraTypes(TypeTable& t) override { RecordEvent<CuttingBoardUnlockEvent>(t); }
  // Looks the board up on each call instead of keeping a pointer, because the tests replace the
  // world component and an earlier pointer would then belong to the removed tree.
  CuttingBoard* Board(std::int32_t id) const { return CuttingBoardComponentSystem::GetChild(Boards(), id); }
  ConfigIdUnlockChildDictComponent* Unlocked() const { return CuttingBoardComponentSystem::GetUnlockChildDict(Boards()); }
};

// Money and Gem go through the same UnlockChild call, where the currency comes from the board's
// row. Ad takes a separate call that charges nothing.
enum class Way { Money, Gem, Ad };

// The balances are those after the unlock, starting from 100 money and 3 gems. The board must be 2
// or 3, since the test also looks up the board with the id one lower.
struct UnlockCase {
  const char* what;
  std::int32_t board;
  Way way;
  bool previousUnlocked;
  double moneyLeft;
  std::int32_t gemsLeft;
};

TEST_F(CuttingBoardTest, ABoardUnlocksForMoneyGemsOrAnAdWhateverThePreviousBoardsState) {
  const UnlockCase cases[] = {
      {"gems, first board locked", 2, Way::Gem, false, 100, 1},
      {"gems, first board unlocked", 2, Way::Gem, true, 100, 1},
      {"money, second board locked", 3, Way::Money, false, 70, 3},
      {"money, second board unlocked", 3, Way::Money, true, 70, 3},
      {"ad, second board locked", 3, Way::Ad, false, 100, 3},
      {"ad, second board unlocked", 3, Way::Ad, true, 100, 3},
  };
  for (const UnlockCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world component per case discards the boards unlocked by the case before. The
    // fixture's pointer has to be renewed with it, or Boards() would work on the removed
    // component.
    Scene()->RemoveComponent<WorldComponent>();
    worlds = Scene()->AddComponent<WorldComponent>();
    // The wallet is not part of the world component, so the balances must be set back separately.
    SetMoney(100);
    SetGem(3);
    const std::int32_t previous = c.board - 1;
    if (c.previousUnlocked) {
      // The previous board is opened by advertisement because that is free: the balances checked
      // below then show the price of the tested board alone.
      ASSERT_TRUE(CuttingBoardSystem::AdUnlock(Board(previous), Boards()));
    }
    // Opening the previous board published the same event, so the list is emptied to let the count
    // of one below refer to the tested board.
    Received<CuttingBoardUnlockEvent>().clear();
    bool unlocked = false;
    switch (c.way) {
      case Way::Money:
      case Way::Gem:
        // The price is taken from the row: board 2 at 2.9 gems costs 2 and leaves 3 - 2 = 1 gem,
        // board 3 leaves 100 - 30 = 70 money.
        unlocked = CuttingBoardComponentSystem::UnlockChild(Boards(), c.board);
        break;
      case Way::Ad:
        unlocked = CuttingBoardSystem::AdUnlock(Board(c.board), Boards());
        break;
    }
    ASSERT_TRUE(unlocked);
    EXPECT_TRUE(CuttingBoardSystem::IsUnlock(Board(c.board)));
    EXPECT_TRUE(Board(c.board)->CuttingBoardSaveInfo->isunlock);
    EXPECT_EQ(Unlocked()->latestUnlockConfigId, c.board);
    // The latest id is kept in the live dictionary and in the save record, and both must be
    // updated by either way of unlocking.
    EXPECT_EQ(Boards()->CuttingBoardComponentSaveInfo->latestUnlockConfigId, c.board);
    // Unlocking out of order must not open the board that was skipped.
    EXPECT_EQ(CuttingBoardSystem::IsUnlock(Board(previous)), c.previousUnlocked);
    EXPECT_DOUBLE_EQ(wallet->money, c.moneyLeft);
    EXPECT_EQ(wallet->gem, c.gemsLeft);
    ASSERT_EQ(Received<CuttingBoardUnlockEvent>().size(), 1u);
    EXPECT_EQ(Received<CuttingBoardUnlockEvent>()[0].data.Get(), Board(c.board));
  }
}

TEST_F(CuttingBoardTest, AnAdUnlockedBoardSurvivesEncodeDecodeAndRestore) {
  ASSERT_TRUE(CuttingBoardComponentSystem::UnlockFirstChild(Boards()));
  ASSERT_TRUE(CuttingBoardSystem::AdUnlock(Board(3), Boards()));  // board 2 stays locked
  // Encoding and decoding builds a separate record tree, so what is restored below comes from the
  // bytes and shares nothing with the live records.
  const auto loaded = DecodeSaveRecord<WorldComponentSaveInfo>(EncodeSaveRecord(worlds->WorldComponentSaveInfo));
  ASSERT_TRUE(loaded);
  const auto& boardsRecord = loaded->WorldSaveInfos.At(0)->CuttingBoardComponentSaveInfo;

  Scene()->RemoveComponent<WorldComponent>();
  worlds = Scene()->AddComponent<WorldComponent>();
  // The new tree starts locked, which shows that the unlocked state seen later comes from the
  // restore.
  ASSERT_FALSE(CuttingBoardSystem::IsUnlock(Board(3)));
  WorldComponentSystem::DeserializeSaveInfo(worlds, loaded);

  // This compares pointers: the restore adopts the loaded record rather than copying its values,
  // which is why later writes reach it.
  EXPECT_EQ(Boards()->CuttingBoardComponentSaveInfo, boardsRecord);
  EXPECT_TRUE(CuttingBoardSystem::IsUnlock(Board(1)));
  EXPECT_FALSE(CuttingBoardSystem::IsUnlock(Board(2)));
  EXPECT_TRUE(CuttingBoardSystem::IsUnlock(Board(3)));
  EXPECT_TRUE(Board(3)->GetComponent<WrapUnlockComponent>()->WrapUnlockComponentSaveInfo->isUnlock);
  // The dictionary holds unlocked boards only, so the locked board 2 leaves a gap between the
  // keys.
  EXPECT_EQ(Unlocked()->childWithConfigIdDict.Keys(), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(Unlocked()->latestUnlockConfigId, 3);
  EXPECT_EQ(Board(3)->CuttingBoardSaveInfo, boardsRecord->CuttingBoardSaveInfos.At(2));
  // The first board is not unlocked twice by the world view's load.
  EXPECT_FALSE(CuttingBoardComponentSystem::UnlockFirstChild(Boards()));
  // Writes after the restore reach the loaded tree.
  SetGem(5);
  ASSERT_TRUE(CuttingBoardComponentSystem::UnlockChild(Boards(), 2));
  EXPECT_TRUE(boardsRecord->CuttingBoardSaveInfos.At(1)->isunlock);
  // The latest id goes from 3 back to 2: it names the board unlocked last, not the highest one.
  EXPECT_EQ(boardsRecord->latestUnlockConfigId, 2);
}

TEST_F(CuttingBoardTest, RestoreMendsARecordListThatLacksABoard) {
  auto record = std::make_shared<CuttingBoardComponentSaveInfo>();
  auto board = std::make_shared<CuttingBoardSaveInfo>();
  board->configId = 2;
  board->isunlock = true;
  record->CuttingBoardSaveInfos.Add(board);
  // No board has the id 77. Its record must neither stop the restore nor be dropped from the list.
  auto unknown = std::make_shared<CuttingBoardSaveInfo>();
  unknown->configId = 77;
  unknown->isunlock = true;
  record->CuttingBoardSaveInfos.Add(unknown);
  record->latestUnlockConfigId = 2;
  CuttingBoardComponentSystem::DeserializeSaveInfo(Boards(), record);
  EXPECT_TRUE(CuttingBoardSystem::IsUnlock(Board(2)));
  EXPECT_FALSE(CuttingBoardSystem::IsUnlock(Board(1)));
  EXPECT_EQ(Unlocked()->latestUnlockConfigId, 2);
  // The next board follows the latest unlocked one, 2, in the chain, although board 1 is still
  // locked.
  EXPECT_EQ(CuttingBoardComponentSystem::GetNextToUnlockChild(Boards()), Board(3));
  // Boards 1 and 3 had no record: theirs join the list and are saved.
  ASSERT_EQ(record->CuttingBoardSaveInfos.Count(), 4u);
  // The two given records keep their places 0 and 1, and the missing ones are appended in board
  // order at 2 and 3.
  EXPECT_EQ(record->CuttingBoardSaveInfos.At(2), Board(1)->CuttingBoardSaveInfo);
  EXPECT_EQ(record->CuttingBoardSaveInfos.At(3), Board(3)->CuttingBoardSaveInfo);
  SetMoney(100);
  ASSERT_TRUE(CuttingBoardComponentSystem::UnlockChild(Boards(), 3));
  // The list holds the board's own record, not a copy, so an unlock after the restore shows up in
  // it.
  EXPECT_TRUE(record->CuttingBoardSaveInfos.At(3)->isunlock);
}

TEST_F(CuttingBoardTest, AProducerUnlockedOnTheWorldOnScreenUnlocksItsIngredientFree) {
  auto* food = WorldSystem::GetFoodIngredientComponent(World1());
  FoodIngredient* tomato = FoodIngredientComponentSystem::GetChild(food, 1);
  FoodIngredient* potato = FoodIngredientComponentSystem::GetChild(food, 2);
  SetMoney(100);  // short of the next line, which completing line 10 would buy
  ProductionLineComponentSystem::UnlockFirstChild(Lines());  // with producer 100 (ingredient 1), free
  ASSERT_TRUE(ProducerSystem::IsUnlock(ProducerOf(100)));
  EXPECT_TRUE(FoodIngredientSystem::IsUnlock(tomato));
  EXPECT_FALSE(FoodIngredientSystem::IsUnlock(potato));
  ASSERT_TRUE(ProductionLineSystem::UnlockChild(Line(10), 101));  // ingredient 2, 72 money
  EXPECT_TRUE(FoodIngredientSystem::IsUnlock(potato));
  EXPECT_DOUBLE_EQ(wallet->money, 100 - 72) << "the ingredient costs nothing";
  // Two producers with different ingredients give two entries; the dictionary is keyed by
  // ingredient id.
  EXPECT_EQ(FoodIngredientComponentSystem::GetUnlockChildDict(food)->childWithConfigIdDict.Count(), 2u);
}

}  // namespace
