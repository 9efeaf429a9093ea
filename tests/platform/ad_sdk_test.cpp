/*
 * Drives a FakeAdSdk on a stepped real-time clock and checks what it delivers and when. A test
 * builds the fake through the fixture, asks for loads or shows, then runs frames. A request
 * changes readiness at once, but notices and reward callbacks arrive only when the fake is pumped,
 * normally by the host's next frame. Those callbacks write name@milliseconds entries into one log,
 * which is compared with the expected sequence. Frames are 20 ms apart, so a show asked for at
 * 2000 is reported as shown at 2020.
 */
#include "platform/ad_sdk.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "realtime_fixture.h"
#include "test_util.h"

namespace Engine {
namespace {

using Log = std::vector<std::string>;

constexpr AdKind kKinds[] = {AdKind::Rewarded, AdKind::Interstitial};
// Make crosses these with the kinds, 2 x 4 = 8 subscriptions, so an unexpected notice of any of
// these sorts turns up in the log and breaks the comparison.
constexpr AdNotice kNotices[] = {AdNotice::Shown, AdNotice::Closed, AdNotice::LoadFailed,
                                 AdNotice::FailedToShow};

class AdSdkTest : public test::RealtimeTest {
 protected:
  // The handles go first and the fake second, so no SDK of this test is left installed when the
  // base class takes down what it set up.
  void TearDown() override {
    subscriptions.clear();
    sdk.reset();
    RealtimeTest::TearDown();
  }

  // Makes the fake (at real time 0, right after the host) and installs it, so the host pumps it.
  FakeAdSdk& Make(FakeAdSdk::Options options = {}) {
    // On a second call in one test the new fake is built before the assignment destroys the old
    // one. SetSdk must come after, because destroying an installed fake leaves nothing installed.
    sdk = std::make_unique<FakeAdSdk>(options);
    Ads::SetSdk(sdk.get());
    for (AdKind kind : kKinds) {
      for (AdNotice notice : kNotices) {
        // Kind and notice are captured by value because the callback runs after the loop variables
        // are gone. The handle must be stored: a subscription ends when its handle is destroyed.
        subscriptions.push_back(
            sdk->Subscribe(kind, notice, [this, kind, notice] { Note(AdNoticeName(kind, notice)); }));
      }
    }
    return *sdk;
  }
  static AdScript Script(AdReadiness readiness, std::int64_t loadDelayMs, std::int64_t watchMs = 1000) {
    AdScript s;
    s.readiness = readiness;
    s.loadDelayMs = loadDelayMs;
    s.watchMs = watchMs;
    return s;
  }
  static FakeAdSdk::Options Opts(const AdScript& rewarded, const AdScript& interstitial) {
    FakeAdSdk::Options o;
    o.rewarded = rewarded;
    o.interstitial = interstitial;
    return o;
  }
  static FakeAdSdk::Options Both(const AdScript& s) { return Opts(s, s); }
  // The time is read when the callback runs, so an entry gives the delivering frame and not the
  // moment of the request.
  void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(NowMs())); }
  // Counting apart from the log means a second payment is still found after a test has cleared the
  // log. The name is copied because the callback outlives the argument.
  std::function<void()> Reward(const std::string& name) {
    return [this, name] {
      ++rewards[name];
      Note("Success " + name);
    };
  }
  // The placement is used for rewarded ads only, where it also names the reward entry. An
  // interstitial takes neither a placement nor a callback.
  void Show(AdKind kind, const std::string& placement = "p") {
    if (kind == AdKind::Rewarded) {
      sdk->ShowRewarded(placement, Reward(placement));
    } else {
      sdk->ShowInterstitial();
    }
  }

  std::unique_ptr<FakeAdSdk> sdk;
  std::vector<Subscription> subscriptions;
  Log log;
  // Paying a reward creates its entry, so an empty map means that nothing was paid.
  std::map<std::string, int> rewards;
};

// --- Scripts

