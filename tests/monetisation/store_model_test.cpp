// The store model: gem packs, profit boost, time warp, the remove-ads offers
// and their restore after a restart.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/config_id_child_dict_component.h"
#include "model/reward.h"
#include "model/wrap_repeated_rest_timer.h"
#include "monetisation/gem_trade_ad_item.h"
#include "monetisation/gem_trade_component.h"
#include "monetisation/profit_boost_component.h"
#include "monetisation/remove_ad_component.h"
#include "monetisation/remove_all_ads_for_days_component.h"
#include "monetisation/time_wrap_component.h"
#include "store_fixture.h"

namespace {

using namespace Velloran;

// The helpers look their offers up through store on each call. Restart replaces the store, so a
// pointer kept from before it would be stale, while a new call finds the new offer. The wallet and
// the ad item stay the same across a restart.
class StoreModel : public testsupport::StoreFixture {
 protected:
  ProfitBoostComponent* Boost() { return store->GetComponent<ProfitBoostComponent>(); }
  ProfitBoostPurchaseItem* BoostOffer() {
    return ConfigIdChildDictComponentSystem::Get<ProfitBoostPurchaseItem>(ProfitBoostComponentSystem::GetChildDict(Boost()), 1);
  }
  TimeWrapPurchaseItem* Warp() {
    return ConfigIdChildDictComponentSystem::Get<TimeWrapPurchaseItem>(
        TimeWrapComponentSystem::GetChildDict(store->GetComponent<TimeWrapComponent>()), 1);
  }
  RemoveAdComponent* RemoveAd() { return store->GetComponent<RemoveAdComponent>(); }
  RemoveAllAdsForDaysComponent* ForDays() { return RemoveAdComponentSystem::GetForDays(RemoveAd()); }
  RemoveAllAdsPermanentlyComponent* Forever() { return RemoveAdComponentSystem::GetPermanently(RemoveAd()); }
  // A purchase through the bridge that the service approves after 1 s.
  void Buy(const char* productId) {
    // The purchase call does not pay by itself; the answer arrives while the frames are pumped.
    // 1250 ms is five frames, one more than the service's second. Timers already running also lose
    // this time.
    IAPWrapper::Purchase(productId);
    TickFor(1250);
  }
  // Sets the balance outright instead of adding to it, so a test can give exactly the price or one
  // gem less.
  void SetGems(std::int32_t gems) { PlayerInfoComponentSystem::SetGem(wallet, gems); }
};

TEST_F(StoreModel, EveryOfferHoldsTheRewardChildOfItsRowAndReadsItsAmountThere) {
  GemTradePurchaseItem* pack = ConfigIdChildDictComponentSystem::Get<GemTradePurchaseItem>(
      GemTradeComponentSystem::GetChildDict(store->GetComponent<GemTradeComponent>()), 2);
  struct Case {
    const char* name;
    Entity* offer;
    Reward* reward;
    std::int32_t rewardId;
    // A function and not a stored number, because the amount is read twice: once as built and once
    // after the reward's child has been pointed at another info.
    std::function<std::int64_t()> amount;
    std::int64_t expected;
  };
  const Case cases[] = {
      {"gem pack", pack, pack->reward, 2, [&] { return GemTradePurchaseItemSystem::GetOriginRewardValue(pack); }, kBigGems},
      {"profit boost", BoostOffer(), BoostOffer()->reward, 3,
       [&] { return ProfitBoostPurchaseItemSystem::GetRewardValue(BoostOffer()); }, kBoostMs},
      {"gems for an ad", adItem, adItem->reward, 7, [&] { return GemTradeAdItemSystem::GetRewardValue(adItem); }, kAdGems},
      {"timed removal", ForDays(), ForDays()->reward, 5,
       [&] { return RemoveAllAdsForDaysComponentSystem::GetActionDuration(ForDays()); }, kNoAdsMs},
      {"permanent removal", Forever(), Forever()->reward, 6,
       [&] { return RemoveAllAdsPermanentlyComponentSystem::GetRewardOneAmount(Forever()); }, kForeverBonus},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.reward, nullptr);
    EXPECT_EQ(c.reward->Parent(), c.offer);
    EXPECT_EQ(c.reward->configId, c.rewardId);
    // Each TbReward row of the fixture lists a single info, so the offer's amount has one source.
    ASSERT_EQ(c.reward->childList.size(), 1u);
    EXPECT_EQ(c.amount(), c.expected);
    // The amount comes from the child: pointed at another info, the offer reads that one.
    c.reward->childList.front()->configId = 1;
    // Info 1 holds 100, which is none of the expected amounts, so an offer that had kept its old
    // value would fail here.
    EXPECT_EQ(c.amount(), kSmallGems);
  }
}

