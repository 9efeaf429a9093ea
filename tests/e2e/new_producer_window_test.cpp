// A new game on the default content: the first producer's unlock opens the
// new-producer window, and its close button, tapped through the pointer input,
// lets the world load its cutting boards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/catalogue.h"
#include "app/core/game_app.h"
#include "app/core/input_script.h"
#include "app/core/ui_dump.h"
#include "e2e/save_game_fixture.h"
#include "framework/code_loader.h"
#include "framework/object_wait.h"
#include "model/game_stats_component.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "ui/ui_component.h"
#include "ui/ui_events.h"
#include "view/view_events.h"
#include "windows/ui_new_producer_unlock.h"

namespace {

using namespace Velloran;

std::vector<std::string>& Seen() {
  static std::vector<std::string> seen;
  return seen;
}

// Records the close and board-load events after the game's own handlers.
class CloseRecorder final : public AEvent<CloseUINewProducerUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene*, CloseUINewProducerUnlockEvent a) override {
    Seen().push_back("close " + std::to_string(a.data ? ProducerSystem::ConfigId(a.data.Get()) : 0));
    return ET::ETTask::FromCompleted();
  }
};
class BoardsRecorder final : public AEvent<EnterGameLoadCuttingBoardEvent> {
 protected:
  ET::ETTask Run(EntityScene*, EnterGameLoadCuttingBoardEvent a) override {
    Seen().push_back(a.data ? "load boards of a world" : "load boards");
    return ET::ETTask::FromCompleted();
  }
};

template <class E>
class WindowRecorder final : public AEvent<E> {
 protected:
  ET::ETTask Run(EntityScene*, E a) override {
    UIWindow* w = a.data.Get();
    Seen().push_back(ShortTypeName<E>() + " " + std::string(w ? w->windowId.Name() : "gone"));
    return ET::ETTask::FromCompleted();
  }
};

TypeTable CatalogueWithRecorders() {
  TypeTable t = GameCatalogue();
  t.push_back(EventRow<CloseRecorder>());
  t.push_back(EventRow<BoardsRecorder>());
  t.push_back(EventRow<WindowRecorder<ShowWindowEvent>>());
  t.push_back(EventRow<WindowRecorder<HideWindowEvent>>());
  return t;
}

ET::ETTask AwaitHide(ObjectWait* wait, std::vector<std::int32_t>* errors) {
  Wait_UIUINewProducerUnlockHide result =
      co_await ObjectWaitSystem::Wait<Wait_UIUINewProducerUnlockHide>(wait);
  errors->push_back(result.Error);
}

class NewProducerWindowTest : public e2e::SaveGameFixture {};

TEST_F(NewProducerWindowTest, TheStartUpShowsTheLoadingWindowUntilTheHudIsShown) {
  Seen().clear();
  auto app = NewApp();
  CodeLoader::SetTypeTable(&CatalogueWithRecorders);
  app->RunFrames(3);
  EXPECT_EQ(Seen(), (std::vector<std::string>{"ShowWindowEvent UILoading"}));
  EXPECT_FALSE(app->StartupDone());
  app->RunFrames(60);
  ASSERT_TRUE(app->StartupDone()) << app->StartupError();
  // The world shown after the HUD unlocks the first producer, whose window follows.
  EXPECT_EQ(Seen(), (std::vector<std::string>{"ShowWindowEvent UILoading", "ShowWindowEvent UIMain",
                                              "HideWindowEvent UILoading", "ShowWindowEvent UINewProducerUnlock"}));
  app->Quit();
}

