// The ad tip and the not-ready popup on the default content (the tip with a copy whose tip
// duration is re-encoded), shown through the window manager and timed on the game clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "config/research_store_records.h"
#include "e2e/save_game_fixture.h"
#include "framework/timer.h"
#include "app/core/input_script.h"
#include "framework/random_generator.h"
#include "model/model_support.h"
#include "model/numerical_calculation_component.h"
#include "model/wrap_repeated_timer.h"
#include "monetisation/ad_component.h"
#include "monetisation/ad_view_services.h"
#include "monetisation/flying_object.h"
#include "monetisation/flying_object_component.h"
#include "monetisation/side_bar_ad_component.h"
#include "monetisation/side_bar_message_component.h"
#include "platform/ad_sdk.h"
#include "platform/scene.h"
#include "ui/ui_component.h"
#include "ui/rich_text_helper.h"
#include "ui/time_format.h"
#include "ui/widget_text.h"
#include "view/ui_util.h"
#include "windows/ui_ad_interstitial_tip.h"
#include "windows/ui_ad_not_ready.h"
#include "windows/ui_flying_object.h"
#include "windows/ui_side_bar_ad.h"
#include "windows/ui_side_bar_message.h"

namespace {

using namespace Velloran;

// Drives the running game frame by frame and checks when offer windows appear, what they show and
// what their buttons pay. The timing tests start an app per test or per case and measure against
// the game clock. The offer tests get a started app from OfferWindowTest, open a window with a
// flying object, message or offer as its context, tap its buttons through input scripts, and
// compare wallet, decline counter and flying effects before and after. Root, wallet and timers are
// global, so one app quits before the next starts.
UIComponent* Ui() { return Root::RootScene()->GetComponent<UIComponent>(); }
// Milliseconds of the game clock, not of real time: the value stands still while
// TimeScaleComponent is paused, so a wait measured with it stretches over the pause.
std::int64_t Now() { return static_cast<std::int64_t>(ScaleTimerComponentSystem::GetDeltaNow(GameTimers())); }
// Asks the window manager for visibility, so a window that exists but has been hidden gives false.
template <class W>
bool Shown() {
  return UIComponentSystem::IsWindowInVisible(Ui(), WindowIdOf<W>());
}

// Starts an app on the default or an altered ad table and supplies the frame-stepping helpers. The
// helpers are static and take the app, as the timing tests keep it in a local variable and quit it
// themselves.
class AdOfferWindowsTest : public e2e::SaveGameFixture {
 protected:
  // The game on a copy of the default content whose tip lasts `tipMs`, past its start-up.
  std::unique_ptr<GameApp> StartWithTip(std::int64_t tipMs) {
    // This single row becomes the whole table, so a field that is not set here keeps the default
    // of DocAdConfig rather than the shipped value.
    DocAdConfig row;  // the default content's row, but the tip
    row.AdInterstitialFeatureId = 10;
    row.AdInterstitialLoopSpawnDuration = 300000;
    row.AdInterstitialLoopIdleSpeedUpDuration = 60000;
    row.AdInterstitialUITipDuration = tipMs;
    auto app = AppWithTable("tbadconfig", std::vector<DocAdConfig>{row});
    app->RunFrames(60);
    EXPECT_TRUE(app->StartupDone()) << app->StartupError();
    return app;
  }
  std::unique_ptr<GameApp> Start() {
    auto app = NewApp();
    app->RunFrames(60);
    EXPECT_TRUE(app->StartupDone()) << app->StartupError();
    return app;
  }
  // Frames until `ms` of the game clock have passed since `from`.
  static void RunUntil(GameApp& app, std::int64_t from, std::int64_t ms) {
    // Steps before it measures again, so it can overshoot by up to one frame, and it does nothing
    // when the time has already passed. The cap of 100000 frames ends the loop when the clock is
    // paused; it then returns without a failure and leaves that to the caller's checks.
    for (int i = 0; i < 100000 && Now() - from < ms; ++i) app.StepFrame();
  }
  // Shows W and runs frames until it is visible; the game clock at that frame.
  template <class W>
  static std::int64_t ShowNow(GameApp& app) {
    // The show completes on a later frame, hence the loop of at most ten. The time returned is
    // read after the frame in which the window became visible, which can be slightly later than
    // the start of the window's own wait; the callers leave a margin for that.
    UIComponentSystem::ShowWindow(Ui(), WindowIdOf<W>()).Forget();
    for (int i = 0; i < 10 && !Shown<W>(); ++i) app.StepFrame();
    EXPECT_TRUE(Shown<W>());
    return Now();
  }
  // The window object outlives its hide, so Counter and Fill can still be read once the tip is
  // gone, as the checks for "0" and 0.0 do. Before the first show there is no window to read.
  static UIAdInterstitialTip* Tip() { return UIComponentSystem::GetWindow<UIAdInterstitialTip>(Ui()); }
  static std::string Counter() { return Tip()->View()->E_ProgressTextText()->text; }
  static float Fill() { return Tip()->View()->E_ProgressImageImage()->FillAmount(); }
};

TEST_F(AdOfferWindowsTest, TheTipCountsTheWholeSecondsDownAndHidesItselfAtTheirEnd) {
  struct Case {
    std::int64_t tipMs;
    std::int32_t seconds;
  };
  // The seconds are cut off, not rounded: 3500 ms and 3000 ms both count from 3, and 1999 ms
  // counts from 1. The tip also hides after those whole seconds, so the extra 500 ms or 999 ms are
  // not waited for.
  for (const Case c : {Case{3500, 3}, Case{3000, 3}, Case{1999, 1}}) {
    SCOPED_TRACE(c.tipMs);
    // Each case needs a start-up with its own table, so the fixture is torn down and set up by
    // hand. The pair keeps the calls balanced with those the test framework makes around the whole
    // test.
    TearDown();
    SetUp();
    auto app = StartWithTip(c.tipMs);
    ASSERT_EQ(UIAdInterstitialTipSystem::CountdownSeconds(), c.seconds);
    const std::int64_t shown = ShowNow<UIAdInterstitialTip>(*app);
    EXPECT_EQ(Counter(), std::to_string(c.seconds));
    EXPECT_NEAR(Fill(), 1.0f, 0.02f);
    // Half of the whole seconds in milliseconds: 1500 for a count of 3, 500 for a count of 1. A
    // linear fill is then at 0.5.
    RunUntil(*app, shown, c.seconds * 500);
    EXPECT_NEAR(Fill(), 0.5f, 0.02f) << "linear";
    // A frame is 20 ms, so 40 ms leaves two frames of margin on each side of the end: with 3
    // seconds the tip has to be up at 2960 and gone by 3040.
    RunUntil(*app, shown, c.seconds * 1000 - 40);
    EXPECT_TRUE(Shown<UIAdInterstitialTip>());
    // A second show while visible changes nothing: the first show decides the hide.
    UIComponentSystem::ShowWindow(Ui(), UIWindowIds::UIAdInterstitialTip).Forget();
    RunUntil(*app, shown, c.seconds * 1000 + 40);
    EXPECT_FALSE(Shown<UIAdInterstitialTip>());
    EXPECT_EQ(Counter(), "0");
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    app->Quit();
  }
}

// Two shows overlap in time here: the first would end at 3000 ms, the second starts at about 1500
// ms and ends at about 4500 ms on the first show's scale. Each check is placed where a leftover
// timer or tween of the first show would give a different result.
TEST_F(AdOfferWindowsTest, ATipHiddenAndShownAgainCountsItsFullDurationFromTheSecondShow) {
  auto app = StartWithTip(3500);
  const std::int64_t first = ShowNow<UIAdInterstitialTip>(*app);
  RunUntil(*app, first, 1000);
  UIComponentSystem::HideWindow<UIAdInterstitialTip>(Ui());
  // About 0.67, one of three seconds having run. The same value 500 ms later shows that no tween
  // went on writing to the hidden window.
  const float stoppedAt = Fill();
  RunUntil(*app, first, 1500);
  EXPECT_FLOAT_EQ(Fill(), stoppedAt) << "the hidden show's tweens are stopped";
  const std::int64_t second = ShowNow<UIAdInterstitialTip>(*app);
  EXPECT_EQ(Counter(), "3");
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  // 600 of 3000 ms leave 0.8. A surviving tween of the first show would stand near 0.3 by now, at
  // about 2100 of its 3000 ms, so the tolerance of 0.02 tells the two apart.
  RunUntil(*app, second, 600);
  EXPECT_NEAR(Fill(), 0.8f, 0.02f) << "only the second show's tween writes the fill";
  // Past the first show's end at 3000 ms but only about 1600 ms into the second, so a hide now
  // could come from nothing but the first wait.
  RunUntil(*app, first, 3100);
  EXPECT_TRUE(Shown<UIAdInterstitialTip>()) << "the first show's wait hides nothing";
  RunUntil(*app, second, 2960);
  EXPECT_TRUE(Shown<UIAdInterstitialTip>());
  RunUntil(*app, second, 3040);
  EXPECT_FALSE(Shown<UIAdInterstitialTip>());
  EXPECT_EQ(Counter(), "0");
  app->Quit();
}

// The popup's wait is fixed at two seconds and runs on the game clock. The test repeats the
// request in the middle of the wait and pauses the clock for twice the wait's length; neither may
// move the end.
TEST_F(AdOfferWindowsTest, TheNotReadyPopupHidesAfterTwoSecondsOfTheRunningGameClock) {
  auto app = Start();
  // The rewarded-ad fallback shows it on the pop-up layer.
  AdViewServices::ShowAdNotReady();
  // The popup is requested through the service, not through ShowNow, so the wait for its
  // appearance is spelled out here with the same limit of ten frames.
  for (int i = 0; i < 10 && !Shown<UIAdNotReady>(); ++i) app->StepFrame();
  ASSERT_TRUE(Shown<UIAdNotReady>());
  EXPECT_EQ(UIComponentSystem::GetWindow(Ui(), UIWindowIds::UIAdNotReady)->WindowType, UIWindowType::PopUp);
  const std::int64_t shown = Now();
  RunUntil(*app, shown, 1000);
  AdViewServices::ShowAdNotReady();  // while visible: changes nothing
  TimeScaleComponent* clock = Root::RootScene()->GetComponent<TimeScaleComponent>();
  // RunUntil would spin to its cap now, because the clock it watches has stopped. The next step
  // therefore counts frames.
  clock->Pause();
  app->RunFrames(200);  // four seconds of frames with the game clock paused
  EXPECT_TRUE(Shown<UIAdNotReady>());
  clock->Restart();
  // Just under the two seconds measured from the first show. Had the request at 1000 ms started
  // the wait anew, the popup would still be up at 2040 and would leave at 3000.
  RunUntil(*app, shown, 1960);
  EXPECT_TRUE(Shown<UIAdNotReady>());
  RunUntil(*app, shown, 2040);
  EXPECT_FALSE(Shown<UIAdNotReady>()) << "the first show's wait decides";

  // Shown again later: its own two seconds.
  const std::int64_t again = ShowNow<UIAdNotReady>(*app);
  RunUntil(*app, again, 1960);
  EXPECT_TRUE(Shown<UIAdNotReady>());
  RunUntil(*app, again, 2040);
  EXPECT_FALSE(Shown<UIAdNotReady>());
  app->Quit();
}

// --- the flying object's window -----------------------------------------------------------------

bool Active(Engine::SceneObject* node) { return node != nullptr && node->ActiveInHierarchy(); }
// A widget counts as active by its first node, which has to be active together with its ancestors.
// The widget itself must not be null; a missing node gives false.
bool Active(SimpleWidgetBase* widget) { return Active(widget->BaseView()->NodeAt(0)); }
// Writes through the same formatter as the windows. A match therefore proves that a window chose
// the right value and format, not that the format itself looks right.
std::string Formatted(WidgetFormat format, double value) {
  Engine::Label label("");
  WidgetText::Amount(&label, format, value);
  return label.text;
}
// The running count of declined offers kept under the interstitial ad. The tests compare it with
// an earlier reading, since its starting value is not theirs to set.
std::int32_t Declines() {
  return AdInterstitialCounterComponentSystem::Count(
      AdComponentSystem::GetAdInterstitial(AdComponentSystem::Get())->noThanksAdInterCounterComponent);
}
// True while the timer that brings the next flying object is pending; closing an offer through
// either button has to start it.
bool Resting() { return WrapRepeatedTimerSystem::HasTimer(FlyingObjectComponentSystem::Instance()->reappearTimer); }
// Counts the node itself and then its whole subtree. The name has to match exactly and the node
// must be active in the hierarchy, so an inactive copy of the effect adds nothing.
std::size_t InFlight(Engine::SceneObject& at, std::string_view effect) {
  std::size_t n = at.Name() == effect && at.ActiveInHierarchy() ? 1 : 0;
  for (Engine::SceneObject* c : at.Children()) n += InFlight(*c, effect);
  return n;
}
// Starts from the roots of each scene, so the count does not depend on where an effect was
// attached.
std::size_t InFlight(std::string_view effect) {
  std::size_t n = 0;
  Engine::SceneGraph::Instance().ForEachSceneInOrder([&](const Engine::Scene& scene) {
    for (Engine::SceneObject* root : scene.RootObjects()) n += InFlight(*root, effect);
  });
  return n;
}
std::size_t CoinsInFlight() { return InFlight(UIUtil::kMoneyEffect); }

// A started game of its own for each test, with the first run's unlock window closed.
class OfferWindowTest : public AdOfferWindowsTest {
 protected:
  // The base set-up comes first because both the short first run and the app started here build on
  // it.
  void SetUp() override {
    AdOfferWindowsTest::SetUp();
    Run([] {});  // the first run's unlock window is closed by then
    app = Start();
  }
  // Undoes SetUp in reverse: the app quits and is destroyed before the base fixture is torn down.
  // The null check covers a start-up that never got as far as setting app.
  void TearDown() override {
    if (app) app->Quit();
    app.reset();
    AdOfferWindowsTest::TearDown();
  }
  // Passes the context to the show and runs two frames so that the window can finish opening. The
  // result may be null, which the callers check before they use a window for the first time.
  template <class W>
  W* Open(Entity* context) {
    UIComponentSystem::ShowWindow(Ui(), WindowIdOf<W>(), context).Forget();
    app->RunFrames(2);
    return UIComponentSystem::GetWindow<W>(Ui());
  }
  // Goes through scripted input at the button's node path, so a button that does not take input
  // yet ignores the tap just as it would ignore a finger. The assertion leaves only this helper,
  // not the calling test.
  void Tap(Engine::Button* button) {
    ASSERT_NE(button, nullptr);
    InputScript::Parse("tap " + button->Owner().Path() + "\nframes 2\n", "tap.txt").Play(*app);
  }
  // Serves both the flying object's and the message's window, as their views name the decline
  // widget alike. The side-bar offer's view uses another name and is tapped directly.
  template <class W>
  static Engine::Button* Decline(W* w) {
    return w->View()->ESMessageNoThanksBtn()->View()->E_ButtonButton();
  }
  std::unique_ptr<GameApp> app;
};

class FlyingObjectWindowTest : public OfferWindowTest {
 protected:
  // Income is pinned at 40 per second after the start, which makes the amounts plain numbers: five
  // seconds give 200 and thirty seconds give 1200.
  void SetUp() override {
    OfferWindowTest::SetUp();
    FlyingObjectSystem::SetIncomePerSecondSource([] { return 40.0; });
  }
  static FlyingObject* Object(EFlyingObjectType type) {
    return FlyingObjectComponentSystem::GetChild(FlyingObjectComponentSystem::Instance(), static_cast<std::int32_t>(type));
  }
  UIFlyingObject* Open(Entity* context) { return OfferWindowTest::Open<UIFlyingObject>(context); }
};

// The free amount is 5 x 40 = 200 and the ad amount 30 x 40 = 1200. The button that pays the free
// amount is the decline button under the caption "COLLECT", which is why collecting also counts as
// a decline.
TEST_F(FlyingObjectWindowTest, FreeMoneyPaysFiveSecondsOfIncomeForFreeAndCountsADecline) {
  UIFlyingObject* w = Open(Object(EFlyingObjectType::FreeMoney));
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Shown<UIFlyingObject>());
  UIFlyingObjectViewComponent* view = w->View();
  EXPECT_EQ(view->ESMoneyText()->View()->LabelAt(0)->text, Formatted(WidgetFormat::Money, 200));
  EXPECT_EQ(SimpleWidgetSystem::Label(view->ESMoneyAdBtn(), 0)->text, Formatted(WidgetFormat::Money, 1200));
  EXPECT_EQ(view->ESMessageNoThanksBtn()->View()->E_TextText()->text, "COLLECT");
  EXPECT_TRUE(Active(view->ESMoneyText()));
  EXPECT_TRUE(Active(view->ESMoneyAdBtn()));
  EXPECT_FALSE(Active(view->ESAdBtn()));
  EXPECT_FALSE(Active(view->ESTimeImg()->View()->uiTransform.Get()));
  // The info of the table row's switcher index (1), and no other.
  EXPECT_FALSE(Active(view->EG_Bg4ObjectSwitcher()->sceneObjectList.at(0).Get()));
  EXPECT_TRUE(Active(view->EG_Bg4ObjectSwitcher()->sceneObjectList.at(1).Get()));

