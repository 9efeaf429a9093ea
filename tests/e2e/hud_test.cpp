// The main HUD in whole runs of the game on the default content: what it shows as the game
// changes, its buttons through simulated touches, the side bar's countdowns, and the running
// bonuses it answers to the model and the views.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/core/game_app.h"
#include "app/core/input_script.h"
#include "e2e/kitchen_helpers.h"
#include "e2e/save_game_fixture.h"
#include "framework/event_system.h"
#include "framework/root.h"
#include "framework/timer.h"
#include "model/config_id_child_dict_component.h"
#include "model/game_stats_component.h"
#include "model/model_services.h"
#include "model/model_support.h"
#include "model/numerical_calculation_component.h"
#include "model/research_component.h"
#include "ui/number_unit_conversion.h"
#include "model/wrap_daily_times.h"
#include "model/wrap_feature_component.h"
#include "model/wrap_repeated_rest_timer.h"
#include "model/wrap_repeated_timer.h"
#include "monetisation/ad_component.h"
#include "monetisation/gem_trade_ad_item.h"
#include "monetisation/monetisation_events.h"
#include "monetisation/in_game_store_component.h"
#include "monetisation/profit_boost_component.h"
#include "monetisation/side_bar_ad.h"
#include "monetisation/side_bar_ad_component.h"
#include "monetisation/side_bar_message.h"
#include "monetisation/side_bar_message_component.h"
#include "platform/ad_sdk.h"
#include "platform/draw_list.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "framework/scene_object_pool.h"
#include "monetisation/flying_object.h"
#include "monetisation/flying_object_component.h"
#include "framework/timer_invoke_type.h"
#include "ui/ui_component.h"
#include "view/camera_view_component.h"
#include "view/hud_services.h"
#include "view/producer_view.h"
#include "view/es_producer_upgrade_info.h"
#include "view/panel_probe.h"
#include "view/ui_util.h"
#include "view/view_scene_services.h"
#include "view/world_view.h"
#include "support/log_capture.h"
#include "model/wrap_level_component.h"
#include "config/tables.h"
#include "platform/rect_transform.h"
#include "view/production_line_view.h"
#include "view/touch_move.h"
#include "view/view_events.h"
#include "view/world_view.h"
#include "windows/ui_main.h"
#include "windows/ui_offline_revenue.h"
#include "windows/ui_setting.h"

namespace {

using namespace Velloran;

// These lookups start from the current root scene at each call, so a test that quits one app and
// starts another gets the new run's objects as long as it asks again instead of keeping a pointer.
// Hud() is null until the main window has been loaded, and View() goes straight through it, so
// View() may be called only once startup is done.
UIComponent* Ui() { return Root::RootScene()->GetComponent<UIComponent>(); }
UIMain* Hud() { return UIMainSystem::Get(Root::RootScene()); }
UIMainViewComponent* View() { return Hud()->View(); }
GameStatsComponent* Stats() { return Root::RootScene()->GetComponent<GameStatsComponent>(); }
// Reads the state in the hierarchy, so a node under a hidden parent counts as hidden too. A null
// node counts as inactive, which means a false result does not prove that the widget exists.
bool Active(Engine::SceneObject* node) { return node != nullptr && node->ActiveInHierarchy(); }
template <class E>
bool Active(E* element) {
  return element != nullptr && element->Owner().ActiveInHierarchy();
}
template <class W>
Engine::SceneObject* Node(W* widget) {
  return widget->View()->uiTransform.Get();
}
SideBarAd* Offer(std::int32_t type) {
  return SideBarAdComponentSystem::GetChild(SideBarAdComponentSystem::Instance(), type);
}
// The index follows the order in which the child dictionary hands out its lines, so 0 is the first
// line of the chain and 1 the second. at() throws on an index past the end instead of reading
// beyond the list.
ProductionLine* Line(int index) {
  auto lines = ConfigIdChildDictComponentSystem::Children<ProductionLine>(
      ProductionLineComponentSystem::GetChildDict(e2e::Lines()));
  return lines.at(static_cast<std::size_t>(index)).Get();
}
// The x of the line's template object in the scene. The camera tests compare the pan target with
// this value, exactly and not within a tolerance.
float LineX(ProductionLine* line) {
  return ProductionLineViewSystem::Of(line)->templateObjTransform.Get()->GetTransform().Position().x;
}
TouchMove* CameraMove() { return CameraViewComponentSystem::Get()->mainCameraRootTouchMove.Get(); }
std::size_t GameTimerCount() { return GameTimers()->TimerCount(); }

using e2e::OutOfPool;

class HudTest : public e2e::SaveGameFixture {
 protected:
  // Runs frame by frame so that it stops on the first frame where startup is done or has failed,
  // with 200 frames as the limit. The check is an EXPECT because a gtest ASSERT cannot be used in
  // a function that returns a value; after a failure the caller still gets the app and goes on.
  std::unique_ptr<GameApp> Started() {
    auto app = NewApp();
    for (int i = 0; i < 200 && !app->StartupDone() && !app->StartupFailed(); ++i) app->RunFrames(1);
    EXPECT_TRUE(app->StartupDone()) << app->StartupError();
    return app;
  }
  // A later launch with the first unlock's window closed (the first run shows it).
  std::unique_ptr<GameApp> Later() {
    Run([] {});
    return Started();
  }
  // The button is found again by its scene path and pressed through the input script, so the touch
  // takes the same route as a player's. Two more frames run before it returns. A failed ASSERT
  // here leaves only Tap, not the test that called it.
  static void Tap(GameApp& app, Engine::Button* button) {
    ASSERT_NE(button, nullptr);
    InputScript::Parse("tap " + button->Owner().Path() + "\nframes 2\n", "tap.txt").Play(app);
  }
  // Starts on a chosen clock time but in the fixture's own data directory, so two apps made one
  // after the other share the save, and the gap between their start times is the time spent away.
  std::unique_ptr<GameApp> AppAt(std::int64_t startMs) {
    GameApp::Options options;
    options.dataDir = dir_.string();
    options.startUtcMs = startMs;
    return std::make_unique<GameApp>(options);
  }
  // Hands the event to the handlers on the root scene directly, which lets a test raise it without
  // playing the action that normally leads to it.
  static void Publish(auto event) { EntityEventSystem::Instance()->Publish(Root::RootScene(), event); }
};

// --- the wallet and the income ------------------------------------------------------------------

TEST_F(HudTest, MoneyGemsAndIncomeFollowEveryChangeAndTheBackgroundsWaitForTheFirstOfEach) {
  auto app = Started();
  ESCurrencyBarViewComponent* bar = View()->ESCurrencyBar()->View();
  Engine::Label* income = View()->ESTotalIncomePerSecondInfo()->View()->E_TotalIncomePerSecondTextText();
  // The backgrounds depend on money and gems having been got once, so the test has to begin on a
  // save where that has not happened yet.
  ASSERT_FALSE(Stats()->hasGotMoney);
  EXPECT_FALSE(Active(bar->E_MoneyBgImage()));
  EXPECT_FALSE(Active(bar->E_GemBgImage()));
  EXPECT_FALSE(Active(Node(View()->ESTotalIncomePerSecondInfo())));
  ASSERT_NE(income, nullptr);
  EXPECT_EQ(income->text, "2/sec") << "written while hidden";

  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1234);
  EXPECT_TRUE(Active(bar->E_MoneyBgImage()));
  EXPECT_FALSE(Active(bar->E_GemBgImage()));
  EXPECT_EQ(bar->ESMoneyText()->View()->LabelAt(0)->text, "<sprite name=T_钱> 1.23K");
  EXPECT_TRUE(Active(Node(View()->ESTotalIncomePerSecondInfo())));

