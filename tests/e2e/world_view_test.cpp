// The world views on the default content through the whole game: the start-up builds every
// world's view and shows the current world; the first line, producer and board, the tutorial pan
// lock, the pan range per unlocked line, the next-line chain, the reset panel and the world reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/game_app.h"
#include "e2e/kitchen_helpers.h"
#include "e2e/save_game_fixture.h"
#include "framework/event_system.h"
#include "framework/game_var_settings.h"
#include "framework/root.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/cutting_board.h"
#include "model/game_stats_component.h"
#include "model/model_events.h"
#include "model/wrap_repeated_timer.h"
#include "platform/ad_sdk.h"
#include "platform/scene.h"
#include "support/log_capture.h"
#include "ui/number_unit_conversion.h"
#include "ui/rich_text_helper.h"
#include "view/panel_probe.h"
#include "ui/ui_component.h"
#include "view/camera_view_component.h"
#include "view/cutting_board_view.h"
#include "view/producer_view.h"
#include "view/production_line_view.h"
#include "view/world_view.h"
#include "windows/ui_new_producer_unlock.h"

namespace {

using namespace Velloran;

// Each case plays a real app from the save-game fixture: it launches, steps frames until the
// start-up ends, then changes the model and reads the views. The helpers look up the first world's
// objects afresh on each call, so they need a started app and their pointers must not outlive it.
// Checks that follow a model call with no frame between them require the view to react inside that
// call. Checks after a run of frames wait for a timer or a pending load. The save carries state
// from one launch to the next within a test.
WorldView* View() { return WorldViewSystem::Of(e2e::FirstWorld()); }
CuttingBoardComponent* Boards() { return WorldSystem::GetCuttingBoardComponent(e2e::FirstWorld()); }
// Counts the entries of the unlocked dictionary, not the boards on the table, so a board that is
// shown but still locked does not count.
std::size_t UnlockedBoards() {
  return CuttingBoardComponentSystem::GetUnlockChildDict(Boards())->childWithConfigIdDict.Count();
}
// A missing content object counts as a hidden row, so a false result does not prove that the row's
// instance exists.
bool BoardRowActive() {
  Engine::SceneObject* content = CuttingBoardComponentViewSystem::Of(e2e::FirstWorld())->contentTransform.Get();
  return content != nullptr && content->ActiveSelf();
}
TouchMove* CameraRoot() { return CameraViewComponentSystem::Get()->mainCameraRootTouchMove.Get(); }
TouchMove* Tablecloth() { return View()->touchMove.Get(); }
// Callers rely on the order: front() is taken as the line open from the start and at(1) as the one
// bought after it. The pointers are borrowed from the model.
std::vector<ProductionLine*> AllLines() {
  std::vector<ProductionLine*> out;
  for (const auto& ref : ConfigIdChildDictComponentSystem::Children<ProductionLine>(
           ProductionLineComponentSystem::GetChildDict(e2e::Lines())))
    out.push_back(ref.Get());
  return out;
}
// The order matters here too: the chain test treats the last entry as the producer whose unlock
// completes the line.
std::vector<Producer*> ProducersOf(ProductionLine* line) {
  std::vector<Producer*> out;
  for (const auto& ref :
       ConfigIdChildDictComponentSystem::Children<Producer>(ProductionLineSystem::GetChildDict(line)))
    out.push_back(ref.Get());
  return out;
}
// World x of the line's own instance. The pan limits are compared with it exactly, with no
// tolerance, so a limit has to be this very float.
float LineX(ProductionLine* line) {
  return ProductionLineViewSystem::Of(line)->templateObjTransform.Get()->GetTransform().Position().x;
}
// Frames until the start-up is done.
void StartUp(GameApp& app) {
  // Steps one frame at a time and stops on the first one that finds the start-up done, so a test
  // sees the state before later timers have moved it. After 200 frames it gives up and reports the
  // start-up error. The ASSERT leaves only this helper; the calling test records the failure and
  // runs on.
  for (int i = 0; i < 200 && !app.StartupDone(); ++i) app.RunFrames(1);
  ASSERT_TRUE(app.StartupDone()) << app.StartupError();
}

class WorldViewTest : public e2e::SaveGameFixture {};

TEST_F(WorldViewTest, StartUpBuildsEveryWorldViewAndShowsTheCurrentWorld) {
  auto app = NewApp();
  StartUp(*app);
  WorldComponent* worlds = WorldComponentSystem::Instance();
  for (const auto& world : ConfigIdChildDictComponentSystem::Children<World>(WorldComponentSystem::GetChildDict(worlds))) {
    WorldView* view = WorldViewSystem::Of(world.Get());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->templateObjTransform.Get(), nullptr);
    EXPECT_NE(view->touchMove.Get(), nullptr);
    for (ProductionLine* line : AllLines()) {
      ASSERT_NE(ProductionLineViewSystem::Of(line), nullptr);
      for (Producer* p : ProducersOf(line)) EXPECT_NE(p->GetComponent<ProducerView>(), nullptr);
    }
  }
  EXPECT_TRUE(ProductionLineSystem::IsUnlock(e2e::FirstLine()));
  EXPECT_TRUE(ProducerSystem::IsUnlock(e2e::FirstProducer()));
  // With only the first line open, the right limit is that line's x, so there is nothing further
  // right to pan to.
  EXPECT_EQ(CameraRoot()->offsetMaxRange.x, LineX(e2e::FirstLine()));
  // Both z limits equal the depth of the world's instance. The range along z is therefore a single
  // value, and panning cannot shift the camera in depth.
  const float depth = View()->templateObjTransform.Get()->GetTransform().Position().z;
  EXPECT_EQ(CameraRoot()->offsetMinRange.z, depth);
  EXPECT_EQ(CameraRoot()->offsetMaxRange.z, depth);
  app->Quit();
}

