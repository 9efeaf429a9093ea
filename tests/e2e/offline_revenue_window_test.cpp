// Two runs of the game on one data folder, the second one starting an hour
// later on the virtual clock: the offline revenue window offered at start-up,
// its claims, and the focus returns around it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "app/core/game_app.h"
#include "app/core/input_script.h"
#include "app/core/ui_dump.h"
#include "e2e/save_game_fixture.h"
#include "framework/root.h"
#include "model/offline_revenue_component.h"
#include "monetisation/ad_component.h"
#include "platform/ad_sdk.h"
#include "ui/ui_component.h"
#include "windows/ui_offline_revenue.h"

namespace {

using namespace Velloran;

// Each test plays a first run to build up income, quits it, and starts a second GameApp on the
// same data folder with a later start time, so the save on disk is all that links the two. The
// static helpers reach the current game through the root scene, which is why the first app has to
// be gone before the second is made. Taps go through the input script, and the tests then compare
// the wallet, the cached reward and the window's visibility with values read before the tap.
constexpr std::int64_t kStartMs = 1'800'000'000'000;
constexpr std::int64_t kHourMs = 3'600'000;

class OfflineRevenueWindowTest : public e2e::SaveGameFixture {
 protected:
  // The data folder comes from the fixture, so two calls within one test share a save; only the
  // start time differs between the runs.
  std::unique_ptr<GameApp> AppAt(std::int64_t startMs) {
    GameApp::Options options;
    options.dataDir = dir_.string();
    options.startUtcMs = startMs;
    return std::make_unique<GameApp>(options);
  }
  // A first run that earns an income (and removes the ads when asked), then
  // the second run an hour later, past its start-up.
  std::unique_ptr<GameApp> ReturnAnHourLater(bool removeAds) {
    {
      auto first = AppAt(kStartMs);
      first->RunFrames(60);
      // EXPECT is used here because a gtest ASSERT returns without a value, which a function
      // returning a pointer cannot do.
      EXPECT_TRUE(first->StartupDone()) << first->StartupError();
      e2e::PlayALittle();
      PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 0);
      if (removeAds) AdComponentSystem::RemoveAllAdsPermanently(AdComponentSystem::Get());
      first->RunFrames(5);
      first->Quit();
    }
    auto second = AppAt(kStartMs + kHourMs);
    second->RunFrames(60);
    EXPECT_TRUE(second->StartupDone()) << second->StartupError();
    return second;
  }
  // Looked up at each call rather than stored, since the scene and its components belong to
  // whichever run is current.
  static UIComponent* Ui() { return Root::RootScene()->GetComponent<UIComponent>(); }
  static UIOfflineRevenue* Window() { return UIComponentSystem::GetWindow<UIOfflineRevenue>(Ui()); }
  static bool Shown() { return UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIOfflineRevenue); }
  static OfflineRevenueComponent* Revenue() {
    return Root::RootScene()->GetComponent<OfflineRevenueComponent>();
  }
  static double Money() { return e2e::Wallet()->money; }
  static void Tap(GameApp& app, Engine::Button* button) {
    // A failed ASSERT leaves only this helper, so the calling test still goes on to its own
    // checks.
    ASSERT_NE(button, nullptr);
    InputScript::Parse("tap " + button->Owner().Path() + "\nframes 2\n", "tap.txt").Play(app);
  }
  static Engine::Button* AdButton() { return Window()->View()->ESAdCurrencyValueBtn()->View()->ButtonAt(0); }
  static Engine::Button* MoneyButton() { return Window()->View()->ESMoneyBtn()->View()->ButtonAt(0); }
  static Engine::Button* CloseButton() {
    return Window()->View()->ESCloseBtn1()->View()->E_CloseButtonButton();
  }
  static std::string Text(Engine::Label* label) { return label ? label->text : "<none>"; }
  static bool Active(Engine::Button* b) { return b && b->Owner().ActiveInHierarchy(); }
  void Focus(GameApp& app, bool focus) {
    // The two frames let the game react to the focus change before the caller looks at the result.
    app.Host().SetFocus(focus);
    app.RunFrames(2);
  }
};