  PlayerInfoComponentSystem::SetGem(e2e::Wallet(), 7);
  EXPECT_TRUE(Active(bar->E_GemBgImage()));
  EXPECT_NE(bar->ESGemText()->View()->LabelAt(0)->text.find('7'), std::string::npos);

  // Enough money for the twenty level-ups to be paid for; each LevelUp is asserted, so a refused
  // one ends the test there.
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e12);
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(ProducerSystem::LevelUp(e2e::FirstProducer()));
  // The expected text is worked out from the model's own total, so it follows the config tables
  // when they change. The comparison with the first text below then proves that the label has
  // really moved.
  const double perSecond = NumericalCalculationComponentProducerSystem::GetTotalIncomeInSecondPerWorld(e2e::FirstWorld());
  EXPECT_EQ(income->text, NumberUnitConversion::ToUnit(perSecond, 1000, 3) + "/sec") << "a level-up refreshes it";
  EXPECT_NE(income->text, "2/sec");
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 0);
  EXPECT_TRUE(Active(bar->E_MoneyBgImage())) << "once got, the background stays";
  EXPECT_EQ(bar->ESMoneyText()->View()->LabelAt(0)->text, "<sprite name=T_钱> 0");
  app->Quit();
}

TEST_F(HudTest, TheSettingButtonOpensTheSettingsWhoseToggleReachesTheSave) {
  auto app = Later();
  Tap(*app, View()->ESSettingBtn()->View()->Button());
  app->RunFrames(2);
  ASSERT_TRUE(UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UISetting));
  auto* setting = UIComponentSystem::GetWindow<UISetting>(Ui());
  Engine::Toggle* music = setting->View()->E_MusicSettingToggleToggle();
  ASSERT_NE(music, nullptr);
  InputScript::Parse("tap " + music->Owner().Path() + "\nframes 2\n", "tap.txt").Play(*app);
  app->Quit();
  // Read after Quit, so the check sees the stored save and not the state of the running game.
  EXPECT_FALSE(Decode()->PlayerSaveInfo->MusicOn);
}

TEST_F(HudTest, TheOfflineRevenueClaimFliesTenCoinsToTheMoneyCounterWithAndWithoutAds) {
  constexpr std::int64_t kStartMs = 1'800'000'000'000;
  for (const bool removeAds : {false, true}) {
    SCOPED_TRACE(removeAds ? "ads removed" : "with ads");
    // Each pass needs a fresh fixture, or the second would start from the first one's save, with
    // its money and its claim already made. Calling TearDown before SetUp keeps the pair balanced
    // with the calls gtest makes around the test.
    TearDown();
    SetUp();
    {
      auto first = AppAt(kStartMs);
      first->RunFrames(60);
      e2e::PlayALittle();
      if (removeAds) AdComponentSystem::RemoveAllAdsPermanently(AdComponentSystem::Get());
      first->RunFrames(5);
      first->Quit();
    }
    // 3'600'000 ms is one hour, so the second launch finds nearly an hour of absence to pay for.
    // The first app was destroyed at the end of the block above, so the two never live side by
    // side.
    auto app = AppAt(kStartMs + 3'600'000);
    app->RunFrames(60);
    ASSERT_TRUE(UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIOfflineRevenue));
    // The pool has to be at rest before the claim, or the ten objects counted after it could
    // include effects from something else.
    ASSERT_EQ(OutOfPool("UI飞钱特效"), 0u);
    const double money = e2e::Wallet()->money;
    Tap(*app,
        UIComponentSystem::GetWindow<UIOfflineRevenue>(Ui())->View()->ESCloseBtn1()->View()->E_CloseButtonButton());
    EXPECT_GT(e2e::Wallet()->money, money);
    EXPECT_EQ(OutOfPool("UI飞钱特效"), 10u);
    app->RunFrames(100);
    EXPECT_EQ(OutOfPool("UI飞钱特效"), 0u) << "every coin arrived and went back to its pool";
    app->Quit();
  }
}

// --- the line buttons and the current line ------------------------------------------------------