TEST_F(StoreModel, AnOfferWhoseRewardRowIsMissingIsLoggedByNameAndSellsNothing) {
  // The fixture's rewards run from 1 to 7, so 99 finds no row.
  tables.Rows<TbProfitBoost>().front().RewardId = 99;
  ReloadTables();
  // The store from SetUp was built on the intact row. It has to be built again after the reload
  // for its offer to meet the missing reward.
  Scene()->RemoveComponent<InGameStoreComponent>();
  store = Scene()->AddComponent<InGameStoreComponent>();
  ASSERT_EQ(log->errors.size(), 1u);
  EXPECT_NE(log->errors[0].find("profit boost: reward 99 has no TbReward row"), std::string::npos) << log->errors[0];
  log->Clear();
  // Exactly the price, so a lack of gems cannot be the reason for the refusal. The purchase throws
  // before it takes any gems: the balance stays at 10 and the factor at 1.
  SetGems(kBoostPrice);
  EXPECT_THROW(ProfitBoostPurchaseItemSystem::Purchase(BoostOffer()), std::logic_error);
  EXPECT_EQ(wallet->gem, kBoostPrice);
  EXPECT_EQ(ProfitBoostComponentSystem::GetFactor(), 1);
}

// The doubling is kept per pack. The small pack pays 200 and then 100, and the big pack's own
// first purchase still pays 600, 900 in total. After the restart the small pack counts as new and
// pays 200 again.
TEST_F(StoreModel, FirstPurchaseOfAPackPaysDoubleThenSingleAndDoubleAgainAfterARestart) {
  Buy(testsupport::kSmallPack);
  EXPECT_EQ(wallet->gem, 2 * kSmallGems);
  Buy(testsupport::kSmallPack);
  EXPECT_EQ(wallet->gem, 3 * kSmallGems);
  Buy(testsupport::kBigPack);
  EXPECT_EQ(wallet->gem, 3 * kSmallGems + 2 * kBigGems);
  // Pack 3 shares pack 1's product id and never pays.
  ASSERT_EQ(Received<GemTradePurchaseItemPurchaseSuccessEvent>().size(), 3u);
  for (const auto& e : Received<GemTradePurchaseItemPurchaseSuccessEvent>()) EXPECT_NE(e.configId, 3);

  Restart();
  // Read after the restart, which leaves the wallet alone, so the check covers just the one
  // purchase that follows.
  const std::int32_t before = wallet->gem;
  Buy(testsupport::kSmallPack);
  EXPECT_EQ(wallet->gem, before + 2 * kSmallGems);
}

TEST_F(StoreModel, ASecondBoostWhileOneRunsExtendsItByTheFullAmountWithOneStartEvent) {
  SetGems(2 * kBoostPrice);
  EXPECT_EQ(ProfitBoostComponentSystem::GetFactor(), 1);
  ASSERT_TRUE(ProfitBoostPurchaseItemSystem::Purchase(BoostOffer()));
  EXPECT_EQ(ProfitBoostComponentSystem::GetFactor(), 2);
  // Plays 50000 of the 60000 ms. The second purchase adds its full 60000 to the 10000 left, giving
  // 70000, and since the boost is already running it publishes no second start event.
  TickFor(kBoostMs - 10000);
  ASSERT_TRUE(ProfitBoostPurchaseItemSystem::Purchase(BoostOffer()));
  EXPECT_EQ(wallet->gem, 0);
  EXPECT_EQ(Received<ProfitBoostStartActionEvent>().size(), 1u);
  EXPECT_EQ(Boost()->actionTimer->restTime, 10000 + kBoostMs);

  // Stops 1000 ms short of the extended end, so a boost that had kept its first finish time would
  // already be over here.
  TickFor(10000 + kBoostMs - 1000);
  EXPECT_EQ(ProfitBoostComponentSystem::GetFactor(), 2);
  EXPECT_TRUE(Received<ProfitBoostStopActionEvent>().empty());
  TickFor(1000);
  EXPECT_EQ(ProfitBoostComponentSystem::GetFactor(), 1);
  EXPECT_EQ(Received<ProfitBoostStopActionEvent>().size(), 1u);
}