TEST_F(WorldViewTest, FirstLaunchShowsTheBoardsWhenTheNewProducerWindowClosesAndUnlocksTheFirstASecondLater) {
  auto app = NewApp();
  StartUp(*app);
  EXPECT_FALSE(BoardRowActive());
  EXPECT_EQ(UnlockedBoards(), 0u);
  app->RunFrames(3);  // the window's template completes on a later pump than the world's show
  UIComponent* ui = Root::RootScene()->GetComponent<UIComponent>();
  ASSERT_TRUE(UIComponentSystem::IsWindowInVisible(ui, UIWindowIds::UINewProducerUnlock));
  // A hundred frames is well past the delay measured below, so a board still locked here shows
  // that the delay does not start while the window is open.
  app->RunFrames(100);
  EXPECT_FALSE(BoardRowActive());
  EXPECT_EQ(UnlockedBoards(), 0u);

  e2e::CloseNewProducerWindow(*app);
  EXPECT_TRUE(BoardRowActive());
  // The unlock is bracketed: none after 45 frames from the close, one after 55. An unlock made at
  // once fails the first check and one that comes too late fails the second.
  app->RunFrames(45);
  EXPECT_EQ(UnlockedBoards(), 0u);
  app->RunFrames(10);
  EXPECT_EQ(UnlockedBoards(), 1u);
  EXPECT_TRUE(CuttingBoardSystem::IsUnlock(CuttingBoardComponentSystem::GetFirstChild(Boards())));
  app->Quit();
}

TEST_F(WorldViewTest, LaterLaunchUnlocksTheFirstBoardASecondAfterTheShowAndLeavesAnUnlockedOneAlone) {
  Run([] {}, 5);  // a new game, quit with the new-producer window open: no board yet
  {
    auto app = NewApp();
    StartUp(*app);
    // Unlike on the first launch, the row is visible as soon as the start-up ends, because no
    // new-producer window has to close first. The delay then runs from the show, with the same 45
    // and 55 frame bracket.
    EXPECT_TRUE(BoardRowActive());
    EXPECT_EQ(UnlockedBoards(), 0u);
    app->RunFrames(45);
    EXPECT_EQ(UnlockedBoards(), 0u);
    app->RunFrames(10);
    EXPECT_EQ(UnlockedBoards(), 1u);
    app->Quit();
  }
  // Third launch on the same save, now with the board already unlocked. Sixty frames pass the
  // point where the delayed unlock would have come; the count stays 1 and the money is unchanged,
  // so the board is neither unlocked nor charged for again.
  auto app = NewApp();
  StartUp(*app);
  const double money = e2e::Wallet()->money;
  app->RunFrames(60);
  EXPECT_EQ(UnlockedBoards(), 1u);
  EXPECT_EQ(e2e::Wallet()->money, money);
  app->Quit();
}

