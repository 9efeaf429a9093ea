// The ad bridge: rewarded ads and direct interstitials through the scripted
// SDK on the virtual clock, the notices' hold on the game clock, the loop and
// the no-thanks counter, and the lifetimes of callbacks and subscriptions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ad_fixture.h"
#include "monetisation/ad_sdk_wrapper.h"

using namespace Velloran;
using Engine::AdDeliveryKind;
using Engine::AdKind;
using Engine::AdOutcome;

namespace {

// With the fixture's script an ad is shown at the first pump, pays and closes 1000 ms after the
// show call, and is ready again 2000 ms later. The frame lengths in these tests are chosen around
// those times: Tick(500) stops halfway through the ad, a second one ends it.
class AdViewTest : public testsupport::AdFixture {
 protected:
  // A rewarded ad for `placement` that counts its rewards in `paid`.
  bool ShowPaying(int& paid, const std::string& placement = "abc_Ad_Rv_27", bool grantIfRemoved = true,
                  EntityRef<Entity> owner = {}) {
    // Returns ShowRewarded's own answer: true if the reward was granted inside the call, false if
    // an ad was merely asked for or nothing was shown. The callback holds `paid` by reference, so
    // the caller's int must outlive the show.
    return AdViewComponentSystem::ShowRewarded(
        view, placement, [&paid] { ++paid; }, {}, grantIfRemoved, owner);
  }
  // Whether one more second moves the game's countdowns (the spawn countdown
  // takes its step off).
  bool GameClockRuns() {
    // This check moves the game on by a second. The step is read after that second, so it expects
    // 1000 off normally and 3000 once the idle wait is over; a second in which the step itself
    // changes would give false. The spawn countdown must be running beforehand.
    const std::int64_t before = SpawnTimer()->restTime;
    Tick();
    return SpawnTimer()->hasTimer && SpawnTimer()->restTime == before - Loop()->dt;
  }
};

// --- the notices and the game clock ------------------------------------------------

TEST_F(AdViewTest, AShownNoticePausesTheClockAndAClosedOneRestartsIt) {
  ActivateInterstitials();
  // Brings the rest to 17000, and the two declines raise the counter, so both resets checked below
  // are visible changes.
  TickFor(3000);
  for (int i = 0; i < 2; ++i) AdInterstitialCounterComponentSystem::Add(NoThanks());
  ASSERT_TRUE(AdViewComponentSystem::ShowInterstitial(view));
  EXPECT_FALSE(ClockPaused()) << "notices come from the pump, never inside the call";

  Tick(500);
  EXPECT_TRUE(ClockPaused());
  EXPECT_FALSE(SpawnTimer()->hasTimer);
  EXPECT_EQ(AdInterstitialCounterComponentSystem::Count(NoThanks()), 0);
  const std::int64_t idleRest = IdleTimer()->restTime;
  // Four short frames bring the ad to 900 ms, still inside its 1000 ms, so the idle countdown must
  // not have moved.
  TickFor(400, 100);
  EXPECT_EQ(IdleTimer()->restTime, idleRest) << "no countdown moves while the ad is on screen";

  // Passes the 1000 ms mark. The close arrives in the pump after the frame step, so the restarted
  // countdown still has its full length.
  Tick(500);
  EXPECT_EQ(sdk->DeliveryCount(AdKind::Interstitial, AdDeliveryKind::Closed), 1);
  EXPECT_FALSE(ClockPaused());
  ASSERT_TRUE(SpawnTimer()->hasTimer);
  EXPECT_EQ(SpawnTimer()->restTime, kSpawnMs);
}

TEST_F(AdViewTest, EveryEndingNoticeRestartsTheClock) {
  // `cause` triggers one ending notice; the loop's Tick then delivers it.
  struct Case {
    const char* name;
    std::function<void(Engine::FakeAdSdk&, AdViewComponent*)> cause;
  };
  const Case cases[] = {
      {"rewarded failed to show",
       [](Engine::FakeAdSdk& s, AdViewComponent* v) {
         // Queued before the show, so that this show is the one that takes the outcome.
         s.QueueOutcome(AdKind::Rewarded, AdOutcome::FailedToShow);
         AdViewComponentSystem::ShowRewarded(v, "abc_Ad_Rv_7", [] {});
       }},
      {"rewarded load failure", [](Engine::FakeAdSdk& s, AdViewComponent*) { s.FailLoad(AdKind::Rewarded); }},
      {"interstitial failed to show",
       [](Engine::FakeAdSdk& s, AdViewComponent* v) {
         s.QueueOutcome(AdKind::Interstitial, AdOutcome::FailedToShow);
         AdViewComponentSystem::ShowInterstitial(v);
       }},
      {"interstitial load failure",
       [](Engine::FakeAdSdk& s, AdViewComponent*) { s.FailLoad(AdKind::Interstitial); }},
  };
  ActivateInterstitials();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets up by hand what the notice has to undo: a paused clock, a stopped countdown and one
    // counted decline. Without this, the previous case would already have left everything in the
    // expected state and the checks would prove nothing.
    timeScale->Pause();
    WrapRepeatedRestTimerSystem::Stop(SpawnTimer());
    AdInterstitialCounterComponentSystem::Add(NoThanks());
    c.cause(*sdk, view);
    Tick();
    EXPECT_FALSE(ClockPaused());
    EXPECT_TRUE(SpawnTimer()->hasTimer);
    EXPECT_EQ(AdInterstitialCounterComponentSystem::Count(NoThanks()), 0);
    // Longer than the 2000 ms reload, so the next case finds an ad ready.
    TickFor(3000);  // reloads
  }
}