  // Read before the first tap, so the checks after the second tap would also notice a payment made
  // by the tap that came too early.
  const double money = e2e::Wallet()->money;
  const std::int32_t declines = Declines();
  Tap(Decline(w));
  EXPECT_TRUE(Shown<UIFlyingObject>()) << "the decline button fades in after two seconds";
  // 130 frames are 2.6 seconds, past the two-second fade. The check that no rest runs yet ties the
  // later one to the accepted tap.
  app->RunFrames(130);
  ASSERT_FALSE(Resting());
  Tap(Decline(w));
  EXPECT_FALSE(Shown<UIFlyingObject>());
  EXPECT_EQ(e2e::Wallet()->money, money + 200);
  EXPECT_EQ(Declines(), declines + 1);
  EXPECT_TRUE(Resting()) << "the rest before the next flying object runs";
  // 0.6 seconds let the coins appear while they are still on their way; the count is of coins in
  // flight, not of coins sent.
  app->RunFrames(30);
  EXPECT_EQ(CoinsInFlight(), 10u) << "ten coins fly to the HUD's money counter";
}

TEST_F(FlyingObjectWindowTest, FreeMoneyAfterAnAdPaysRewardValueSecondsWithoutCountingADecline) {
  UIFlyingObject* w = Open(Object(EFlyingObjectType::FreeMoney));
  ASSERT_NE(w, nullptr);
  // Without a ready ad the button would lead to the not-ready popup instead of a reward.
  app->AdSdk().SetReady(Engine::AdKind::Rewarded, true);
  const double money = e2e::Wallet()->money;
  const std::int32_t declines = Declines();
  // The tap itself runs two frames, far less than the ad's one second, so the unchanged wallet
  // below is read while the ad is still showing.
  Tap(w->View()->ESMoneyAdBtn()->BaseView()->ButtonAt(0));
  EXPECT_EQ(e2e::Wallet()->money, money) << "the ad is on the screen";
  app->RunFrames(100);  // the scripted ad rewards after a second
  EXPECT_FALSE(Shown<UIFlyingObject>());
  EXPECT_EQ(e2e::Wallet()->money, money + 1200);
  EXPECT_EQ(Declines(), declines);
  EXPECT_TRUE(Resting());
}