TEST_F(WorldViewTest, NothingPansBeforeTheSecondPutIntoAPotAndEveryLaterRangeRefreshKeepsPanningFree) {
  auto app = NewApp();
  StartUp(*app);
  EXPECT_FALSE(CameraRoot()->CanMove());
  EXPECT_FALSE(Tablecloth()->CanMove());
  // Enough money that the unlocks below cannot fail for want of it, which would leave the pan
  // range without a refresh.
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e15);
  ProductionLine* second = AllLines().at(1);
  ASSERT_TRUE(ProductionLineSystem::Unlock(second, e2e::Lines()));  // a range refresh
  EXPECT_FALSE(CameraRoot()->CanMove());
  EXPECT_FALSE(Tablecloth()->CanMove());

  // The flag is set by hand in place of cooking. Panning is checked only after the next line
  // unlock, since that is what refreshes the range and with it the lock.
  Root::RootScene()->GetComponent<GameStatsComponent>()->hasSecondPutFoodIntoProducer = true;
  for (std::size_t i = 2; i < 4 && i < AllLines().size(); ++i) {
    ASSERT_TRUE(ProductionLineSystem::Unlock(AllLines()[i], e2e::Lines()));
    EXPECT_TRUE(CameraRoot()->CanMove());
    EXPECT_TRUE(Tablecloth()->CanMove());
  }
  app->Quit();
}

TEST_F(WorldViewTest, TheRightPanLimitGrowsWithEachUnlockedLineToThatLinesX) {
  auto app = NewApp();
  StartUp(*app);
  app->RunFrames(2);  // the tablecloth's panning behaviour has started
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e30);
  const std::vector<ProductionLine*> lines = AllLines();
  ASSERT_GE(lines.size(), 3u);
  float previous = CameraRoot()->offsetMaxRange.x;
  // Lines are opened strictly in order, and the limit must rise at every step, so the content has
  // to place each line to the right of the one before it.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    ASSERT_TRUE(ProductionLineSystem::Unlock(lines[i], e2e::Lines())) << i;
    EXPECT_EQ(CameraRoot()->offsetMaxRange.x, LineX(lines[i])) << i;
    EXPECT_GT(CameraRoot()->offsetMaxRange.x, previous) << i;
    // The tablecloth's right limit is the camera's, shifted by the tablecloth's own left limit.
    // With a camera limit of 12 and a left limit of -3, it would be 9.
    EXPECT_EQ(Tablecloth()->offsetMaxRange.x, CameraRoot()->offsetMaxRange.x + Tablecloth()->offsetMinRange.x) << i;
    previous = CameraRoot()->offsetMaxRange.x;
  }
  app->Quit();
}

