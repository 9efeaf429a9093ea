// A world reset rebuilds the world's view through the whole game, also inside the first board's
// one-second wait; a world template that misses a node fails that world's load naming it, and the
// game goes on.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/save_game_fixture.h"
#include "framework/root.h"
#include "framework/timer.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/cutting_board.h"
#include "support/log_capture.h"
#include "ui/ui_component.h"
#include "view/camera_view_component.h"
#include "view/production_line_view.h"
#include "view/world_view.h"

namespace {

using namespace Velloran;
namespace fs = std::filesystem;

// Resets a world in the running game and follows what goes and what comes back: weak references
// taken before the reset must be dead as soon as the call returns, the new view is there a few
// frames later, and the first board opens after its wait. That wait is measured in frames whose
// clock is not paused, by polling this count of unlocked boards. The last test instead starts the
// game on a copy of the content with one node renamed and reads the captured errors.
std::size_t UnlockedBoards() {
  return CuttingBoardComponentSystem::GetUnlockChildDict(WorldSystem::GetCuttingBoardComponent(e2e::FirstWorld()))
      ->childWithConfigIdDict.Count();
}
UIComponent* Ui() { return Root::RootScene()->GetComponent<UIComponent>(); }
bool Visible(WindowId id) { return UIComponentSystem::IsWindowInVisible(Ui(), id); }

// Steps single frames and stops at the first one where start-up is done or has failed, so little
// of the first board's wait is used up when a test begins. After 200 frames without a result the
// assertion fails with the start-up's error text.
void StartUp(GameApp& app) {
  for (int i = 0; i < 200 && !app.StartupDone() && !app.StartupFailed(); ++i) app.RunFrames(1);
  ASSERT_TRUE(app.StartupDone()) << app.StartupError();
}

class WorldResetViewTest : public e2e::SaveGameFixture {};

TEST_F(WorldResetViewTest, AResetRebuildsTheViewShowsTheWorldAgainAndBringsTheHudBack) {
  Run([] {}, 5);  // a later launch: the first board's wait runs
  auto app = NewApp();
  StartUp(*app);
  // The board's wait is about 50 frames, so 60 are enough to have it open before the reset.
  app->RunFrames(60);
  ASSERT_EQ(UnlockedBoards(), 1u);
  e2e::MakeResettable();
  // A fatal assertion inside a helper returns only from that helper, so the test has to stop
  // itself.
  if (HasFatalFailure()) return;
  WorldView* old = WorldViewSystem::Of(e2e::FirstWorld());
  // The reset disposes these objects, so references that can tell a dead target are kept; the raw
  // pointer must not be used after it.
  const EntityRef<WorldView> oldView(old);
  const Engine::SceneObjectRef oldInstance = old->templateObjTransform;
  const Engine::SceneObjectRef oldLine = ProductionLineViewSystem::Of(e2e::FirstLine())->templateObjTransform;
  const Engine::SceneObjectRef oldCanvas = old->GetComponent<WorldReset3DView>()->templateObjTransform;
  TouchMove* camera = CameraViewComponentSystem::Get()->mainCameraRootTouchMove.Get();
  // Moves the camera root off height 0, so that finding it at 0 later proves the reset put it
  // back.
  camera->GetTransform().SetPosition({camera->GetTransform().Position().x, 4.0f, camera->GetTransform().Position().z});

  bool done = false;
  // The flag is a parameter and not a capture: a coroutine copies its parameters into its frame,
  // while captures would die with this temporary lambda at the end of the statement.
  [](bool* flag) -> ET::ETTask {
    co_await WorldSystem::Reset(e2e::FirstWorld());
    *flag = true;
  }(&done).Forget();
  // No frame has run since the call, so these checks cover what the reset does before it first
  // waits.
  EXPECT_FALSE(Visible(UIWindowIds::UIMain));
  EXPECT_TRUE(Visible(UIWindowIds::UILoading));
  EXPECT_EQ(oldView.Get(), nullptr);
  EXPECT_FALSE(oldInstance.IsAlive());
  EXPECT_FALSE(oldLine.IsAlive());
  EXPECT_FALSE(oldCanvas.IsAlive());
  app->RunFrames(3);  // the new template instance completes on a later pump
  ASSERT_TRUE(done);
  WorldView* view = WorldViewSystem::Of(e2e::FirstWorld());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->templateObjTransform.Get(), nullptr);
  EXPECT_EQ(camera->GetTransform().Position().y, 0.0f);
  EXPECT_TRUE(ProductionLineSystem::IsUnlock(e2e::FirstLine()));
  EXPECT_TRUE(ProducerSystem::IsUnlock(e2e::FirstProducer()));
  EXPECT_EQ(camera->offsetMaxRange.x,
            ProductionLineViewSystem::Of(e2e::FirstLine())->templateObjTransform.Get()->GetTransform().Position().x);
  EXPECT_TRUE(Visible(UIWindowIds::UIMain));
  EXPECT_FALSE(Visible(UIWindowIds::UILoading));
  EXPECT_EQ(UnlockedBoards(), 0u);
  // The unlocks may have brought an interstitial, which stops the unscaled clock while shown.
  int running = 0;
  // Paused frames use up the limit of 300 but are not counted. With 100 paused frames and a wait
  // of 50, the loop runs about 150 times and running ends near 50.
  for (int i = 0; i < 300 && UnlockedBoards() == 0; ++i) {
    if (!Root::RootScene()->GetComponent<TimeScaleComponent>()->isTimePause) ++running;
    app->RunFrames(1);
  }
  EXPECT_NEAR(running, 50, 3) << "frames of the running clock";
  EXPECT_EQ(UnlockedBoards(), 1u);
  app->Quit();
}

