// Config-id collections: the ordered map of children, the configured chain and
// the unlocked subset.
#include <gtest/gtest.h>

#include <vector>

#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/unit.h"
#include "model/wrap_unlock_component.h"
#include "support/game_fixture.h"

using namespace Velloran;

namespace {

// Units 1 -> 2 -> 3 chained through TbUnit; unit 9 stands alone.
class ConfigIdCollectionTest : public testsupport::GameFixture {
 protected:
  void ConfigureTables(testsupport::FixtureTables& t) override {
    // Each tuple is id, previous id, next id, where 0 means no neighbour. The ids are captured by
    // reference, which is fine because the row is expected to be filled during the Add call.
    for (auto [id, pre, next] :
         {std::tuple{1, 0, 2}, std::tuple{2, 1, 3}, std::tuple{3, 2, 0}, std::tuple{9, 0, 0}})
      t.Add<TbUnit>([&](DocUnit& r) {
        r.Id = id;
        r.PreId = pre;
        r.NextId = next;
      });
  }
  void SetUp() override {
    GameFixture::SetUp();
    // The unit component brings its own collection with it, so the test only fetches it and stops
    // at once if it is absent.
    owner = Scene()->AddChild<UnitComponent>();
    collection = owner->GetComponent<ConfigIdChildDictComponent>();
    ASSERT_NE(collection, nullptr);
  }
  // Builds units 1, 2, 3 with their unlock components and the unlocked map.
  void BuildChain() {
    // The units are still locked when the unlocked map is created, so the map starts empty and
    // later Unlock calls fill it.
    for (int id : {1, 2, 3}) AddUnit(id);
    unlocked = collection->AddComponent<ConfigIdUnlockChildDictComponent>();
  }
  // The factory files the unit in the owner's collection under its config id; the unlock component
  // is added here because the unlock tests need it.
  Unit* AddUnit(int id) {
    Unit* unit = UnitFactory::Create(owner, id);
    unit->AddComponent<WrapUnlockComponent>();
    return unit;
  }
  Unit* Child(int id) { return ConfigIdChildDictComponentSystem::Get<Unit>(collection, id); }
  // The id must be present in the collection, as the result of Child is used without a null check.
  WrapUnlockComponent* UnlockOf(int id) { return Child(id)->GetComponent<WrapUnlockComponent>(); }
  std::vector<int> UnlockedIds() const { return unlocked->childWithConfigIdDict.Keys(); }

  UnitComponent* owner = nullptr;
  ConfigIdChildDictComponent* collection = nullptr;
  ConfigIdUnlockChildDictComponent* unlocked = nullptr;
};

TEST_F(ConfigIdCollectionTest, ChildrenAreKeptInInsertionOrderWithTheirChain) {
  for (int id : {3, 1, 2}) AddUnit(id);
  // Neither sorted nor in chain order: the keys come back as they were added.
  EXPECT_EQ(collection->childWithConfigIdDict.Keys(), (std::vector<int>{3, 1, 2}));
  Unit* two = Child(2);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->Parent(), collection);
  const auto* id = two->GetComponent<ConfigIdComponent>();
  EXPECT_EQ(id->configId, 2);
  EXPECT_EQ(id->preConfigId, 1);
  EXPECT_EQ(id->nextConfigId, 3);
  // Neighbours come from the configured ids and not from positions in the map. Unit 2 was added
  // last, so by position it would have no successor, yet the chain gives 3.
  EXPECT_EQ(ConfigIdChildDictComponentSystem::GetPre(collection, 2), Child(1));
  EXPECT_EQ(ConfigIdChildDictComponentSystem::GetNext(collection, 2), Child(3));
}

