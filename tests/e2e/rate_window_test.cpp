// The rate window on the default content: the rate feature's switch-on opens
// it; both buttons mark the player as asked and close it, and
// only yes reaches the platform's rate prompt. A level-up through the kitchen's
// upgrade panel that reaches the feature's level opens it.
#include <gtest/gtest.h>

#include <vector>

#include "app/core/game_app.h"
#include "app/core/input_script.h"
#include "config/research_store_records.h"
#include "e2e/save_game_fixture.h"
#include "framework/event_system.h"
#include "framework/root.h"
#include "monetisation/monetisation_events.h"
#include "model/config_id_child_dict_component.h"
#include "model/producer.h"
#include "model/production_line.h"
#include "model/wrap_level_component.h"
#include "platform/rate_prompt.h"
#include "view/es_producer_upgrade_info.h"
#include "view/producer_view.h"
#include "view/world_view.h"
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

TEST_F(RateWindowTest, TheLevelUpOnTheUpgradePanelThatReachesTheFeaturesLevelOpensIt) {
  // Content whose rate feature is feature 2 (the first line's third producer at level 5).
  DocRateConfig row;
  row.RateFeatureId = 2;
  auto app = AppWithTable("tbrateconfig", std::vector<DocRateConfig>{row});
  app->RunFrames(60);
  ASSERT_TRUE(app->StartupDone()) << app->StartupError();

  ProductionLine* line = e2e::FirstLine();
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e12);
  for (const auto& p : ConfigIdChildDictComponentSystem::Children<Producer>(ProductionLineSystem::GetChildDict(line)))
    if (!ProducerSystem::IsUnlock(p.Get())) ProducerSystem::Unlock(p.Get(), line);
  Producer* third = ProductionLineSystem::GetChild(line, 1003);
  ASSERT_NE(third, nullptr);
  ASSERT_TRUE(ProducerSystem::IsUnlock(third));
  for (int level = 1; level < 4; ++level) ASSERT_TRUE(ProducerSystem::LevelUp(third));
  app->RunFrames(2);
  ASSERT_FALSE(Shown()) << "below the feature's level";

  ESProducerUpgradeInfo* panel =
      third->GetComponent<ProducerView>()->GetComponent<ProducerUpgrade3DView>()->esProducerUpgradeInfo.Get();
  ASSERT_NE(panel, nullptr);
  ESProducerUpgradeInfoSystem::Refresh(panel);
  Engine::Button* money = panel->View()->MoneyBtn()->BaseView()->ButtonAt(
      static_cast<std::size_t>(panel->View()->MoneyBtn()->Family().button));
  ASSERT_NE(money, nullptr);
  money->onClick.Invoke();
  app->RunFrames(2);
  EXPECT_EQ(third->GetComponent<WrapLevelComponent>()->level, 5);
  EXPECT_TRUE(Shown()) << "the level-up that reaches level 5 activates the feature";
  app->Quit();
}

}  // namespace
