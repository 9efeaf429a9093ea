#pragma once
// The view services on the game fixture, over the launcher tree as the game builds it: the
// launcher's objects with the default content's scene data (LauncherScene), InputViewComponent and
// CameraViewComponent added as start-up step 2 adds them, and frames run in the host's order
// (pointer input, updates of the framework, then of the scene's behaviours, late updates, the
// freeing of destroyed objects). Touches are pushed as the host entry takes them and arrive with
// the next Tick. The screen is 1000 x 2000 pixels.
#include <cstdint>

#include "app/core/launcher_scene.h"
#include "app/core/template_readers.h"
#include "framework/launcher.h"
#include "platform/content_asset_store.h"
#include "platform/pointer_input.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "platform/touch.h"
#include "support/game_fixture.h"
#include "view/camera_view_component.h"
#include "view/input_view_component.h"

namespace testsupport {

class ViewFixture : public GameFixture {
 protected:
  static constexpr int kWidth = 1000;
  static constexpr int kHeight = 2000;

  void SetUp() override {
    Engine::SceneGraph::Instance().Reset();
    Engine::PointerInput::Reset();
    Engine::Touch::Reset();
    Engine::Screen::SetSize(kWidth, kHeight);
    Engine::ContentAssetStore::Options options;
    options.contentDir = VELLORAN_BINARY_DIR "/content";
    options.readers = &Velloran::GameTemplateReaders();
    store = std::make_unique<Engine::ContentAssetStore>(options);
    Engine::Assets::SetStore(store.get());
    // The launcher's tree exists before Root, whose GlobalComponent finds it.
    launcher = &Velloran::Launcher::CreateLauncherObject();
    Velloran::LauncherScene::Apply(*launcher);
    GameFixture::SetUp();
    input = Scene()->AddComponent<Velloran::InputViewComponent>();
    cameras = Scene()->AddComponent<Velloran::CameraViewComponent>();
    Velloran::CameraViewComponentSystem::RequireLauncherObjects(cameras);
    Tick();  // the behaviours start
  }

  void TearDown() override {
    GameFixture::TearDown();
    Engine::SceneGraph::Instance().Reset();
    Engine::Assets::SetStore(nullptr);
    store.reset();
    Engine::PointerInput::Reset();
    Engine::Touch::Reset();
    Engine::Screen::Reset();
  }

  // One frame of `ms` milliseconds in the host's order.
  void Tick(std::int64_t ms = 20) {
    realtime += static_cast<double>(ms) / 1000.0;
    Engine::Time::HostAccess::BeginFrame(static_cast<float>(ms) / 1000.0f, ++frameCount, realtime);
    clock.Advance(ms);
    Engine::PointerInput::Deliver();
    Velloran::Game::Update();
    Engine::SceneGraph& graph = Engine::SceneGraph::Instance();
    graph.RunUpdate();
    Velloran::Game::LateUpdate();
    graph.RunLateUpdate();
    graph.FlushDestroyed();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  static void Touch(int finger, Engine::PointerPhase phase, float x, float y) {
    Engine::PointerInput::Push({finger, phase, {x, y}, {}});
  }

  Velloran::TouchMove& CameraPan() { return *cameras->mainCameraRootTouchMove.Get(); }

  std::unique_ptr<Engine::ContentAssetStore> store;
  Engine::SceneObject* launcher = nullptr;
  Velloran::InputViewComponent* input = nullptr;
  Velloran::CameraViewComponent* cameras = nullptr;
};

}  // namespace testsupport