TEST_F(NewProducerWindowTest, TheFirstUnlockShowsItsPortraitAndTheTappedCloseButtonLoadsTheBoards) {
  Seen().clear();
  auto app = NewApp();
  CodeLoader::SetTypeTable(&CatalogueWithRecorders);
  while (!app->StartupDone() && !app->StartupFailed()) app->RunFrames(1);
  ASSERT_TRUE(app->StartupDone()) << app->StartupError();
  EntityScene* scene = Root::RootScene();
  UIComponent* ui = scene->GetComponent<UIComponent>();

  // A button over the whole HUD, beneath the windows shown later.
  Engine::SceneObject* hud = UIComponentSystem::GetWindow(ui, UIWindowIds::UIMain)->UISceneObject.Get();
  Engine::SceneObject& under = Engine::SceneObject::Create("Under", hud);
  Engine::RectTransform& underRect = under.AddBehaviour<Engine::RectTransform>();
  underRect.SetAnchors({0, 0}, {1, 1});
  underRect.SetSizeDelta({0, 0});
  under.AddBehaviour<Engine::Image>();
  int underClicks = 0;
  under.AddBehaviour<Engine::Button>().onClick.AddListener([&] { ++underClicks; });

  // The first producer's unlock, made by the world's show in the start-up's last frame.
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e12);
  Producer* first = e2e::FirstProducer();
  ASSERT_TRUE(ProducerSystem::IsUnlock(first));
  EXPECT_FALSE(
      UIComponentSystem::IsWindowInVisible(ui, UIWindowIds::UINewProducerUnlock));  // its template loads
  app->RunFrames(2);
  ASSERT_TRUE(UIComponentSystem::IsWindowInVisible(ui, UIWindowIds::UINewProducerUnlock));

  auto* window = UIComponentSystem::GetWindow<UINewProducerUnlock>(ui);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->data.Get(), first);
  Engine::Image* avatar = window->View()->E_AvatarImage();
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->SpriteKey(), ProducerSystem::DocData(first).UnlockAvatarPath);
  EXPECT_EQ(avatar->SpriteKey(), "Avatar_Grill");
  const Engine::Vector2 size = avatar->Owner().GetBehaviour<Engine::RectTransform>()->SizeDelta();
  EXPECT_EQ(size.x, 320);  // the sprite's native size (sprites.tsv)
  EXPECT_EQ(size.y, 300);
  auto* stats = scene->GetComponent<GameStatsComponent>();
  EXPECT_FALSE(stats->isFirstTimeEnterGame);
  EXPECT_FALSE(stats->GameStatsComponentSaveInfo->isFirstTimeEnterGame);

  // What a player sees: the HUD, and the window over it with its texts.
  EXPECT_EQ(UiDump(),
            "window UILoading Normal hidden\n"
            "window UIMain Normal visible\n"
            "  label Panel/ES_CurrencyBar/E_MoneyBg/ES_MoneyText/E_MoneyValueText: <sprite name=T_钱> 1T\n"
            "  label Panel/Image/ES_SaleBtn/E_SaleButton/ES_MoneyText/E_MoneyValueText: <sprite name=T_钱> 0\n"
            "  label Panel/Image/ES_SaleBtn/E_SaleButton/E_SaleText: Collect\n"
            "  label Panel/E_NextProducerBtn/E_ProducerCost: 0\n"
            "  label Panel/ES_TotalIncomePerSecondInfo/E_TotalIncomePerSecondText: 2/sec\n"
            "window UINewProducerUnlock Normal visible\n"
            "  label E_Bg/Image/E_DescText: A new station joins your kitchen!\n"
            "  label E_Bg/Image/ES_CloseBtn2/E_CloseButton/E_CloseText: Close\n");

  // The window's background takes the touches that would reach the HUD.
  InputScript::Parse("click 20 20\nframes 1\n", "corner.txt").Play(*app);
  EXPECT_EQ(underClicks, 0);

  // A second unlock while the window is shown keeps the first producer.
  Producer* second = ProductionLineSystem::GetChild(e2e::FirstLine(), ProducerSystem::DocData(first).NextId);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(ProducerSystem::Unlock(second, e2e::FirstLine()));
  app->RunFrames(2);
  EXPECT_EQ(window->data.Get(), first);
  EXPECT_EQ(avatar->SpriteKey(), "Avatar_Grill");

  // The close button, tapped: the close event, then the hide's board load and the end of the wait.
  std::vector<std::int32_t> waitErrors;
  AwaitHide(scene->GetComponent<ObjectWait>(), &waitErrors).Forget();
  Seen().clear();
  const std::string close = window->View()->ESCloseBtn2()->View()->E_CloseButtonButton()->Owner().Path();
  InputScript::Parse("tap " + close + "\nframes 2\n", "close.txt").Play(*app);
  EXPECT_FALSE(UIComponentSystem::IsWindowInVisible(ui, UIWindowIds::UINewProducerUnlock));
  EXPECT_EQ(Seen(), (std::vector<std::string>{"close " + std::to_string(ProducerSystem::ConfigId(first)),
                                              "load boards", "HideWindowEvent UINewProducerUnlock"}));
  EXPECT_EQ(waitErrors, (std::vector<std::int32_t>{WaitTypeError::Success}));
  InputScript::Parse("click 20 20\nframes 1\n", "corner.txt").Play(*app);
  EXPECT_EQ(underClicks, 1);  // hidden, the window lets touches through
  app->Quit();

  EXPECT_FALSE(Decode()->GameStatsComponentSaveInfo->isFirstTimeEnterGame);
}

}  // namespace
