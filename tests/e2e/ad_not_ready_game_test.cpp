// A rewarded-ad button of the HUD with no ad ready: the not-ready popup over the HUD, no reward.
#include <gtest/gtest.h>

#include <string>

#include "app/core/input_script.h"
#include "app/core/ui_dump.h"
#include "e2e/save_game_fixture.h"
#include "model/wrap_feature_component.h"
#include "monetisation/gem_trade_ad_item.h"
#include "platform/ad_sdk.h"
#include "ui/ui_component.h"
#include "windows/ui_main.h"

namespace {

using namespace Velloran;

// Drives the whole game to its HUD, makes the rewarded ad unavailable and taps the gem offer by
// its scene path. The popup must be visible and come after the HUD in the UI dump, then close by
// itself without changing the gem count. NotReadyShown asks the UI component about the window, so
// it serves both before and after the popup's life.
bool NotReadyShown() {
  return UIComponentSystem::IsWindowInVisible(Root::RootScene()->GetComponent<UIComponent>(),
                                             UIWindowIds::UIAdNotReady);
}

class AdNotReadyGameTest : public e2e::SaveGameFixture {};

TEST_F(AdNotReadyGameTest, TheHudsGemsForAdButtonWithoutAnAdShowsThePopupOverTheHudAndGrantsNothing) {
  Run([] {});  // the first run's unlock window is closed by then
  auto app = NewApp();
  app->RunFrames(60);
  ASSERT_TRUE(app->StartupDone()) << app->StartupError();
  // The offer is switched on by hand, and Refresh must follow for the widget to show it; a tap
  // needs the button active.
  GemTradeAdItemSystem::Instance()->featureComponent->active = true;
  ESStoreAdGem* widget = UIMainSystem::Get(Root::RootScene())->View()->ESStoreAdGem();
  ESStoreAdGemSystem::Refresh(widget);
  Engine::Button* button = widget->View()->E_StoreAdGemBtnButton();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->Owner().ActiveInHierarchy());
  app->AdSdk().SetReady(Engine::AdKind::Rewarded, false);
  const std::int32_t gems = e2e::Wallet()->gem;

  InputScript::Parse("tap " + button->Owner().Path() + "\nframes 2\n", "tap.txt").Play(*app);
  ASSERT_TRUE(NotReadyShown());
  const std::string dump = UiDump();
  const auto hud = dump.find("window UIMain Normal visible");
  const auto popup = dump.find("window UIAdNotReady PopUp visible");
  ASSERT_NE(hud, std::string::npos) << dump;
  ASSERT_NE(popup, std::string::npos) << dump;
  // The dump position stands for drawing order, so the smaller offset is the window underneath.
  EXPECT_LT(hud, popup) << "drawn above the HUD:\n" << dump;
  EXPECT_NE(dump.find("No video is ready yet."), std::string::npos) << dump;

  app->RunFrames(150);  // three seconds
  EXPECT_FALSE(NotReadyShown());
  EXPECT_EQ(e2e::Wallet()->gem, gems);
  EXPECT_TRUE(button->Owner().ActiveInHierarchy()) << "the offer stays for another try";
  app->Quit();
}

}  // namespace
