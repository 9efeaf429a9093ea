// Touch input in the whole game on the default content: touches pushed as the front pushes them,
// the view services of start-up step 2, the camera root's panning and the interstitial's idle
// countdown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/game_app.h"
#include "config/tavisk_config_component.h"
#include "e2e/kitchen_helpers.h"
#include "framework/root.h"
#include "model/wrap_repeated_rest_timer.h"
#include "monetisation/ad_component.h"
#include "monetisation/ad_interstitial_loop_component.h"
#include "monetisation/ad_interstitial_loop_idle_speed_up_component.h"
#include "platform/pointer_input.h"
#include "platform/screen.h"
#include "platform/touch.h"
#include "support/log_capture.h"
#include "ui/ui_component.h"
#include "view/camera_view_component.h"
#include "view/input_view_component.h"

namespace fs = std::filesystem;
using namespace Velloran;

namespace {

class TouchGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("velloran_touch_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    GameApp::Options options;
    options.dataDir = dir_.string();
    app_ = std::make_unique<GameApp>(options);
    app_->RunFrames(60);  // past the start-up's one-second wait
    ASSERT_TRUE(app_->StartupDone()) << app_->StartupError();
  }
  void TearDown() override {
    app_.reset();
    fs::remove_all(dir_);
    for (const std::string& e : log_->errors) ADD_FAILURE() << "error logged: " << e;
  }
  // Finger 0 as the front pushes it; it arrives with the next frame.
  static void Touch(Engine::PointerPhase phase, float x, float y) { Engine::PointerInput::Push({0, phase, {x, y}, {}}); }
  void Seconds(int s) { app_->RunFrames(s * 50); }

  testsupport::ScopedLogCapture log_;
  fs::path dir_;
  std::unique_ptr<GameApp> app_;
};

TEST_F(TouchGameTest, StepTwoAddsTheViewServicesInOrderBeforeTheWindowManager) {
  std::vector<std::string> names;
  for (Entity* c : Root::RootScene()->ComponentList()) names.push_back(c->ClassName());
  const auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
  const char* order[] = {"TaviskConfigComponent", "VibrationViewComponent", "VfxViewComponent",
                         "InputViewComponent",    "AudioViewComponent",     "CameraViewComponent",
                         "UIComponent",           "NumericalCalculationComponent"};
  for (std::size_t i = 1; i < std::size(order); ++i) EXPECT_EQ(at(order[i - 1]) + 1, at(order[i])) << order[i];
  EXPECT_TRUE(Engine::Touch::Tracking());
  EXPECT_TRUE(Engine::Touch::MouseSimulation());
  app_->Quit();  // the root scene goes: the input service switches the touch off
  EXPECT_FALSE(Engine::Touch::Tracking());
  EXPECT_FALSE(Engine::Touch::MouseSimulation());
  EXPECT_EQ(Engine::Touch::SubscriberCount(), 0u);
}

TEST_F(TouchGameTest, ADragPansTheCameraRootOnceTheWorldAllowsIt) {
  TouchMove& pan = *CameraViewComponentSystem::Get()->mainCameraRootTouchMove.Get();
  const float w = static_cast<float>(Engine::Screen::Width());
  // The first unlock's window over the kitchen would take the finger.
  e2e::CloseNewProducerWindow(*app_);
  Touch(Engine::PointerPhase::Down, w, 500);
  Touch(Engine::PointerPhase::Move, 0, 500);
  Seconds(1);
  EXPECT_EQ(pan.GetTransform().Position().x, 0.0f);  // locked until the world view allows it
  Touch(Engine::PointerPhase::Up, 0, 500);
  pan.offsetMaxRange.x = 40;  // as the world view sets them
  pan.SetCanMove(true);
  Touch(Engine::PointerPhase::Down, w, 500);
  Touch(Engine::PointerPhase::Move, 0, 500);  // right to left across the screen: 15 units towards +x
  Seconds(5);
  EXPECT_NEAR(pan.GetTransform().Position().x, 15.0f, 1e-3f);
}

TEST_F(TouchGameTest, AFingerDownRestartsTheInterstitialIdleCountdown) {
  AdInterstitialComponent* interstitial = AdComponentSystem::GetAdInterstitial(AdComponentSystem::Get());
  AdInterstitialLoopComponent* loop = AdInterstitialComponentSystem::GetAdInterstitialLoop(interstitial);
  auto* idle = loop->GetComponent<AdInterstitialLoopIdleSpeedUpComponent>();
  const std::int64_t idleMs = TaviskConfigComponent::Instance->GetTables().TbAdConfig()->AdInterstitialLoopIdleSpeedUpDuration;
  // Before the interstitial feature started the loop a touch starts nothing.
  Touch(Engine::PointerPhase::Down, 100, 100);
  Touch(Engine::PointerPhase::Up, 100, 100);
  Seconds(1);
  EXPECT_FALSE(idle->idleTimer->hasTimer);
  EXPECT_EQ(loop->dt, 1000);

  ASSERT_TRUE(AdInterstitialComponentSystem::Activate(interstitial, 1 << 30, 1 << 30));
  ASSERT_TRUE(idle->idleTimer->hasTimer);
  Seconds(static_cast<int>(idleMs / 1000) + 2);  // no touch for the idle wait: the fast step
  EXPECT_FALSE(idle->idleTimer->hasTimer);
  EXPECT_EQ(loop->dt, 3000);
  Touch(Engine::PointerPhase::Down, 100, 100);
  app_->StepFrame();
  EXPECT_EQ(loop->dt, 1000);
  EXPECT_TRUE(idle->idleTimer->hasTimer);
  EXPECT_EQ(idle->idleTimer->restTime, idleMs);  // from its full length
  Touch(Engine::PointerPhase::Up, 100, 100);
  Seconds(static_cast<int>(idleMs / 1000) - 5);
  EXPECT_EQ(loop->dt, 1000);  // not idle long enough yet
}

}  // namespace
