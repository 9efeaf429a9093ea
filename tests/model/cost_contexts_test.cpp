// Cost contexts: a price checked against the wallet, charged, and a level-up,
// unlock, reset, availability or replacement applied in one step; refused
// without side effects.
#include "model/cost_contexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "framework/timer_invoke_type.h"
#include "model/available_component.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/player_info_component.h"
#include "model/wrap_int.h"
#include "model/wrap_level_component.h"
#include "model/wrap_repeated_rest_timer.h"
#include "model/wrap_reset_component.h"
#include "model/wrap_unlock_component.h"
#include "support/game_fixture.h"

using namespace Velloran;

namespace {

// A bare entity that gives the components under test something to hang on.
class Holder final : public Entity {};

// What a context may touch: a wallet with 100 money and 10 gems, a level (max
// 3) with a reset (max 1) on one owner, an unlock component in a collection,
// a line availability priced at 8 gems, a replaceable dish.
struct Parts {
  PlayerInfoComponent* wallet = nullptr;
  WrapLevelComponent* level = nullptr;
  WrapResetComponent* reset = nullptr;
  Holder* collectionOwner = nullptr;
  ConfigIdUnlockChildDictComponent* unlockedMap = nullptr;
  WrapUnlockComponent* unlock = nullptr;
  AvailableComponent* available = nullptr;
  WrapInt* dish = nullptr;
};

class CostContextTest : public testsupport::GameFixture {
 protected:
  void ConfigureTables(testsupport::FixtureTables& t) override {
    // A new wallet starts with this amount, which is where the 100 money in the tests comes from.
    // The gems have no such row here and are set in Build.
    t.One<TbCommonConfig>().OriginMoney = 100;
    t.Add<TbAvailable>([](DocAvailable& r) {
      r.Id = 1;
      r.CostTime = 600;
      r.CostType = CurrencyType::Gem;
      r.Cost = 8;
    });
  }
  void SetUp() override {
    GameFixture::SetUp();
    p = Build();
  }
  // A fresh set of parts (and wallet) on the scene.
  Parts Build() {
    Parts b;
    // The contexts take no wallet argument and look for one on the scene, so the old wallet must
    // go before a new one is added. The wallet pointer in any Parts built earlier is dead from
    // here on.
    Scene()->RemoveComponent<PlayerInfoComponent>();
    b.wallet = Scene()->AddComponent<PlayerInfoComponent>();
    PlayerInfoComponentSystem::SetGem(b.wallet, 10);
    auto* holder = Scene()->AddChild<Holder>();
    // Level and reset share one holder because the reset acts on the level of its owner.
    b.level = holder->AddComponent<WrapLevelComponent>();
    WrapLevelComponentSystem::SetMaxLevel(b.level, 3);
    b.reset = holder->AddComponent<WrapResetComponent>();
    WrapResetComponentSystem::SetMaxReset(b.reset, 1);
    // The unlock goes through this owner: its collection holds the unlocked map into which the
    // component is entered.
    b.collectionOwner = Scene()->AddChild<Holder>();
    auto* collection = b.collectionOwner->AddComponent<ConfigIdChildDictComponent>();
    b.unlockedMap = collection->AddComponent<ConfigIdUnlockChildDictComponent>();
    // The unlock component needs a parent with a config id, here 1, since the unlocked map is
    // keyed by that id.
    b.unlock = ConfigIdChildDictComponentSystem::AddToDict<Holder>(collection, 1)
                   ->AddComponent<WrapUnlockComponent>();
    b.available = holder->AddComponent<AvailableComponent>(1);
    b.dish = holder->AddChild<WrapInt>(5);
    // Setting up the wallet may already have sent refresh events, so the lists are emptied and
    // tests can count from zero.
    Received<MoneyRefreshEvent>().clear();
    Received<GemRefreshEvent>().clear();
    return b;
  }