TEST_F(AdSdkTest, DefaultScriptLoadsShowsRewardsClosesAndReloadsAsAPhoneWould) {
  FakeAdSdk& ads = Make();
  RunUntilMs(1980);
  EXPECT_FALSE(ads.IsRewardedReady());
  EXPECT_FALSE(ads.IsInterstitialReady());
  RunUntilMs(2000);
  ASSERT_TRUE(ads.IsRewardedReady());
  ASSERT_TRUE(ads.IsInterstitialReady());

  // The request itself uses the ad up, before the shown notice. The 1000 ms of watching count from
  // the request at 2000, so reward and close both fall at 3000, reward first. The reload counts
  // from the close: 3000 + 2000 = 5000.
  Show(AdKind::Rewarded, "abc_Ad_Rv_27");
  EXPECT_FALSE(ads.IsRewardedReady());
  RunUntilMs(4000);
  EXPECT_EQ(log, (Log{"RewardedShown@2020", "Success abc_Ad_Rv_27@3000", "RewardedClosed@3000"}));
  EXPECT_EQ(rewards["abc_Ad_Rv_27"], 1);
  RunUntilMs(4980);
  EXPECT_FALSE(ads.IsRewardedReady());
  RunUntilMs(5000);
  EXPECT_TRUE(ads.IsRewardedReady());

  log.clear();
  Show(AdKind::Interstitial);
  RunUntilMs(7000);
  EXPECT_EQ(log, (Log{"InterstitialShown@5020", "InterstitialClosed@6000"}));
  EXPECT_EQ(ads.DeliveryCount(AdKind::Interstitial, AdDeliveryKind::Success), 0);
}

// Expected answers around a load delay of 500 ms: at the start, one frame before the delay ends,
// and at its end. reloadsAfterShow tells whether a new load begins by itself once an ad has
// closed.
struct ReadinessCase {
  const char* name;
  AdReadiness readiness;
  bool readyAt0, readyAt480, readyAt500;
  bool reloadsAfterShow;
};

class AdReadinessTest : public AdSdkTest, public ::testing::WithParamInterface<ReadinessCase> {};

TEST_P(AdReadinessTest, AtStartAndAfterAShow) {
  const ReadinessCase& c = GetParam();
  FakeAdSdk& ads = Make(Both(Script(c.readiness, 500, 100)));
  EXPECT_EQ(ads.IsRewardedReady(), c.readyAt0);
  EXPECT_EQ(ads.IsInterstitialReady(), c.readyAt0);
  RunUntilMs(480);
  EXPECT_EQ(ads.IsRewardedReady(), c.readyAt480);
  RunUntilMs(500);
  EXPECT_EQ(ads.IsRewardedReady(), c.readyAt500);
  EXPECT_EQ(ads.IsInterstitialReady(), c.readyAt500);

  // Makes the show possible in the NotReady case too; the other two cases already have an ad by
  // 500.
  ads.SetReady(AdKind::Rewarded, true);
  Show(AdKind::Rewarded);
  // Requested at 500 with 100 ms of watching, the ad closes at 600. A reload of 500 ms then ends
  // at 1100, so 1080 is the last frame without an ad.
  RunUntilMs(600);
  ASSERT_EQ(log, (Log{"RewardedShown@520", "Success p@600", "RewardedClosed@600"}));
  EXPECT_EQ(ads.IsLoading(AdKind::Rewarded), c.reloadsAfterShow);
  RunUntilMs(1080);
  EXPECT_FALSE(ads.IsRewardedReady());
  RunUntilMs(1100);
  EXPECT_EQ(ads.IsRewardedReady(), c.reloadsAfterShow);
  RunUntilMs(20000);
  EXPECT_EQ(ads.IsRewardedReady(), c.reloadsAfterShow);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, AdReadinessTest,
    ::testing::Values(ReadinessCase{"Ready", AdReadiness::Ready, true, true, true, true},
                      ReadinessCase{"NotReady", AdReadiness::NotReady, false, false, false, false},
                      ReadinessCase{"AfterLoadDelay", AdReadiness::AfterLoadDelay, false, false, true, true}),
    [](const ::testing::TestParamInfo<ReadinessCase>& p) { return std::string(p.param.name); });