TEST_F(ConfigIdCollectionTest, LookupsOfAbsentIdsAndChainEndsAreNull) {
  EXPECT_EQ(ConfigIdChildDictComponentSystem::GetFirst(collection), nullptr);
  // This just stores an id, so it may come before the child exists. GetFirst looks the child up on
  // each call and finds unit 1 once it has been added.
  ConfigIdChildDictComponentSystem::SetFirstConfigId(collection, 1);
  EXPECT_EQ(ConfigIdChildDictComponentSystem::GetFirst(collection), nullptr)
      << "empty collection with a first id";
  AddUnit(1);
  AddUnit(3);
  EXPECT_EQ(ConfigIdChildDictComponentSystem::GetFirst(collection), Child(1));
  EXPECT_EQ(ConfigIdChildDictComponentSystem::Get(collection, 5), nullptr);
  EXPECT_EQ(ConfigIdChildDictComponentSystem::GetPre(collection, 1), nullptr) << "pre id 0";
  EXPECT_EQ(ConfigIdChildDictComponentSystem::GetNext(collection, 1), nullptr)
      << "next id 2 is not in the map";
  EXPECT_EQ(ConfigIdChildDictComponentSystem::GetNext(collection, 3), nullptr) << "next id 0";
  EXPECT_EQ(ConfigIdChildDictComponentSystem::GetPre(collection, 7), nullptr) << "id not in the map";
  EXPECT_EQ(ConfigIdChildDictComponentSystem::Get<UnitComponent>(collection, 1), nullptr) << "wrong class";
}

TEST_F(ConfigIdCollectionTest, ARepeatedIdLeavesTheMapUnchanged) {
  Unit* first = AddUnit(1);
  // The second unit with id 1 is built under the scene and then offered to the collection. The
  // call reports false, and the entry still points to the first unit.
  EXPECT_FALSE(ConfigIdChildDictComponentSystem::AddToDict(collection, Scene()->AddChild<Unit>(1)));
  EXPECT_EQ(Child(1), first);
  // A chain that names an id twice is a configuration fault: the new child goes away.
  EXPECT_THROW(ConfigIdChildDictComponentSystem::AddToDict<Unit>(collection, 1), std::logic_error);
  // This overload creates the child itself, so the count shows that the refused one did not stay
  // under the collection.
  EXPECT_EQ(collection->ChildCount(), 1u);
  EXPECT_EQ(Child(1), first);
}

TEST_F(ConfigIdCollectionTest, ADisposedChildReadsAsAbsent) {
  BuildChain();
  Child(2)->Dispose();
  EXPECT_EQ(Child(2), nullptr);
  // Unit 1 still names 2 as its next id. The lookup does not skip over the disposed unit to 3.
  EXPECT_EQ(ConfigIdChildDictComponentSystem::GetNext(collection, 1), nullptr);
}

TEST_F(ConfigIdCollectionTest, CurrentMovesAlongTheChain) {
  BuildChain();
  ConfigIdChildDictComponentSystem::SetCurrent(collection, Child(1));
  EXPECT_EQ(ConfigIdChildDictComponentSystem::GetCurrentPre(collection), nullptr);
  // The calls walk 1 to 2, 2 to 3, and then 3 to null, since unit 3 has next id 0.
  ConfigIdChildDictComponentSystem::SetNextAsCurrent(collection);
  EXPECT_EQ(ConfigIdChildDictComponentSystem::GetCurrent(collection), Child(2));
  ConfigIdChildDictComponentSystem::SetNextAsCurrent(collection);
  ConfigIdChildDictComponentSystem::SetNextAsCurrent(collection);
  EXPECT_EQ(ConfigIdChildDictComponentSystem::GetCurrent(collection), nullptr)
      << "past the end, null included";
  // Once the current child is null there is no id to start from, so stepping back does not return
  // to unit 3.
  ConfigIdChildDictComponentSystem::SetPreAsCurrent(collection);
  EXPECT_EQ(ConfigIdChildDictComponentSystem::GetCurrent(collection), nullptr);
}

TEST_F(ConfigIdCollectionTest, UnlocksFollowTheOrderOfUnlockingNotOfTheChain) {
  BuildChain();
  EXPECT_EQ(unlocked->latestUnlockConfigId, 0);
  // Nothing is unlocked, so there is no latest id to continue from. The answer is null and not
  // unit 1, although that unit is still locked.
  EXPECT_EQ(ConfigIdUnlockChildDictComponentSystem::GetNextToUnlockChild(unlocked), nullptr);
  EXPECT_TRUE(WrapUnlockComponentSystem::Unlock(UnlockOf(1), owner));
  // Unit 1 was unlocked last, and its next id is 2.
  EXPECT_EQ(ConfigIdUnlockChildDictComponentSystem::GetNextToUnlockChild(unlocked), Child(2));
  // Unlocking out of chain order is allowed here: unit 3 opens while unit 2 is still locked.
  EXPECT_TRUE(WrapUnlockComponentSystem::Unlock(UnlockOf(3), owner));
  EXPECT_EQ(unlocked->latestUnlockConfigId, 3);
  EXPECT_EQ(ConfigIdUnlockChildDictComponentSystem::GetLastUnlockChild(unlocked), Child(3));
  EXPECT_TRUE(WrapUnlockComponentSystem::Unlock(UnlockOf(2), owner));
  EXPECT_EQ(UnlockedIds(), (std::vector<int>{1, 3, 2}));
  // The latest id is that of the most recent unlock, not the highest or the furthest along the
  // chain, so it falls from 3 back to 2.
  EXPECT_EQ(unlocked->latestUnlockConfigId, 2);
  EXPECT_EQ(ConfigIdUnlockChildDictComponentSystem::GetChild<Unit>(unlocked, 3), Child(3));
}

