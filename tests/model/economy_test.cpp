// Balancing formulas against values worked out by hand from the fixture
// kitchen (see production_fixture.h), and the offline revenue.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/production_fixture.h"

using namespace Velloran;

namespace {

using Calc = NumericalCalculationComponentProducerSystem;
using Cook = NumericalCalculationComponentProducerManufactureSystem;

class EconomyTest : public testsupport::ProductionFixture {};

// The level-up cost is written before rounding, so that the factors stay readable; the test rounds
// it. Times are in seconds and without a chef.
struct ProducerCase {
  const char* what;
  std::int32_t producer;
  std::int32_t level;
  std::int32_t resets;
  double unlock, levelUp, income;
  float onceTime;
};

TEST_F(EconomyTest, ProducerFormulasMatchWorkedValues) {
  const ProducerCase cases[] = {
      {"first of the game is free", 100, 1, 0, 0, 3, 7, 2.0f},
      {"floor 2 at level 1", 101, 1, 0, 72, 9, 13, 2.0f},
      {"floor 2 at level 3", 101, 3, 0, 72, 27, 19, 1.0f / 1.5f},
      {"floor 3 at level 2", 110, 2, 0, 240, 1.5 * 1.5 * 1.5 * 3 * 2 * 2, (4 * 2.5 * 3 + 1), 1.0f},
      {"a reset multiplies level-up and dish by 10", 101, 1, 1, 72, 90, 130, 2.0f},
  };
  for (const ProducerCase& c : cases) {
    SCOPED_TRACE(c.what);
    Producer* p = ProducerOf(c.producer);
    // Level and resets are written straight into the components, which sets up a state without
    // paying for it or publishing events.
    p->GetComponent<WrapLevelComponent>()->level = c.level;
    p->GetComponent<WrapResetComponent>()->reset = c.resets;
    // The producer is the same object in several cases and the end of each case unlocks its chef,
    // so the chef has to be locked again first.
    p->GetComponent<Chef>()->isUnlock = false;
    EXPECT_EQ(ProducerSystem::GetUnlockCost(p), CurrencyInfo::Money(c.unlock));
    // Rounds as the game does, with ties going to the even number: floor 3 at level 2 gives 1.5 x
    // 1.5 x 1.5 x 3 x 2 x 2 = 40.5, which becomes 40.
    EXPECT_DOUBLE_EQ(ProducerSystem::GetLevelUpCost(p).moneyValue, std::nearbyint(c.levelUp));
    EXPECT_DOUBLE_EQ(Calc::GetProducerIncome(p), c.income);
    EXPECT_FLOAT_EQ(Cook::GetProducerManufactureOnceTime(p), c.onceTime);
    EXPECT_FLOAT_EQ(Cook::GetProducerManufactureAProductFinishTime(p), c.onceTime);
    p->GetComponent<Chef>()->isUnlock = true;
    // An unlocked chef halves the time to finish a dish, while the time for a single cook is not
    // affected.
    EXPECT_FLOAT_EQ(Cook::GetProducerManufactureAProductFinishTime(p), c.onceTime / 2.0f);
  }
}

TEST_F(EconomyTest, WorldMultiplierAndResetCostFollowIdAndResets) {
  EXPECT_DOUBLE_EQ(WorldSystem::GetMulValue(World1()), 1.0);
  EXPECT_DOUBLE_EQ(WorldSystem::GetMulValue(World2()), 100.0);
  EXPECT_DOUBLE_EQ(WorldSystem::GetResetCost(World1()).moneyValue, 100.0);
  // One reset multiplies the world's value by 10 but its next reset cost by 100, from 100 to
  // 10000.
  World1()->GetComponent<WrapResetComponent>()->reset = 1;
  EXPECT_DOUBLE_EQ(WorldSystem::GetMulValue(World1()), 10.0);
  EXPECT_DOUBLE_EQ(WorldSystem::GetResetCost(World1()).moneyValue, 10000.0);
  // Costs and incomes of world 2 carry its W = 100.
  EXPECT_DOUBLE_EQ(ProductionLineSystem::GetUnlockCost(Line(20)).moneyValue, 10.0 * 1 * 100);
  // (16 x 2 x 3 + 1) x 100 = 9700: the world's multiplier applies to the whole sum, including the
  // added 1.
  EXPECT_DOUBLE_EQ(Calc::GetProducerIncome(ProducerOf(200)), (16.0 * 2 * 3 + 1) * 100);
}

TEST_F(EconomyTest, LineAndBoardPrices) {
  EXPECT_EQ(ProductionLineSystem::GetUnlockCost(Line(10)), CurrencyInfo::Money(0));
  EXPECT_EQ(ProductionLineSystem::GetUnlockCost(Line(11)), CurrencyInfo::Money(500));
  // The row says 2.9 gems. The fraction of a gem price is dropped, whereas money is rounded to the
  // nearest whole number.
  EXPECT_EQ(CuttingBoardSystem::GetUnlockCost(CuttingBoardComponentSystem::GetChild(Boards(), 2)), CurrencyInfo::Gem(2));
  // 2.5 lies halfway and goes to the even 2; 3.5 on the next line goes up to the even 4.
  EXPECT_EQ(Calc::GetUnlockCostByType(CurrencyType::Money, 2.5f), CurrencyInfo::Money(2));
  EXPECT_EQ(Calc::GetUnlockCostByType(CurrencyType::Money, 3.5f), CurrencyInfo::Money(4));
  // A currency type without a price rule is an error and throws; it does not come back as a free
  // unlock.
  EXPECT_THROW(Calc::GetUnlockCostByType(CurrencyType::None, 1.0f), std::out_of_range);
  EXPECT_EQ(ChefSystem::GetCost(ProducerOf(100)->GetComponent<Chef>()), CurrencyInfo::Money(50));
}

TEST_F(EconomyTest, IncomePerSecondSumsUnlockedProducersOfUnlockedLines) {
  // Nothing is unlocked yet, so the sum over all worlds is zero.
  EXPECT_DOUBLE_EQ(Calc::GetTotalIncomeInSecond(), 0.0);
  UnlockFirstLine();
  // 7 / 2 s + 13 / 2 s.
  EXPECT_DOUBLE_EQ(Calc::GetTotalIncomeInSecondPerWorld(World1()), 10.0);
  EXPECT_DOUBLE_EQ(Calc::GetTotalIncomeInSecond(), 10.0);
  // World 2 is locked: its producers never count.
  Lines(World2());
  EXPECT_DOUBLE_EQ(Calc::GetTotalIncomeInSecond(), 10.0);
}

TEST_F(EconomyTest, RunningBonusesMultiplyDishIncome) {
  ModelServices s;
  s.doubleIncomeFactor = [] { return 2.0; };
  s.profitBoostFactor = [] { return 3.0; };
  ModelServices::Install(s);
  // The two factors multiply each other: 13 x 2 x 3 = 78. Adding them would give 65.
  EXPECT_DOUBLE_EQ(Calc::GetProducerIncome(ProducerOf(101)), 13.0 * 6);
}

TEST_F(EconomyTest, TiesRoundToEven) {
  // Floor 1 at level n costs 1.25 x n: level 2 gives 2.5, level 6 gives 7.5.
  ReloadTables();
  // 1.25 is exact in binary and the multiplier of 1 adds no growth, so the products land exactly
  // on .5 and really test the ties.
  tables.One<TbCommonConfig>().BaseUpgradeCost = 1.25f;
  tables.One<TbCommonConfig>().BaseUpgradeCostMul = 1.0f;
  ReloadTables();
  Producer* p = ProducerOf(100);
  p->GetComponent<WrapLevelComponent>()->level = 2;
  // 1.25 x 2 = 2.5 goes down to 2, while 1.25 x 6 = 7.5 below goes up to 8. Rounding halves up
  // would give 3 in the first case.
  EXPECT_DOUBLE_EQ(ProducerSystem::GetLevelUpCost(p).moneyValue, 2.0);
  p->GetComponent<WrapLevelComponent>()->level = 6;
  EXPECT_DOUBLE_EQ(ProducerSystem::GetLevelUpCost(p).moneyValue, 8.0);
}

TEST_F(EconomyTest, ZeroReadFromDataNeverGivesInfiniteValues) {
  // The zeros are put into the tables before ReloadTables, so that they arrive the way a value
  // read from data would.
  tables.Rows<TbProducerSpeed>()[0].Speed = 0.0f;
  tables.One<TbCommonConfig>().HoldHandleSpeedUpMul = 0.0f;
  ReloadTables();
  UnlockFirstLine();
  Producer* p = ProducerOf(100);
  p->GetComponent<Chef>()->isUnlock = true;
  // A speed of zero yields a cook time of 0 instead of an infinite one.
  EXPECT_FLOAT_EQ(Cook::GetProducerManufactureOnceTime(p), 0.0f);
  const double perSecond = Calc::GetTotalIncomeInSecond();
  EXPECT_TRUE(std::isfinite(perSecond));
  // The line is unlocked, yet a cook time of 0 adds nothing to the sum; dividing the income by it
  // would give infinity.
  EXPECT_DOUBLE_EQ(perSecond, 0.0);
  // Infinity is capped at the largest double, and a value that is not a number becomes 0.
  EXPECT_DOUBLE_EQ(FiniteMoney(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::max());
  EXPECT_DOUBLE_EQ(FiniteMoney(std::nan("")), 0.0);
}

TEST_F(EconomyTest, MaxCountAndTakeOutAndRareBonusWithoutResearch) {
  Producer* p = ProducerOf(100);
  auto* m = p->GetComponent<ProducerManufactureComponent>();
  // The stored limit and the calculated one must agree; without research both are one dish.
  EXPECT_EQ(m->maxCount, 1);
  EXPECT_EQ(Cook::GetProducerManufactureAProductMaxCount(m), 1);
  EXPECT_FLOAT_EQ(Calc::GetProducerTakeOutTime(p), 15.0f);
  EXPECT_EQ(Calc::GetExcellentStateOfCooking(p), 0);
}

struct OfflineCase {
  const char* what;
  // A negative value puts the last login in the future, as when the player sets the clock back.
  std::int64_t awaySeconds;
  double expected;  // income per second 10, OfflineRevenueMul 1
};

TEST_F(EconomyTest, OfflineRevenuePaysWholePeriodsUpToTheCap) {
  const OfflineCase cases[] = {
      {"ten hours with a two-hour cap: 120 periods", 10 * 3600, 10.0 * 120},
      {"59 s: no period", 59, 0.0},
      {"61 s: one period", 61, 10.0},
      {"clock set back: nothing", -3600, 0.0},
  };
  // The line is unlocked once for all cases and gives 10 money per second. Each whole minute away
  // pays that amount once, so the two-hour cap is 7200 / 60 = 120 periods, or 1200.
  UnlockFirstLine();
  for (const OfflineCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The reward is cached once calculated, so it must be zeroed or the next case would read the
    // result of the one before.
    offline->cacheRewardValue = 0;
    // The login time is kept in seconds, while Now() is in milliseconds.
    wallet->lastLoginTime = Now() / 1000 - c.awaySeconds;
    EXPECT_DOUBLE_EQ(OfflineRevenueComponentSystem::GetRewardValue(offline), c.expected);
  }
}

TEST_F(EconomyTest, ClaimPaysOnceAndStampsTheLoginTime) {
  UnlockFirstLine();
  const double before = wallet->money;
  wallet->lastLoginTime = Now() / 1000 - 600;
  // 600 s are ten whole periods of 10 money.
  ASSERT_DOUBLE_EQ(OfflineRevenueComponentSystem::GetRewardValue(offline), 100.0);
  // The advertisement pays three times the plain reward, and asking for either amount pays nothing
  // out.
  EXPECT_DOUBLE_EQ(OfflineRevenueComponentSystem::GetAdRewardValue(offline), 300.0);
  OfflineRevenueComponentSystem::ClaimReward(offline);
  EXPECT_DOUBLE_EQ(wallet->money, before + 100.0);
  EXPECT_EQ(wallet->lastLoginTime, Now() / 1000);
  // The claim has set the login time to now and dropped the cached reward, so no whole period is
  // left to pay.
  EXPECT_DOUBLE_EQ(OfflineRevenueComponentSystem::GetRewardValue(offline), 0.0);
  OfflineRevenueComponentSystem::ClaimReward(offline);
  EXPECT_DOUBLE_EQ(wallet->money, before + 100.0);
}

TEST_F(EconomyTest, NegativeAbsenceNeverTakesMoney) {
  UnlockFirstLine();
  const double before = wallet->money;
  wallet->lastLoginTime = Now() / 1000 + 100000;
  EXPECT_DOUBLE_EQ(OfflineRevenueComponentSystem::GetRewardValue(offline), 0.0);
  // The claim with an advertisement is the one tried here because it multiplies the reward: a
  // negative amount would take three times as much.
  OfflineRevenueComponentSystem::ClaimAdReward(offline);
  EXPECT_DOUBLE_EQ(wallet->money, before);
}

TEST_F(EconomyTest, InstanceIsSetByAwakeAndClearedOnDispose) {
  EXPECT_EQ(NumericalCalculationComponent::Instance, numerical);
  Scene()->RemoveComponent<NumericalCalculationComponent>();
  // The static pointer must not outlive the component, or later calculations would reach a removed
  // object.
  EXPECT_EQ(NumericalCalculationComponent::Instance, nullptr);
}

}  // namespace