TEST_F(WorldViewTest, CompletingALineBuysTheNextWhenThePlayerCanPayAndNothingOtherwise) {
  struct Case {
    const char* name;
    bool canPay;
    bool lastLine;
  };
  for (const Case c : {Case{"with the money", true, false}, Case{"without it", false, false},
                       Case{"after the last line", true, true}}) {
    SCOPED_TRACE(c.name);
    // The test framework has already called SetUp once and will call TearDown once at the end, so
    // this pair keeps the calls balanced while giving each case a newly set up fixture. Otherwise
    // the lines bought in one case could carry over into the next.
    TearDown();
    SetUp();
    auto app = NewApp();
    StartUp(*app);
    const std::vector<ProductionLine*> lines = AllLines();
    PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e30);
    // Opening every other line first leaves the last line with no successor, so completing it has
    // nothing to buy.
    if (c.lastLine) {
      for (std::size_t i = 1; i < lines.size(); ++i) ASSERT_TRUE(ProductionLineSystem::Unlock(lines[i], e2e::Lines()));
    }
    ProductionLine* line = c.lastLine ? lines.back() : lines.front();
    ProductionLine* next = c.lastLine ? nullptr : lines.at(1);
    std::vector<Producer*> producers = ProducersOf(line);
    // Opens every producer but the last, skipping those already open. Writing i + 1 < size()
    // instead of subtracting avoids unsigned wrap-around for a line without producers.
    for (std::size_t i = 0; i + 1 < producers.size(); ++i)
      if (!ProducerSystem::IsUnlock(producers[i])) {
        ASSERT_TRUE(ProducerSystem::Unlock(producers[i], line));
      }
    const double lastCost = ProducerSystem::GetUnlockCost(producers.back()).moneyValue;
    const double nextCost = next ? ProductionLineSystem::GetUnlockCost(next).moneyValue : 0;
    // With a last cost of 100 and a next cost of 40, the paying case starts with 147 and ends with
    // 7. The other starts with 120, and the 20 left after the producer cannot buy the line. After
    // the last line the next cost is 0, so 107 becomes 7.
    const double money = c.canPay ? lastCost + nextCost + 7 : lastCost + nextCost / 2;
    PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), money);
    const float range = CameraRoot()->offsetMaxRange.x;
    const std::size_t unlockedLines = ProductionLineComponentSystem::GetUnlockChildDict(e2e::Lines())->childWithConfigIdDict.Count();
    // Drops the events recorded while the case was being prepared, among them those of lines
    // opened by hand, so that only the final unlock's events are left to compare.
    app->AdSdk().ClearRecords();

    // The one action under test. No frame runs after it, so the purchase of the next line, the pan
    // range, the view and the analytics event must all be done before Unlock returns.
    ASSERT_TRUE(ProducerSystem::Unlock(producers.back(), line));

    std::vector<Engine::AnalyticsEvent> lineEvents;
    for (const Engine::AnalyticsEvent& e : app->AdSdk().AnalyticsEvents())
      if (e.name == DesignEventType::ProductionLineUnlock()) lineEvents.push_back(e);
    if (c.canPay && next) {
      EXPECT_TRUE(ProductionLineSystem::IsUnlock(next));
      // The costs are subtracted one by one, in the order they are paid, because doubles are
      // compared exactly and summing the costs first could round differently.
      EXPECT_EQ(e2e::Wallet()->money, money - lastCost - nextCost);
      EXPECT_EQ(CameraRoot()->offsetMaxRange.x, LineX(next));
      ProductionLineView* view = ProductionLineViewSystem::Of(next);
      // The bought line's view was redrawn: its unlock panel is gone.
      EXPECT_FALSE(view->GetComponent<ProductionLineUnlock3DView>()
                       ->esProductionLineUnlockInfo.Get()
                       ->View()
                       ->uiTransform.Get()
                       ->ActiveSelf());
      // Being unlocked and being available are separate states: a line just bought shows its
      // producers only if the model also reports it available.
      EXPECT_EQ(view->childObjTransform.Get()->ActiveSelf(), ProductionLineSystem::IsAvailable(next));
      EXPECT_EQ(lineEvents, (std::vector<Engine::AnalyticsEvent>{
                                {DesignEventType::ProductionLineUnlock(), {ProductionLineSystem::DocData(next).Id}}}));
    } else {
      // next is null in the last-line case, so only the unlocked count can show there that nothing
      // was bought.
      if (next) {
        EXPECT_FALSE(ProductionLineSystem::IsUnlock(next));
      }
      EXPECT_EQ(ProductionLineComponentSystem::GetUnlockChildDict(e2e::Lines())->childWithConfigIdDict.Count(),
                unlockedLines);
      EXPECT_EQ(e2e::Wallet()->money, money - lastCost);
      EXPECT_EQ(CameraRoot()->offsetMaxRange.x, range);
      EXPECT_TRUE(lineEvents.empty());
    }
    app->Quit();
  }
}

TEST_F(WorldViewTest, ALinesProducersStayHiddenUntilItIsAvailableWhileItsPanelsRefresh) {
  auto app = NewApp();
  StartUp(*app);
  ProductionLine* second = AllLines().at(1);
  ProductionLineView* view = ProductionLineViewSystem::Of(second);
  // The line's instance is active although the line is locked, as its unlock panel hangs there;
  // only the child object that carries the producers is hidden.
  EXPECT_TRUE(view->templateObjTransform.Get()->ActiveSelf());
  EXPECT_FALSE(view->childObjTransform.Get()->ActiveSelf());
  ESProductionLineUnlockInfo* unlockPanel =
      view->GetComponent<ProductionLineUnlock3DView>()->esProductionLineUnlockInfo.Get();
  EXPECT_EQ(unlockPanel->data.Get(), second);
  EXPECT_EQ(view->GetComponent<ProductionLineAvailable3DView>()->esProductionLineAvailableInfo.Get()->data.Get(), second);
  // Every line view refreshes on a money change: the price shows in the twin the wallet allows.
  for (const double money : {1e30, 1.0}) {
    PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), money);
    EXPECT_FALSE(view->childObjTransform.Get()->ActiveSelf());
    const bool canPay = ProductionLineSystem::CanUnlock(second);
    // Ties the two amounts to the two outcomes: 1e30 must be enough and 1.0 must not, so the
    // content has to price the second line above 1.
    EXPECT_EQ(canPay, money > 1);
    auto* panelView = unlockPanel->View();
    EXPECT_EQ(testsupport::Shown(panelView->MoneyBtn()), canPay);
    EXPECT_EQ(testsupport::Shown(panelView->MoneyGrayBtn()), !canPay);
    // The cast gives both branches of the conditional one common pointer type. The price is read
    // from whichever button is shown, so it must be filled in on that one.
    EXPECT_EQ(testsupport::Text(canPay ? static_cast<SimpleWidgetBase*>(panelView->MoneyBtn()) : panelView->MoneyGrayBtn()),
              RichTextHelper::GetMoneyFormat(NumberUnitConversion::ToUnit(
                  ProductionLineSystem::GetUnlockCost(second).moneyValue, 1000, 3)));
  }
  EXPECT_TRUE(ProductionLineViewSystem::Of(e2e::FirstLine())->childObjTransform.Get()->ActiveSelf());
  app->Quit();
}