TEST_F(HudTest, TheLineButtonsDoNothingBeforeTheFirstDishThenMoveTheCameraToTheNewestLineAndBack) {
  auto app = Later();
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e12);
  ASSERT_TRUE(ProductionLineSystem::Unlock(Line(1), e2e::Lines()));
  Engine::Button* next = View()->E_NextProducerBtnButton();
  Engine::Button* pre = View()->E_PreProducerBtnButton();
  // Taken before any tap, and checked to differ from the second line's x; otherwise a camera that
  // stayed and a camera that moved there would look the same.
  const float startX = CameraMove()->TargetPos().x;
  ASSERT_NE(LineX(Line(1)), startX);
  EXPECT_TRUE(Active(next));
  Tap(*app, next);
  EXPECT_EQ(CameraMove()->TargetPos().x, startX) << "no dish put into a pot yet";
  EXPECT_EQ(Hud()->currentProductionLine.Get(), nullptr);

  // The same tap is repeated after setting only this flag, so the flag alone accounts for the
  // different result.
  GameStatsComponentSystem::SetHasPutFoodIntoProducer(Stats(), true);
  Tap(*app, next);
  EXPECT_EQ(Hud()->currentProductionLine.Get(), Line(1));
  EXPECT_EQ(CameraMove()->TargetPos().x, LineX(Line(1)));
  EXPECT_TRUE(Active(pre));
  Tap(*app, pre);
  EXPECT_EQ(Hud()->currentProductionLine.Get(), Line(0));
  EXPECT_EQ(CameraMove()->TargetPos().x, LineX(Line(0)));
  EXPECT_FALSE(Active(pre)) << "hidden on the first line of the chain";
  app->Quit();
}

TEST_F(HudTest, ADragOnTheKitchenBetweenTheHudsWidgetsPansTheCamera) {
  auto app = Later();
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e12);
  // Set before the unlock, because it is the unlock's range refresh that makes CanMove true.
  Stats()->hasSecondPutFoodIntoProducer = true;
  ASSERT_TRUE(ProductionLineSystem::Unlock(Line(1), e2e::Lines()));  // a range refresh frees the pan
  app->RunFrames(2);
  ASSERT_TRUE(CameraMove()->CanMove());
  const float x = CameraMove()->TargetPos().x;
  // The drag runs 170 to the left at a constant height of 520, through a gap between the widgets.
  // Had a widget taken the touch, the target x would stay as it was. Only the change is checked,
  // not its size or direction.
  InputScript::Parse("drag 270 520 100 520 10\nframes 5\n", "drag.txt").Play(*app);
  EXPECT_NE(CameraMove()->TargetPos().x, x);
  app->Quit();
}

TEST_F(HudTest, TheCurrentLineKeepsFarTargetsTakesTheEarlierOnATieAndStartsOnTheChainsSecondLine) {
  auto app = Later();
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e12);
  ASSERT_TRUE(ProductionLineSystem::Unlock(Line(1), e2e::Lines()));
  const float x0 = LineX(Line(0)), x1 = LineX(Line(1));
  UIMain* hud = Hud();
  struct Step {
    const char* what;
    float x;
    int expected;  // line index, -1 none
  };
  // The order matters, since each step starts from the line the one before it left current. The
  // first step has no current line and gets the second line; the next moves to the first. The
  // third target lies 100 beyond the second line and still leaves the first current, so a distance
  // of 100 already counts as too far to switch.
  const Step steps[] = {
      {"a first target far from every line: the chain's second line", x1 + 500.0f, 1},
      {"near the first line", x0 + 1.0f, 0},
      {"farther than 100 from every line keeps it", x1 + 100.0f, 0},
      {"the tie goes to the earlier line", (x0 + x1) / 2.0f, 0},
      {"nearer the second", x1 - 1.0f, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Only the event is raised and the camera itself is not moved: the HUD picks its line from the
    // announced target position.
    Publish(TouchMoveTargetPosEvent{{s.x, 0.0f, 0.0f}});
    EXPECT_EQ(hud->currentProductionLine.Get(), Line(s.expected));
    EXPECT_EQ(Active(View()->E_PreProducerBtnButton()), s.expected != 0);
  }
  app->Quit();
}

// --- the side bar -------------------------------------------------------------------------------

TEST_F(HudTest, ASideBarOfferShowsItsCountButtonOrItsCountdownByFeatureRestUsesAndAction) {
  struct Case {
    const char* what;
    bool feature, rest;
    int uses;
    bool action;
    bool node, count, countdown;
  };
  // Read the rows as feature, rest, uses, action, then the expected node, count button and
  // countdown. The feature decides whether anything shows. A running action comes next and beats a
  // rest, as in the last row. The count button needs all of the remaining conditions: no action,
  // no rest and at least one use left.
  const Case cases[] = {
      {"feature off", false, false, 5, false, false, false, false},
      {"idle with uses", true, false, 5, false, true, true, false},
      {"resting", true, true, 5, false, true, false, false},
      {"no uses left", true, false, 0, false, true, false, false},
      {"action running", true, false, 5, true, true, false, true},
      {"action running while resting", true, true, 3, true, true, false, true},
  };
  auto app = Later();
  SideBarAd* offer = Offer(1);
  ESSideBarAd* widget = View()->EVSideBarAdDoubleIncome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    offer->featureComponent->active = c.feature;
    // The same offer serves all the rows, so both timers are ended before a row starts the ones it
    // wants; a timer left from the row before would change the result. No frames run inside the
    // loop, so the started timers do not count down meanwhile.
    WrapRepeatedTimerSystem::Stop(offer->reappearTimer);
    if (c.rest) WrapRepeatedTimerSystem::Start(offer->reappearTimer, TimerInvokeType::SideBarAdReappear, 15000);
    offer->dailyTimes->times = c.uses;
    WrapRepeatedRestTimerSystem::Finish(offer->actionTimer);
    if (c.action) WrapRepeatedRestTimerSystem::Start(offer->actionTimer, TimerInvokeType::SideBarAdStart, 60000);
    // The row's state is written straight into the model's fields, so the widget has to be told to
    // read it again.
    ESSideBarAdSystem::Refresh(widget);
    EXPECT_EQ(Active(Node(widget)), c.node);
    EXPECT_EQ(Active(widget->View()->ESAdCountBtn1()->View()->ButtonAt(0)), c.count);
    EXPECT_EQ(Active(Node(widget->View()->ESProgressBar())), c.countdown);
    EXPECT_EQ(Active(Node(widget->View()->ESTimeImg())), c.countdown);
  }
  app->Quit();
}

