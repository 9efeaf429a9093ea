// The interstitial gate in the running game on the default content: requests raised as the
// model raises them, windows shown and hidden through the window manager or by taps, the SDK's
// interstitial on the scripted fake, all on the virtual clock (frames of 20 ms).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/input_script.h"
#include "app/core/ui_dump.h"
#include "config/research_store_records.h"
#include "config/table_writer.h"
#include "e2e/save_game_fixture.h"
#include "framework/event_system.h"
#include "framework/timer.h"
#include "model/model_support.h"
#include "monetisation/ad_component.h"
#include "platform/ad_sdk.h"
#include "support/log_capture.h"
#include "ui/ad_interstitial_view_component.h"
#include "ui/ui_component.h"
#include "ui/ui_events.h"
#include "windows/ui_main.h"
#include "windows/ui_setting.h"

namespace {

using namespace Velloran;
namespace fs = std::filesystem;
using Engine::AdKind;

UIComponent* Ui() { return Root::RootScene()->GetComponent<UIComponent>(); }
AdInterstitialViewComponent* Gate() { return AdInterstitialViewComponentSystem::Of(Root::RootScene()); }
AdInterstitialComponent* Interstitial() { return AdComponentSystem::GetAdInterstitial(AdComponentSystem::Get()); }
bool Shown(WindowId id) { return UIComponentSystem::IsWindowInVisible(Ui(), id); }
bool TipShown() { return Shown(UIWindowIds::UIAdInterstitialTip); }

constexpr WindowId kSetting = UIWindowIds::UISetting;
constexpr WindowId kHud = UIWindowIds::UIMain;
constexpr WindowId kTip = UIWindowIds::UIAdInterstitialTip;

class InterstitialGateTest : public e2e::SaveGameFixture {
 protected:
  // A copy of the built content and a game saved on it: a later run starts with only the HUD
  // shown (a new game opens the new-producer window).
  void SetUp() override {
    SaveGameFixture::SetUp();
    content_ = dir_ / "content";
    fs::copy(fs::path(VELLORAN_BINARY_DIR) / "content", content_, fs::copy_options::recursive);
    Start()->Quit();
    saved_ = Read();
  }
  std::unique_ptr<GameApp> Start() {
    GameApp::Options options;
    options.dataDir = dir_.string();
    options.contentDir = content_.string();
    auto app = std::make_unique<GameApp>(options);
    app->RunFrames(60);
    EXPECT_TRUE(app->StartupDone()) << app->StartupError();
    return app;
  }
  // A later run of the saved game: only the HUD shown, the gate idle, an interstitial ready.
  std::unique_ptr<GameApp> Later() {
    Write(saved_);
    auto app = Start();
    EXPECT_EQ(Ui()->visibleWindowsDic.Count(), 1u);
    EXPECT_TRUE(Shown(kHud));
    EXPECT_FALSE(Gate()->prepareToShow);
    EXPECT_TRUE(Gate()->openedOtherUIList.empty());
    app->AdSdk().SetReady(AdKind::Interstitial, true);
    return app;
  }
  // The copy's tip duration becomes `ms` (the other settings as shipped).
  void SetTipDuration(std::int64_t ms) const {
    DocAdConfig row;
    row.AdInterstitialFeatureId = 10;
    row.AdInterstitialLoopSpawnDuration = 300000;
    row.AdInterstitialLoopIdleSpeedUpDuration = 60000;
    row.AdInterstitialUITipDuration = ms;
    const e2e::Bytes bytes = EncodeTable(std::vector<DocAdConfig>{row});
    std::ofstream(content_ / "tables" / "tbadconfig.bytes", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  fs::path TipTemplate() const { return content_ / "ui" / "windows" / "UI_AdInterstitialTip.json"; }

  fs::path content_;
  e2e::Bytes saved_;
};

enum class Op {
  Request,    // the model's request (the spawn loop's and the no-thanks counter's path)
  Show,       // the window manager shows `window`
  ShowAgain,  // the show event of `window` once more, without a hide between
  Hide,       // the window manager hides `window`
  Wait,       // `ms` of the game clock
  RemoveAds,
  EnableAds,
  NoAdReady,  // the SDK has no interstitial from now on
  BreakTip,   // the tip's template goes missing from the content folder
  MendTip,    // and comes back
};

// One step and the state after it. Every step but Wait runs one frame after its action.
struct Step {
  Op op;
  WindowId window{};
  int ms = 0;
  bool tip = false;          // the tip is shown
  bool pending = false;      // the request waits (prepareToShow)
  bool counting = false;     // a countdown runs (isCountering)
  int interstitials = 0;     // the SDK's interstitial shows so far
  int listed = -1;           // the open windows the gate counts, when not -1
};

struct Cycle {
  const char* name;
  std::vector<Step> steps;
};

// The default tip lasts 3000 ms: the countdown's last frame is the 149th from the request's
// (a Wait of 2960 ms after the request's frame), and the 150th ends it. Every cycle ends with
// the game's quit, which logs no error.
const std::vector<Cycle> kCycles = {
    {"a quiet screen: the tip, the countdown, one interstitial, the request cleared",
     {{.op = Op::Request, .tip = true, .pending = true, .counting = true},
      {.op = Op::Wait, .ms = 2960, .tip = true, .pending = true, .counting = true},
      {.op = Op::Wait, .ms = 40, .interstitials = 1},
      {.op = Op::Wait, .ms = 10000, .interstitials = 1}}},
    {"another window holds the request until it is hidden, then the tip comes",
     {{.op = Op::Show, .window = kSetting, .listed = 1},
      {.op = Op::Request, .pending = true},
      {.op = Op::Wait, .ms = 6000, .pending = true},
      {.op = Op::Hide, .window = kSetting, .tip = true, .pending = true, .counting = true, .listed = 0},
      {.op = Op::Wait, .ms = 2960, .tip = true, .pending = true, .counting = true},
      {.op = Op::Wait, .ms = 40, .interstitials = 1}}},
    {"showing and hiding the HUD or the tip never holds or cancels",
     {{.op = Op::Show, .window = kTip, .tip = true, .listed = 0},
      {.op = Op::Hide, .window = kTip},
      {.op = Op::Hide, .window = kHud},
      {.op = Op::Request, .tip = true, .pending = true, .counting = true, .listed = 0},
      {.op = Op::Show, .window = kHud, .tip = true, .pending = true, .counting = true, .listed = 0},
      {.op = Op::Hide, .window = kTip, .pending = true, .counting = true},
      {.op = Op::Show, .window = kTip, .tip = true, .pending = true, .counting = true},
      {.op = Op::Wait, .ms = 2920, .tip = true, .interstitials = 1}}},
    {"a second request during the countdown changes nothing",
     {{.op = Op::Request, .tip = true, .pending = true, .counting = true},
      {.op = Op::Wait, .ms = 1000, .tip = true, .pending = true, .counting = true},
      {.op = Op::Request, .tip = true, .pending = true, .counting = true},
      {.op = Op::Wait, .ms = 1940, .tip = true, .pending = true, .counting = true},
      {.op = Op::Wait, .ms = 20, .interstitials = 1},
      {.op = Op::Wait, .ms = 10000, .interstitials = 1}}},
    {"a window shown in the countdown's last frame cancels it; a full countdown follows its hide",
     {{.op = Op::Request, .tip = true, .pending = true, .counting = true},
      {.op = Op::Wait, .ms = 2940, .tip = true, .pending = true, .counting = true},
      {.op = Op::Show, .window = kSetting, .pending = true, .listed = 1},
      {.op = Op::Wait, .ms = 6000, .pending = true},
      {.op = Op::Hide, .window = kSetting, .tip = true, .pending = true, .counting = true},
      {.op = Op::Wait, .ms = 2960, .tip = true, .pending = true, .counting = true},
      {.op = Op::Wait, .ms = 40, .interstitials = 1}}},
    {"a window type shown twice without a hide is listed once and one hide releases it",
     {{.op = Op::Show, .window = kSetting, .listed = 1},
      {.op = Op::ShowAgain, .window = kSetting, .listed = 1},
      {.op = Op::Request, .pending = true},
      {.op = Op::Hide, .window = kSetting, .tip = true, .pending = true, .counting = true, .listed = 0},
      {.op = Op::Wait, .ms = 3000, .interstitials = 1}}},
    {"ads removed keep the request pending; the next hidden window after ads return resumes it",
     {{.op = Op::RemoveAds},
      {.op = Op::Request, .pending = true},
      {.op = Op::Show, .window = kSetting, .pending = true},
      {.op = Op::Hide, .window = kSetting, .pending = true},
      {.op = Op::Wait, .ms = 6000, .pending = true},
      {.op = Op::EnableAds, .pending = true},
      {.op = Op::Show, .window = kSetting, .pending = true},
      {.op = Op::Hide, .window = kSetting, .tip = true, .pending = true, .counting = true},
      {.op = Op::Wait, .ms = 3000, .interstitials = 1}}},
    {"an SDK without a ready interstitial drops the request",
     {{.op = Op::NoAdReady},
      {.op = Op::Request, .tip = true, .pending = true, .counting = true},
      {.op = Op::Wait, .ms = 3000},
      {.op = Op::Show, .window = kSetting},
      {.op = Op::Hide, .window = kSetting},
      {.op = Op::Wait, .ms = 6000}}},
    {"a tip that fails to show leaves the request pending and the gate able to run",
     {{.op = Op::BreakTip},
      {.op = Op::Request, .pending = true},
      {.op = Op::MendTip, .pending = true},
      {.op = Op::Show, .window = kSetting, .pending = true},
      {.op = Op::Hide, .window = kSetting, .tip = true, .pending = true, .counting = true},
      {.op = Op::Wait, .ms = 3000, .interstitials = 1}}},
    {"a quit during the countdown stops it quietly",
     {{.op = Op::Request, .tip = true, .pending = true, .counting = true},
      {.op = Op::Wait, .ms = 1000, .tip = true, .pending = true, .counting = true}}},
};

TEST_F(InterstitialGateTest, RequestCycles) {
  for (const Cycle& cycle : kCycles) {
    SCOPED_TRACE(cycle.name);
    auto app = Later();
    testsupport::ScopedLogCapture log;
    for (std::size_t i = 0; i < cycle.steps.size(); ++i) {
      const Step& step = cycle.steps[i];
      SCOPED_TRACE("step " + std::to_string(i + 1));
      switch (step.op) {
        case Op::Request:
          AdInterstitialComponentSystem::Show(Interstitial());
          break;
        case Op::Show:
          UIComponentSystem::ShowWindow(Ui(), step.window).Forget();
          break;
        case Op::ShowAgain:
          EntityEventSystem::Instance()->Publish(
              Root::RootScene(), ShowWindowEvent{EntityRef<UIWindow>(UIComponentSystem::GetWindow(Ui(), step.window))});
          break;
        case Op::Hide:
          UIComponentSystem::HideWindow(Ui(), step.window);
          break;
        case Op::Wait:
          break;
        case Op::RemoveAds:
          AdComponentSystem::RemoveAllAds(AdComponentSystem::Get());
          break;
        case Op::EnableAds:
          AdComponentSystem::EnableAllAds(AdComponentSystem::Get());
          break;
        case Op::NoAdReady:
          app->AdSdk().SetReady(AdKind::Interstitial, false);
          break;
        case Op::BreakTip:
          fs::rename(TipTemplate(), TipTemplate().string() + ".away");
          break;
        case Op::MendTip:
          fs::rename(TipTemplate().string() + ".away", TipTemplate());
          break;
      }
      app->RunFrames(step.op == Op::Wait ? step.ms / 20 : 1);
      EXPECT_EQ(TipShown(), step.tip);
      EXPECT_EQ(Gate()->prepareToShow, step.pending);
      EXPECT_EQ(Gate()->isCountering, step.counting);
      EXPECT_EQ(app->AdSdk().ShowCount(AdKind::Interstitial), step.interstitials);
      if (step.listed >= 0) {
        EXPECT_EQ(Gate()->openedOtherUIList.size(), static_cast<std::size_t>(step.listed));
      }
    }
    app->Quit();
    if (cycle.steps.front().op == Op::BreakTip) {
      EXPECT_TRUE(log->HasError("UI_AdInterstitialTip")) << "the failed show is logged";
    } else {
      EXPECT_TRUE(log->errors.empty()) << log->errors.front();
    }
  }
}

TEST_F(InterstitialGateTest, TheGateWaitsItsWholeDurationAndLeavesTheTipToHideItselfAtItsWholeSeconds) {
  SetTipDuration(3500);
  auto app = Later();
  AdInterstitialComponentSystem::Show(Interstitial());
  app->RunFrames(1);
  ASSERT_TRUE(TipShown());
  app->RunFrames(148);
  EXPECT_TRUE(TipShown());
  app->RunFrames(1);
  EXPECT_FALSE(TipShown()) << "3 whole seconds";
  EXPECT_TRUE(Gate()->isCountering);
  app->RunFrames(24);
  EXPECT_EQ(app->AdSdk().ShowCount(AdKind::Interstitial), 0);
  app->RunFrames(1);
  EXPECT_EQ(app->AdSdk().ShowCount(AdKind::Interstitial), 1) << "at 3500 ms";
  EXPECT_FALSE(Gate()->prepareToShow);
  app->Quit();
}

// Runs frames until `done` holds, at most `limit`; whether it came.
template <class Done>
bool RunUntil(GameApp& app, Done done, int limit) {
  for (int i = 0; i < limit && !done(); ++i) app.StepFrame();
  return done();
}

void Tap(GameApp& app, Engine::Button* button) {
  ASSERT_NE(button, nullptr);
  InputScript::Parse("tap " + button->Owner().Path() + "\nframes 1\n", "tap.txt").Play(app);
}

TEST_F(InterstitialGateTest, ThePacingsRequestsComeAfterTheTipOnAQuietScreenAndAfterTheSettingsAreClosed) {
  auto app = Later();
  Engine::FakeAdSdk& sdk = app->AdSdk();
  TimeScaleComponent* clock = TimeScaleComponent::Instance.Get();
  ASSERT_TRUE(AdInterstitialComponentSystem::Activate(Interstitial(), 1 << 30, 1 << 30));
  const auto requested = [] { return Gate()->prepareToShow; };

  // A quiet screen: the loop's request shows the tip over the HUD at once, counting 3.
  ASSERT_TRUE(RunUntil(*app, requested, 20000));
  ASSERT_TRUE(RunUntil(*app, TipShown, 2));
  const std::string dump = UiDump();
  const auto hud = dump.find("window UIMain Normal visible");
  const auto tip = dump.find("window UIAdInterstitialTip Normal visible");
  ASSERT_NE(tip, std::string::npos) << dump;
  EXPECT_LT(hud, tip) << "drawn over the HUD:\n" << dump;
  EXPECT_NE(dump.find("label ProgressBg/E_ProgressText: 3"), std::string::npos) << dump;
  app->RunFrames(145);
  EXPECT_EQ(sdk.ShowCount(AdKind::Interstitial), 0);
  ASSERT_TRUE(RunUntil(*app, [&] { return sdk.ShowCount(AdKind::Interstitial) == 1; }, 5));
  EXPECT_FALSE(TipShown());
  EXPECT_FALSE(Gate()->prepareToShow);
  ASSERT_TRUE(RunUntil(*app, [&] { return clock->isTimePause; }, 10)) << "the ad pauses the game";
  ASSERT_TRUE(RunUntil(*app, [&] { return !clock->isTimePause; }, 200)) << "and its close resumes it";

  // The settings opened from the HUD hold the next request until their close button is tapped.
  UIMainViewComponent* view = UIMainSystem::Get(Root::RootScene())->View();
  Tap(*app, view->ESSettingBtn()->View()->Button());
  ASSERT_TRUE(Shown(kSetting));
  ASSERT_TRUE(RunUntil(*app, requested, 20000));
  app->RunFrames(500);
  EXPECT_FALSE(TipShown());
  EXPECT_EQ(sdk.ShowCount(AdKind::Interstitial), 1);
  Tap(*app, UIComponentSystem::GetWindow<UISetting>(Ui())->View()->ESCloseBtn1()->View()->E_CloseButtonButton());
  EXPECT_FALSE(Shown(kSetting));
  EXPECT_TRUE(TipShown()) << "the tip is loaded: it shows in the frame of the close";
  app->RunFrames(140);
  EXPECT_EQ(sdk.ShowCount(AdKind::Interstitial), 1);
  ASSERT_TRUE(RunUntil(*app, [&] { return sdk.ShowCount(AdKind::Interstitial) == 2; }, 12));
  EXPECT_FALSE(Gate()->prepareToShow);
  app->Quit();
}

}  // namespace