TEST_F(OfflineRevenueWindowTest, WithAdsTheStartUpOffersTheBaseAmountAboveTheHudAndClosingPaysItOnce) {
  auto app = ReturnAnHourLater(false);
  ASSERT_TRUE(Shown());
  // Read before any claim, because paying out resets the cached value to 0.
  const double base = Revenue()->cacheRewardValue;
  ASSERT_GT(base, 0);
  EXPECT_EQ(OfflineRevenueComponentSystem::GetAdRewardValue(Revenue()),
            base * OfflineRevenueComponentSystem::GetOfflineAdMul());
  UIOfflineRevenueViewComponent* view = Window()->View();
  EXPECT_FALSE(Text(view->ESMoneyText()->View()->LabelAt(0)).empty());
  EXPECT_EQ(Text(view->ESAdCurrencyValueBtn()->View()->LabelAt(3)),
            "x" + std::to_string(OfflineRevenueComponentSystem::GetOfflineAdMul()));
  EXPECT_TRUE(Active(AdButton()));
  EXPECT_FALSE(Active(MoneyButton()));
  const std::string dump = UiDump();
  const auto hud = dump.find("window UIMain Normal visible");
  const auto offer = dump.find("window UIOfflineRevenue Normal visible");
  ASSERT_NE(hud, std::string::npos) << dump;
  ASSERT_NE(offer, std::string::npos) << dump;
  // The dump's order stands for the drawing order: a window listed later lies above the earlier
  // ones.
  EXPECT_LT(hud, offer) << "drawn above the HUD:\n" << dump;
  EXPECT_NE(dump.find("label Bg2/E_TitleBg/E_TitleTxt: Welcome back!"), std::string::npos) << dump;

  // A focus return with the window shown changes nothing.
  const std::string before = dump;
  Focus(*app, false);
  Focus(*app, true);
  EXPECT_EQ(UiDump(), before);
  EXPECT_EQ(Revenue()->cacheRewardValue, base);

  // The close button (tapped): the base amount, once, and the login time stamped.
  const double money = Money();
  Tap(*app, CloseButton());
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Money(), std::round(money + base));
  EXPECT_EQ(Revenue()->cacheRewardValue, 0);

  // A return at once after: nothing to offer; the focus loss saved the claim.
  Focus(*app, false);
  // Decoded while the focus is still lost and before Quit, so a save made on quitting cannot
  // satisfy this check.
  EXPECT_EQ(Decode()->PlayerSaveInfo->money, std::round(money + base));
  // The save holds seconds while the constants are milliseconds: 1'800'003'600'000 / 1000 gives
  // 1'800'003'600. A stamp left from the first run's start, 1'800'000'000, would fail.
  EXPECT_GE(Decode()->PlayerSaveInfo->lastLoginTime, (kStartMs + kHourMs) / 1000);
  Focus(*app, true);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Money(), std::round(money + base));
  app->Quit();
}

TEST_F(OfflineRevenueWindowTest, TheAdButtonPaysTheMultipleOnlyAfterTheAdSucceeds) {
  auto app = ReturnAnHourLater(false);
  ASSERT_TRUE(Shown());
  // Taken before the tap, as the amount derives from the cached reward, which the claim clears.
  const double multiple = OfflineRevenueComponentSystem::GetAdRewardValue(Revenue());
  const double money = Money();

  app->AdSdk().SetReady(Engine::AdKind::Rewarded, false);
  Tap(*app, AdButton());
  EXPECT_TRUE(Shown()) << "no ad ready: the window stays open";
  EXPECT_EQ(Money(), money);
  // The not-ready popup covers the screen for its two seconds.
  EXPECT_TRUE(UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIAdNotReady));
  app->RunFrames(110);
  // The popup must be gone before the next tap, or it would cover the ad button.
  ASSERT_FALSE(UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIAdNotReady));
  EXPECT_TRUE(Shown());

  app->AdSdk().SetReady(Engine::AdKind::Rewarded, true);
  // Tap runs just two frames, so the checks below see the ad still playing and nothing paid yet.
  Tap(*app, AdButton());
  EXPECT_TRUE(Shown()) << "the ad is on the screen";
  EXPECT_EQ(Money(), money);
  app->RunFrames(100);  // the scripted ad rewards after a second
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Money(), std::round(money + multiple));  // money is held in whole units
  EXPECT_EQ(Revenue()->cacheRewardValue, 0);
  app->Quit();
}

TEST_F(OfflineRevenueWindowTest, WithAdsRemovedTheMoneyButtonAndTheCloseButtonBothPayTheMultiple) {
  for (const bool close : {false, true}) {
    SCOPED_TRACE(close ? "close button" : "money button");
    // gtest has already called SetUp before the body and calls TearDown after it, so this order
    // keeps the calls paired while giving each pass a fresh fixture.
    TearDown();
    SetUp();
    auto app = ReturnAnHourLater(true);
    ASSERT_TRUE(Shown());
    const double multiple = OfflineRevenueComponentSystem::GetAdRewardValue(Revenue());
    // Strictly greater, so a payment of the base amount cannot pass for the multiple; a base of 0
    // would fail here too.
    ASSERT_GT(multiple, Revenue()->cacheRewardValue);
    EXPECT_TRUE(Active(MoneyButton()));
    EXPECT_FALSE(Active(AdButton()));
    EXPECT_FALSE(Text(Window()->View()->ESMoneyBtn()->View()->LabelAt(2)).empty());
    const double money = Money();
    Tap(*app, close ? CloseButton() : MoneyButton());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Money(), std::round(money + multiple));  // money is held in whole units
    // The multiple was paid without a rewarded ad being shown.
    EXPECT_EQ(app->AdSdk().ShowCount(Engine::AdKind::Rewarded), 0);
    app->Quit();
  }
}

TEST_F(OfflineRevenueWindowTest, ARunWithNoAbsenceOffersNothing) {
  {
    auto first = AppAt(kStartMs);
    first->RunFrames(60);
    // Income is earned here as well, so the short gap, not an idle kitchen, is what leaves nothing
    // to offer.
    e2e::PlayALittle();
    first->Quit();
  }
  // The second is counted from the first run's start, not from its end.
  auto app = AppAt(kStartMs + 1000);
  app->RunFrames(60);
  ASSERT_TRUE(app->StartupDone()) << app->StartupError();
  EXPECT_FALSE(Shown());
  // A focus return is another moment at which the window could be offered, so it is checked
  // besides the start-up.
  Focus(*app, false);
  Focus(*app, true);
  EXPECT_FALSE(Shown());
  app->Quit();
}

}  // namespace
