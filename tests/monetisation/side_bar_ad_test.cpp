// Side-bar offers: activation and rest, boosts and their extension, daily
// uses and the midnight refill, the gem claim, the income factor, and the
// resume of a boost after a restart.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/player_info_component.h"
#include "model/wrap_daily_times.h"
#include "model/wrap_feature_component.h"
#include "model/wrap_repeated_rest_timer.h"
#include "model/wrap_repeated_timer.h"
#include "monetisation/monetisation_events.h"
#include "monetisation/side_bar_ad.h"
#include "monetisation/side_bar_ad_component.h"
#include "monetisation/side_bar_offer_support.h"
#include "support/game_fixture.h"
#include "monetisation/offer_test_support.h"

using namespace Velloran;

namespace {

// Exercises the three side-bar offers through their whole cycle on a simulated clock. An activated
// feature starts a 15 s rest, the end of the rest presents the offer, and a claim by ad or gems
// starts a boost. The end of the boost starts the next rest while daily uses remain. The tests
// look at published events, the live timers and the save records side by side, because each offer
// shares its record's parts with its components. The restore tests swap the component for a new
// one, so offer pointers taken before that are no longer valid.
constexpr std::int32_t kIncome = static_cast<std::int32_t>(ESideBarAdType::DoubleIncome);
constexpr std::int32_t kSpeed = static_cast<std::int32_t>(ESideBarAdType::DoubleSpeed);
constexpr std::int32_t kChef = static_cast<std::int32_t>(ESideBarAdType::TempChef);

class SideBarAdTest : public testsupport::GameFixture {
 protected:
  // Feature 20 needs producer 100 at level 5. Two offers hang on feature 1 and one on feature 20,
  // which lets a test activate them at different times. The short, unequal durations keep the
  // boosts apart on the clock.
  void ConfigureTables(testsupport::FixtureTables& t) override {
    t.Add<TbFeature>([](DocFeature& r) {
      r.Id = 20;
      r.ActiveId = 100;
      r.ActiveValue = 5;
    });
    // DoubleIncome: 10 s, x2, 30 gems; DoubleSpeed: 4 s, x3; TempChef: 6 s, feature 20.
    AddOffer(t, ESideBarAdType::DoubleIncome, 1, 10, 2, 30);
    AddOffer(t, ESideBarAdType::DoubleSpeed, 1, 4, 3, 10);
    AddOffer(t, ESideBarAdType::TempChef, 20, 6, 1, 10);
  }
  // The row id is the numeric value of the type. The tests rely on this when they look up an offer
  // by type and compare the same number with configId.
  static void AddOffer(testsupport::FixtureTables& t, ESideBarAdType type, std::int32_t feature, std::int32_t seconds,
                       std::int32_t value, std::int32_t gems) {
    t.Add<TbSideBarAd>([&](DocSideBarAd& r) {
      r.Id = static_cast<std::int32_t>(type);
      r.Type = type;
      r.FeatureId = feature;
      r.RewardDuration = seconds;
      r.RewardValue = value;
      r.GemCost = gems;
    });
  }
  void ExtraTypes(TypeTable& t) override {
    RecordEvent<SideBarFeatureActivateEvent>(t);
    RecordEvent<SideBarAdReappearFinishEvent>(t);
    RecordEvent<SideBarAdActionStartEvent>(t);
    RecordEvent<SideBarAdActionStopEvent>(t);
    RecordEvent<SideBarAdDailyTimesResetEvent>(t);
  }
  void SetUp() override {
    GameFixture::SetUp();
    wallet = Scene()->AddComponent<PlayerInfoComponent>();
    component = Scene()->AddComponent<SideBarAdComponent>();
  }
  void TearDown() override {
    // The bridge installed by a test captures this fixture, so it must be removed before the
    // fixture is destroyed. Setting null is harmless for tests that installed none.
    OfferRewardedAd::Set(nullptr);
    GameFixture::TearDown();
  }

