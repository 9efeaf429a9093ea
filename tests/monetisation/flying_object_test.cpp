// Flying objects: the rest from configured seconds, the choice that leaves
// out a boosting SpeedUp object, the speed-up countdown with its extension,
// the midnight refill, the rewards, and the resume after a restart.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "framework/random_generator.h"
#include "model/wrap_daily_times.h"
#include "model/wrap_feature_component.h"
#include "model/wrap_repeated_rest_timer.h"
#include "model/wrap_repeated_timer.h"
#include "monetisation/flying_object.h"
#include "monetisation/flying_object_component.h"
#include "monetisation/flying_object_view_port.h"
#include "monetisation/monetisation_events.h"
#include "monetisation/offer_test_support.h"
#include "support/game_fixture.h"

using namespace Velloran;

namespace {

// Builds a scene with a configurable set of flying objects, moves a simulated clock forward and
// checks what the component does. The fixture installs a recording view, fills the tables and adds
// the component. The tests then push events or claims in, and read back the recorded view calls,
// the published events and the save records. Activation, midnight and a closed window all lead to
// the same rest timer, and the end of that rest picks an object to appear. The view port and the
// income source are global, so the fixture must reset both after a test.
constexpr std::int32_t kSpeedUp = static_cast<std::int32_t>(EFlyingObjectType::SpeedUp);
constexpr std::int32_t kFreeMoney = static_cast<std::int32_t>(EFlyingObjectType::FreeMoney);

// Stands in for the game's view and logs the calls in order. It keeps the raw object pointers so
// that tests can compare them with the component's children by identity. Nothing here owns those
// objects, so the entries must not be followed after the component has been removed.
class RecordingView final : public IFlyingObjectView {
 public:
  void Load(FlyingObject* object, const std::string& key) override { loads.emplace_back(object, key); }
  void Appear(FlyingObject* object) override { appears.push_back(object); }
  std::vector<std::pair<FlyingObject*, std::string>> loads;
  std::vector<FlyingObject*> appears;
};

class FlyingObjectTest : public testsupport::GameFixture {
 protected:
  // Feature 40 switches on when producer 200 reaches level 3. The three virtual hooks below feed
  // these rows, so a derived fixture can change the rest or drop an object without repeating the
  // tables. The row order matters, because the tests read the loads and the save list by position:
  // SpeedUp first, FreeMoney second.
  void ConfigureTables(testsupport::FixtureTables& t) override {
    t.One<TbCommonConfig>().FlyingObjectFeatureId = 40;
    t.One<TbCommonConfig>().FlyingObjectReappearDuration = ReappearSeconds();
    t.Add<TbFeature>([](DocFeature& r) {
      r.Id = 40;
      r.ActiveId = 200;
      r.ActiveValue = 3;
    });
    if (WithSpeedUp()) {
      t.Add<TbFlyingObject>([](DocFlyingObject& r) {
        r.Id = 1;
        r.Type = EFlyingObjectType::SpeedUp;
        r.FeatureId = 1;
        r.RewardDuration = 8;
        r.RewardValue = 50;
        r.PrefabPath = "FlyingObject_SpeedUp";
      });
    }
    if (WithFreeMoney()) {
      t.Add<TbFlyingObject>([](DocFlyingObject& r) {
        r.Id = 2;
        r.Type = EFlyingObjectType::FreeMoney;
        r.FeatureId = 1;
        r.RewardDuration = 0;
        r.RewardValue = 60;
        r.PrefabPath = "FlyingObject_Money";
      });
    }
  }
  // The fraction is deliberate: 20.9 s must give a rest of 20000 ms, which tells dropping the
  // fraction apart from rounding to 21000.
  virtual float ReappearSeconds() { return 20.9f; }
  virtual bool WithSpeedUp() { return true; }
  virtual bool WithFreeMoney() { return true; }
  void ExtraTypes(TypeTable& t) override {
    RecordEvent<FlyingObjectFeatureActivateEvent>(t);
    RecordEvent<FlyingObjectActionStartEvent>(t);
    RecordEvent<FlyingObjectActionStopEvent>(t);
  }
  void SetUp() override {
    // The port has to hold the view before the component is added, because building the component
    // already requests the loads of both objects.
    FlyingObjectViewPort::Set(&view);
    GameFixture::SetUp();
    component = Scene()->AddComponent<FlyingObjectComponent>();
  }
  void TearDown() override {
    GameFixture::TearDown();
    // The view is a member of this fixture and dies with it, so the global port must not keep its
    // address for the next test. It is cleared after the scene is torn down, so the view is still
    // installed during that teardown.
    FlyingObjectViewPort::Set(nullptr);
    // The income source is static as well. Left in place, a source set by one test would change
    // the rewards seen by the next.
    FlyingObjectSystem::SetIncomePerSecondSource(nullptr);
  }
  FlyingObject* Object(std::int32_t type) const { return FlyingObjectComponentSystem::GetChild(component, type); }
  // Meets feature 40 exactly, with producer 200 at level 3.
  void ActivateFeature() { offertest::PublishLevelUp(offertest::MakeProducer(200, 3)); }