TEST_F(HudTest, TheDoubleSpeedOfferNeverShowsYetItsCountdownRuns) {
  auto app = Later();
  SideBarAd* offer = Offer(2);
  // The feature is switched on first, so the widget staying hidden cannot be put down to a
  // disabled offer.
  offer->featureComponent->active = true;
  ESSideBarAd* widget = View()->EVSideBarAdDoubleSpeed();
  ESSideBarAdSystem::Refresh(widget);
  EXPECT_FALSE(Active(Node(widget)));
  SideBarAdSystem::ClaimAdReward(offer);
  EXPECT_FALSE(Active(Node(widget)));
  ASSERT_TRUE(widget->timer.Get()->hasTimer) << "the start event started the widget countdown";
  const std::int64_t rest = widget->timer.Get()->restTime;
  app->RunFrames(100);
  EXPECT_FALSE(Active(Node(widget)));
  // A frame is 20 ms, so 100 frames take 2000 ms off the rest. The exact difference shows that the
  // hidden widget's countdown runs at the normal rate.
  EXPECT_EQ(widget->timer.Get()->restTime, rest - 2000);
  app->Quit();
}

TEST_F(HudTest, TheTempChefOfferHidesWhileEveryUnlockedProducerHasItsChef) {
  auto app = Later();
  SideBarAd* offer = Offer(3);
  offer->featureComponent->active = true;
  ESSideBarAd* widget = View()->EVSideBarAdTempChef();
  ESSideBarAdSystem::Refresh(widget);
  EXPECT_TRUE(Active(Node(widget))) << "the first producer has no chef";
  // From here on the test does not call Refresh again and runs no frames, so the hire and the
  // unlock below must update the widget by themselves and at once.
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e12);
  ASSERT_TRUE(ChefSystem::Unlock(e2e::FirstProducer()->GetComponent<Chef>()));
  EXPECT_FALSE(Active(Node(widget))) << "the chef's hire refreshes the offer";
  // The next producer of the same line, found through the first one's nextConfigId. Unlocking it
  // puts a producer without a chef into the kitchen, which gives the offer a use again.
  Producer* second = ProductionLineSystem::GetChild(
      e2e::FirstLine(), e2e::FirstProducer()->GetComponent<ConfigIdComponent>()->nextConfigId);
  ASSERT_TRUE(ProducerSystem::Unlock(second, e2e::FirstLine()));
  EXPECT_TRUE(Active(Node(widget))) << "so does a producer's unlock";
  app->Quit();
}

TEST_F(HudTest, ACountdownBarStartsFullAlsoForAnActionResumedAfterARestart) {
  {
    auto app = Later();
    SideBarAd* offer = Offer(1);
    ASSERT_TRUE(WrapFeatureComponentSystem::Activate(offer->featureComponent, 1 << 30, 1 << 30));
    SideBarAdSystem::ClaimAdReward(offer);
    ESSideBarAd* widget = View()->EVSideBarAdDoubleIncome();
    ESProgressBar* bar = widget->View()->ESProgressBar();
    EXPECT_EQ(bar->View()->ImageAt(0)->FillAmount(), 1.0f);
    // 50 frames of 20 ms make one second, which is one tick of the countdown. The bar is still
    // full after the first tick and falls with the second, so the two checks have to stay one
    // second apart.
    app->RunFrames(50);
    EXPECT_EQ(bar->View()->ImageAt(0)->FillAmount(), 1.0f) << "the first tick shows the whole rest";
    app->RunFrames(50);
    EXPECT_LT(bar->View()->ImageAt(0)->FillAmount(), 1.0f);
    // Ten more seconds go by, so that the remaining time in the save is well short of the action's
    // whole length. Only then can the second run tell a bar measured against the rest from one
    // measured against the full length.
    app->RunFrames(500);
    app->Quit();
  }
  auto app = Started();
  ESSideBarAd* widget = View()->EVSideBarAdDoubleIncome();
  ASSERT_TRUE(Offer(1)->actionTimer->hasTimer) << "the saved action resumed";
  ASSERT_TRUE(widget->timer.Get()->hasTimer);
  // The resumed countdown takes the remaining time as its whole duration, which is why the bar
  // starts full again. The two are equal only right after startup: the duration is fixed then,
  // while the action's restTime goes on falling.
  EXPECT_EQ(widget->timer.Get()->duration, Offer(1)->actionTimer->restTime);
  EXPECT_EQ(widget->View()->ESProgressBar()->View()->ImageAt(0)->FillAmount(), 1.0f);
  EXPECT_TRUE(Active(Node(widget->View()->ESProgressBar())));
  app->Quit();
}

TEST_F(HudTest, TheSpeedUpCountdownShowsFromItsStartUntilItsOwnEnd) {
  auto app = Later();
  FlyingObject* speedUp = FlyingObjectComponentSystem::GetChild(FlyingObjectComponentSystem::Instance(), 1);
  ESFlyingObject* widget = View()->EVFlyingObject();
  EXPECT_FALSE(Active(Node(widget)));
  FlyingObjectSystem::ClaimSpeedUpAdReward(speedUp);
  EXPECT_TRUE(Active(Node(widget)));
  EXPECT_EQ(widget->View()->ESProgressBar()->View()->ImageAt(0)->FillAmount(), 1.0f);
  EXPECT_TRUE(HudServices::IsSpeedUpRunning());
  EXPECT_EQ(HudServices::SpeedUpValue(), static_cast<double>(FlyingObjectSystem::GetValue(speedUp)));
  // The frames that the remaining time takes at 20 ms each, plus 60 more, or 1.2 seconds, to be
  // past the end. A rest of 60000 ms would give 3000 + 60 = 3060 frames.
  const int frames = static_cast<int>(speedUp->actionTimer->restTime / 20) + 60;
  app->RunFrames(frames);
  EXPECT_FALSE(Active(Node(widget)));
  EXPECT_FALSE(HudServices::IsSpeedUpRunning());
  app->Quit();
}