TEST_F(AdViewTest, TheClockStaysPausedWhileAnyAdIsOnScreen) {
  struct Case {
    const char* name;
    AdKind onScreen;  // the ad being watched
    // What happens while it is on screen: a notice of a failure that ends no ad on screen.
    std::function<void(Engine::FakeAdSdk&, AdViewComponent*, int&)> meanwhile;
  };
  const Case cases[] = {
      {"a second rewarded show, refused", AdKind::Rewarded,
       [](Engine::FakeAdSdk& s, AdViewComponent* v, int& paid) {
         // Marks a rewarded ad as ready while one is being watched. Otherwise the second show
         // would stop at the readiness check and never reach the SDK's refusal.
         s.SetReady(AdKind::Rewarded, true);
         AdViewComponentSystem::ShowRewarded(v, "abc_Ad_Rv_22", [&paid] { ++paid; });
       }},
      {"an interstitial, refused", AdKind::Rewarded,
       [](Engine::FakeAdSdk&, AdViewComponent* v, int&) { AdViewComponentSystem::ShowInterstitial(v); }},
      {"a rewarded show during an interstitial, refused", AdKind::Interstitial,
       [](Engine::FakeAdSdk&, AdViewComponent* v, int& paid) {
         AdViewComponentSystem::ShowRewarded(v, "abc_Ad_Rv_23", [&paid] { ++paid; });
       }},
      {"the other kind's load failure", AdKind::Rewarded,
       [](Engine::FakeAdSdk& s, AdViewComponent*, int&) { s.FailLoad(AdKind::Interstitial); }},
  };
  ActivateInterstitials();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int paid = 0;
    if (c.onScreen == AdKind::Rewarded) {
      ShowPaying(paid);
    } else {
      ASSERT_TRUE(AdViewComponentSystem::ShowInterstitial(view));
    }
    // The ad's 1000 ms are split into four frames. It is on screen after the first, the failure is
    // caused at 250 ms, the pumps at 500 and 750 ms must leave the clock paused, and the close
    // comes with the fourth.
    Tick(250);
    ASSERT_TRUE(ClockPaused());
    const std::int64_t idleRest = IdleTimer()->restTime;
    c.meanwhile(*sdk, view, paid);
    Tick(250);
    Tick(250);
    EXPECT_TRUE(ClockPaused()) << "a failure that ends no ad on screen leaves the clock paused";
    EXPECT_EQ(IdleTimer()->restTime, idleRest);
    Tick(250);
    EXPECT_FALSE(ClockPaused()) << "the close of the ad on screen restarts it";
    EXPECT_FALSE(AdViewComponentSystem::IsAnyAdOnScreen(view));
    // An interstitial pays nothing, so with one on screen the expected total is 0; any payment
    // there would come from the refused rewarded show.
    EXPECT_EQ(paid, c.onScreen == AdKind::Rewarded ? 1 : 0) << "the ad on screen pays once, the refused one never";
    EXPECT_TRUE(GameClockRuns());
    TickFor(3000);  // reloads
  }
}