TEST_F(AdSdkTest, NotReadyLoadsOnlyWhenTold) {
  FakeAdSdk& ads = Make(Both(Script(AdReadiness::NotReady, 300)));
  // Only the interstitial is told to load, so the rewarded ad stays absent although both kinds
  // have the same script.
  ads.StartLoad(AdKind::Interstitial);
  EXPECT_TRUE(ads.IsLoading(AdKind::Interstitial));
  RunUntilMs(280);
  EXPECT_FALSE(ads.IsInterstitialReady());
  RunUntilMs(300);
  EXPECT_TRUE(ads.IsInterstitialReady());
  EXPECT_FALSE(ads.IsRewardedReady());
  ads.SetReady(AdKind::Interstitial, false);
  EXPECT_FALSE(ads.IsInterstitialReady());
}

TEST_F(AdSdkTest, QueuedOutcomesComeInOrderThenTheScriptsOwn) {
  FakeAdSdk& ads = Make(Both(Script(AdReadiness::Ready, 0, 100)));
  // Queued outcomes are used first in, first out, one per show. After these two the script's own
  // outcome applies, which completes and pays.
  ads.QueueOutcome(AdKind::Rewarded, AdOutcome::ClosedEarly);
  ads.QueueOutcome(AdKind::Rewarded, AdOutcome::FailedToShow);
  // The clock runs on through the steps: each waits 20 ms, asks, then runs 100 ms. The first asks
  // at 20, is shown at 40 and closes at 20 + 100 = 120. The second asks at 140 and fails at 160,
  // the third asks at 260.
  struct Step {
    const char* placement;
    Log expected;
  } steps[] = {
      {"early", {"RewardedShown@40", "RewardedClosed@120"}},
      {"fails", {"RewardedFailedToShow@160"}},
      {"full", {"RewardedShown@280", "Success full@360", "RewardedClosed@360"}},
      {"again", {"RewardedShown@400", "Success again@480", "RewardedClosed@480"}},
  };
  for (const Step& step : steps) {
    RunForMs(20);  // the reload after the previous show
    ASSERT_TRUE(ads.IsRewardedReady()) << step.placement;
    log.clear();
    Show(AdKind::Rewarded, step.placement);
    RunForMs(100);
    EXPECT_EQ(log, step.expected) << step.placement;
  }
  // Gives a late or repeated reward time to surface before the totals are checked.
  RunForMs(5000);
  EXPECT_EQ(rewards, (std::map<std::string, int>{{"full", 1}, {"again", 1}}));
  EXPECT_EQ(ads.DeliveryCount(AdKind::Rewarded, AdDeliveryKind::Success), 2);
  EXPECT_EQ(ads.ShowCount(AdKind::Rewarded), 4);
  EXPECT_EQ(ads.Placements(), (std::vector<std::string>{"early", "fails", "full", "again"}));
}

TEST_F(AdSdkTest, EachShowPaysAtMostOnceInItsOwnCallback) {
  // Without load or watch delay a whole show fits in one frame. The two shows then lie close
  // together, which would expose a reward paid to the wrong callback.
  FakeAdSdk& ads = Make(Both(Script(AdReadiness::Ready, 0, 0)));
  int first = 0, second = 0;
  ads.ShowRewarded("a", [&] { ++first; });
  RunForMs(40);  // shown, paid and closed at 20, reloaded by 40
  ASSERT_TRUE(ads.IsRewardedReady());
  ads.ShowRewarded("b", [&] { ++second; });
  RunForMs(10000);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  std::vector<int> shows;
  // A delivery carries the number of its show, counted from 1, so {1, 2} means one payment for
  // each of the two shows.
  for (const AdDelivery& d : ads.Deliveries())
    if (d.what == AdDeliveryKind::Success) shows.push_back(d.show);
  EXPECT_EQ(shows, (std::vector<int>{1, 2}));
}