  SideBarAd* Offer(std::int32_t type) const { return SideBarAdComponentSystem::GetChild(component, type); }
  // Counts the recorded events of one type that belong to the given offer. Several offers publish
  // the same event types, so the plain size of a list would mix them.
  template <class E>
  static int CountFor(const SideBarAd* offer) {
    int n = 0;
    for (const E& e : Received<E>()) n += e.data.Get() == offer ? 1 : 0;
    return n;
  }
  // A bridge whose every ad pays at once.
  void InstallPayingBridge() {
    // The success callback runs inside the request itself, so the boost has already started when
    // WatchAdForBoost returns. The placements are logged to show which ads were asked for.
    OfferRewardedAd::Set([this](const std::string& placement, std::function<void()> onSuccess) {
      placements.push_back(placement);
      onSuccess();
    });
  }

  PlayerInfoComponent* wallet = nullptr;
  SideBarAdComponent* component = nullptr;
  std::vector<std::string> placements;
};

// The records sit in table order, so position i in the list matches row i. The pointer comparisons
// show that each offer and its record share their daily times and timer parts, which is what lets
// a save see later changes.
TEST_F(SideBarAdTest, BuildsOneOfferPerRowWithPlacementsAndLinkedRecords) {
  const auto& list = component->SideBarAdComponentSaveInfo->SideBarAdSaveInfos;
  ASSERT_EQ(list.Count(), 3u);
  const struct {
    std::int32_t type;
    std::string placement;
  } cases[] = {{kIncome, offertest::Placement("_Ad_Rv_7")}, {kSpeed, offertest::Placement("_Ad_Rv_8")}, {kChef, offertest::Placement("_Ad_Rv_21")}};
  for (std::size_t i = 0; i < 3; ++i) {
    SideBarAd* offer = Offer(cases[i].type);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->adRewardEvent, cases[i].placement);
    EXPECT_EQ(list.At(i), offer->SideBarAdSaveInfo);
    EXPECT_EQ(offer->SideBarAdSaveInfo->configId, cases[i].type);
    EXPECT_EQ(offer->SideBarAdSaveInfo->adRewardEvent, cases[i].placement);
    EXPECT_EQ(offer->SideBarAdSaveInfo->WrapDailyTimesSaveInfo, offer->dailyTimes->WrapDailyTimesSaveInfo);
    EXPECT_EQ(offer->SideBarAdSaveInfo->WrapRepeatedRestTimerSaveInfo, offer->actionTimer->WrapRepeatedRestTimerSaveInfo);
    EXPECT_EQ(offer->dailyTimes->times, 5);
    EXPECT_FALSE(offer->featureComponent->active);
    // Without a boost the value is 1, a neutral factor that callers can multiply by without asking
    // whether a boost runs.
    EXPECT_EQ(SideBarAdSystem::GetValue(offer), 1.0f);
  }
}