// Declining this kind grants nothing: neither money nor the boost. It still counts as a decline
// and starts the rest, as the free-money kind does.
TEST_F(FlyingObjectWindowTest, ADeclinedSpeedUpPaysNothingCountsADeclineAndStartsTheRest) {
  FlyingObject* speedUp = Object(EFlyingObjectType::SpeedUp);
  UIFlyingObject* w = Open(speedUp);
  ASSERT_NE(w, nullptr);
  UIFlyingObjectViewComponent* view = w->View();
  EXPECT_TRUE(Active(view->ESTimeImg()->View()->uiTransform.Get()));
  EXPECT_EQ(SimpleWidgetSystem::Label(view->ESTimeImg()->View()->ESTimeText(), 0)->text, "01:00");
  EXPECT_TRUE(Active(view->ESAdBtn()));
  EXPECT_FALSE(Active(view->ESMoneyAdBtn()));
  EXPECT_FALSE(Active(view->ESMoneyText()));
  EXPECT_EQ(view->ESMessageNoThanksBtn()->View()->E_TextText()->text, "No,Thanks");
  EXPECT_TRUE(Active(view->EG_Bg4ObjectSwitcher()->sceneObjectList.at(0).Get()));
  EXPECT_FALSE(Active(view->EG_Bg4ObjectSwitcher()->sceneObjectList.at(1).Get()));

  const double money = e2e::Wallet()->money;
  const std::int32_t declines = Declines();
  app->RunFrames(130);
  Tap(Decline(w));
  EXPECT_FALSE(Shown<UIFlyingObject>());
  EXPECT_EQ(e2e::Wallet()->money, money);
  EXPECT_EQ(Declines(), declines + 1);
  EXPECT_TRUE(Resting());
  EXPECT_FALSE(FlyingObjectSystem::IsSpeedingUp(speedUp));
  app->RunFrames(30);
  EXPECT_EQ(CoinsInFlight(), 0u);

  // A context of another class leaves the window as it was.
  w = Open(Root::RootScene());
  // The window does open, but RootScene is not a flying object, so data, caption and buttons stay
  // as the previous show left them.
  ASSERT_TRUE(Shown<UIFlyingObject>());
  EXPECT_EQ(w->data.Get(), speedUp);
  EXPECT_EQ(view->ESMessageNoThanksBtn()->View()->E_TextText()->text, "No,Thanks");
  EXPECT_TRUE(Active(view->ESAdBtn()));
}