TEST_F(AdSdkTest, AShowWithoutAReadyAdOnlyFailsToShowAndUsesNothingUp) {
  FakeAdSdk& ads = Make(Both(Script(AdReadiness::NotReady, 0, 200)));
  // Queued before a show that cannot happen. If the failed request consumed it, the later show
  // would complete and pay.
  ads.QueueOutcome(AdKind::Rewarded, AdOutcome::ClosedEarly);
  Show(AdKind::Rewarded, "none");
  RunForMs(100);
  EXPECT_EQ(log, (Log{"RewardedFailedToShow@20"}));

  // The queued outcome is still there for the next real show.
  ads.SetReady(AdKind::Rewarded, true);
  // The clock stands at 100, so the rewarded ad is shown at 120 and closes at 100 + 200 = 300.
  ads.SetReady(AdKind::Interstitial, true);
  log.clear();
  Show(AdKind::Rewarded, "early");
  // The screen counts as taken from the request on, before the shown notice is delivered.
  EXPECT_TRUE(ads.IsAdOnScreen());
  // While an ad is on the screen another cannot show; the ready interstitial stays ready.
  Show(AdKind::Interstitial);
  EXPECT_TRUE(ads.IsInterstitialReady());
  RunForMs(300);
  EXPECT_EQ(log, (Log{"RewardedShown@120", "InterstitialFailedToShow@120", "RewardedClosed@300"}));
  EXPECT_FALSE(ads.IsAdOnScreen());
  EXPECT_TRUE(ads.IsInterstitialReady());
  EXPECT_TRUE(rewards.empty());
}

TEST_F(AdSdkTest, AShowThatDoesNotCloseInTimeIsClosedByTheTimeOutWithoutReward) {
  struct Case {
    const char* name;
    AdOutcome outcome;
    std::int64_t watchMs;
  };
  const Case cases[] = {{"never closes", AdOutcome::NeverCloses, 100},
                        {"watched too long", AdOutcome::Completed, 900}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture and one running clock, so the log is emptied here and the
    // expected times are counted from start.
    log.clear();
    rewards.clear();
    FakeAdSdk::Options options = Both(Script(AdReadiness::Ready, 0, c.watchMs));
    // Shorter than the 900 ms of watching in the second case, so in both cases the time-out closes
    // the ad before it can complete.
    options.showTimeOutMs = 500;
    FakeAdSdk& ads = Make(options);
    const std::int64_t start = NowMs();
    ads.QueueOutcome(AdKind::Rewarded, c.outcome);
    Show(AdKind::Rewarded, "slow");
    RunForMs(480);
    EXPECT_TRUE(ads.IsAdOnScreen());
    Show(AdKind::Interstitial);  // refused: the screen is taken
    // Runs to 1980 ms after the start, well past 900, so a completion that survived the time-out
    // would show up as a reward.
    RunForMs(1500);
    EXPECT_FALSE(ads.IsAdOnScreen());
    const auto at = [start](std::int64_t ms) { return "@" + std::to_string(start + ms); };
    // The interstitial asked for at 480 is reported in the frame at 500, the same one in which the
    // time-out closes the ad, and the refusal comes first.
    EXPECT_EQ(log, (Log{"RewardedShown" + at(20), "InterstitialFailedToShow" + at(500),
                        "RewardedClosed" + at(500)}));
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(ads.DeliveryCount(AdKind::Rewarded, AdDeliveryKind::Success), 0);
    subscriptions.clear();
  }
  EXPECT_THROW(FakeAdSdk({.rewarded = {}, .interstitial = {}, .recordLimit = 1, .showTimeOutMs = 0}),
               std::invalid_argument);
}

TEST_F(AdSdkTest, NothingIsDeliveredInsideTheRequestingCall) {
  FakeAdSdk& ads = Make(Both(Script(AdReadiness::Ready, 0, 0)));
  Show(AdKind::Rewarded, "now");
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(rewards.empty());

  // A show asked for from inside a notice waits for the next pump, even when due at once.
  bool onScreenAtClose = true;
  // The flag starts as true, so false at the end proves that the handler ran and found the screen
  // already free; the interstitial it asks for is therefore accepted. It subscribed after the
  // fixture's own handler, so its entry follows RewardedClosed.
  Subscription chain = ads.Subscribe(AdKind::Rewarded, AdNotice::Closed, [&] {
    onScreenAtClose = ads.IsAdOnScreen();
    ads.ShowInterstitial();
    Note("asked");
  });
  // Pumping by hand leaves the clock at 0, so a delivery that came too early shows only by its
  // place in the log.
  ads.Pump();
  EXPECT_EQ(log, (Log{"RewardedShown@0", "Success now@0", "RewardedClosed@0", "asked@0"}));
  EXPECT_FALSE(onScreenAtClose);
  log.clear();
  ads.Pump();
  EXPECT_EQ(log, (Log{"InterstitialShown@0", "InterstitialClosed@0"}));
}

