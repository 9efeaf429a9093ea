// Rewards from their configuration rows: reading the infos, paying them to
// the wallet in order, and the Reward entities' life cycle.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "model/production_fixture.h"
#include "model/reward.h"

using namespace Velloran;

namespace {

// The production game with a few reward rows. A TbReward row lists the ids of its infos, and a
// TbRewardInfo row names a type and an amount. Rewards 10, 11 and 14 can be paid, 12 and 13 each
// contain one faulty info.
class RewardTest : public testsupport::ProductionFixture {
 protected:
  void EditTables(testsupport::FixtureTables& t) override {
    auto info = [&](std::int32_t id, ERewardInfoType type, std::int32_t value) {
      t.Add<TbRewardInfo>([&](DocRewardInfo& r) { r.Id = id, r.Type = type, r.IntValue1 = value; });
    };
    info(1, ERewardInfoType::Money, 100);
    info(2, ERewardInfoType::Gem, 5);
    // The amount is large on purpose: if None were ever paid, the wallet would show it.
    info(3, ERewardInfoType::None, 999);
    info(4, static_cast<ERewardInfoType>(7), 1);
    auto reward = [&](std::int32_t id, std::vector<std::int32_t> infos) {
      t.Add<TbReward>([&](DocReward& r) { r.Id = id, r.InfoIds = t.List(infos); });
    };
    reward(10, {1, 2});
    reward(11, {3, 2});
    reward(12, {1, 4});   // a type out of range after a money line
    reward(13, {1, 50});  // an info without a row
    // A row without infos is valid and differs from a reward that has no row, such as 99.
    reward(14, {});
  }
  // Both events write into one shared list, so their order relative to each other can be checked,
  // which separate lists could not show.
  void ExtraTypes(TypeTable& t) override {
    RecordOrder<MoneyRefreshEvent>(t, "money");
    RecordOrder<GemRefreshEvent>(t, "gem");
  }
};

TEST_F(RewardTest, RewardPaysMoneyThenGemsWithOneEventEach) {
  SetMoney(50);
  SetGem(1);
  // Cleared after the wallet is set, so that only events of the reward remain: 50 + 100 money,
  // then 1 + 5 gems.
  testsupport::EventOrder().clear();
  RewardHelper::ParseAndGainReward(Scene(), 10);
  EXPECT_DOUBLE_EQ(wallet->money, 150);
  EXPECT_EQ(wallet->gem, 6);
  EXPECT_EQ(testsupport::EventOrder(), (std::vector<std::string>{"money", "gem"}));
}

TEST_F(RewardTest, NoneIsSkippedAndAnEmptyRewardPaysNothing) {
  SetMoney(50);
  testsupport::EventOrder().clear();
  // Reward 11 is a None line and then 5 gems; the skipped line must not end the loop.
  RewardHelper::ParseAndGainReward(Scene(), 11);
  // With no infos there is nothing to pay, so the missing scene does not matter for this reward.
  RewardHelper::ParseAndGainReward(nullptr, 14);
  EXPECT_DOUBLE_EQ(wallet->money, 50);
  EXPECT_EQ(wallet->gem, 5);
  // Money is absent here: a None line raises no refresh event.
  EXPECT_EQ(testsupport::EventOrder(), (std::vector<std::string>{"gem"}));
}

// Rewards 12 and 13 both begin with 100 money that could be paid. The wallet stays at 50 only
// because every info is read and checked before the first payment.
TEST_F(RewardTest, ConfigurationFaultsThrowBeforeAnythingIsPaid) {
  SetMoney(50);
  for (std::int32_t id : {12, 13, 99}) {
    SCOPED_TRACE(id);
    EXPECT_THROW(RewardHelper::ParseAndGainReward(Scene(), id), std::out_of_range);
    EXPECT_DOUBLE_EQ(wallet->money, 50);
  }
}

// 5 gems on top of a balance one below the limit would overflow; the sum is held at the limit
// instead.
TEST_F(RewardTest, GemsHoldAtTheIntLimit) {
  SetGem(std::numeric_limits<std::int32_t>::max() - 1);
  RewardHelper::ParseAndGainReward(Scene(), 10);
  EXPECT_EQ(wallet->gem, std::numeric_limits<std::int32_t>::max());
}

// The index counts from 0 within the InfoIds of the reward. A negative index is refused like one
// past the end, and the message names the ids needed to find the faulty row.
TEST_F(RewardTest, InfoByIndexNamesTheRewardWhenMissing) {
  EXPECT_EQ(RewardHelper::GetRewardInfoDocDataByIndex(10, 0).IntValue1, 100);
  EXPECT_EQ(RewardHelper::GetRewardInfoDocDataByIndex(10, 1).Type, ERewardInfoType::Gem);
  const struct {
    std::int32_t reward, index;
    const char* message;
  } faults[] = {
      {10, 2, "reward 10 has no reward info at index 2"},
      {10, -1, "reward 10 has no reward info at index -1"},
      {14, 0, "reward 14 has no reward info at index 0"},
      {13, 1, "reward 13 names reward info 50, which has no TbRewardInfo row"},
      {99, 0, "reward 99 has no TbReward row"},
  };
  for (const auto& f : faults) {
    // Caught by hand because EXPECT_THROW would not give access to the message.
    try {
      RewardHelper::GetRewardInfoDocDataByIndex(f.reward, f.index);
      ADD_FAILURE() << "no error for " << f.message;
    } catch (const std::out_of_range& e) {
      // Looks for the text anywhere in the message, so a prefix or suffix may change without
      // breaking the test.
      EXPECT_NE(std::string(e.what()).find(f.message), std::string::npos) << e.what();
    }
  }
}

// A Reward makes one RewardInfo child per id of its row, in row order. Disposing it disposes the
// children and sets the config ids to -1, which differs from the 0 of an item added without a row.
TEST_F(RewardTest, RewardEntitiesFollowTheirRowAndClearOnDispose) {
  Reward* reward = RewardFactory::NewChild(Scene(), 11);
  EXPECT_EQ(reward->configId, 11);
  ASSERT_EQ(reward->childList.size(), 2u);
  // Kept so that the child can be examined after its parent is disposed.
  RewardInfo* first = reward->childList[0].Get();
  EXPECT_EQ(first->configId, 3);
  EXPECT_EQ(RewardInfoSystem::DocData(reward->childList[1].Get()).IntValue1, 5);
  // Added without a configuration id, so it extends the list of this entity and leaves the row
  // alone.
  RewardInfo* extra = RewardSystem::AddItem(reward);
  EXPECT_EQ(extra->configId, 0);
  EXPECT_EQ(reward->childList.size(), 3u);
  reward->Dispose();
  EXPECT_EQ(reward->configId, -1);
  EXPECT_TRUE(reward->childList.empty());
  EXPECT_TRUE(first->IsDisposed());
  EXPECT_EQ(first->configId, -1);
}

}  // namespace