TEST_F(SideBarAdTest, ActivationMeetingTheFeatureRestsFifteenSecondsThenOffers) {
  // Producer 99 meets the condition {1, 1} although its id is not 1, yet its level 9 does not meet
  // {100, 5}. The level alone does not decide.
  offertest::PublishLevelUp(offertest::MakeProducer(99, 9));
  EXPECT_EQ(Received<SideBarFeatureActivateEvent>().size(), 2u) << "feature 1 {1, 1} is met, feature 20 is not";
  EXPECT_FALSE(Offer(kChef)->featureComponent->active);
  // Shifts the third activation by 5 s. The first two rests then end at 15 s and the third at 20
  // s, so each offer is seen to keep its own timer.
  RunFor(5000);
  offertest::PublishLevelUp(offertest::MakeProducer(100, 4));
  EXPECT_EQ(Received<SideBarFeatureActivateEvent>().size(), 2u);

  offertest::PublishLevelUp(offertest::MakeProducer(100, 5));
  ASSERT_EQ(Received<SideBarFeatureActivateEvent>().size(), 3u);
  EXPECT_EQ(Received<SideBarFeatureActivateEvent>().back().data.Get(), Offer(kChef));
  EXPECT_TRUE(Offer(kChef)->SideBarAdSaveInfo->WrapFeatureComponentSaveInfo->active);
  offertest::PublishLevelUp(offertest::MakeProducer(101, 6));
  EXPECT_EQ(Received<SideBarFeatureActivateEvent>().size(), 3u) << "a feature switches on once";

  // Brings the clock to 19.75 s: two rests are over and the third has 250 ms to go.
  RunFor(14750);
  EXPECT_EQ(Received<SideBarAdReappearFinishEvent>().size(), 2u) << "the first two rest from 5 s earlier";
  EXPECT_EQ(CountFor<SideBarAdReappearFinishEvent>(Offer(kChef)), 0);
  RunFor(250);
  EXPECT_EQ(CountFor<SideBarAdReappearFinishEvent>(Offer(kChef)), 1);
  EXPECT_EQ(Received<SideBarAdReappearFinishEvent>().size(), 3u);
  RunFor(30000);
  EXPECT_EQ(Received<SideBarAdReappearFinishEvent>().size(), 3u) << "the rest acts once per start";
}

// This calls the reward directly, without activating a feature or showing an ad. The boost and the
// rest after it run all the same.
TEST_F(SideBarAdTest, BoostRunsItsDurationThenRestsAgain) {
  SideBarAd* offer = Offer(kIncome);
  SideBarAdSystem::ClaimAdReward(offer);
  EXPECT_EQ(CountFor<SideBarAdActionStartEvent>(offer), 1);
  EXPECT_EQ(SideBarAdSystem::GetValue(offer), 2.0f);
  EXPECT_EQ(offer->dailyTimes->times, 5) << "the ad reward itself uses no daily time";

  RunFor(9750);
  // The rest time moves in steps of a second. After 9750 ms nine steps have been taken from 10000,
  // so it reads 1000 and not 250.
  EXPECT_EQ(offer->actionTimer->restTime, 1000);
  EXPECT_EQ(CountFor<SideBarAdActionStopEvent>(offer), 0);
  RunFor(250);
  EXPECT_EQ(CountFor<SideBarAdActionStopEvent>(offer), 1);
  EXPECT_EQ(SideBarAdSystem::GetValue(offer), 1.0f);
  EXPECT_TRUE(WrapRepeatedTimerSystem::HasTimer(offer->reappearTimer));
  // The rest is counted from the end of the boost, 25 s after the claim in total.
  RunFor(15000);
  EXPECT_EQ(CountFor<SideBarAdReappearFinishEvent>(offer), 1);
}

// With 1 s left of the 4 s, the second claim adds another 4 s and gives 5000 ms. The time left is
// kept, and the record shows the same value as the live timer.
TEST_F(SideBarAdTest, ClaimDuringABoostExtendsItByTheFullDurationWithoutASecondStart) {
  SideBarAd* offer = Offer(kSpeed);  // 4 s
  SideBarAdSystem::ClaimAdReward(offer);
  RunFor(3000);
  SideBarAdSystem::ClaimAdReward(offer);
  EXPECT_EQ(CountFor<SideBarAdActionStartEvent>(offer), 1);
  EXPECT_EQ(offer->actionTimer->restTime, 5000);
  EXPECT_EQ(offer->SideBarAdSaveInfo->WrapRepeatedRestTimerSaveInfo->restTime, 5000);
  RunFor(4750);
  EXPECT_EQ(CountFor<SideBarAdActionStopEvent>(offer), 0);
  RunFor(250);
  EXPECT_EQ(CountFor<SideBarAdActionStopEvent>(offer), 1);
}