  RecordingView view;
  FlyingObjectComponent* component = nullptr;
};

TEST_F(FlyingObjectTest, BuildsObjectsWithPlacementsAndLoadsTheirViews) {
  ASSERT_NE(Object(kSpeedUp), nullptr);
  ASSERT_NE(Object(kFreeMoney), nullptr);
  EXPECT_EQ(Object(kSpeedUp)->adRewardEvent, offertest::Placement("_Ad_Rv_28"));
  EXPECT_EQ(Object(kFreeMoney)->adRewardEvent, offertest::Placement("_Ad_Rv_27"));
  ASSERT_EQ(view.loads.size(), 2u);
  EXPECT_EQ(view.loads[0], std::make_pair(Object(kSpeedUp), std::string("FlyingObject_SpeedUp")));
  EXPECT_EQ(view.loads[1], std::make_pair(Object(kFreeMoney), std::string("FlyingObject_Money")));
  const auto& record = *component->FlyingObjectComponentSaveInfo;
  // Pointer equality is the point here: the component's record must hold the very objects its
  // parts write to. With equal copies, later changes to the parts would be missing from the save.
  EXPECT_EQ(record.WrapFeatureComponentSaveInfo, component->featureComponent->WrapFeatureComponentSaveInfo);
  EXPECT_EQ(record.WrapDailyTimesSaveInfo, component->dailyTimes->WrapDailyTimesSaveInfo);
  EXPECT_EQ(record.FlyingObjectSaveInfos.At(1)->adRewardEvent, offertest::Placement("_Ad_Rv_27"));
  EXPECT_EQ(component->dailyTimes->times, 5);
  // Building the component starts no rest. That waits for the feature to become active.
  EXPECT_FALSE(WrapRepeatedTimerSystem::HasTimer(component->reappearTimer));
}

TEST_F(FlyingObjectTest, ActivationRestsTheWholeSecondsOfTheDurationThenOneObjectAppears) {
  // One level short of the required 3, so the feature stays off.
  offertest::PublishLevelUp(offertest::MakeProducer(200, 2));
  EXPECT_TRUE(Received<FlyingObjectFeatureActivateEvent>().empty());
  ActivateFeature();
  ASSERT_EQ(Received<FlyingObjectFeatureActivateEvent>().size(), 1u);
  // The activation event belongs to the feature as a whole and carries no flying object, so
  // handlers must accept a null here.
  EXPECT_EQ(Received<FlyingObjectFeatureActivateEvent>()[0].data.Get(), nullptr);
  EXPECT_EQ(FlyingObjectComponentSystem::ReappearInterval(), 20000);

  // The two runs put the appearance between 19750 and 20000 ms. A rest of 20.9 s would still be
  // running at the second check.
  RunFor(19750);
  EXPECT_TRUE(view.appears.empty());
  RunFor(250);
  ASSERT_EQ(view.appears.size(), 1u);
  EXPECT_FALSE(WrapRepeatedTimerSystem::HasTimer(component->reappearTimer));
  RunFor(60000);
  EXPECT_EQ(view.appears.size(), 1u) << "the rest acts once per start";

  // With no rest running the call starts one and returns true. The second call finds the timer
  // set, returns false and leaves the running rest alone, so the next appearance still comes after
  // 20 s.
  EXPECT_TRUE(FlyingObjectComponentSystem::StartReappear(component));  // the window closed
  EXPECT_FALSE(FlyingObjectComponentSystem::StartReappear(component)) << "the fly-out's restart is refused";
  RunFor(20000);
  EXPECT_EQ(view.appears.size(), 2u);
}

// A claim during a countdown adds the full reward duration to what is left. After 2 s of the first
// 8 s, 6000 ms remain, and the second claim makes that 14000. The stop therefore comes 14 s after
// the second claim, and the pair of claims gives one start and one stop.
TEST_F(FlyingObjectTest, SpeedUpCountsDownAndAClaimWhileItRunsExtendsItWithoutASecondStart) {
  FlyingObject* speedUp = Object(kSpeedUp);
  // The row stores a percentage: a RewardValue of 50 is read as 0.5.
  EXPECT_FLOAT_EQ(FlyingObjectSystem::GetValue(speedUp), 0.5f);
  FlyingObjectSystem::ClaimSpeedUpAdReward(speedUp);
  ASSERT_EQ(Received<FlyingObjectActionStartEvent>().size(), 1u);
  EXPECT_EQ(speedUp->actionTimer->restTime, 8000);
  RunFor(2000);
  FlyingObjectSystem::ClaimSpeedUpAdReward(speedUp);
  EXPECT_EQ(Received<FlyingObjectActionStartEvent>().size(), 1u);
  // The save record must follow the extension at once, or a restart would resume with the shorter
  // time.
  EXPECT_EQ(speedUp->FlyingObjectSaveInfo->WrapRepeatedRestTimerSaveInfo->restTime, 14000);
  RunFor(13750);
  EXPECT_TRUE(Received<FlyingObjectActionStopEvent>().empty());
  EXPECT_TRUE(FlyingObjectSystem::IsSpeedingUp(speedUp));
  RunFor(250);
  ASSERT_EQ(Received<FlyingObjectActionStopEvent>().size(), 1u);
  EXPECT_EQ(Received<FlyingObjectActionStopEvent>()[0].data.Get(), speedUp);
  EXPECT_FALSE(FlyingObjectSystem::IsSpeedingUp(speedUp));
}

TEST_F(FlyingObjectTest, ABoostingSpeedUpIsNeverChosen) {
  FlyingObjectSystem::ClaimSpeedUpAdReward(Object(kSpeedUp));
  // A fixed seed makes the draws repeat from run to run.
  RandomGenerator::Seed(99);
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(FlyingObjectComponentSystem::ChooseAppearingObject(component), Object(kFreeMoney));
  ActivateFeature();
  RunFor(20000);
  EXPECT_EQ(view.appears, std::vector<FlyingObject*>{Object(kFreeMoney)});

  // Without a boost both are chosen.
  RunFor(8000);
  // A single draw can show just one object, so forty draws are collected in a set. Two distinct
  // pointers prove that both objects can be chosen again once the boost is over.
  std::set<FlyingObject*> chosen;
  for (int i = 0; i < 40; ++i) chosen.insert(FlyingObjectComponentSystem::ChooseAppearingObject(component));
  EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(FlyingObjectTest, MidnightRefillsTheDailyTimesAndStartsTheRestOnlyOnceActive) {
  // Uses up one of the five daily times first. Without this the check for 5 after midnight would
  // pass even if nothing were refilled.
  WrapDailyTimesSystem::ReduceTimes(component->dailyTimes);
  offertest::PublishMidnight();
  EXPECT_EQ(component->dailyTimes->times, 5);
  EXPECT_FALSE(WrapRepeatedTimerSystem::HasTimer(component->reappearTimer));
  RunFor(60000);
  EXPECT_TRUE(view.appears.empty()) << "a midnight before the feature is active starts nothing";

  ActivateFeature();
  RunFor(20000);
  ASSERT_EQ(view.appears.size(), 1u);
  // The first rest has already ended, so no timer is running and midnight can start a new one. The
  // same event before activation refilled the times but started no rest.
  offertest::PublishMidnight();
  EXPECT_TRUE(WrapRepeatedTimerSystem::HasTimer(component->reappearTimer));
  RunFor(20000);
  EXPECT_EQ(view.appears.size(), 2u);
}

TEST_F(FlyingObjectTest, RewardsFollowTheIncomePerSecondAndStayFinite) {
  FlyingObject* money = Object(kFreeMoney);
  // Without an income source the reward is zero, so callers need no check of their own.
  EXPECT_EQ(FlyingObjectSystem::GetReward(money), 0.0) << "no economy installed";
  FlyingObjectSystem::SetIncomePerSecondSource([] { return 12.5; });
  // With 12.5 per second, 62.5 is five seconds of income, while the ad reward of 750 is 12.5 times
  // the row's RewardValue of 60.
  EXPECT_EQ(FlyingObjectSystem::GetReward(money), 62.5);
  EXPECT_EQ(FlyingObjectSystem::GetADReward(money), 750.0);
  // An infinite income gives a reward of 0 instead of passing infinity on to a balance.
  FlyingObjectSystem::SetIncomePerSecondSource([] { return std::numeric_limits<double>::infinity(); });
  EXPECT_EQ(FlyingObjectSystem::GetReward(money), 0.0);
}

TEST_F(FlyingObjectTest, RestoreResumesASpeedUpBeforeItsFinishTimeAndClearsItAfter) {
  ActivateFeature();
  FlyingObjectSystem::ClaimSpeedUpAdReward(Object(kSpeedUp));
  RunFor(3000);
  // Holding the record by shared pointer keeps it alive after its component is removed. Both cases
  // decode a fresh copy of it, so each starts from the same 5000 ms left.
  const auto saved = component->FlyingObjectComponentSaveInfo;
  const struct {
    std::int64_t closedMs;
    bool resumes;
  } cases[] = {{3000, true}, {6000, false}};  // closed 3 s, then 6 s more: past the 8 s finish
  for (const auto& c : cases) {
    // The wall clock is not set back between the cases. The boost finishes at 8 s: the first case
    // loads at about 6 s and resumes, the second at about 12 s and does not.
    auto loaded = offertest::RoundTrip(saved);
    Scene()->RemoveComponent<FlyingObjectComponent>();
    AdvanceWallClock(c.closedMs);
    Step(20);
    // Emptied before the new component exists, so the counts below cover the start-up alone.
    Received<FlyingObjectActionStartEvent>().clear();
    Received<FlyingObjectActionStopEvent>().clear();
    view.appears.clear();
    component = Scene()->AddComponent<FlyingObjectComponent>();
    FlyingObjectComponentSystem::DeserializeSaveInfo(component, loaded);
    // Restoring the records does not resume a countdown by itself. The start-up has to call this
    // for each object after the records are in place.
    FlyingObjectComponentSystem::ForEach(component, [](FlyingObject* o) { FlyingObjectSystem::ContinueActionTimer(o); });

    FlyingObject* speedUp = Object(kSpeedUp);
    EXPECT_TRUE(component->featureComponent->active);
    EXPECT_TRUE(WrapRepeatedTimerSystem::HasTimer(component->reappearTimer)) << "an active feature rests again";
    EXPECT_EQ(Received<FlyingObjectActionStopEvent>().size(), 0u) << "never a stop at start-up";
    if (c.resumes) {
      EXPECT_EQ(Received<FlyingObjectActionStartEvent>().size(), 1u);
      // The 3 s spent closed are not deducted: 8 s less the 3 s played leaves 5000 ms.
      EXPECT_EQ(speedUp->actionTimer->restTime, 5000);
      EXPECT_TRUE(FlyingObjectSystem::IsSpeedingUp(speedUp));
    } else {
      EXPECT_EQ(Received<FlyingObjectActionStartEvent>().size(), 0u);
      EXPECT_FALSE(FlyingObjectSystem::IsSpeedingUp(speedUp));
      // An expired boost is cleared in the record too, without a stop event. Side-bar offers
      // differ here and do publish a stop at start-up.
      EXPECT_EQ(speedUp->FlyingObjectSaveInfo->WrapRepeatedRestTimerSaveInfo->restTime, 0);
    }
  }
}

// Leaves SpeedUp as the single object, so that boosting it empties the choice. The rest of 0.4 s
// has no whole second in it and is raised to the minimum of 1000 ms.
class FlyingObjectOnlySpeedUpTest : public FlyingObjectTest {
 protected:
  float ReappearSeconds() override { return 0.4f; }
  bool WithFreeMoney() override { return false; }
};

TEST_F(FlyingObjectOnlySpeedUpTest, NoEligibleObjectShowsNothingAndDoesNotRestAgain) {
  EXPECT_EQ(FlyingObjectComponentSystem::ReappearInterval(), 1000);
  // The 8 s boost outlasts the 1 s rest, so the object is still excluded when the rest ends.
  FlyingObjectSystem::ClaimSpeedUpAdReward(Object(kSpeedUp));
  ActivateFeature();
  RunFor(1000);
  EXPECT_TRUE(view.appears.empty());
  // A rest that ends with nothing to show is not repeated, so another trigger has to start the
  // next one.
  EXPECT_FALSE(WrapRepeatedTimerSystem::HasTimer(component->reappearTimer));
  // The plain random pick ignores boosts and still returns the object. The exclusion belongs to
  // ChooseAppearingObject.
  EXPECT_EQ(FlyingObjectComponentSystem::RandomFlyingObject(component), Object(kSpeedUp));
}

}  // namespace