TEST_F(HudTest, AfterAWorldResetMessagesHideUntilAvailableAndCountdownsGoOnWithNoTimerAdded) {
  auto app = Later();
  SideBarAd* offer = Offer(1);
  ASSERT_TRUE(WrapFeatureComponentSystem::Activate(offer->featureComponent, 1 << 30, 1 << 30));
  SideBarAdSystem::ClaimAdReward(offer);
  ESSideBarAd* widget = View()->EVSideBarAdDoubleIncome();
  ESSideBarMessage* honey = View()->EVSideBarMessageHoney();
  ESSideBarMessageSystem::Active(honey);
  ASSERT_TRUE(Active(Node(honey)));
  e2e::MakeResettable();
  // A failed ASSERT inside a helper leaves only the helper, so the test has to stop itself before
  // it resets a world that was not made ready.
  if (HasFatalFailure()) return;
  // Makes the second line current and its button visible, so that the reset has something to
  // clear.
  Publish(TouchMoveTargetPosEvent{{LineX(Line(1)), 0.0f, 0.0f}});
  ASSERT_EQ(Hud()->currentProductionLine.Get(), Line(1));
  ASSERT_TRUE(Active(View()->E_PreProducerBtnButton()));
  // 250 frames are five seconds. The timer count taken next is compared after the reset, so timers
  // that were going to end anyway must be gone first.
  app->RunFrames(250);  // past the unlocks' one-off waits
  const std::size_t timers = GameTimerCount();
  const std::int64_t rest = widget->timer.Get()->restTime;
  // Held as a reference and not as a raw pointer, because a reference reads as null once its
  // entity is disposed. The comparison after the reset is then valid whatever happened to the
  // timer.
  const EntityRef<WrapRepeatedRestTimer> countdown = widget->timer;

  bool done = false;
  // The flag comes in as a parameter because the lambda is a temporary. A capture would die with
  // it at the end of the statement, while the coroutine may still be waiting; parameters are kept
  // in the coroutine's own frame. The flag itself lives in the test, which must therefore outlast
  // the reset.
  [](bool* flag) -> ET::ETTask {
    co_await WorldSystem::Reset(e2e::FirstWorld());
    *flag = true;
  }(&done).Forget();
  app->RunFrames(3);
  ASSERT_TRUE(done);
  ASSERT_TRUE(UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIMain));
  EXPECT_EQ(Hud()->currentProductionLine.Get(), nullptr) << "the reset disposed the lines";
  EXPECT_FALSE(Active(View()->E_PreProducerBtnButton()));
  EXPECT_FALSE(Active(Node(honey)));
  EXPECT_EQ(widget->timer.Get(), countdown.Get()) << "the running countdown is kept";
  EXPECT_TRUE(Active(Node(widget->View()->ESProgressBar())));
  // Measured again after the reset. A second countdown started on top of the first would take 4000
  // ms off in the next 100 frames instead of 2000.
  const std::int64_t before = widget->timer.Get()->restTime;
  EXPECT_LE(before, rest);
  app->RunFrames(100);  // past the new first board's one-second wait
  EXPECT_EQ(widget->timer.Get()->restTime, before - 2000) << "one second per second";
  EXPECT_EQ(GameTimerCount(), timers);
  // The event is raised by hand, so the test need not wait for the message to become available in
  // its own time.
  Publish(SideBarMessageReappearFinishEvent{EntityRef<SideBarMessage>(honey->data.Get())});
  EXPECT_TRUE(Active(Node(honey)));
  app->Quit();
}

// --- buttons a player sees ----------------------------------------------------------------------

TEST_F(HudTest, ASaleClickWithNoSaleMoneyChangesNothingAndTheGuideFingerComesOnce) {
  auto app = Later();
  ESSaleBtn* sale = View()->ESSaleBtn();
  Engine::Button* button = sale->View()->E_SaleButtonButton();
  const double money = e2e::Wallet()->money;
  // There is no sale money at this point, so the press must leave the flag, the wallet, the effect
  // pool and the finger as they were. The flag matters most: set too early, it would spend the
  // player's first collection.
  Tap(*app, button);
  EXPECT_FALSE(Stats()->hasClickSaleBtn);
  EXPECT_EQ(e2e::Wallet()->money, money);
  EXPECT_EQ(OutOfPool("金币特效1"), 0u);
  EXPECT_FALSE(sale->fingerMade);

  e2e::FirstWorld()->saleMoney = 50;
  // The money was written straight into the world's field, so the button has to be refreshed
  // before it sees the amount and makes the finger.
  ESSaleBtnSystem::Refresh(sale);
  EXPECT_TRUE(sale->fingerMade);
  ASSERT_NE(sale->beginnerGuideFingerView.Get(), nullptr);
  Tap(*app, button);
  EXPECT_TRUE(Stats()->hasClickSaleBtn);
  EXPECT_EQ(e2e::Wallet()->money, money + 50);
  EXPECT_EQ(e2e::FirstWorld()->saleMoney, 0);
  EXPECT_EQ(OutOfPool("金币特效1"), 1u);
  EXPECT_EQ(sale->beginnerGuideFingerView.Get(), nullptr) << "the finger goes with the first collection";
  // The same amount and refresh as in the first round; the finger not returning shows that it
  // belongs to the first collection alone.
  e2e::FirstWorld()->saleMoney = 50;
  ESSaleBtnSystem::Refresh(sale);
  EXPECT_EQ(sale->beginnerGuideFingerView.Get(), nullptr);
  app->Quit();
}