TEST_F(ConfigIdCollectionTest, UnlockingTwiceIsRefusedAndChangesNothing) {
  BuildChain();
  EXPECT_TRUE(WrapUnlockComponentSystem::CanUnlock(UnlockOf(2)));
  EXPECT_TRUE(WrapUnlockComponentSystem::Unlock(UnlockOf(2), owner));
  // Unlocking unit 1 in between makes it the latest. A repeated unlock of 2 that got through would
  // move the latest id back to 2, which the last check would catch.
  EXPECT_TRUE(WrapUnlockComponentSystem::Unlock(UnlockOf(1), owner));
  EXPECT_FALSE(WrapUnlockComponentSystem::CanUnlock(UnlockOf(2)));
  EXPECT_FALSE(WrapUnlockComponentSystem::Unlock(UnlockOf(2), owner));
  EXPECT_EQ(UnlockedIds(), (std::vector<int>{2, 1}));
  EXPECT_EQ(unlocked->latestUnlockConfigId, 1);
}

TEST_F(ConfigIdCollectionTest, AllUnlockedAtTheEndOfTheChain) {
  BuildChain();
  for (int id : {1, 2}) WrapUnlockComponentSystem::Unlock(UnlockOf(id), owner);
  EXPECT_FALSE(ConfigIdUnlockChildDictComponentSystem::IsAllUnlock(unlocked));
  WrapUnlockComponentSystem::Unlock(UnlockOf(3), owner);
  EXPECT_TRUE(ConfigIdUnlockChildDictComponentSystem::IsAllUnlock(unlocked));
  // Null here means the chain has ended, as unit 3 has next id 0. An empty unlocked map gives null
  // too, so null alone does not tell the two apart.
  EXPECT_EQ(ConfigIdUnlockChildDictComponentSystem::GetNextToUnlockChild(unlocked), nullptr);
}

TEST_F(ConfigIdCollectionTest, PreviousUnlockIsTrueAtTheStartOfTheChain) {
  BuildChain();
  // Unit 1 has previous id 0, so nothing has to be unlocked before it.
  EXPECT_TRUE(ConfigIdUnlockChildDictComponentSystem::IsPreUnlock(unlocked, 1));
  EXPECT_FALSE(ConfigIdUnlockChildDictComponentSystem::IsPreUnlock(unlocked, 2));
  WrapUnlockComponentSystem::Unlock(UnlockOf(1), owner);
  EXPECT_TRUE(ConfigIdUnlockChildDictComponentSystem::IsPreUnlock(unlocked, 2));
  // Unit 3 depends on unit 2, its direct predecessor; unlocking unit 1 is not enough.
  EXPECT_FALSE(ConfigIdUnlockChildDictComponentSystem::IsPreUnlock(unlocked, 3));
}

TEST_F(ConfigIdCollectionTest, UnlockedMapTakesInChildrenThatAreAlreadyUnlocked) {
  for (int id : {1, 2, 3}) AddUnit(id);
  // A restore sets the flags before the map exists.
  for (int id : {3, 1}) {
    // The saved flag is set first and then copied into the live component, as a load would do.
    // Unlock is not used because it needs the unlocked map, which does not exist yet.
    UnlockOf(id)->WrapUnlockComponentSaveInfo->isUnlock = true;
    WrapUnlockComponentSystem::DeserializeSaveInfo(UnlockOf(id));
  }
  unlocked = collection->AddComponent<ConfigIdUnlockChildDictComponent>();
  // The units are taken in as 1 then 3, although their flags were set as 3 then 1. The last one
  // taken in becomes the latest.
  EXPECT_EQ(UnlockedIds(), (std::vector<int>{1, 3}));
  EXPECT_EQ(unlocked->latestUnlockConfigId, 3);
  EXPECT_FALSE(ConfigIdUnlockChildDictComponentSystem::AddToDict(unlocked, Child(1))) << "already present";
  EXPECT_FALSE(ConfigIdUnlockChildDictComponentSystem::AddToDict(unlocked, Child(2))) << "locked";
  // Neither refused add moved the latest id, which a successful add of 1 or 2 would have done.
  EXPECT_EQ(unlocked->latestUnlockConfigId, 3);
}