TEST_F(StoreModel, ABoostOrAWarpWithTooFewGemsChangesNothing) {
  // Nine gems are below both prices, 10 and 20. Too few gems makes Purchase return false, whereas
  // a missing reward makes it throw.
  SetGems(kBoostPrice - 1);
  EXPECT_FALSE(ProfitBoostPurchaseItemSystem::Purchase(BoostOffer()));
  EXPECT_FALSE(TimeWrapPurchaseItemSystem::Purchase(Warp()));
  EXPECT_EQ(wallet->gem, kBoostPrice - 1);
  EXPECT_EQ(ProfitBoostComponentSystem::GetFactor(), 1);
  EXPECT_TRUE(Received<ProfitBoostStartActionEvent>().empty());
}

TEST_F(StoreModel, ATimeWarpPaysTheIncomeItWarps) {
  struct Case {
    double incomePerSecond;
    double paid;
  };
  // 2.5 a second over 3600 s pays 9000, taking the money from 1000 to 10000. With no income the
  // warp still succeeds and costs its 20 gems, but pays 0.
  const Case cases[] = {{2.5, 2.5 * kWarpSeconds}, {0.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.incomePerSecond);
    // The source refers to this pass's case, so each pass installs its own before reading the
    // value. TearDown clears the last one.
    TimeWrapComponentSystem::SetIncomeSource([&] { return c.incomePerSecond; });
    PlayerInfoComponentSystem::SetMoney(wallet, 1000);
    SetGems(kWarpPrice);
    EXPECT_DOUBLE_EQ(TimeWrapPurchaseItemSystem::GetRewardValue(Warp()), c.paid);
    ASSERT_TRUE(TimeWrapPurchaseItemSystem::Purchase(Warp()));
    EXPECT_EQ(wallet->gem, 0);
    EXPECT_DOUBLE_EQ(wallet->money, 1000 + c.paid);
  }
}

TEST_F(StoreModel, TheTimedRemovalCountsDownExtendsAndEnds) {
  // Published directly and not through Buy, so no time passes between the purchase and the checks
  // and the rest times come out exact.
  const IAPPurchaseSuccessEvent bought{testsupport::kNoAdsDays};
  EntityEventSystem::Instance()->Publish(Scene(), bought);
  EXPECT_TRUE(ads->isRemoveAll);
  EXPECT_EQ(Received<RemoveAdEvent>().size(), 1u);
  TickFor(kNoAdsMs / 2);
  EntityEventSystem::Instance()->Publish(Scene(), bought);
  EXPECT_EQ(Received<RemoveAdEvent>().size(), 1u);
  // 5000 ms left of the first purchase plus 10000 of the second. The ads were already off, so
  // RemoveAdEvent stays at one.
  EXPECT_EQ(ForDays()->actionTimer->restTime, kNoAdsMs / 2 + kNoAdsMs);
  // Ends two durations after the first purchase.
  TickFor(2 * kNoAdsMs - kNoAdsMs / 2 - 1000);
  EXPECT_TRUE(ads->isRemoveAll);
  EXPECT_TRUE(Received<EnableAdEvent>().empty());
  TickFor(1000);
  EXPECT_FALSE(ads->isRemoveAll);
  EXPECT_EQ(Received<EnableAdEvent>().size(), 1u);
  // The timer is dropped at the end, not kept at zero, so HasTimer tells whether a removal is
  // running.
  EXPECT_FALSE(RemoveAllAdsForDaysComponentSystem::HasTimer(ForDays()));
}

// One length of closure and its expected outcome, shared by the timed removal and the profit
// boost.
struct RestoreCase {
  const char* name;
  std::int64_t closedMs;   // wall-clock time the game was closed
  bool goesOn;             // the countdown continues after the restore
};