TEST_F(HudTest, TheNextLineShortcutShowsFartherThanEighteenAndItsClickMovesOnlyTheTargetsY) {
  auto app = Later();
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e12);
  ESNewProductionLineUnlockInfo* info = View()->ESNewProductionLineUnlockInfo();
  Engine::Button* button = info->View()->E_NewProductionLineUnlockInfoButtonButton();
  ProductionLine* next = ProductionLineComponentSystem::GetNextToUnlockChild(e2e::Lines());
  ASSERT_TRUE(ProductionLineSystem::CanUnlock(next));
  Engine::Camera* camera = CameraViewComponentSystem::Get()->mainCamera.Get();
  Engine::SceneObject* node = ProductionLineViewSystem::Of(next)->templateObjTransform.Get();
  const Engine::Vector3 c = camera->GetTransform().Position();
  for (const float d : {18.0f, 18.5f}) {
    // The node is put straight ahead along z with the same x and y as the camera, so d is the
    // whole distance. At 18.0 the button stays hidden, as the limit itself does not count, and at
    // 18.5 it shows. The larger value must come last, because the tap below needs the button
    // visible.
    node->GetTransform().SetPosition({c.x, c.y, c.z + d});
    ESNewProductionLineUnlockInfoSystem::Refresh(info);
    EXPECT_EQ(Active(button), d > 18.0f) << d;
  }
  TouchMove* move = CameraMove();
  // A narrow range gives the move a known end: the target y must stop at exactly 3, while x and z
  // stay those of the camera.
  move->offsetMaxRange.y = 3.0f;
  Tap(*app, button);
  EXPECT_FALSE(Active(button));
  EXPECT_EQ(move->TargetPos().y, 3.0f) << "clamped to the pan range";
  const Engine::Vector3 p = camera->GetTransform().Position();
  EXPECT_EQ(move->TargetPos().x, p.x);
  EXPECT_EQ(move->TargetPos().z, p.z);
  app->Quit();
}

TEST_F(HudTest, TheResearchButtonShowsWithItsFeatureCountsPayableStepsOnItsRedDotAndOpensTheWindow) {
  auto app = Later();
  // This button hangs on the world's 3D view and not on the HUD window, so it is reached through
  // the current world view.
  ESResearchBtn* button = WorldViewSystem::Current()->GetComponent<WorldResearch3DView>()->researchBtn.Get();
  ASSERT_NE(button, nullptr);
  ESResearchBtnViewComponent* view = button->View();
  ResearchComponent* research = WorldSystem::GetResearchComponent(e2e::FirstWorld());
  ASSERT_FALSE(ResearchComponentSystem::IsActive(research));
  EXPECT_FALSE(Active(view->uiTransform.Get()));

  // The second line's first producer at the level that switches research on.
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e12);
  ASSERT_TRUE(ProductionLineSystem::Unlock(Line(1), e2e::Lines()));
  Producer* producer = e2e::ProducerAt(0, Line(1));
  // Levels up only until research becomes active, so the test does not depend on the level set in
  // the tables as long as 30 steps are enough.
  for (int i = 0; i < 30 && !ResearchComponentSystem::IsActive(research); ++i)
    ASSERT_TRUE(ProducerSystem::LevelUp(producer));
  ASSERT_TRUE(ResearchComponentSystem::IsActive(research));
  EXPECT_TRUE(Active(view->uiTransform.Get()));
  const std::int32_t payable = ResearchComponentSystem::GetTotalRedDotCount(research);
  ASSERT_GT(payable, 0);
  EXPECT_TRUE(Active(view->E_ResearchRedDotImageImage()));
  EXPECT_EQ(view->E_ResearchRedDotTextText()->text, std::to_string(payable));

  // Taking the money away makes every step unaffordable. The red dot depends on what can be paid
  // for and goes, while the button depends on the feature and stays.
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 0);
  ASSERT_EQ(ResearchComponentSystem::GetTotalRedDotCount(research), 0);
  EXPECT_TRUE(Active(view->uiTransform.Get()));
  EXPECT_FALSE(Active(view->E_ResearchRedDotImageImage())) << "no number at 0";

  Engine::Vector2 at{};
  // The button sits in the 3D scene, so a touch can reach it only when the camera has it in view;
  // this is checked before the tap relies on it.
  ASSERT_TRUE(Engine::ShownScreenCentre(view->E_ResearchButtonButton()->Owner(), at));
  EXPECT_TRUE(at.x > 0 && at.x < Engine::Screen::Width() && at.y > 0 && at.y < Engine::Screen::Height())
      << "on the screen from the start position: " << at.x << ", " << at.y;
  Tap(*app, view->E_ResearchButtonButton());
  app->RunFrames(2);
  EXPECT_TRUE(UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIResearch));
  app->Quit();
}

TEST_F(HudTest, TheGemsForAdButtonWaitsThirtySecondsAfterAClaimAndHidesWhileAdsAreRemovedForATime) {
  auto app = Later();
  GemTradeAdItem* item = GemTradeAdItemSystem::Instance();
  item->featureComponent->active = true;
  ESStoreAdGem* gem = View()->ESStoreAdGem();
  Engine::Button* button = gem->View()->E_StoreAdGemBtnButton();
  ESStoreAdGemSystem::Refresh(gem);
  ASSERT_TRUE(Active(button));
  app->AdSdk().SetReady(Engine::AdKind::Rewarded, true);
  const std::int32_t gems = e2e::Wallet()->gem;
  Tap(*app, button);
  app->RunFrames(100);  // the scripted ad rewards after a second
  EXPECT_GT(e2e::Wallet()->gem, gems);
  EXPECT_FALSE(Active(button));
  EXPECT_TRUE(ESStoreAdGemSystem::HasReappearTimer(gem));
  // The model would already allow another claim, so the button is hidden by the widget's own wait
  // and not by the item.
  ASSERT_TRUE(GemTradeAdItemSystem::CanClaimReward(item));
  // 1400 frames are 28 seconds. With the two seconds above, less the one the ad took, about 29
  // seconds have passed since the reward. The 150 frames after that add three more and go past the
  // 30.
  app->RunFrames(1400);
  EXPECT_FALSE(Active(button)) << "still inside the 30 s";
  app->RunFrames(150);
  EXPECT_TRUE(Active(button));

  // Ads removed for a time during a wait: the refresh ends the wait and the button stays hidden.
  Tap(*app, button);
  app->RunFrames(100);
  ASSERT_TRUE(ESStoreAdGemSystem::HasReappearTimer(gem));
  AdComponentSystem::RemoveAllAds(AdComponentSystem::Get());
  app->RunFrames(1);
  EXPECT_FALSE(ESStoreAdGemSystem::HasReappearTimer(gem));
  EXPECT_FALSE(Active(button));
  app->Quit();
}