TEST_F(AdViewTest, AnAdThatNeverClosesIsEndedByTheSdksTimeOutAndTheClockRunsAgain) {
  Engine::FakeAdSdk::Options options = ReadyScript();
  options.showTimeOutMs = 30000;
  Engine::FakeAdSdk hanging(options);
  // The SDK is switched before the view is created again, because a view subscribes in its Awake
  // to the SDK installed at that time. The fixture's view is still subscribed to the old one and
  // would not hear `hanging`.
  Engine::Ads::SetSdk(&hanging);
  ads->RemoveComponent<AdViewComponent>();
  view = ads->AddComponent<AdViewComponent>();
  ActivateInterstitials();
  hanging.QueueOutcome(AdKind::Rewarded, AdOutcome::NeverCloses);
  int paid = 0;
  ShowPaying(paid);
  // One second short of the 30000 ms time-out. The next Tick reaches it, and the SDK reports a
  // close without a success, so nothing is paid.
  TickFor(29000);
  EXPECT_TRUE(ClockPaused());
  Tick();
  EXPECT_FALSE(ClockPaused());
  EXPECT_EQ(hanging.DeliveryCount(AdKind::Rewarded, AdDeliveryKind::Closed), 1);
  EXPECT_EQ(paid, 0);
  // `hanging` is a local, so its subscriber goes first, and then the fixture's SDK is put back for
  // TearDown.
  ads->RemoveComponent<AdViewComponent>();
  Engine::Ads::SetSdk(sdk.get());
}

// --- a scripted session with the SDK ---------------------------------------------------

TEST_F(AdViewTest, ScriptedRewardedAdsPayOnlyWhenWatchedAndLeaveTheClockRunning) {
  ActivateInterstitials();
  int paid = 0;

  // 1. Shown, paid once in its success callback, then closed.
  EXPECT_FALSE(ShowPaying(paid, "abc_Ad_Rv_27"));
  EXPECT_EQ(paid, 0);
  // Halfway through the ad: shown, but the reward is not due until the full 1000 ms have passed.
  Tick(500);
  EXPECT_TRUE(ClockPaused());
  EXPECT_EQ(paid, 0);
  Tick(500);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(sdk->DeliveryCount(AdKind::Rewarded, AdDeliveryKind::Closed), 1);
  EXPECT_FALSE(ClockPaused());
  EXPECT_TRUE(GameClockRuns());
  TickFor(2000);  // reload

  // 2. Fails to show: no reward, the clock runs.
  sdk->QueueOutcome(AdKind::Rewarded, AdOutcome::FailedToShow);
  EXPECT_FALSE(ShowPaying(paid, "abc_Ad_Rv_28"));
  Tick();
  EXPECT_EQ(sdk->DeliveryCount(AdKind::Rewarded, AdDeliveryKind::FailedToShow), 1);
  // Still the one payment from the first show.
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(ClockPaused());
  EXPECT_TRUE(GameClockRuns());
  TickFor(2000);

  // 3. Closed early: shown, closed without reward, the clock runs.
  sdk->QueueOutcome(AdKind::Rewarded, AdOutcome::ClosedEarly);
  EXPECT_FALSE(ShowPaying(paid, "abc_Ad_Rv_21"));
  Tick(500);
  EXPECT_TRUE(ClockPaused());
  Tick(500);
  // The counts run over the whole session: the first and third shows closed, the second never did,
  // and only the first succeeded.
  EXPECT_EQ(sdk->DeliveryCount(AdKind::Rewarded, AdDeliveryKind::Closed), 2);
  EXPECT_EQ(sdk->DeliveryCount(AdKind::Rewarded, AdDeliveryKind::Success), 1);
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(ClockPaused());
  EXPECT_TRUE(GameClockRuns());

  // The placement that failed to show is listed too, in call order.
  EXPECT_EQ(sdk->Placements(), (std::vector<std::string>{"abc_Ad_Rv_27", "abc_Ad_Rv_28", "abc_Ad_Rv_21"}));
}

// --- ShowRewarded's cases -----------------------------------------------------------------