// --- the side-bar message's window --------------------------------------------------------------

class SideBarMessageWindowTest : public OfferWindowTest {
 protected:
  // Messages are children keyed by the numeric value of their type, not by table position.
  static SideBarMessage* Message(ESideBarMessageType type) {
    return SideBarMessageComponentSystem::GetChild(SideBarMessageComponentSystem::Instance(), static_cast<std::int32_t>(type));
  }
  // The message as the side bar shows it: among the drawn ones.
  static SideBarMessage* OnTheSideBar(ESideBarMessageType type) {
    SideBarMessage* m = Message(type);
    // Puts the message straight into the drawn list, so a test need not wait for the side bar to
    // draw it. Drawn later tells whether the window has taken it out again.
    SideBarMessageComponentSystem::Instance()->alreadyAppearSideBarMessages.push_back(EntityRef<SideBarMessage>(m));
    return m;
  }
  static bool Drawn(SideBarMessage* m) { return SideBarMessageComponentSystem::IsShowing(SideBarMessageComponentSystem::Instance(), m); }
  UISideBarMessage* Open(Entity* context) { return OfferWindowTest::Open<UISideBarMessage>(context); }
  // The real total income of the running game, not a pinned one, so the expected rewards are
  // multiples of it and may have fractions.
  static double Income() { return NumericalCalculationComponentProducerSystem::GetTotalIncomeInSecond(); }
  static std::string MoneyText(UISideBarMessage* w) { return SimpleWidgetSystem::Label(w->View()->ESMoneyText(), 0)->text; }
  static std::string AdText(UISideBarMessage* w) { return SimpleWidgetSystem::Label(w->View()->ESMessageAdBtn(), 0)->text; }
  static std::string Caption(UISideBarMessage* w) { return w->View()->ESMessageNoThanksBtn()->View()->E_TextText()->text; }
};