TEST_F(WorldResetViewTest, AResetInsideTheFirstBoardsWaitLeavesTheOldWaitWithNothingToDo) {
  Run([] {}, 5);
  auto app = NewApp();
  StartUp(*app);
  e2e::MakeResettable();  // the unlocks leave the first board alone
  if (HasFatalFailure()) return;
  app->RunFrames(20);
  // The reset must fall inside the old wait, so the board has to be still locked here.
  ASSERT_EQ(UnlockedBoards(), 0u);
  WorldSystem::Reset(e2e::FirstWorld()).Forget();
  // The old wait had 30 frames of the running clock left; the rebuilt world's own wait starts
  // with its show, a frame or two later (an interstitial stops the clock for both).
  int running = 0;
  for (int i = 0; i < 300 && UnlockedBoards() == 0; ++i) {
    if (!Root::RootScene()->GetComponent<TimeScaleComponent>()->isTimePause) ++running;
    app->RunFrames(1);
  }
  // The accepted range of 49 to 55 excludes 30, so a board opened by the end of the old wait would
  // fail here.
  EXPECT_NEAR(running, 52, 3) << "frames of the running clock";
  // Runs past the end of either wait, to show that no second board is opened.
  app->RunFrames(60);
  EXPECT_EQ(UnlockedBoards(), 1u);
  app->Quit();
}

fs::path BuiltContent() { return fs::path(VELLORAN_BINARY_DIR) / "content"; }

TEST_F(WorldResetViewTest, AWorldTemplateMissingANodeFailsItsLoadNamingItAndTheGameGoesOn) {
  struct Case {
    const char* from;
    const char* to;
    const char* named;  // in the error
  };
  const Case cases[] = {
      {R"("name": "ES_WorldResetInfo")", R"("name": "ES_Gone")",
       "World_1: missing object: World_1/世界重置信息界面3D/3DCanvas/ES_WorldResetInfo (WorldReset3DView.esWorldResetInfo)"},
      {R"("name": "生产者")", R"("name": "Gone")", "(ProductionLineView.childObjTransform)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    const fs::path content = dir_ / "content";
    // The copy is made anew for each case, so the node renamed by the case before is whole again.
    fs::remove_all(content);
    fs::copy(BuiltContent(), content, fs::copy_options::recursive);
    const fs::path file = content / "world" / "World_1.json";
    std::ifstream in(file);
    std::string json((std::istreambuf_iterator<char>(in)), {});
    // Closed before the same path is truncated and written below.
    in.close();
    const std::size_t at = json.find(c.from);
    ASSERT_NE(at, std::string::npos);
    json.replace(at, std::string(c.from).size(), c.to);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game reads it.
    std::ofstream(file, std::ios::trunc) << json;

    testsupport::ScopedLogCapture log;
    GameApp::Options options;
    options.contentDir = content.string();
    options.dataDir = (dir_ / "data").string();
    GameApp app(options);
    // Start-up has to succeed even with the broken template; only the world's load may fail.
    StartUp(app);
    app.RunFrames(10);
    // Fatal because the next line indexes the first error. One missing node must give one error,
    // not a series of follow-ups.
    ASSERT_EQ(log->errors.size(), 1u);
    EXPECT_NE(log->errors[0].find(c.named), std::string::npos) << log->errors[0];
    EXPECT_NE(WorldViewSystem::Of(e2e::FirstWorld()), nullptr);
    app.Quit();
  }
}

}  // namespace