  // Live values stand beside their saved copies, and event counts beside the balances. A refusal
  // that altered one side only, or sent an event without a change, still shows as a difference.
  struct Snapshot {
    double money, savedMoney;
    std::int32_t gem, savedGem;
    std::size_t moneyEvents, gemEvents;
    std::int32_t level, savedLevel, reset, savedReset;
    bool isUnlock, savedUnlock;
    std::size_t unlocked;
    bool available;
    std::int32_t dishValue, replaceTimes;
    // Compares member by member with exact equality. If a price that is not a number were ever
    // charged, the balance would become NaN, which is unequal to everything, so the comparison
    // would fail as it should.
    bool operator==(const Snapshot&) const = default;
  };
  // The values are matched to the fields of Snapshot by position, so the two lists must be changed
  // together. Two neighbours of the same type could be swapped without a compile error.
  static Snapshot Take(const Parts& b) {
    return {b.wallet->money,
            b.wallet->PlayerSaveInfo->money,
            b.wallet->gem,
            b.wallet->PlayerSaveInfo->gem,
            Received<MoneyRefreshEvent>().size(),
            Received<GemRefreshEvent>().size(),
            b.level->level,
            b.level->WrapLevelComponentSaveInfo->level,
            b.reset->reset,
            b.reset->WrapResetComponentSaveInfo->reset,
            b.unlock->isUnlock,
            b.unlock->WrapUnlockComponentSaveInfo->isUnlock,
            b.unlockedMap->childWithConfigIdDict.Count(),
            b.available->isAvailable,
            b.dish->value,
            b.dish->replaceTimes};
  }