class StoreRestore : public StoreModel, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(StoreRestore, TheTimedRemovalGoesOnBeforeItsFinishTimeAndEndsAfterIt) {
  const RestoreCase& c = GetParam();
  Buy(testsupport::kNoAdsDays);
  TickFor(4000);
  // Taken from the timer and not worked out, because part of the 1250 ms in Buy falls after the
  // approval and already counts against the removal.
  const std::int64_t rest = ForDays()->actionTimer->restTime;
  ASSERT_GT(rest, 0);
  Restart(c.closedMs);
  if (!c.goesOn) {
    // No frame runs between the restore and these checks, so an expired removal must be ended, and
    // its event published, by the time Restart returns.
    EXPECT_FALSE(ads->isRemoveAll);
    EXPECT_EQ(Received<EnableAdEvent>().size(), 1u);
    EXPECT_FALSE(RemoveAllAdsForDaysComponentSystem::HasTimer(ForDays()));
    return;
  }
  EXPECT_TRUE(RemoveAllAdsForDaysComponentSystem::HasTimer(ForDays()));
  // The wall clock decides whether the countdown goes on, but not how much is left. A restore
  // before the finish time resumes with the saved rest, and the 1000 ms closed are not taken off.
  EXPECT_EQ(ForDays()->actionTimer->restTime, rest);
  TickFor(rest - 1000);
  EXPECT_TRUE(ads->isRemoveAll);
  TickFor(1000);
  EXPECT_FALSE(ads->isRemoveAll);
  EXPECT_EQ(Received<EnableAdEvent>().size(), 1u);
}

TEST_P(StoreRestore, TheProfitBoostGoesOnBeforeItsFinishTimeAndEndsAfterIt) {
  const RestoreCase& c = GetParam();
  SetGems(kBoostPrice);
  ASSERT_TRUE(ProfitBoostPurchaseItemSystem::Purchase(BoostOffer()));
  TickFor(4000);
  const std::int64_t rest = Boost()->actionTimer->restTime;
  // Scales the closure to the longer boost: 1000 ms becomes 6000, well inside the 56000 left, and
  // 3600000 becomes 21600000, far past the end. Multiplying first keeps the integer division
  // exact.
  Restart(c.closedMs * kBoostMs / kNoAdsMs);
  if (!c.goesOn) {
    EXPECT_EQ(ProfitBoostComponentSystem::GetFactor(), 1);
    EXPECT_EQ(Received<ProfitBoostStopActionEvent>().size(), 1u);
    return;
  }
  EXPECT_EQ(ProfitBoostComponentSystem::GetFactor(), 2);
  EXPECT_EQ(Received<ProfitBoostStartActionEvent>().size(), 2u);  // the purchase, the restore
  TickFor(rest);
  EXPECT_EQ(ProfitBoostComponentSystem::GetFactor(), 1);
  EXPECT_EQ(Received<ProfitBoostStopActionEvent>().size(), 1u);
}