TEST_F(SideBarAdTest, FiveWatchedBoostsADayThenNoRestUntilMidnight) {
  SideBarAd* offer = Offer(kSpeed);
  // Without a bridge the call reports false and takes no daily use, so a player loses nothing when
  // ads are unavailable.
  EXPECT_FALSE(SideBarAdSystem::WatchAdForBoost(offer)) << "no bridge: nothing happens";
  EXPECT_EQ(offer->dailyTimes->times, 5);
  InstallPayingBridge();
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(SideBarAdSystem::WatchAdForBoost(offer));
    // Lets each 4 s boost end before the next ad. Otherwise the claims would extend one boost and
    // there would be a single stop instead of five. The 15 s rest is not waited out, so a watch
    // during a rest is accepted.
    RunFor(4000);
  }
  EXPECT_EQ(placements, std::vector<std::string>(5, offertest::Placement("_Ad_Rv_8")));
  EXPECT_EQ(offer->dailyTimes->times, 0);
  EXPECT_EQ(offer->SideBarAdSaveInfo->WrapDailyTimesSaveInfo->times, 0);
  EXPECT_EQ(CountFor<SideBarAdActionStopEvent>(offer), 5);
  // The rest begun after the fourth boost was just 4 s old at this point, so the fifth claim must
  // have cancelled it too. A leftover timer would present an offer that has no uses left.
  EXPECT_FALSE(WrapRepeatedTimerSystem::HasTimer(offer->reappearTimer)) << "the last boost starts no rest";
  // With no uses left the refusal comes before the bridge is asked, which is why the number of
  // placements stays at five.
  EXPECT_FALSE(SideBarAdSystem::WatchAdForBoost(offer));
  EXPECT_EQ(placements.size(), 5u);

  offertest::PublishMidnight();
  EXPECT_EQ(offer->dailyTimes->times, 5);
  EXPECT_EQ(offer->SideBarAdSaveInfo->WrapDailyTimesSaveInfo->times, 5);
  // One reset event per offer, also for the two whose times were still full.
  EXPECT_EQ(Received<SideBarAdDailyTimesResetEvent>().size(), 3u);
}

TEST_F(SideBarAdTest, GemClaimPaysUsesADailyTimeAndPublishesNoStart) {
  SideBarAd* offer = Offer(kIncome);  // 30 gems
  // One gem short of the price of 30. A refused claim must leave the gems, the daily times and the
  // boost untouched.
  PlayerInfoComponentSystem::SetGem(wallet, 29);
  EXPECT_FALSE(SideBarAdSystem::CanClaimGemReward(offer));
  EXPECT_FALSE(SideBarAdSystem::ClaimGemReward(offer));
  EXPECT_EQ(wallet->gem, 29);
  EXPECT_EQ(offer->dailyTimes->times, 5);
  EXPECT_FALSE(SideBarAdSystem::IsBoosting(offer));

  PlayerInfoComponentSystem::SetGem(wallet, 65);
  EXPECT_TRUE(SideBarAdSystem::ClaimGemReward(offer));
  // 65 less 30 leaves 35, so the price is taken once.
  EXPECT_EQ(wallet->gem, 35);
  EXPECT_EQ(offer->dailyTimes->times, 4);
  EXPECT_TRUE(SideBarAdSystem::IsBoosting(offer));
  // The boost runs without a start event on this path. Code that reacts to that event hears about
  // ad claims and resumed boosts, but not about gem claims.
  EXPECT_EQ(CountFor<SideBarAdActionStartEvent>(offer), 0);
}

