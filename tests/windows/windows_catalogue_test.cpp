// The 18 windows as the game registers them, on the default content.
#include "windows/windows_catalogue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/core/game_app.h"
#include "framework/root.h"
#include "model/game_stats_component.h"
#include "model/producer.h"
#include "model/production_line.h"
#include "model/world.h"
#include "ui/ui_component.h"
#include "ui/window_id.h"
#include "windows/ui_new_producer_unlock.h"
#include "windows/view_tables.h"

namespace fs = std::filesystem;
using namespace Velloran;

namespace {

// Awaits the task inside a coroutine of its own, so a test can forget the result and still learn
// how it ended. An exception's text goes to `error`, and `done` is set after a normal end as well
// as after a caught one. Both pointers have to stay valid until then.
ET::ETTask Track(ET::ETTaskT<EntityRef<UIWindow>> task, std::string* error, bool* done) {
  try {
    co_await task;
  } catch (const std::exception& e) {
    *error = e.what();
  }
  *done = true;
}

// The game on the default content in a data folder of its own, past its start-up.
class StartedGame : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = fs::temp_directory_path() / ("velloran_windows_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run with the same process id and test name may have left, since the app takes
    // its saved state from this folder.
    fs::remove_all(data_);
    GameApp::Options options;
    options.dataDir = data_.string();
    app = std::make_unique<GameApp>(options);
    // Start-up gets 60 frames; if it isn't through by then, the assertion below prints the
    // start-up error.
    app->RunFrames(60);
    ASSERT_TRUE(app->StartupDone()) << app->StartupError();
  }
  void TearDown() override {
    // The app was given the folder as its data directory, so it quits and is destroyed before the
    // folder is removed.
    app->Quit();
    app.reset();
    fs::remove_all(data_);
  }

  std::unique_ptr<GameApp> app;

 private:
  fs::path data_;
};

TEST(WindowsCatalogue, EveryWindowIsRegisteredOnceInTableOrderWithItsTemplateKeyAndView) {
  TypeTable t;
  AppendWindowsTypes(t);
  // Counts the matching marks across all rows and doubles as the index into kAll, so the marks
  // must come in kAll's order.
  std::size_t next = 0;
  for (const TypeInfo& row : t) {
    for (const Mark& m : row.marks) {
      if (m.kind != std::type_index(typeid(AUIEventAttribute))) continue;
      // Has to precede the lookups below: a mark too many ends the test here instead of reading
      // past kAll.
      ASSERT_LT(next, std::size(UIWindowIds::kAll));
      EXPECT_EQ(WindowId::OfClass(*m.typeValue), UIWindowIds::kAll[next].id);
      EXPECT_EQ(m.text, UIWindowIds::kAll[next].templateKey);
      EXPECT_EQ(row.fullName, "Velloran." + std::string(UIWindowIds::kAll[next].id.Name()) + "EventHandler");
      ++next;
    }
  }
  // The loop checks just the marks it finds, so a missing one at the end shows up in this count
  // alone.
  EXPECT_EQ(next, 18u);
  // The lint checks each window's template against its view's table.
  ASSERT_EQ(WindowTemplateViews().size(), 18u);
  for (std::size_t i = 0; i < 18; ++i) {
    EXPECT_EQ(WindowTemplateViews()[i].templateKey, UIWindowIds::kAll[i].templateKey);
    EXPECT_EQ(WindowTemplateViews()[i].view, std::string(UIWindowIds::kAll[i].id.Name()) + "ViewComponent");
  }
}

using WindowsInTheGame = StartedGame;

TEST_F(WindowsInTheGame, TheNewProducerWindowWithoutAProducerKeepsItsContentAndTakesItsCloseButton) {
  EntityScene* scene = Root::RootScene();
  UIComponent* ui = scene->GetComponent<UIComponent>();
  std::string error;
  bool done = false;
  Track(UIComponentSystem::ShowWindow(ui, UIWindowIds::UINewProducerUnlock, scene), &error, &done).Forget();
  // The show task finishes over later frames, not necessarily inside the call, so `done` is read
  // after two of them.
  app->RunFrames(2);
  ASSERT_TRUE(done);
  EXPECT_EQ(error, "");
  auto* window = UIComponentSystem::GetWindow<UINewProducerUnlock>(ui);
  ASSERT_NE(window, nullptr);
  // Shown first by the world's first producer unlock, which it keeps.
  Producer* first = ProductionLineSystem::GetFirstChild(ProductionLineComponentSystem::GetFirstChild(
      WorldSystem::GetProductionLineComponent(WorldComponentSystem::GetCurrent(WorldComponentSystem::Instance()))));
  // The call above passed no producer, so the window must still hold the one from its earlier
  // showing.
  EXPECT_EQ(window->data.Get(), first);
  EXPECT_EQ(window->View()->E_AvatarImage()->SpriteKey(), "Avatar_Grill");
  EXPECT_FALSE(scene->GetComponent<GameStatsComponent>()->isFirstTimeEnterGame);
  EXPECT_EQ(window->View()->ESCloseBtn2()->windowId, UIWindowIds::UINewProducerUnlock);
}

}  // namespace