// The name becomes part of the test's name, so it must be unique in the list and hold only
// characters that gtest accepts there.
INSTANTIATE_TEST_SUITE_P(Closed, StoreRestore,
                         ::testing::Values(RestoreCase{"Briefly", 1000, true}, RestoreCase{"PastTheEnd", 3600000, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(StoreModel, ThePermanentRemovalCannotBeBoughtTwiceAlsoAfterARestore) {
  // The timed removal is bought first so that one is running when the permanent one replaces it.
  Buy(testsupport::kNoAdsDays);
  Buy(testsupport::kNoAdsForever);
  EXPECT_EQ(wallet->gem, kForeverBonus);
  EXPECT_TRUE(ads->isRemoveAllPermanently);
  // The permanent purchase removes the timed offer altogether, so callers of GetForDays must
  // expect null from then on.
  EXPECT_EQ(ForDays(), nullptr);
  EXPECT_FALSE(RemoveAllAdsPermanentlyComponentSystem::CanPurchase(Forever()));

  // A second success in this run, published as the service would: nothing.
  EntityEventSystem::Instance()->Publish(Scene(), IAPPurchaseSuccessEvent{testsupport::kNoAdsForever});
  EXPECT_EQ(wallet->gem, kForeverBonus);
  // Twice the timed duration. A countdown left over from the replaced offer would run out in this
  // span and switch the ads on again.
  TickFor(2 * kNoAdsMs);
  EXPECT_TRUE(Received<EnableAdEvent>().empty());

  Restart();
  EXPECT_FALSE(RemoveAllAdsPermanentlyComponentSystem::CanPurchase(Forever()));
  EXPECT_EQ(ForDays(), nullptr);
  // Drops the requests of the first two purchases, so the empty list below speaks for the attempt
  // after the restart alone.
  service.ClearRecords();
  IAPWrapper::Purchase(testsupport::kNoAdsForever);
  TickFor(1250);
  // The bridge turns the purchase down before it reaches the service and reports it with a fail
  // event.
  EXPECT_TRUE(service.PurchaseRequests().empty());
  ASSERT_EQ(Received<IAPPurchaseFailEvent>().size(), 1u);
  // A success published directly goes round the bridge's refusal, so the offer itself has to
  // ignore it. Neither this nor the restore adds a second permanent-purchase event.
  EntityEventSystem::Instance()->Publish(Scene(), IAPPurchaseSuccessEvent{testsupport::kNoAdsForever});
  EXPECT_EQ(wallet->gem, kForeverBonus);
  EXPECT_EQ(Received<RemoveAllAdsPermanentlyPurchaseEvent>().size(), 1u);
}

TEST_F(StoreModel, RestorePurchasePublishesItsResultAndGrantsNothing) {
  Buy(testsupport::kNoAdsForever);
  const std::int32_t gems = wallet->gem;
  Restart();
  IAPWrapper::RestorePurchase();
  // The result is not published inside the call; it comes with the frames that follow.
  EXPECT_TRUE(Received<IAPPurchaseRestoreResultEvent>().empty());
  TickFor(1250);
  ASSERT_EQ(Received<IAPPurchaseRestoreResultEvent>().size(), 1u);
  EXPECT_TRUE(Received<IAPPurchaseRestoreResultEvent>()[0].result);
  EXPECT_EQ(wallet->gem, gems);
  // A restored product is not reported as a purchase success, which would be the way to a second
  // bonus.
  EXPECT_EQ(Received<IAPPurchaseSuccessEvent>().size(), 1u);  // the first purchase only
  EXPECT_TRUE(ads->isRemoveAllPermanently);
  EXPECT_FALSE(RemoveAllAdsPermanentlyComponentSystem::CanPurchase(Forever()));
}

TEST_F(StoreModel, TheFeaturesSwitchOnOnceAtTheirThresholds) {
  // The fixture's rows ask for ActiveId 1 and ActiveValue 5, so 4 is too low and 5 is enough. True
  // means that this very call switched the feature on; a later call with 9 returns false because
  // it is already on.
  EXPECT_FALSE(InGameStoreComponentSystem::FeatureActivate(store, 1, 4));
  EXPECT_TRUE(InGameStoreComponentSystem::FeatureActivate(store, 1, 5));
  EXPECT_FALSE(InGameStoreComponentSystem::FeatureActivate(store, 1, 9));
  // A first argument of 2, above the row's ActiveId of 1, activates the feature as well.
  EXPECT_TRUE(InGameStoreComponentSystem::NoAdFeatureActivate(store, 2, 5));
  EXPECT_TRUE(store->InGameStoreComponentSaveInfo->WrapFeatureComponentSaveInfo->active);
  Restart();
  // 9 would switch on a feature that was still off, so false here shows that the active state came
  // back from the save.
  EXPECT_FALSE(InGameStoreComponentSystem::FeatureActivate(store, 1, 9));
  EXPECT_FALSE(InGameStoreComponentSystem::NoAdFeatureActivate(store, 1, 9));
}

TEST_F(StoreModel, TheGemForAdItemPaysItsDailyClaimsAndResetsAtMidnight) {
  EXPECT_TRUE(GemTradeAdItemSystem::ClaimReward(adItem));
  EXPECT_TRUE(GemTradeAdItemSystem::ClaimReward(adItem));
  EXPECT_FALSE(GemTradeAdItemSystem::ClaimReward(adItem));
  EXPECT_EQ(wallet->gem, 2 * kAdGems);
  // The field counts down: it is 0 after both claims and back at the row's MaxTimes of 2 after
  // midnight. It holds the claims left, not those made.
  EXPECT_EQ(adItem->GemTradeAdItemSaveInfo->claimedRewardTimes, 0);
  EntityEventSystem::Instance()->Publish(Scene(), DailyMidnightCycleEvent{});
  EXPECT_EQ(adItem->claimedRewardTimes, 2);
  // The reset must reach the save record too, or a restore would bring back the used-up count.
  EXPECT_EQ(adItem->GemTradeAdItemSaveInfo->claimedRewardTimes, 2);
}

}  // namespace
