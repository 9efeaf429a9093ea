// The rate window on the default content: the rate feature's switch-on opens
// it; both buttons mark the player as asked and close it, and
// only yes reaches the platform's rate prompt.
#include <gtest/gtest.h>

#include "app/core/game_app.h"
#include "app/core/input_script.h"
#include "e2e/save_game_fixture.h"
#include "framework/event_system.h"
#include "framework/root.h"
#include "monetisation/monetisation_events.h"
#include "platform/rate_prompt.h"
#include "ui/ui_component.h"
#include "windows/ui_rate.h"

namespace {

using namespace Velloran;

class RateWindowTest : public e2e::SaveGameFixture {
 protected:
  static UIComponent* Ui() { return Root::RootScene()->GetComponent<UIComponent>(); }
  static bool Shown() { return UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIRate); }
};

TEST_F(RateWindowTest, TheActivatingLevelUpOpensItAndEachButtonMarksThePlayerAsAsked) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    TearDown();
    SetUp();
    auto app = NewApp();
    app->RunFrames(60);
    ASSERT_TRUE(app->StartupDone()) << app->StartupError();
    ASSERT_FALSE(Shown());
    // What the level-up handler publishes when the feature switches on.
    EntityEventSystem::Instance()->Publish(Root::RootScene(), RateFeatureActivateEvent{});
    app->RunFrames(2);
    ASSERT_TRUE(Shown());
    UIRate* window = UIComponentSystem::GetWindow<UIRate>(Ui());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(e2e::Wallet()->hasRate);

    // A tap beside the dialog leaves it open.
    InputScript::Parse("click 20 20\nframes 1\n", "corner.txt").Play(*app);
    EXPECT_TRUE(Shown());

    Engine::Button* button = yes ? window->View()->E_YesButtonButton() : window->View()->E_NoButtonButton();
    ASSERT_NE(button, nullptr);
    InputScript::Parse("tap " + button->Owner().Path() + "\nframes 2\n", "tap.txt").Play(*app);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(e2e::Wallet()->hasRate);
    EXPECT_EQ(app->RatePrompt().RequestCount(), yes ? 1u : 0u);

    app->Quit();
    EXPECT_TRUE(Decode()->PlayerSaveInfo->hasRate);
  }
}

}  // namespace