// The factor is 1 when there is no component, no boost, or just a boost of another type: the speed
// boost with its value of 3 must not leak into income. The call without an argument finds the
// component by itself.
TEST_F(SideBarAdTest, DoubleIncomeFactorFollowsOnlyTheDoubleIncomeBoost) {
  EXPECT_EQ(SideBarAdComponentSystem::GetDoubleIncomeFactor(nullptr), 1.0f);
  EXPECT_EQ(SideBarAdComponentSystem::GetDoubleIncomeFactor(), 1.0f);
  SideBarAdSystem::ClaimAdReward(Offer(kSpeed));
  EXPECT_EQ(SideBarAdComponentSystem::GetDoubleIncomeFactor(), 1.0f);
  SideBarAdSystem::ClaimAdReward(Offer(kIncome));
  EXPECT_EQ(SideBarAdComponentSystem::GetDoubleIncomeFactor(), 2.0f);
  RunFor(10000);
  EXPECT_EQ(SideBarAdComponentSystem::GetDoubleIncomeFactor(), 1.0f);
}

// A restart: the records are encoded and decoded, the component is built
// afresh and restored, and the start-up resumes the boosts.
class SideBarAdRestoreTest : public SideBarAdTest {
 protected:
  // Plays a restart in the order the game needs: encode while the old component exists, remove it,
  // let the closed time pass, build a new component, restore the records, then resume the timers.
  // Resuming before the restore would see the fresh, empty records.
  void Restart(std::int64_t closedMs) {
    auto loaded = offertest::RoundTrip(component->SideBarAdComponentSaveInfo);
    Scene()->RemoveComponent<SideBarAdComponent>();
    AdvanceWallClock(closedMs);
    Step(20);
    // Clears the recorded events of every type, so later counts begin with the start-up and leave
    // out what happened before the restart.
    for (const auto& clear : testsupport::detail::RecordedEventClearers()) clear();
    component = Scene()->AddComponent<SideBarAdComponent>();
    SideBarAdComponentSystem::DeserializeSaveInfo(component, loaded);
    SideBarAdComponentSystem::ForEach(component, [](SideBarAd* o) { SideBarAdSystem::ContinueActionTimer(o); });
  }
};

TEST_F(SideBarAdRestoreTest, BoostResumesWithItsSavedRestTimeBeforeItsFinishTime) {
  offertest::PublishLevelUp(offertest::MakeProducer(100, 5));
  SideBarAd* offer = Offer(kIncome);
  SideBarAdSystem::ClaimAdReward(offer);
  // Takes one daily use by hand, because the direct claim takes none. The 4 seen after the restart
  // then proves that the saved count replaced the fresh 5.
  WrapDailyTimesSystem::ReduceTimes(offer->dailyTimes);
  RunFor(3000);
  ASSERT_EQ(offer->SideBarAdSaveInfo->WrapRepeatedRestTimerSaveInfo->restTime, 7000);

  Restart(2000);  // closed for 2 s: the finish time is still 5 s away
  // The old pointer belongs to the removed component, so the offer has to be looked up again.
  offer = Offer(kIncome);
  EXPECT_EQ(CountFor<SideBarAdActionStartEvent>(offer), 1);
  EXPECT_EQ(CountFor<SideBarAdActionStopEvent>(offer), 0);
  // Two clocks are at work. The finish time, 10 s after the claim, decides whether the boost
  // resumes at all: the load is at 5 s, so it does. The saved rest time then decides how long it
  // still runs, a full 7 s.
  EXPECT_EQ(offer->actionTimer->restTime, 7000) << "the closed time does not count";
  EXPECT_TRUE(offer->featureComponent->active);
  EXPECT_EQ(offer->dailyTimes->times, 4);
  EXPECT_EQ(SideBarAdSystem::GetValue(offer), 2.0f);
  EXPECT_EQ(component->SideBarAdComponentSaveInfo->SideBarAdSaveInfos.At(0), offer->SideBarAdSaveInfo);
  // Offers without a boost end theirs at start-up and rest.
  EXPECT_EQ(CountFor<SideBarAdActionStopEvent>(Offer(kSpeed)), 1);

  RunFor(6750);
  EXPECT_EQ(CountFor<SideBarAdActionStopEvent>(offer), 0);
  RunFor(250);
  EXPECT_EQ(CountFor<SideBarAdActionStopEvent>(offer), 1);
  EXPECT_EQ(SideBarAdSystem::GetValue(offer), 1.0f);
}

