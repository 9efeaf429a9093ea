// The ad tip and the not-ready popup on the default content (the tip with a copy whose tip
// duration is re-encoded), shown through the window manager and timed on the game clock.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/research_store_records.h"
#include "config/table_writer.h"
#include "e2e/save_game_fixture.h"
#include "framework/timer.h"
#include "model/model_support.h"
#include "monetisation/ad_view_services.h"
#include "ui/ui_component.h"
#include "windows/ui_ad_interstitial_tip.h"
#include "windows/ui_ad_not_ready.h"

namespace {

using namespace Velloran;
namespace fs = std::filesystem;

UIComponent* Ui() { return Root::RootScene()->GetComponent<UIComponent>(); }
std::int64_t Now() { return static_cast<std::int64_t>(ScaleTimerComponentSystem::GetDeltaNow(GameTimers())); }
template <class W>
bool Shown() {
  return UIComponentSystem::IsWindowInVisible(Ui(), WindowIdOf<W>());
}

class AdOfferWindowsTest : public e2e::SaveGameFixture {
 protected:
  // The game on a copy of the default content whose tip lasts `tipMs`, past its start-up.
  std::unique_ptr<GameApp> StartWithTip(std::int64_t tipMs) {
    const fs::path content = dir_ / "content";
    fs::copy(fs::path(VELLORAN_BINARY_DIR) / "content", content, fs::copy_options::recursive);
    DocAdConfig row;
    row.AdInterstitialFeatureId = 10;
    row.AdInterstitialLoopSpawnDuration = 300000;
    row.AdInterstitialLoopIdleSpeedUpDuration = 60000;
    row.AdInterstitialUITipDuration = tipMs;
    const std::vector<std::uint8_t> bytes = EncodeTable(std::vector<DocAdConfig>{row});
    std::ofstream(content / "tables" / "tbadconfig.bytes", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    GameApp::Options options;
    options.dataDir = (dir_ / "data").string();
    options.contentDir = content.string();
    auto app = std::make_unique<GameApp>(options);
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
    for (int i = 0; i < 100000 && Now() - from < ms; ++i) app.StepFrame();
  }
  // Shows W and runs frames until it is visible; the game clock at that frame.
  template <class W>
  static std::int64_t ShowNow(GameApp& app) {
    UIComponentSystem::ShowWindow(Ui(), WindowIdOf<W>()).Forget();
    for (int i = 0; i < 10 && !Shown<W>(); ++i) app.StepFrame();
    EXPECT_TRUE(Shown<W>());
    return Now();
  }
  static UIAdInterstitialTip* Tip() { return UIComponentSystem::GetWindow<UIAdInterstitialTip>(Ui()); }
  static std::string Counter() { return Tip()->View()->E_ProgressTextText()->text; }
  static float Fill() { return Tip()->View()->E_ProgressImageImage()->FillAmount(); }
};

TEST_F(AdOfferWindowsTest, TheTipCountsTheWholeSecondsDownAndHidesItselfAtTheirEnd) {
  struct Case {
    std::int64_t tipMs;
    std::int32_t seconds;
  };
  for (const Case c : {Case{3500, 3}, Case{3000, 3}, Case{1999, 1}}) {
    SCOPED_TRACE(c.tipMs);
    TearDown();
    SetUp();
    auto app = StartWithTip(c.tipMs);
    ASSERT_EQ(UIAdInterstitialTipSystem::CountdownSeconds(), c.seconds);
    const std::int64_t shown = ShowNow<UIAdInterstitialTip>(*app);
    EXPECT_EQ(Counter(), std::to_string(c.seconds));
    EXPECT_NEAR(Fill(), 1.0f, 0.02f);
    RunUntil(*app, shown, c.seconds * 500);
    EXPECT_NEAR(Fill(), 0.5f, 0.02f) << "linear";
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

TEST_F(AdOfferWindowsTest, ATipHiddenAndShownAgainCountsItsFullDurationFromTheSecondShow) {
  auto app = StartWithTip(3500);
  const std::int64_t first = ShowNow<UIAdInterstitialTip>(*app);
  RunUntil(*app, first, 1000);
  UIComponentSystem::HideWindow<UIAdInterstitialTip>(Ui());
  const float stoppedAt = Fill();
  RunUntil(*app, first, 1500);
  EXPECT_FLOAT_EQ(Fill(), stoppedAt) << "the hidden show's tweens are stopped";
  const std::int64_t second = ShowNow<UIAdInterstitialTip>(*app);
  EXPECT_EQ(Counter(), "3");
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  RunUntil(*app, second, 600);
  EXPECT_NEAR(Fill(), 0.8f, 0.02f) << "only the second show's tween writes the fill";
  RunUntil(*app, first, 3100);
  EXPECT_TRUE(Shown<UIAdInterstitialTip>()) << "the first show's wait hides nothing";
  RunUntil(*app, second, 2960);
  EXPECT_TRUE(Shown<UIAdInterstitialTip>());
  RunUntil(*app, second, 3040);
  EXPECT_FALSE(Shown<UIAdInterstitialTip>());
  EXPECT_EQ(Counter(), "0");
  app->Quit();
}

TEST_F(AdOfferWindowsTest, TheNotReadyPopupHidesAfterTwoSecondsOfTheRunningGameClock) {
  auto app = Start();
  // The rewarded-ad fallback shows it on the pop-up layer.
  AdViewServices::ShowAdNotReady();
  for (int i = 0; i < 10 && !Shown<UIAdNotReady>(); ++i) app->StepFrame();
  ASSERT_TRUE(Shown<UIAdNotReady>());
  EXPECT_EQ(UIComponentSystem::GetWindow(Ui(), UIWindowIds::UIAdNotReady)->WindowType, UIWindowType::PopUp);
  const std::int64_t shown = Now();
  RunUntil(*app, shown, 1000);
  AdViewServices::ShowAdNotReady();  // while visible: changes nothing
  TimeScaleComponent* clock = Root::RootScene()->GetComponent<TimeScaleComponent>();
  clock->Pause();
  app->RunFrames(200);  // four seconds of frames with the game clock paused
  EXPECT_TRUE(Shown<UIAdNotReady>());
  clock->Restart();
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

}  // namespace