// The drawn factors are predicted by seeding the generator, drawing once, and seeding it again
// before the window opens. For factors 3 to 5 and an income of 10 the window has to show 30, 40 or
// 50, and three times that on the ad button.
TEST_F(SideBarMessageWindowTest, TheDrawnRewardsFollowTheIncomeByTypeAndAreDrawnAnewAtEveryShow) {
  const double income = Income();
  ASSERT_GT(income, 0);
  struct Case {
    ESideBarMessageType type;
    std::int32_t lower, upper;  // the drawn factor, upper exclusive; 0 0: a fixed reward
    double fixed;
    int mul;
  };
  for (const Case c : {Case{ESideBarMessageType::HoneySeasoning, 3, 6, 0, 3}, Case{ESideBarMessageType::ALargeMoney, 0, 0, 10, 3},
                       Case{ESideBarMessageType::ASmallMoney, 5, 9, 0, 3}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // One flag per possible factor, indexed by the factor itself. A fixed reward has an upper
    // bound of 0, so the list gets one entry and the modulo below maps its factor 10 to index 0.
    std::vector<bool> seen(static_cast<std::size_t>(std::max(c.upper, 1)), false);
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      // The window has to make the same draw first after the second seeding. A draw added ahead of
      // it, or by the game during the opening frames, would shift the sequence and break the
      // comparison.
      RandomGenerator::Seed(seed);
      const double factor = c.upper > 0 ? RandomGenerator::RandomNumber(c.lower, c.upper) : c.fixed;
      RandomGenerator::Seed(seed);
      UISideBarMessage* w = Open(Message(c.type));
      ASSERT_NE(w, nullptr);
      // Exact equality is meant, since both sides multiply the same two doubles. Stopping at the
      // first mismatch avoids up to forty repeated failures.
      ASSERT_EQ(w->money, income * factor);
      EXPECT_EQ(w->moneyMul, w->money * c.mul);
      EXPECT_EQ(MoneyText(w), Formatted(WidgetFormat::Money, w->money));
      EXPECT_EQ(AdText(w), Formatted(WidgetFormat::Money, w->moneyMul));
      EXPECT_EQ(Caption(w), "COLLECT");
      EXPECT_TRUE(Active(w->View()->ESMoneyText()));
      seen[static_cast<std::size_t>(factor) % seen.size()] = true;
      // Hides the window between seeds so that each Open is a real show and draws again.
      UIComponentSystem::HideWindow<UISideBarMessage>(Ui());
      if (c.upper == 0) break;
    }
    // Forty seeds have to produce each factor at least once, which catches a range that is too
    // narrow. The loop is empty for the fixed reward.
    for (std::int32_t f = c.lower; f < c.upper; ++f) EXPECT_TRUE(seen[static_cast<std::size_t>(f)]) << f;
  }
  // The super shovel: no free reward shown, the ad pays RewardMul seconds of income.
  UISideBarMessage* w = Open(Message(ESideBarMessageType::SuperShovel));
  EXPECT_EQ(w->money, 0);
  EXPECT_EQ(w->moneyMul, income * 30);
  EXPECT_FALSE(Active(w->View()->ESMoneyText()));
  EXPECT_EQ(Caption(w), "No,Thanks");
  // The info of each row's switcher index.
  ObjectSwitcher* switcher = w->View()->EG_Bg4ObjectSwitcher();
  ASSERT_EQ(switcher->sceneObjectList.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(Active(switcher->sceneObjectList[i].Get()), i == 1) << i;
}

// The money is collected with the decline button, so the payment and the counted decline come from
// one tap. The message must also leave the drawn list, or it could not be drawn again.
TEST_F(SideBarMessageWindowTest, TheCollectPaysTheShownMoneyCountsADeclineFliesCoinsAndFreesTheMessage) {
  SideBarMessage* honey = OnTheSideBar(ESideBarMessageType::HoneySeasoning);
  UISideBarMessage* w = Open(honey);
  ASSERT_NE(w, nullptr);
  const double shown = w->money;
  const double money = e2e::Wallet()->money;
  const std::int32_t declines = Declines();
  app->RunFrames(130);  // the decline button fades in
  Tap(Decline(w));
  EXPECT_FALSE(Shown<UISideBarMessage>());
  // The income may have a fraction while the wallet keeps whole units: 100 plus 7.6 is held as
  // 108. The expected sum is therefore rounded after the addition, not before it.
  EXPECT_EQ(e2e::Wallet()->money, std::nearbyint(money + shown));  // held in whole units
  EXPECT_EQ(Declines(), declines + 1);
  EXPECT_FALSE(Drawn(honey)) << "eligible to be drawn again";
  app->RunFrames(30);
  EXPECT_EQ(CoinsInFlight(), 10u);
}

TEST_F(SideBarMessageWindowTest, TheAdPaysTheMultipleWithoutCountingADeclineAndFreesTheMessage) {
  SideBarMessage* small = OnTheSideBar(ESideBarMessageType::ASmallMoney);
  UISideBarMessage* w = Open(small);
  ASSERT_NE(w, nullptr);
  const double multiple = w->moneyMul;
  const double money = e2e::Wallet()->money;
  const std::int32_t declines = Declines();
  app->AdSdk().SetReady(Engine::AdKind::Rewarded, true);
  Tap(w->View()->ESMessageAdBtn()->BaseView()->ButtonAt(0));
  // The message is released by the reward, not by the tap, so it is still among the drawn ones
  // while the ad runs.
  EXPECT_TRUE(Drawn(small)) << "the ad is on the screen";
  app->RunFrames(100);
  EXPECT_FALSE(Shown<UISideBarMessage>());
  EXPECT_EQ(e2e::Wallet()->money, std::nearbyint(money + multiple));
  EXPECT_EQ(Declines(), declines);
  EXPECT_FALSE(Drawn(small));
}

// Runs both ways of taking the diamond in one app: free for one gem, then by ad for five. The
// second pass can put the message on the side bar again because the first has released it.
TEST_F(SideBarMessageWindowTest, TheDiamondPaysOneGemFreeOrRewardMulAfterAnAdAndFliesADiamond) {
  for (const bool ad : {false, true}) {
    SCOPED_TRACE(ad ? "ad" : "free");
    SideBarMessage* diamond = OnTheSideBar(ESideBarMessageType::ADiamond);
    UISideBarMessage* w = Open(diamond);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(MoneyText(w), RichTextHelper::GetGemFormat("1"));
    EXPECT_EQ(AdText(w), RichTextHelper::GetGemFormat("5"));
    EXPECT_EQ(Caption(w), "No,Thanks");
    const std::int32_t gems = e2e::Wallet()->gem;
    const double money = e2e::Wallet()->money;
    if (ad) {
      app->AdSdk().SetReady(Engine::AdKind::Rewarded, true);
      Tap(w->View()->ESMessageAdBtn()->BaseView()->ButtonAt(0));
      // With the tap's two frames and the ten below this makes about 1.4 seconds: past the ad's
      // one second, yet early enough to find the diamond in flight.
      app->RunFrames(60);
    } else {
      app->RunFrames(130);
      Tap(Decline(w));
    }
    app->RunFrames(10);
    EXPECT_FALSE(Shown<UISideBarMessage>());
    EXPECT_EQ(e2e::Wallet()->gem, gems + (ad ? 5 : 1));
    EXPECT_EQ(e2e::Wallet()->money, money);
    EXPECT_FALSE(Drawn(diamond));
    EXPECT_EQ(InFlight(UIUtil::kDiamondEffect), 1u) << "the diamond flies to the HUD's gem counter";
    EXPECT_EQ(CoinsInFlight(), 0u);
    // Gives the diamond time to land, so the next pass again counts exactly one.
    app->RunFrames(100);
  }
  // A context of another class leaves the window as it was.
  UISideBarMessage* w = Open(Root::RootScene());
  ASSERT_TRUE(Shown<UISideBarMessage>());
  EXPECT_EQ(w->data.Get(), Message(ESideBarMessageType::ADiamond));
  EXPECT_EQ(MoneyText(w), RichTextHelper::GetGemFormat("1"));
}

// --- the side-bar offer's window ---------------------------------------------------------------

class SideBarAdWindowTest : public OfferWindowTest {
 protected:
  static SideBarAd* Offer(ESideBarAdType type) {
    return SideBarAdComponentSystem::GetChild(SideBarAdComponentSystem::Instance(), static_cast<std::int32_t>(type));
  }
  UISideBarAd* Open(Entity* context) { return OfferWindowTest::Open<UISideBarAd>(context); }
};

TEST_F(SideBarAdWindowTest, WithAdsTheAdClaimsTheOfferAndTheDeclineCountsOne) {
  SideBarAd* income = Offer(ESideBarAdType::DoubleIncome);
  UISideBarAd* w = Open(income);
  ASSERT_NE(w, nullptr);
  UISideBarAdViewComponent* view = w->View();
  // The label should read 300 seconds in this format. If the format yields nothing, the "?" makes
  // the comparison fail instead of reading an empty optional.
  EXPECT_EQ(SimpleWidgetSystem::Label(view->ESTimeImg()->View()->ESTimeText(), 0)->text,
            TimeFormat::Translate(ETimeFormatType::One, 300).value_or("?"));
  EXPECT_TRUE(Active(view->ESAdBtn()));
  EXPECT_FALSE(Active(view->ESGemBtn()));
  EXPECT_FALSE(Active(view->ESGemGrayBtn()));
  // Kept across both shows of this test: the second Open fills the same window, so view and
  // switcher stay valid.
  ObjectSwitcher* switcher = view->EG_Bg4ObjectSwitcher();
  ASSERT_EQ(switcher->sceneObjectList.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Active(switcher->sceneObjectList[i].Get()), i == 0) << i;

  app->AdSdk().SetReady(Engine::AdKind::Rewarded, true);
  Tap(view->ESAdBtn()->BaseView()->ButtonAt(0));
  // The boost starts with the reward; a tap alone must not grant it.
  EXPECT_FALSE(SideBarAdSystem::IsBoosting(income)) << "the ad is on the screen";
  app->RunFrames(100);
  EXPECT_FALSE(Shown<UISideBarAd>());
  EXPECT_TRUE(SideBarAdSystem::IsBoosting(income));

  SideBarAd* speed = Offer(ESideBarAdType::DoubleSpeed);
  w = Open(speed);
  EXPECT_TRUE(Active(switcher->sceneObjectList[1].Get()));
  const std::int32_t declines = Declines();
  app->RunFrames(130);  // the decline button fades in
  Tap(view->ESNoThanksBtn()->View()->E_ButtonButton());
  EXPECT_FALSE(Shown<UISideBarAd>());
  EXPECT_EQ(Declines(), declines + 1);
  EXPECT_FALSE(SideBarAdSystem::IsBoosting(speed));
}

// With ads gone the offer is sold for gems. One gem short shows the gray button with nothing to
// claim by; one gem over shows the active one, and paying leaves exactly 1.
TEST_F(SideBarAdWindowTest, WithAdsRemovedTheGemsClaimTheOfferOrTheGrayButtonShowsTheShortfall) {
  AdComponentSystem::RemoveAllAdsPermanently(AdComponentSystem::Get());
  SideBarAd* income = Offer(ESideBarAdType::DoubleIncome);
  const std::int32_t cost = SideBarAdSystem::GetGemRewardCost(income);
  PlayerInfoComponentSystem::SetGem(e2e::Wallet(), cost - 1);
  UISideBarAd* w = Open(income);
  ASSERT_NE(w, nullptr);
  UISideBarAdViewComponent* view = w->View();
  EXPECT_FALSE(Active(view->ESAdBtn()));
  EXPECT_FALSE(Active(view->ESGemBtn()));
  EXPECT_TRUE(Active(view->ESGemGrayBtn()));
  // The buttons are chosen on the show, so the window is hidden before the gems change and opened
  // again afterwards.
  UIComponentSystem::HideWindow<UISideBarAd>(Ui());

  PlayerInfoComponentSystem::SetGem(e2e::Wallet(), cost + 1);
  w = Open(income);
  EXPECT_TRUE(Active(view->ESGemBtn()));
  EXPECT_FALSE(Active(view->ESGemGrayBtn()));
  Tap(view->ESGemBtn()->BaseView()->ButtonAt(0));
  EXPECT_FALSE(Shown<UISideBarAd>());
  EXPECT_EQ(e2e::Wallet()->gem, 1);
  EXPECT_TRUE(SideBarAdSystem::IsBoosting(income));
}

// --- the offer windows' info switchers against their tables ------------------------------------

// Each offer row shows its own info node; each template holds one node per row of its table.
TEST_F(OfferWindowTest, EveryOfferRowShowsTheInfoNodeAtItsSwitcherIndexAndNoOther) {
  // Each assertion leaves only this lambda, so the remaining rows are still checked. The index is
  // tested for being negative before the cast, because -1 as an unsigned size would become a huge
  // number. The node count must equal the row count, so a table row added without a node fails
  // here.
  const auto check = [](ObjectSwitcher* switcher, std::size_t rows, std::int32_t index) {
    ASSERT_NE(switcher, nullptr);
    ASSERT_EQ(switcher->sceneObjectList.size(), rows);
    ASSERT_GE(index, 0);
    ASSERT_LT(static_cast<std::size_t>(index), rows);
    for (std::size_t i = 0; i < rows; ++i) {
      ASSERT_NE(switcher->sceneObjectList[i].Get(), nullptr) << i;
      EXPECT_EQ(Active(switcher->sceneObjectList[i].Get()), static_cast<std::int32_t>(i) == index) << i;
    }
  };
  const Tables& tables = ConfigTables();
  for (const DocFlyingObject& row : tables.TbFlyingObject().DataList()) {
    SCOPED_TRACE("flying object " + std::to_string(row.Id));
    UIFlyingObject* w = Open<UIFlyingObject>(
        FlyingObjectComponentSystem::GetChild(FlyingObjectComponentSystem::Instance(), static_cast<std::int32_t>(row.Type)));
    // The size comes from the loaded table rather than from a literal, so the check follows the
    // content.
    check(w->View()->EG_Bg4ObjectSwitcher(), tables.TbFlyingObject().DataList().size(), row.UIInfoSwitcherIndex);
    // Hides the window so that the next row opens it anew with its own context.
    UIComponentSystem::HideWindow<UIFlyingObject>(Ui());
  }
  for (const DocSideBarMessage& row : tables.TbSideBarMessage().DataList()) {
    SCOPED_TRACE("side-bar message " + std::to_string(row.Id));
    UISideBarMessage* w = Open<UISideBarMessage>(
        SideBarMessageComponentSystem::GetChild(SideBarMessageComponentSystem::Instance(), static_cast<std::int32_t>(row.Type)));
    check(w->View()->EG_Bg4ObjectSwitcher(), tables.TbSideBarMessage().DataList().size(), row.UIInfoSwitcherIndex);
    UIComponentSystem::HideWindow<UISideBarMessage>(Ui());
  }
  for (const DocSideBarAd& row : tables.TbSideBarAd().DataList()) {
    SCOPED_TRACE("side-bar offer " + std::to_string(row.Id));
    UISideBarAd* w = Open<UISideBarAd>(
        SideBarAdComponentSystem::GetChild(SideBarAdComponentSystem::Instance(), static_cast<std::int32_t>(row.Type)));
    check(w->View()->EG_Bg4ObjectSwitcher(), tables.TbSideBarAd().DataList().size(), row.UIInfoSwitcherIndex);
    UIComponentSystem::HideWindow<UISideBarAd>(Ui());
  }
}

}  // namespace
