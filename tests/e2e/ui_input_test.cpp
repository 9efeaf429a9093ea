// The game's window canvas and pointer input on the headless host with the default content.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/game_app.h"
#include "app/core/input_script.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/event_system.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/ui_controls.h"
#include "support/log_capture.h"

namespace fs = std::filesystem;

namespace {

// Starts the whole game on an emptied data directory, checks the canvas, cameras and event system
// found in the Launcher scene, then hangs its own button under the popup layer and plays scripted
// clicks at it. The button's listener counts into a local variable, which is read once the script
// has played. The log capture spans the run from start-up to quit, so an error logged on the way
// fails the test too.
TEST(GameUi, AScriptedTapReachesAButtonOnTheLaunchersWindowCanvas) {
  testsupport::ScopedLogCapture log;
  const fs::path data = fs::temp_directory_path() / ("velloran_e2e_ui_" + std::to_string(::getpid()));
  fs::remove_all(data);
  Velloran::GameApp::Options options;
  options.dataDir = data.string();
  Velloran::GameApp app(options);
  app.RunFrames(60);  // the start-up's second and the window loads
  ASSERT_TRUE(app.StartupDone()) << app.StartupError();

  Engine::SceneGraph& graph = Engine::SceneGraph::Instance();
  Engine::SceneObject* uiRoot = graph.Find("Launcher/UIRoot");
  ASSERT_NE(uiRoot, nullptr);
  const Engine::Canvas* canvas = uiRoot->GetBehaviour<Engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->GetCamera(), graph.Find("Launcher/UICamera")->GetBehaviour<Engine::Camera>());
  EXPECT_EQ(graph.Find("Launcher/MainCameraRoot")->GetBehaviour<Engine::Camera>()->projection,
            Engine::Projection::Perspective);
  EXPECT_NE(Engine::EventSystem::Current(), nullptr);
  EXPECT_EQ(Engine::EventSystem::Current(), graph.Find("Launcher/EventSystem")->GetBehaviour<Engine::EventSystem>());

  // A close button in the top-right corner of the popup layer.
  Engine::SceneObject& button = Engine::SceneObject::Create("Close", graph.Find("Launcher/UIRoot/PopupRoot"));
  Engine::RectTransform& rt = button.AddBehaviour<Engine::RectTransform>();
  // Anchors and pivot at the same corner keep the button's own corner on the parent's, so its size
  // of 120 extends inwards from there.
  rt.SetAnchors({1, 1}, {1, 1});
  rt.SetPivot({1, 1});
  rt.SetSizeDelta({120, 120});
  button.AddBehaviour<Engine::Image>();
  int clicks = 0;
  button.AddBehaviour<Engine::Button>().onClick.AddListener([&] { ++clicks; });

  // The clicks share a height and lie 120 apart, and only one may land: a count of 2 would mean
  // the button's bounds are ignored, 0 that no tap arrived. The closing frames let the input be
  // handled before the count is read.
  Velloran::InputScript::Parse("click 1020 60\nclick 900 60\nframes 3\n", "tap.txt").Play(app);
  EXPECT_EQ(clicks, 1);
  app.Quit();
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log->errors.empty()) << log->errors.front();
  fs::remove_all(data);
}

}  // namespace
