#pragma once
// The whole game on the headless host (default content, 10 ms frames), past its start-up, with the
// view services of the root scene at hand, a recording haptics device and the engine's audio and
// particle logs cleared. Any error logged fails the test unless it clears the log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/game_app.h"
#include "framework/root.h"
#include "framework/scene_object_pool.h"
#include "framework/timer.h"
#include "model/player_info_component.h"
#include "platform/audio.h"
#include "platform/haptics.h"
#include "platform/particle_effect.h"
#include "platform/scene.h"
#include "support/log_capture.h"
#include "view/audio_view_component.h"
#include "view/vfx_view_component.h"

namespace testsupport {

class ViewGameTest : public ::testing::Test {
 protected:
  static constexpr int kFrameMs = 10;

  void SetUp() override {
    data_ = std::filesystem::temp_directory_path() /
            ("velloran_view_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(data_);
    Velloran::GameApp::Options options;
    options.dataDir = data_.string();
    options.frameMs = kFrameMs;
    app = std::make_unique<Velloran::GameApp>(options);
    app->RunFrames(200);
    ASSERT_TRUE(app->StartupDone()) << app->StartupError();
    Engine::Haptics::SetDevice(&haptics);
    Engine::AudioLog::Records().Clear();
    Engine::ParticleLog::Records().Clear();
    scene = Velloran::Root::RootScene();
    audio = scene->GetComponent<Velloran::AudioViewComponent>();
    vfx = scene->GetComponent<Velloran::VfxViewComponent>();
    wallet = Velloran::PlayerInfoComponentSystem::Wallet();
    timeScale = scene->GetComponent<Velloran::TimeScaleComponent>();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(vfx, nullptr);
  }
  void TearDown() override {
    app->Quit();
    app.reset();
    Engine::Haptics::SetDevice(nullptr);
    std::filesystem::remove_all(data_);
    for (const std::string& e : log->errors) ADD_FAILURE() << "error logged: " << e;
  }

  void Run(std::int64_t ms) { app->RunFrames(static_cast<int>(ms / kFrameMs)); }
  // The unscaled game clock (ms), which stands still while the game is paused.
  std::int64_t UnscaledNow() const {
    return static_cast<std::int64_t>(Velloran::ScaleTimerComponentSystem::GetDeltaNow(timeScale->unscaleTimerComponent));
  }
  static Velloran::SceneObjectPool* Pool(const std::string& key) {
    return Velloran::SceneObjectPoolContainer::Instance()->AddNewPool(key);
  }
  static Engine::SceneObject& NormalRoot() { return *Engine::SceneGraph::Instance().Find("Launcher/UIRoot/NormalRoot"); }
  // The instances of `name` handed out of their pool now, anywhere in the scenes.
  static std::vector<Engine::SceneObject*> OutOfPool(const std::string& name) {
    std::vector<Engine::SceneObject*> out;
    Engine::SceneGraph::Instance().ForEachSceneInOrder([&](const Engine::Scene& s) {
      for (Engine::SceneObject* root : s.RootObjects()) Collect(*root, name, out);
    });
    return out;
  }

  // Public, so that tables of cases can reach the services.
 public:
  testsupport::ScopedLogCapture log;
  std::unique_ptr<Velloran::GameApp> app;
  Engine::FakeHaptics haptics;
  Velloran::EntityScene* scene = nullptr;
  Velloran::AudioViewComponent* audio = nullptr;
  Velloran::VfxViewComponent* vfx = nullptr;
  Velloran::PlayerInfoComponent* wallet = nullptr;
  Velloran::TimeScaleComponent* timeScale = nullptr;

 private:
  static void Collect(Engine::SceneObject& at, const std::string& name, std::vector<Engine::SceneObject*>& out) {
    const auto* pooled = at.GetBehaviour<Velloran::PooledSceneObject>();
    if (at.Name() == name && pooled != nullptr && !pooled->IsPooled) out.push_back(&at);
    for (Engine::SceneObject* c : at.Children()) Collect(*c, name, out);
  }
  std::filesystem::path data_;
};

}  // namespace testsupport