TEST_F(AdViewTest, AnEmptyPlacementIsLoggedAndDroppedWithoutReward) {
  int paid = 0;
  EXPECT_FALSE(ShowPaying(paid, ""));
  ASSERT_EQ(log->errors.size(), 1u);
  EXPECT_EQ(log->errors[0], "ShowRewarded eventName 不可为空!!!!!!!!!!!!!!!!!!!!!!!");
  log->Clear();
  // Outlasts an ad's full run, so a reward paid late would also be caught.
  TickFor(3000);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(sdk->ShowCount(AdKind::Rewarded), 0);
}

TEST_F(AdViewTest, WithAdsRemovedTheRewardIsGrantedAtOnceUnlessTheCallerAsksForTheAd) {
  AdComponentSystem::RemoveAllAds(ads);
  int paid = 0;
  // True because the reward callback has already run inside the call, without the SDK being asked
  // for a show.
  EXPECT_TRUE(ShowPaying(paid));
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(sdk->ShowCount(AdKind::Rewarded), 0);

  // With grantIfRemoved false the removal flag is passed over: the call returns false, the SDK
  // shows the ad, and the second payment comes from its success callback after 1000 ms.
  EXPECT_FALSE(ShowPaying(paid, "abc_Ad_Rv_18", false)) << "behaves as with ads enabled";
  EXPECT_EQ(sdk->ShowCount(AdKind::Rewarded), 1);
  TickFor(1000);
  EXPECT_EQ(paid, 2);
}

TEST_F(AdViewTest, WithNoAdReadyTheNotReadyWindowIsAskedForAndNothingIsGranted) {
  int notReady = 0;
  AdViewServices::Install({.attachInterstitialGate = {}, .showAdNotReady = [&notReady] { ++notReady; }});
  sdk->SetReady(AdKind::Rewarded, false);
  int paid = 0;
  EXPECT_FALSE(ShowPaying(paid));
  EXPECT_EQ(notReady, 1);
  EXPECT_EQ(sdk->ShowCount(AdKind::Rewarded), 0);
  TickFor(3000);
  EXPECT_EQ(paid, 0);

  // Takes the hook away again. The refusal itself must not depend on it, so the next call still
  // returns false.
  AdViewServices::Reset();
  EXPECT_FALSE(ShowPaying(paid)) << "without the window layer nothing is shown";
}

TEST_F(AdViewTest, DirectInterstitialsNeedAdsEnabledAndAReadyAd) {
  AdComponentSystem::RemoveAllAds(ads);
  // Drops the calls recorded so far, so that an empty list below also rules out a readiness query.
  sdk->ClearRecords();
  EXPECT_FALSE(AdViewComponentSystem::ShowInterstitial(view));
  EXPECT_TRUE(sdk->Calls().empty()) << "no SDK operation while ads are removed";

  AdComponentSystem::EnableAllAds(ads);
  sdk->SetReady(AdKind::Interstitial, false);
  EXPECT_FALSE(AdViewComponentSystem::ShowInterstitial(view));
  EXPECT_EQ(sdk->ShowCount(AdKind::Interstitial), 0);

  sdk->SetReady(AdKind::Interstitial, true);
  // Starts from the scene alone, and must reach the same SDK show as a direct call on the view.
  EXPECT_TRUE(AdComponentSystem::ShowInterstitialOnProducerUnlock(Scene()));
  EXPECT_EQ(sdk->ShowCount(AdKind::Interstitial), 1);
}

// --- lifetimes -----------------------------------------------------------------------------

TEST_F(AdViewTest, ASuccessReachesOnlyAnOwnerThatStillExists) {
  Producer* owner = MakeProducer(4, 1);
  int paid = 0;
  ShowPaying(paid, "abc_Ad_Rv_14", true, owner);
  // The owner goes while the ad is pending. The SDK still reports the success, but the reward is
  // dropped; the clock restarts all the same, since the close does not depend on the owner.
  owner->Dispose();
  TickFor(1000);
  EXPECT_EQ(sdk->DeliveryCount(AdKind::Rewarded, AdDeliveryKind::Success), 1);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(ClockPaused());
}