TEST_F(HudTest, TheProfitBoostCountdownShowsAfterAPurchaseHidesAtItsEndAndShowsAfterARestart) {
  {
    auto app = Later();
    PlayerInfoComponentSystem::SetGem(e2e::Wallet(), 100000);
    auto* store = InGameStoreComponentSystem::Instance();
    auto* boost = store->GetComponent<ProfitBoostComponent>();
    auto items = ConfigIdChildDictComponentSystem::Children<ProfitBoostPurchaseItem>(
        ProfitBoostComponentSystem::GetChildDict(boost));
    ASSERT_FALSE(items.empty());
    ESTimeImg* countDown = View()->EVProfitBoostCountDown();
    EXPECT_FALSE(Active(Node(countDown)));
    ASSERT_TRUE(ProfitBoostComponentSystem::Purchase(boost, items.front().Get()));
    EXPECT_TRUE(Active(Node(countDown)));
    // The boost is ended by hand instead of being waited out. The second purchase then leaves one
    // running when the app quits, which is what the restart has to bring back.
    ProfitBoostComponentSystem::FinishAction(boost);
    EXPECT_FALSE(Active(Node(countDown)));
    ASSERT_TRUE(ProfitBoostComponentSystem::Purchase(boost, items.front().Get()));
    app->RunFrames(10);
    app->Quit();
  }
  auto app = Started();
  EXPECT_TRUE(Active(Node(View()->EVProfitBoostCountDown()))) << "a boost restored from the save";
  app->Quit();
}

TEST_F(HudTest, WithOneWorldTheWorldWidgetsStayHiddenAndTheNewWorldGuideGlowsOnceRefreshed) {
  auto app = Later();
  for (Engine::SceneObject* node : {Node(View()->ESPreWorldBtn()), Node(View()->ESNextWorldBtn()),
                                    Node(View()->ESNextNewWorldBtn()), Node(View()->ESWorldProgressBar())})
    EXPECT_FALSE(Active(node)) << node->Name();
  UIMainSystem::RefreshSwitchWorldButton(Hud());
  // Asks for the button's own flag. The hierarchy check above would also report hidden if just a
  // parent were off, so it cannot show that the refresh left the button itself off.
  EXPECT_FALSE(View()->ESPreWorldBtn()->View()->Button()->Owner().ActiveSelf());
  EXPECT_FALSE(View()->ESNextWorldBtn()->View()->Button()->Owner().ActiveSelf());
  ESNextNewWorldBtn* guide = View()->ESNextNewWorldBtn();
  UIMainSystem::RefreshNextNewWorldGuide(Hud());
  EXPECT_TRUE(guide->isShowNextWorldGuide);
  EXPECT_EQ(guide->View()->ButtonImage()->SpriteKey(), ESNextNewWorldBtnSystem::kGlowSprite);
  UIMainSystem::RefreshNextNewWorldGuide(Hud());
  EXPECT_EQ(guide->View()->ButtonImage()->SpriteKey(), ESNextNewWorldBtnSystem::kGlowSprite) << "it stays on";

  ESWorldProgressBar* bar = View()->ESWorldProgressBar();
  UIMainSystem::RefreshWorldProgress(Hud());
  EXPECT_FALSE(Node(bar)->ActiveSelf()) << "nothing adds world progress";
  GameStatsComponentSystem::SetHasWorldProgress(Stats(), true);
  UIMainSystem::RefreshWorldProgress(Hud());
  // Refreshed twice on purpose: the items must be reused or replaced, not added again. With four
  // entries in the info list, a second refresh that appended would leave eight items.
  UIMainSystem::RefreshWorldProgress(Hud());
  EXPECT_TRUE(Node(bar)->ActiveSelf());
  EXPECT_EQ(bar->items.size(), bar->View()->ESProgressBarWithItem()->itemInfoList.size());
  app->Quit();
}

// --- the running bonuses ------------------------------------------------------------------------

TEST_F(HudTest, BeforeTheFirstShowTheBonusesAreInactiveThenFollowTheirOffersShownOrHidden) {
  // Both actions are started in a run of their own and reach the next launch through the save, so
  // they are already running there before any HUD exists.
  Run([] {
    SideBarAd* chef = Offer(3);
    chef->featureComponent->active = true;
    SideBarAdSystem::ClaimAdReward(chef);
    FlyingObjectSystem::ClaimSpeedUpAdReward(
        FlyingObjectComponentSystem::GetChild(FlyingObjectComponentSystem::Instance(), 1));
  });
  auto app = NewApp();
  app->RunFrames(1);
  ASSERT_EQ(Hud(), nullptr);
  ASSERT_TRUE(Offer(3)->actionTimer->hasTimer) << "restored from the save";
  // The model's timer is running at this point, yet the services must answer no and 0, since the
  // HUD that provides the answers has not been shown. Callers may ask this early and must get a
  // plain answer.
  EXPECT_FALSE(ModelServices::IsTempChefWorking());
  EXPECT_FALSE(HudServices::IsTempChefWorking());
  EXPECT_FALSE(HudServices::IsSpeedUpRunning());
  EXPECT_EQ(HudServices::SpeedUpValue(), 0.0);
  for (int i = 0; i < 200 && !app->StartupDone(); ++i) app->RunFrames(1);
  ASSERT_TRUE(app->StartupDone());
  EXPECT_TRUE(ModelServices::IsTempChefWorking());
  EXPECT_TRUE(HudServices::IsSpeedUpRunning());
  EXPECT_GT(HudServices::SpeedUpValue(), 0.0);
  UIComponentSystem::HideWindow(Ui(), UIWindowIds::UIMain);
  EXPECT_TRUE(ModelServices::IsTempChefWorking()) << "a hidden HUD answers all the same";
  // The countdown is ended by hand before the action is finished, so the answer changes without
  // waiting for the time to run out.
  WrapRepeatedRestTimerSystem::Finish(Offer(3)->actionTimer);
  SideBarAdSystem::FinishAction(Offer(3));
  EXPECT_FALSE(ModelServices::IsTempChefWorking());
  app->Quit();
}