TEST_F(AdSdkTest, DelaysRunOnTheRealTimeClockWhileTheGameClockIsPaused) {
  FakeAdSdk& ads = Make(Both(Script(AdReadiness::Ready, 2000, 1000)));
  // As the game does: the shown notice stops the game clock, the close restarts it.
  Subscription pause = ads.Subscribe(AdKind::Rewarded, AdNotice::Shown, [] { Time::SetTimeScale(0.0f); });
  Subscription resume = ads.Subscribe(AdKind::Rewarded, AdNotice::Closed, [] { Time::SetTimeScale(1.0f); });
  Show(AdKind::Rewarded, "paused");
  RunUntilMs(980);
  // Game time stands still here, yet the ad closes at 1000, so the delays cannot be counted in
  // game time.
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_TRUE(rewards.empty());
  RunUntilMs(1000);
  EXPECT_EQ(log, (Log{"RewardedShown@20", "Success paused@1000", "RewardedClosed@1000"}));
  EXPECT_EQ(Time::TimeScale(), 1.0f);

  // Time spent in the background counts too: the reload is done by the first frame after it.
  host->AdvanceWithoutFrames(5000);
  // The close at 1000 began a 2000 ms reload, due at 3000. The clock is now at 6000, but a load
  // completes only in a pump, so readiness waits for the next frame.
  EXPECT_FALSE(ads.IsRewardedReady());
  host->StepFrame();
  EXPECT_TRUE(ads.IsRewardedReady());
}

// --- Load failures

TEST_F(AdSdkTest, FailingLoadsReportAndRetry) {
  AdScript s = Script(AdReadiness::AfterLoadDelay, 500);
  // The first two loads fail and each failure starts the next load at once: those ending at 500
  // and 1000 fail, the one ending at 1500 succeeds.
  s.failingLoads = 2;
  FakeAdSdk& ads = Make(Opts(s, Script(AdReadiness::NotReady, 0)));
  RunUntilMs(1480);
  EXPECT_EQ(log, (Log{"RewardedLoadFailed@500", "RewardedLoadFailed@1000"}));
  EXPECT_FALSE(ads.IsRewardedReady());
  EXPECT_TRUE(ads.IsLoading(AdKind::Rewarded));
  RunUntilMs(1500);
  EXPECT_TRUE(ads.IsRewardedReady());
  EXPECT_EQ(ads.DeliveryCount(AdKind::Rewarded, AdDeliveryKind::LoadFailed), 2);
}

TEST_F(AdSdkTest, ASpontaneousLoadFailureDropsTheAdAndReloadsUnlessLoadingIsManual) {
  FakeAdSdk& ads = Make(Opts(Script(AdReadiness::Ready, 400), Script(AdReadiness::NotReady, 400)));
  ads.SetReady(AdKind::Interstitial, true);
  // The ad is dropped immediately, but the notice waits for the pump at 20. The reload counts from
  // there, 20 + 400 = 420, so at 400 there is still no ad.
  ads.FailLoad(AdKind::Rewarded);
  ads.FailLoad(AdKind::Interstitial);
  EXPECT_FALSE(ads.IsRewardedReady());
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_TRUE(log.empty());
  RunUntilMs(20);
  EXPECT_EQ(log, (Log{"RewardedLoadFailed@20", "InterstitialLoadFailed@20"}));
  RunUntilMs(400);
  EXPECT_FALSE(ads.IsRewardedReady());
  RunUntilMs(420);
  EXPECT_TRUE(ads.IsRewardedReady());
  RunUntilMs(5000);
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_FALSE(ads.IsLoading(AdKind::Interstitial));
}

// --- Subscriptions

