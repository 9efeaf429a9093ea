// The ad-offer windows from the HUD: a rewarded-ad button with no ad ready shows the not-ready
// popup over the HUD and grants nothing; a side-bar message's icon opens its window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/core/input_script.h"
#include "app/core/ui_dump.h"
#include "e2e/save_game_fixture.h"
#include "model/wrap_feature_component.h"
#include "monetisation/gem_trade_ad_item.h"
#include "platform/ad_sdk.h"
#include "ui/ui_component.h"
#include "monetisation/side_bar_message_component.h"
#include "windows/ui_main.h"
#include "windows/ui_side_bar_message.h"

namespace {

using namespace Velloran;

// Checks two ad offers through real taps on a running game. The gem offer without an ad must end
// in a popup and an unchanged wallet. The side-bar message must carry the same message object from
// icon to window, pay the amount the window shows and then leave the list of showing messages.
// Both tests finish start-up first, then put the offer into its active state by hand, because a
// tap only works on an active button.
bool NotReadyShown() {
  return UIComponentSystem::IsWindowInVisible(Root::RootScene()->GetComponent<UIComponent>(),
                                             UIWindowIds::UIAdNotReady);
}

class AdOfferGameTest : public e2e::SaveGameFixture {};

TEST_F(AdOfferGameTest, TheHudsGemsForAdButtonWithoutAnAdShowsThePopupOverTheHudAndGrantsNothing) {
  Run([] {});  // the first run's unlock window is closed by then
  auto app = NewApp();
  app->RunFrames(60);
  ASSERT_TRUE(app->StartupDone()) << app->StartupError();
  GemTradeAdItemSystem::Instance()->featureComponent->active = true;
  ESStoreAdGem* widget = UIMainSystem::Get(Root::RootScene())->View()->ESStoreAdGem();
  ESStoreAdGemSystem::Refresh(widget);
  Engine::Button* button = widget->View()->E_StoreAdGemBtnButton();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->Owner().ActiveInHierarchy());
  app->AdSdk().SetReady(Engine::AdKind::Rewarded, false);
  // Read before the tap, so the later comparison covers the whole life of the popup.
  const std::int32_t gems = e2e::Wallet()->gem;

  InputScript::Parse("tap " + button->Owner().Path() + "\nframes 2\n", "tap.txt").Play(*app);
  ASSERT_TRUE(NotReadyShown());
  const std::string dump = UiDump();
  const auto hud = dump.find("window UIMain Normal visible");
  const auto popup = dump.find("window UIAdNotReady PopUp visible");
  ASSERT_NE(hud, std::string::npos) << dump;
  ASSERT_NE(popup, std::string::npos) << dump;
  EXPECT_LT(hud, popup) << "drawn above the HUD:\n" << dump;
  EXPECT_NE(dump.find("No video is ready yet."), std::string::npos) << dump;

  app->RunFrames(150);  // three seconds
  EXPECT_FALSE(NotReadyShown());
  EXPECT_EQ(e2e::Wallet()->gem, gems);
  EXPECT_TRUE(button->Owner().ActiveInHierarchy()) << "the offer stays for another try";
  app->Quit();
}

TEST_F(AdOfferGameTest, ASideBarMessageIconOpensItsWindowAndTheCollectPaysAndFreesTheMessage) {
  Run([] {});
  auto app = NewApp();
  app->RunFrames(60);
  ASSERT_TRUE(app->StartupDone()) << app->StartupError();
  UIComponent* ui = Root::RootScene()->GetComponent<UIComponent>();
  // The icon already holds its message here; the test compares that same pointer with the window's
  // data and with the showing list later.
  ESSideBarMessage* icon = UIMainSystem::Get(Root::RootScene())->View()->EVSideBarMessageHoney();
  SideBarMessage* honey = icon->data.Get();
  ASSERT_NE(honey, nullptr);
  SideBarMessageComponent* messages = SideBarMessageComponentSystem::Instance();
  // The entry must be in the list before the collect, or the last check that the message was freed
  // would pass without proving anything.
  messages->alreadyAppearSideBarMessages.push_back(EntityRef<SideBarMessage>(honey));  // as the side bar draws it
  ESSideBarMessageSystem::Active(icon);
  Engine::Button* button = icon->View()->E_ButtonButton();
  ASSERT_TRUE(button->Owner().ActiveInHierarchy());

  InputScript::Parse("tap " + button->Owner().Path() + "\nframes 2\n", "tap.txt").Play(*app);
  ASSERT_TRUE(UIComponentSystem::IsWindowInVisible(ui, UIWindowIds::UISideBarMessage));
  UISideBarMessage* window = UIComponentSystem::GetWindow<UISideBarMessage>(ui);
  EXPECT_EQ(window->data.Get(), honey);
  EXPECT_FALSE(button->Owner().ActiveInHierarchy()) << "the icon hides once the window shows";
  const double money = e2e::Wallet()->money;
  // Taken while the window is still open, since the collect tap closes it.
  const double shown = window->money;
  EXPECT_GT(shown, 0);

  // 130 frames of 20 ms are 2.6 s.
  app->RunFrames(130);  // the collect button fades in
  Engine::Button* collect = window->View()->ESMessageNoThanksBtn()->View()->E_ButtonButton();
  InputScript::Parse("tap " + collect->Owner().Path() + "\nframes 2\n", "tap.txt").Play(*app);
  EXPECT_FALSE(UIComponentSystem::IsWindowInVisible(ui, UIWindowIds::UISideBarMessage));
  // The wallet holds whole amounts, so the sum is rounded and not the payment alone: 100.4 + 20.3
  // = 120.7 becomes 121.
  EXPECT_EQ(e2e::Wallet()->money, std::nearbyint(money + shown));
  EXPECT_FALSE(SideBarMessageComponentSystem::IsShowing(messages, honey)) << "it may be drawn again";
  app->Quit();
}

}  // namespace