  Parts p;
};

TEST_F(CostContextTest, LevelUpChargesThenLevelsUp) {
  EXPECT_TRUE(LevelContext::CanLevelUp(p.level, CurrencyInfo::Money(40)));
  EXPECT_TRUE(LevelContext::LevelUp(p.level, CurrencyInfo::Money(40)));
  // 100 - 40 is exact in a double, so a plain equality check is enough. The one event carries the
  // new balance, not the amount charged.
  EXPECT_EQ(p.wallet->money, 60.0);
  EXPECT_EQ(p.level->level, 2);
  EXPECT_EQ(p.level->WrapLevelComponentSaveInfo->level, 2);
  ASSERT_EQ(Received<MoneyRefreshEvent>().size(), 1u);
  EXPECT_EQ(Received<MoneyRefreshEvent>()[0].newData, 60.0);
}

TEST_F(CostContextTest, UnlockAddsToTheUnlockedMapThenCharges) {
  EXPECT_TRUE(UnlockContext::CanUnlock(p.unlock, CurrencyInfo::Gem(4)));
  EXPECT_TRUE(UnlockContext::Unlock(p.unlock, p.collectionOwner, CurrencyInfo::Gem(4)));
  EXPECT_EQ(p.wallet->gem, 6);
  EXPECT_TRUE(p.unlock->WrapUnlockComponentSaveInfo->isUnlock);
  // The unlocked map has recorded the parent's config id.
  EXPECT_EQ(p.unlockedMap->latestUnlockConfigId, 1);
  ASSERT_EQ(Received<GemRefreshEvent>().size(), 1u);
  EXPECT_EQ(Received<GemRefreshEvent>()[0].newData, 6);
}

TEST_F(CostContextTest, AFreeUnlockChargesNothing) {
  EXPECT_TRUE(UnlockContext::Unlock(p.unlock, p.collectionOwner, CurrencyInfo::Free()));
  EXPECT_TRUE(p.unlock->isUnlock);
  EXPECT_EQ(p.wallet->money, 100.0);
  // A free price must not even send a refresh event, as the balance did not move.
  EXPECT_TRUE(Received<MoneyRefreshEvent>().empty());
}

TEST_F(CostContextTest, ResetChargesThenClearsTheOwnersLevel) {
  // A reset needs the level at its maximum, so it is set directly here and no money is spent on
  // level-ups.
  p.level->level = 3;
  EXPECT_TRUE(ResetContext::CanReset(p.reset, CurrencyInfo::Gem(10)));
  EXPECT_TRUE(ResetContext::Reset(p.reset, CurrencyInfo::Gem(10)));
  // A price equal to the whole balance is accepted: 10 - 10 = 0.
  EXPECT_EQ(p.wallet->gem, 0);
  EXPECT_EQ(p.reset->reset, 1);
  // The level goes back to 1, while its maximum stays at 3.
  EXPECT_EQ(p.level->level, 1);
  EXPECT_EQ(p.level->maxLevel, 3);
}

TEST_F(CostContextTest, AvailabilityIsBoughtWithTheComponentsPriceAndLeavesTheCountdown) {
  AvailableAfterUnlockComponentSystem::StartAction(p.available, TimerInvokeType::ProductionLineAvailable);
  // The purchase takes no price argument and uses the one stored in the component, so the price
  // has to be refreshed first. With the countdown just started it is the row's full 8 gems,
  // leaving 10 - 8 = 2.
  AvailableAfterUnlockComponentSystem::RefreshCurrencyCostByTime(p.available);
  EXPECT_EQ(p.available->currencyInfo, CurrencyInfo::Gem(8));
  EXPECT_TRUE(AvailableContext::AvailableByCurrency(p.available));
  EXPECT_EQ(p.wallet->gem, 2);
  EXPECT_TRUE(p.available->isAvailable);
  EXPECT_TRUE(p.available->actionTimer.Get()->hasTimer) << "its countdown is not stopped";
  // The purchase left the countdown running, so the test stops it itself.
  AvailableAfterUnlockComponentSystem::StopAction(p.available);
}

TEST_F(CostContextTest, AFirstReplacementThatTheWalletCannotPayIsFree) {
  // The wallet holds 100 and the price is 1000, yet the replacement goes through and costs
  // nothing.
  EXPECT_TRUE(IntReplaceContext::Replace(p.dish, 6, CurrencyInfo::Money(1000)));
  EXPECT_EQ(p.dish->value, 6);
  EXPECT_EQ(p.wallet->money, 100.0);
  EXPECT_TRUE(IntReplaceContext::Replace(p.dish, 7, CurrencyInfo::Money(30)));
  EXPECT_EQ(p.dish->value, 7);
  // The free replacement was counted too, so the exception cannot be used again; the second one
  // paid 30 of the 100.
  EXPECT_EQ(p.dish->replaceTimes, 2);
  EXPECT_EQ(p.wallet->money, 70.0);
}

struct RefusalCase {
  const char* name;
  // May be empty when freshly built parts already meet the case.
  std::function<void(Parts&)> arrange;
  std::function<bool(Parts&)> can;  // the context's check, when it has one
  std::function<bool(Parts&)> act;
};

const RefusalCase kRefusals[] = {
    {"level-up at the maximum level", [](Parts& t) { t.level->level = 3; },
     [](Parts& t) { return LevelContext::CanLevelUp(t.level, CurrencyInfo::Money(1)); },
     [](Parts& t) { return LevelContext::LevelUp(t.level, CurrencyInfo::Money(1)); }},
    {"level-up with too little money", nullptr,
     [](Parts& t) { return LevelContext::CanLevelUp(t.level, CurrencyInfo::Money(100.5)); },
     [](Parts& t) { return LevelContext::LevelUp(t.level, CurrencyInfo::Money(100.5)); }},
    {"unlock of an unlocked component",
     [](Parts& t) { UnlockContext::Unlock(t.unlock, t.collectionOwner, CurrencyInfo::Free()); },
     [](Parts& t) { return UnlockContext::CanUnlock(t.unlock, CurrencyInfo::Gem(1)); },
     [](Parts& t) { return UnlockContext::Unlock(t.unlock, t.collectionOwner, CurrencyInfo::Gem(1)); }},
    {"unlock with too few gems", nullptr,
     [](Parts& t) { return UnlockContext::CanUnlock(t.unlock, CurrencyInfo::Gem(11)); },
     [](Parts& t) { return UnlockContext::Unlock(t.unlock, t.collectionOwner, CurrencyInfo::Gem(11)); }},
    {"unlock with a price that is not a number", nullptr,
     [](Parts& t) { return UnlockContext::CanUnlock(t.unlock, CurrencyInfo::Money(std::nan(""))); },
     [](Parts& t) {
       // Every ordered comparison with NaN is false. A check that refuses when the balance is
       // below the price would let this through, while one that demands a balance at or above the
       // price refuses it.
       return UnlockContext::Unlock(t.unlock, t.collectionOwner, CurrencyInfo::Money(std::nan("")));
     }},
    {"reset below the maximum level", nullptr,
     [](Parts& t) { return ResetContext::CanReset(t.reset, CurrencyInfo::Gem(1)); },
     [](Parts& t) { return ResetContext::Reset(t.reset, CurrencyInfo::Gem(1)); }},
    {"reset past its ceiling",
     [](Parts& t) {
       t.level->level = 3;
       // Uses up the one reset allowed and puts the level back to 1. The level is then raised to 3
       // again, or the refusal would come from the level and not from the ceiling.
       ResetContext::Reset(t.reset, CurrencyInfo::Free());
       t.level->level = 3;
     },
     [](Parts& t) { return ResetContext::CanReset(t.reset, CurrencyInfo::Gem(1)); },
     [](Parts& t) { return ResetContext::Reset(t.reset, CurrencyInfo::Gem(1)); }},
    {"reset with too little money", [](Parts& t) { t.level->level = 3; },
     [](Parts& t) { return ResetContext::CanReset(t.reset, CurrencyInfo::Money(101)); },
     [](Parts& t) { return ResetContext::Reset(t.reset, CurrencyInfo::Money(101)); }},
    {"availability of an available line", [](Parts& t) { t.available->isAvailable = true; },
     [](Parts& t) { return AvailableContext::CanAvailableByCurrency(t.available); },
     [](Parts& t) { return AvailableContext::AvailableByCurrency(t.available); }},
    {"availability with too few gems", [](Parts& t) { t.available->currencyInfo = CurrencyInfo::Gem(11); },
     [](Parts& t) { return AvailableContext::CanAvailableByCurrency(t.available); },
     [](Parts& t) { return AvailableContext::AvailableByCurrency(t.available); }},
    {"second replacement with too little money",
     [](Parts& t) { IntReplaceContext::Replace(t.dish, 6, CurrencyInfo::Free()); },
     [](Parts& t) { return IntReplaceContext::CanReplace(t.dish, CurrencyInfo::Money(101)); },
     [](Parts& t) { return IntReplaceContext::Replace(t.dish, 7, CurrencyInfo::Money(101)); }},
};

TEST_F(CostContextTest, RefusalsChangeNothing) {
  for (const RefusalCase& c : kRefusals) {
    SCOPED_TRACE(c.name);
    // New parts for each row, so that a reset or unlock spent by one row does not decide the
    // outcome of the next.
    Parts b = Build();
    if (c.arrange) c.arrange(b);
    Received<MoneyRefreshEvent>().clear();
    Received<GemRefreshEvent>().clear();
    // Taken after arrange, whose own changes are part of the starting state and not of the
    // refusal.
    const Snapshot before = Take(b);
    // Both functions are called for each row, and calling an empty std::function throws, so a new
    // row needs a check as well as an action. The comparison follows both, so the check must be
    // free of side effects too.
    EXPECT_FALSE(c.can(b));
    EXPECT_FALSE(c.act(b));
    EXPECT_TRUE(Take(b) == before);
    log->Clear();
  }
}

TEST_F(CostContextTest, ContextsWithoutAWalletAreAnError) {
  Scene()->RemoveComponent<PlayerInfoComponent>();
  // Even a free level-up needs a wallet on the scene, and its absence is an exception, unlike a
  // refusal, which returns false. The level must still be 1 afterwards.
  EXPECT_THROW(LevelContext::LevelUp(p.level, CurrencyInfo::Free()), std::logic_error);
  EXPECT_EQ(p.level->level, 1);
}

}  // namespace