// The claim sets the finish at 10 s. With 3 s played and 8 s closed the load comes at about 11 s,
// so the remaining 7000 ms are discarded. The offer publishes a stop without a start, clears its
// saved timer and goes straight into a rest.
TEST_F(SideBarAdRestoreTest, BoostPastItsFinishTimeEndsAtStartUpWithAStop) {
  SideBarAd* offer = Offer(kIncome);
  SideBarAdSystem::ClaimAdReward(offer);
  RunFor(3000);

  Restart(8000);  // the finish time passed while the game was closed
  offer = Offer(kIncome);
  EXPECT_EQ(CountFor<SideBarAdActionStartEvent>(offer), 0);
  EXPECT_EQ(CountFor<SideBarAdActionStopEvent>(offer), 1);
  EXPECT_FALSE(SideBarAdSystem::IsBoosting(offer));
  EXPECT_EQ(offer->SideBarAdSaveInfo->WrapRepeatedRestTimerSaveInfo->restTime, 0);
  EXPECT_FALSE(offer->SideBarAdSaveInfo->WrapRepeatedRestTimerSaveInfo->hasTimer);
  EXPECT_TRUE(WrapRepeatedTimerSystem::HasTimer(offer->reappearTimer));
}

// Loads a record altered in four ways: a different placement, a missing placement, a missing part,
// and an entry whose id has no table row. Saved values win where they exist, and the freshly built
// ones fill the gaps.
TEST_F(SideBarAdRestoreTest, SavedPlacementWinsAndUnknownRecordsAreKept) {
  auto loaded = offertest::RoundTrip(component->SideBarAdComponentSaveInfo);
  loaded->SideBarAdSaveInfos.At(1)->adRewardEvent = std::string("old_8");
  loaded->SideBarAdSaveInfos.At(2)->adRewardEvent.reset();
  // A record may lack a part. The offer then keeps its own daily times and links them into the
  // loaded record, so the next save contains them.
  loaded->SideBarAdSaveInfos.At(0)->WrapDailyTimesSaveInfo = nullptr;
  auto stray = std::make_shared<SideBarAdSaveInfo>();
  stray->configId = 9;
  loaded->SideBarAdSaveInfos.Add(stray);
  Scene()->RemoveComponent<SideBarAdComponent>();
  component = Scene()->AddComponent<SideBarAdComponent>();
  SideBarAdComponentSystem::DeserializeSaveInfo(component, loaded);

  EXPECT_EQ(Offer(kSpeed)->adRewardEvent, "old_8");
  // The built placement fills the empty field both in the offer and in its record.
  EXPECT_EQ(Offer(kChef)->adRewardEvent, offertest::Placement("_Ad_Rv_21"));
  EXPECT_EQ(Offer(kChef)->SideBarAdSaveInfo->adRewardEvent, offertest::Placement("_Ad_Rv_21"));
  EXPECT_EQ(Offer(kIncome)->SideBarAdSaveInfo->WrapDailyTimesSaveInfo, Offer(kIncome)->dailyTimes->WrapDailyTimesSaveInfo);
  ASSERT_EQ(component->SideBarAdComponentSaveInfo->SideBarAdSaveInfos.Count(), 4u);
  // The entry without a row gets no offer but keeps its place at the end of the list, so saving
  // again does not lose it.
  EXPECT_EQ(component->SideBarAdComponentSaveInfo->SideBarAdSaveInfos.At(3), stray);
  EXPECT_EQ(stray->configId, 9) << "kept as it was loaded";
  // A null record is a caller's error and throws, instead of being treated as an empty save.
  EXPECT_THROW(SideBarAdComponentSystem::DeserializeSaveInfo(component, nullptr), std::invalid_argument);
}

}  // namespace