TEST_F(ConfigIdCollectionTest, UnlockIsWrittenThroughAndRestored) {
  BuildChain();
  WrapUnlockComponent* unlock = UnlockOf(2);
  EXPECT_FALSE(unlock->WrapUnlockComponentSaveInfo->isUnlock);
  WrapUnlockComponentSystem::Unlock(unlock, owner);
  EXPECT_TRUE(unlock->WrapUnlockComponentSaveInfo->isUnlock);

  auto* fresh = Scene()->AddChild<Unit>(9)->AddComponent<WrapUnlockComponent>();
  // The new component now has the saved data of the unlocked one, but its live flag follows only
  // when the data is deserialized.
  fresh->WrapUnlockComponentSaveInfo = unlock->WrapUnlockComponentSaveInfo;
  WrapUnlockComponentSystem::DeserializeSaveInfo(fresh);
  EXPECT_TRUE(fresh->isUnlock);
}

TEST_F(ConfigIdCollectionTest, UnlockIntoAnOwnerWithoutAnUnlockedMapFailsWithoutEffect) {
  for (int id : {1, 2}) AddUnit(id);  // no unlocked map
  // An owner whose collection has no unlocked map and a null owner are both errors, reported by an
  // exception and not by a false result.
  EXPECT_THROW(WrapUnlockComponentSystem::Unlock(UnlockOf(1), owner), std::logic_error);
  EXPECT_THROW(WrapUnlockComponentSystem::Unlock(UnlockOf(1), nullptr), std::logic_error);
  // Neither the live nor the saved flag may be left set. A unit marked unlocked but missing from
  // the map would refuse every later Unlock and so could never get into it.
  EXPECT_FALSE(UnlockOf(1)->isUnlock);
  EXPECT_FALSE(UnlockOf(1)->WrapUnlockComponentSaveInfo->isUnlock);
}

TEST_F(ConfigIdCollectionTest, AllChildrenUnlockedAsksTheOwnersOwnCollection) {
  BuildChain();
  // The unit component plays a line that owns units 1..3 as its producers.
  auto* line = owner->AddComponent<WrapUnlockComponent>();
  EXPECT_FALSE(WrapUnlockComponentSystem::IsAllChildUnlock(line)) << "locked itself";
  // Set by hand, because this component sits on the owner itself and not on a child in the
  // collection.
  line->isUnlock = true;
  // The line is now open but its three units are locked, so the answer is still false. Both the
  // component and its children have to be unlocked.
  EXPECT_FALSE(WrapUnlockComponentSystem::IsAllChildUnlock(line));
  for (int id : {1, 2, 3}) WrapUnlockComponentSystem::Unlock(UnlockOf(id), owner);
  EXPECT_TRUE(WrapUnlockComponentSystem::IsAllChildUnlock(line));
}

TEST_F(ConfigIdCollectionTest, ConfigIdOfAnEntityWithoutOneIsAnError) {
  EXPECT_THROW(ConfigIdComponentSystem::ConfigIdOf(owner), std::logic_error);
  // The config id is the key in the map, so an entity that has none cannot be added.
  EXPECT_THROW(ConfigIdChildDictComponentSystem::AddToDict(collection, owner), std::logic_error);
}

TEST_F(ConfigIdCollectionTest, AUnitWithoutATableRowIsLoggedByItsAwake) {
  Unit* unit = UnitFactory::Create(owner, 42);
  // The unit is still created and keeps its id; the missing row is reported only in the log.
  EXPECT_EQ(ConfigIdComponentSystem::ConfigIdOf(unit), 42);
  EXPECT_TRUE(log->HasError("has no row with key 42"));
  log->Clear();
}

}  // namespace