TEST_F(WorldViewTest, AMoneyChangeLevelUpOrUnlockHidesTheResetPanelForGood) {
  enum class What { Money, LevelUp, Unlock };
  // Gets the first launch of a new game out of the way, so every launch in the loop is a later
  // one.
  Run([] {}, 5);
  for (What what : {What::Money, What::LevelUp, What::Unlock}) {
    SCOPED_TRACE(static_cast<int>(what));
    auto app = NewApp();
    StartUp(*app);
    Engine::SceneObject* panel = View()->GetComponent<WorldReset3DView>()->templateObjTransform.Get();
    // The HUD's refresh of the shown world hides it at start-up; each change hides it again.
    ASSERT_FALSE(panel->ActiveSelf());
    // Shown by hand, because a panel that is already hidden could not reveal whether the change
    // hides it.
    panel->SetActive(true);
    EntityScene* scene = Root::RootScene();
    const EntityRef<Producer> first(e2e::FirstProducer());
    // Only the money case goes through the model. The other two publish the bare event for the
    // first producer, with nothing paid or levelled, so what hides the panel must be a reaction to
    // the event itself.
    switch (what) {
      case What::Money: PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), e2e::Wallet()->money + 1); break;
      case What::LevelUp: EntityEventSystem::Instance()->Publish(scene, ProducerLevelUpEvent{first}); break;
      case What::Unlock: EntityEventSystem::Instance()->Publish(scene, ProducerUnlockEvent{first}); break;
    }
    EXPECT_FALSE(panel->ActiveSelf());
    // Sixty more frames show that no timer or later refresh brings the panel back.
    app->RunFrames(60);
    EXPECT_FALSE(panel->ActiveSelf());
    app->Quit();
  }
}

TEST_F(WorldViewTest, ShowStartsTheUnlockedChefsAndHideStopsThem) {
  // Plays a first session so that the save holds an unlocked chef; the ASSERT below checks this,
  // as a locked chef would make the timer checks meaningless.
  Run([] { e2e::PlayALittle(); });
  auto app = NewApp();
  StartUp(*app);
  Chef* chef = e2e::FirstProducer()->GetComponent<Chef>();
  ASSERT_TRUE(ChefSystem::IsUnlock(chef));
  EXPECT_TRUE(WrapRepeatedTimerSystem::HasTimer(chef->onceTimer));
  // Forget starts the task without waiting for it. The checks follow with no frame between, so
  // Hide must stop the timer and clear isShow before its first suspension, and Show must likewise
  // restore both.
  WorldViewSystem::Hide(View()).Forget();
  EXPECT_FALSE(WrapRepeatedTimerSystem::HasTimer(chef->onceTimer));
  EXPECT_FALSE(e2e::FirstWorld()->isShow);
  WorldViewSystem::Show(View()).Forget();
  EXPECT_TRUE(WrapRepeatedTimerSystem::HasTimer(chef->onceTimer));
  EXPECT_TRUE(e2e::FirstWorld()->isShow);
  app->Quit();
}

TEST_F(WorldViewTest, AWorldViewDisposedWhileItsTemplateLoadsEndsTheLoadQuietlyAndLeavesNoInstance) {
  auto app = NewApp();
  StartUp(*app);
  World* world = e2e::FirstWorld();
  // Removes the finished view so that a second one can be added to the same world and caught in
  // the middle of its load.
  world->RemoveComponent<WorldView>();
  // The first view's line and board views stand on the model; the second load never reaches them.
  const std::size_t objects = Engine::SceneGraph::Instance().ObjectCount();
  testsupport::ScopedLogCapture log;
  WorldViewSystem::Load(world->AddComponent<WorldView>()).Forget();
  // Disposes the new view while its load is still pending; the three frames after this let the
  // load complete with no owner left.
  world->RemoveComponent<WorldView>();
  app->RunFrames(3);
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(log->errors.empty()) << log->errors.front();
  EXPECT_EQ(WorldViewSystem::Of(world), nullptr);
  EXPECT_LT(Engine::SceneGraph::Instance().ObjectCount(), objects + 100);  // a world instance has thousands
  app->Quit();
}

}  // namespace