TEST_F(AdSdkTest, SubscriptionsEndWithTheirHandles) {
  FakeAdSdk& ads = Make(Both(Script(AdReadiness::Ready, 0, 0)));
  int shown = 0;
  {
    Subscription s = ads.Subscribe(AdKind::Interstitial, AdNotice::Shown, [&] { ++shown; });
    // The fixture already holds one subscription to this notice, so the local one makes two.
    EXPECT_EQ(ads.SubscriberCount(AdKind::Interstitial, AdNotice::Shown), 2u);
  }
  EXPECT_EQ(ads.SubscriberCount(AdKind::Interstitial, AdNotice::Shown), 1u);
  Show(AdKind::Interstitial);
  RunForMs(20);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(log, (Log{"InterstitialShown@20", "InterstitialClosed@20"}));
  EXPECT_THROW((void)ads.Subscribe(AdKind::Rewarded, AdNotice::Shown, nullptr), std::invalid_argument);

  // A handle that outlives its SDK lets go quietly.
  Subscription late = ads.Subscribe(AdKind::Rewarded, AdNotice::Closed, [] {});
  subscriptions.clear();
  // The fake is destroyed while late is still held; the handle must then report itself inactive
  // and still accept a Reset.
  sdk.reset();
  EXPECT_EQ(Ads::Installed(), nullptr);
  EXPECT_FALSE(late.IsActive());
  late.Reset();
}

TEST_F(AdSdkTest, FailingCallbacksAreLoggedAndDeliveryGoesOn) {
  test::ConsoleCapture console;
  FakeAdSdk& ads = Make(Both(Script(AdReadiness::Ready, 0, 0)));
  // The fixture's handler for the same notice still logs, and the close still follows both
  // exceptions. No Success entry is expected because this show does not use the fixture's reward
  // callback.
  Subscription bad =
      ads.Subscribe(AdKind::Rewarded, AdNotice::Shown, [] { throw std::runtime_error("no clock"); });
  ads.ShowRewarded("abc_Ad_Rv_7", [] { throw std::runtime_error("no wallet"); });
  RunForMs(20);
  EXPECT_EQ(log, (Log{"RewardedShown@20", "RewardedClosed@20"}));
  EXPECT_TRUE(console.Contains(LogLevel::Error, "ad sdk notice RewardedShown: no clock"));
  EXPECT_TRUE(console.Contains(LogLevel::Error, "success callback of placement abc_Ad_Rv_7: no wallet"));
}

// --- Recording

TEST_F(AdSdkTest, EveryCallIsRecorded) {
  FakeAdSdk& ads = Make(Both(Script(AdReadiness::Ready, 0)));
  // Drops whatever setting up recorded, so the indices below start with this test's first call.
  ads.ClearRecords();
  RunUntilMs(40);
  // This check is itself recorded, as call 0 with its answer. The show is call 1 and the bare
  // interstitial query is call 2.
  EXPECT_TRUE(ads.IsRewardedReady());
  ads.ShowRewarded("abc_Ad_Rv_16", nullptr);
  (void)ads.IsInterstitialReady();
  const std::int32_t values[] = {1001, 3};
  ads.TrackCustomEvent("abc_Event_1", values);
  ads.TrackCustomEvent("abc_Event3", std::span<const std::int32_t>(values, 1));
  const auto& calls = ads.Calls();
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].call, AdCall::IsReady);
  EXPECT_TRUE(calls[0].answer);
  EXPECT_EQ(calls[0].realtimeMs, 40);
  EXPECT_EQ(calls[1].call, AdCall::Show);
  EXPECT_EQ(calls[1].name, "abc_Ad_Rv_16");
  EXPECT_EQ(calls[2].kind, AdKind::Interstitial);
  EXPECT_TRUE(calls[2].answer);
  EXPECT_EQ(calls[3].call, AdCall::TrackCustomEvent);
  EXPECT_EQ(ads.AnalyticsEvents().size(), 2u);
  EXPECT_EQ(ads.AnalyticsEvents()[0], (AnalyticsEvent{"abc_Event_1", {1001, 3}}));
  EXPECT_EQ(ads.AnalyticsEvents()[1], (AnalyticsEvent{"abc_Event3", {1001}}));
  // A null success callback is fine: the show still runs its course.
  RunForMs(2000);
  EXPECT_EQ(ads.DeliveryCount(AdKind::Rewarded, AdDeliveryKind::Success), 1);
  EXPECT_EQ(ads.DeliveryCount(AdKind::Rewarded, AdDeliveryKind::Closed), 1);
}