TEST_F(AdViewTest, AnAdViewDestroyedBeforeTheSuccessGrantsNothingAndUnsubscribes) {
  const AdKind kinds[] = {AdKind::Rewarded, AdKind::Interstitial};
  const Engine::AdNotice notices[] = {Engine::AdNotice::Shown, Engine::AdNotice::Closed,
                                      Engine::AdNotice::LoadFailed, Engine::AdNotice::FailedToShow};
  // One subscription for each pair of kind and notice: 2 x 4 = 8, the number the gate hook test
  // expects as well.
  for (AdKind k : kinds)
    for (Engine::AdNotice n : notices) EXPECT_EQ(sdk->SubscriberCount(k, n), 1u);

  int paid = 0;
  ShowPaying(paid);
  Tick(500);
  ASSERT_TRUE(ClockPaused());
  ads->RemoveComponent<AdViewComponent>();
  for (AdKind k : kinds)
    for (Engine::AdNotice n : notices) EXPECT_EQ(sdk->SubscriberCount(k, n), 0u);
  // The success falls due here, at 1000 ms, with no view left to pass it on.
  Tick(500);
  EXPECT_EQ(paid, 0);
  // The view that would have handled the close is gone, so the test releases the pause itself.
  timeScale->Restart();
}

// An SDK that hands every success callback back to the test.
class CallbackSdk final : public Engine::IAdSdk {
 public:
  bool IsRewardedReady() override { return true; }
  void ShowRewarded(std::string_view, std::function<void()> onSuccess) override {
    // Only stored, never called from here: the test decides when and how often it runs.
    success = std::move(onSuccess);
  }
  bool IsInterstitialReady() override { return false; }
  void ShowInterstitial() override {}
  Engine::Subscription Subscribe(Engine::AdKind, Engine::AdNotice, std::function<void()> callback) override {
    // All kinds and notices share one list, which this class never fires; it exists to hand out
    // valid subscriptions.
    return list.Add(std::move(callback));
  }
  void TrackCustomEvent(std::string_view, std::span<const std::int32_t>) override {}
  void Pump() override {}
  std::function<void()> success;
  Engine::CallbackList<> list;
};

TEST_F(AdViewTest, ASecondSuccessForOneShowIsIgnored) {
  CallbackSdk twice;
  Engine::Ads::SetSdk(&twice);
  int paid = 0;
  // Calls the wrapper directly, past the view, so it is the wrapper that must let a success
  // through only once.
  ADSdkWrapper::ShowRewardAD("abc_Ad_Rv_9", [&paid] { ++paid; });
  ASSERT_TRUE(twice.success);
  twice.success();
  twice.success();
  EXPECT_EQ(paid, 1);
  // The repeated call is not silent: it leaves one warning in place of a payment.
  EXPECT_EQ(log->warnings.size(), 1u);
  // `twice` is a local, so the fixture's SDK is installed again before it goes out of scope.
  Engine::Ads::SetSdk(sdk.get());
}

TEST_F(AdViewTest, AnalyticsEventsReachTheSdkWithTheirValues) {
  // The values must arrive in the given order, and their number may differ from event to event.
  ADSdkWrapper::TrackCustomEvent("abc_Event_1", {12, 4});
  ADSdkWrapper::TrackCustomEvent("abc_Event3", {12});
  ASSERT_EQ(sdk->AnalyticsEvents().size(), 2u);
  EXPECT_EQ(sdk->AnalyticsEvents()[0], (Engine::AnalyticsEvent{"abc_Event_1", {12, 4}}));
  EXPECT_EQ(sdk->AnalyticsEvents()[1], (Engine::AnalyticsEvent{"abc_Event3", {12}}));
}

TEST_F(AdViewTest, TheGateHookRunsInTheAwakeAfterTheSubscriptions) {
  std::size_t seenSubscriptions = 0;
  AdViewServices::Install(
      {.attachInterstitialGate = [&](AdViewComponent* v) { seenSubscriptions = v->subscriptions.size(); },
       .showAdNotReady = {}});
  // The fixture's view was created in SetUp, before this hook was installed, so a new one is
  // needed for its Awake to run the hook.
  ads->RemoveComponent<AdViewComponent>();
  ads->AddComponent<AdViewComponent>();
  // The size is taken inside the hook. A hook that ran before the last subscription would have
  // seen fewer than 8.
  EXPECT_EQ(seenSubscriptions, 8u);
}

}  // namespace