// --- flights to the currency bar -----------------------------------------------------------------

TEST_F(HudTest, ALevelUpThatEarnsAStarFliesOneDiamondFromThePanelsRewardImageToTheGemTarget) {
  auto app = Later();
  Producer* producer = e2e::FirstProducer();
  GameStatsComponentSystem::SetHasPutFoodIntoProducer(Stats(), true);
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e12);
  // Stars come at multiples of this interval. The producer is brought to one level below it, so
  // that the single press on the panel is the one that earns the star.
  const int interval = ConfigTables().TbProducerConfig()->ProducerStarInterval;
  while (producer->GetComponent<WrapLevelComponent>()->level < interval - 1) ASSERT_TRUE(ProducerSystem::LevelUp(producer));
  app->RunFrames(2);
  ASSERT_EQ(OutOfPool(UIUtil::kDiamondEffect), 0u);
  ESProducerUpgradeInfo* panel =
      ProducerViewSystem::Of(producer)->GetComponent<ProducerUpgrade3DView>()->esProducerUpgradeInfo.Get();
  Engine::SceneObject& target = View()->ESCurrencyBar()->View()->E_FlyGemTransImage()->Owner();
  const SceneCameras cameras = CamerasOf(Root::RootScene());
  // The reward image is in the 3D world and the diamond flies in the UI, so the expected start is
  // the image's position mapped through both cameras into the target's coordinates.
  Engine::Vector3 start;
  ASSERT_TRUE(UIUtil::PositionMapToUICoords(*Engine::RectTransform::Of(target),
                                            panel->View()->E_ProgressRewardImageImage()->Owner().GetTransform().Position(),
                                            *cameras.mainCamera, *cameras.uiCamera, start));
  const std::int32_t gems = e2e::Wallet()->gem;

  testsupport::Click(panel->View()->MoneyBtn());
  ASSERT_EQ(producer->GetComponent<WrapLevelComponent>()->level, interval);
  EXPECT_EQ(e2e::Wallet()->gem, gems + 1);
  const std::vector<Engine::SceneObject*> flying = e2e::OutOfPoolObjects(UIUtil::kDiamondEffect);
  ASSERT_EQ(flying.size(), 1u) << "one diamond";
  Engine::SceneObject* gem = flying[0];
  // Checked before another frame runs, while the diamond is still where it was launched.
  EXPECT_LT(Engine::Distance(gem->GetTransform().Position(), start), 1e-3f);
  const Engine::Vector3 end = target.GetTransform().Position();
  Engine::Vector3 last = gem->GetTransform().Position();
  int lived = 0;
  while (OutOfPool(UIUtil::kDiamondEffect) > 0 && lived < 3000) {
    // The position is noted before each frame, because in the frame where the flight ends the
    // object goes back to its pool. What remains in last is where it was one frame before that.
    last = gem->GetTransform().Position();
    app->RunFrames(1);
    lived += 20;
  }
  // Time is counted in whole frames of 20 ms, so the end can be seen up to one frame late. 1150 /
  // 20 is 57.5, so the flight is over after 58 frames, which counts as 1160.
  EXPECT_GE(lived, 1150);
  EXPECT_LE(lived, 1150 + 20);
  EXPECT_LT(Engine::Distance(last, end), 0.1f * Engine::Distance(start, end)) << "it reached the gem target";
  app->Quit();
}

TEST_F(HudTest, NothingFliesToTheCurrencyBarBeforeTheHudIsLoadedAndTheSameEventsFlyOnceItIs) {
  // Set up before the app is created, so that errors logged during startup are caught as well.
  testsupport::ScopedLogCapture log;
  auto app = NewApp();
  const auto worldViewBuilt = [] {
    // The order of the checks matters: the first producer may be asked for only when the scene and
    // its world component exist.
    EntityScene* scene = Root::RootScene();
    return scene != nullptr && scene->GetComponent<WorldComponent>() != nullptr &&
           ProducerViewSystem::Of(e2e::FirstProducer()) != nullptr;
  };
  for (int i = 0; i < 200 && !worldViewBuilt(); ++i) app->RunFrames(1);
  Producer* producer = e2e::FirstProducer();
  const auto flights = [&] {
    PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e12);
    const int level = producer->GetComponent<WrapLevelComponent>()->level;
    const int interval = ConfigTables().TbProducerConfig()->ProducerStarInterval;
    // Levels up to the next multiple of the interval, so each call earns exactly one star. With an
    // interval of 10, a producer at level 1 goes to 10 in the first call and from 10 to 20 in the
    // second.
    for (int i = level; i < (level / interval + 1) * interval; ++i) ASSERT_TRUE(ProducerSystem::LevelUp(producer));
    Publish(CuttingBoardOnSaleEvent{10, {}});
    Publish(CuttingBoardOnSaleGetGemEvent{5, {}});
  };
  ASSERT_EQ(Hud(), nullptr);
  flights();
  EXPECT_EQ(OutOfPool(UIUtil::kDiamondEffect), 0u);
  EXPECT_EQ(OutOfPool(UIUtil::kMoneyEffect), 0u);
  for (int i = 0; i < 200 && !app->StartupDone(); ++i) app->RunFrames(1);
  ASSERT_NE(Hud(), nullptr);
  flights();
  // Six and not twelve: the events raised before the HUD existed were dropped, not kept for later.
  EXPECT_EQ(OutOfPool(UIUtil::kDiamondEffect), 1u + 5u) << "the star's diamond and the sale's gems";
  EXPECT_EQ(OutOfPool(UIUtil::kMoneyEffect), 10u);
  app->Quit();
  // Read after Quit, so errors from shutting down count too. Each one is reported as a failure of
  // its own.
  for (const std::string& e : log->errors) ADD_FAILURE() << "error logged: " << e;
}

}  // namespace