TEST_F(AdSdkTest, AnalyticsEventsTheSdkCannotServeAreWarnedAbout) {
  // A named event with one or two values passes silently; an empty name, no values or three values
  // bring a warning. The event is recorded in either case.
  struct Case {
    const char* name;
    std::vector<std::int32_t> values;
    bool warns;
  } cases[] = {
      {"abc_Event_4", {7}, false}, {"abc_Event_2", {7, 2}, false},   {"", {7}, true},
      {"abc_Event_1", {}, true},   {"abc_Event_1", {1, 2, 3}, true},
  };
  FakeAdSdk& ads = Make();
  for (const Case& c : cases) {
    test::ConsoleCapture console;
    ads.TrackCustomEvent(c.name, c.values);
    EXPECT_EQ(!console.lines.empty(), c.warns) << c.name << " " << c.values.size();
    EXPECT_EQ(ads.AnalyticsEvents().back(), (AnalyticsEvent{c.name, c.values}));
  }
}

TEST_F(AdSdkTest, RecordsKeepTheNewestWithinTheirLimit) {
  FakeAdSdk::Options o;
  o.recordLimit = 3;
  FakeAdSdk& ads = Make(o);
  // Five events with room for three drop e1 and e2. The call list and the event list are each held
  // to the limit.
  for (int i = 1; i <= 5; ++i) ads.TrackCustomEvent("e" + std::to_string(i), std::vector<std::int32_t>{i});
  ASSERT_EQ(ads.AnalyticsEvents().size(), 3u);
  EXPECT_EQ(ads.AnalyticsEvents().front().name, "e3");
  EXPECT_EQ(ads.Calls().size(), 3u);
  EXPECT_EQ(ads.Calls().back().name, "e5");
}

TEST_F(AdSdkTest, InvalidScriptsAreRefusedByName) {
  AdScript s;
  s.watchMs = -1;
  try {
    FakeAdSdk bad(Opts(AdScript{}, s));
    ADD_FAILURE() << "accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("Interstitial: watchMs"), std::string::npos) << e.what();
  }
  FakeAdSdk& ads = Make();
  s = AdScript{};
  s.failingLoads = -2;
  // A refused script must leave the one in force unchanged, hence the check that failingLoads is
  // still 0.
  EXPECT_THROW(ads.SetScript(AdKind::Rewarded, s), std::invalid_argument);
  EXPECT_EQ(ads.Script(AdKind::Rewarded).failingLoads, 0);
}

// --- Access point

TEST_F(AdSdkTest, InstalledSdkIsPumpedByTheHostAndTheDefaultIsThePhoneLikeFake) {
  Ads::SetSdk(nullptr);
  // With nothing installed, asking for the SDK creates a fake, installs it and registers it with
  // the frame pumps.
  IAdSdk& made = Ads::Sdk();
  EXPECT_NE(dynamic_cast<FakeAdSdk*>(&made), nullptr);
  EXPECT_EQ(Ads::Installed(), &made);
  EXPECT_TRUE(FramePumps::IsRegistered(&made));

  FakeAdSdk& ads = Make(Both(Script(AdReadiness::AfterLoadDelay, 100)));
  EXPECT_EQ(&Ads::Sdk(), &ads);
  EXPECT_FALSE(FramePumps::IsRegistered(&made));
  RunUntilMs(100);
  EXPECT_TRUE(ads.IsRewardedReady());  // pumped by the host alone
  // Destroying the fake also uninstalls and unregisters it; otherwise the host would go on pumping
  // a dead object.
  sdk.reset();
  EXPECT_EQ(Ads::Installed(), nullptr);
  EXPECT_FALSE(FramePumps::IsRegistered(&ads));
}

}  // namespace
}  // namespace Engine
