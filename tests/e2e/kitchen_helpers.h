#pragma once
// The default kitchen in a whole game: its boards, pots and their screen positions as they are
// shown, a new game brought to its first board, and the whole kitchen bought.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/game_app.h"
#include "e2e/save_game_fixture.h"
#include "framework/root.h"
#include "framework/scene_object_pool.h"
#include "model/chef.h"
#include "model/model_services.h"
#include "model/config_id_component.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/cutting_board.h"
#include "model/player_info_component.h"
#include "model/producer.h"
#include "model/production_line.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/pointer_input.h"
#include "platform/rect_transform.h"
#include "platform/draw_list.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "ui/ui_component.h"
#include "view/cooking_pot_view.h"
#include "view/cutting_board_view.h"
#include "view/producer_view.h"
#include "support/log_capture.h"
#include "windows/ui_new_producer_unlock.h"

namespace e2e {

inline Velloran::CuttingBoardComponent* Boards() { return Velloran::WorldSystem::GetCuttingBoardComponent(FirstWorld()); }
inline std::vector<Velloran::EntityRef<Velloran::CuttingBoard>> AllBoards() {
  return Velloran::ConfigIdChildDictComponentSystem::Children<Velloran::CuttingBoard>(
      Velloran::CuttingBoardComponentSystem::GetChildDict(Boards()));
}
inline Velloran::CuttingBoard* Board(int i) { return AllBoards().at(static_cast<std::size_t>(i)).Get(); }
inline Velloran::CuttingBoardView* BoardView(int i) { return Velloran::CuttingBoardViewSystem::Of(Board(i)); }
inline Velloran::Producer* ProducerAt(int i, Velloran::ProductionLine* line = FirstLine()) {
  return Velloran::ConfigIdChildDictComponentSystem::Children<Velloran::Producer>(
             Velloran::ProductionLineSystem::GetChildDict(line))
      .at(static_cast<std::size_t>(i))
      .Get();
}
inline std::vector<Velloran::Producer*> AllProducers() {
  std::vector<Velloran::Producer*> out;
  for (const auto& line : Velloran::ConfigIdChildDictComponentSystem::Children<Velloran::ProductionLine>(
           Velloran::ProductionLineComponentSystem::GetChildDict(Lines())))
    for (const auto& p : Velloran::ConfigIdChildDictComponentSystem::Children<Velloran::Producer>(
             Velloran::ProductionLineSystem::GetChildDict(line.Get())))
      out.push_back(p.Get());
  return out;
}

// The centre of `node` on the screen, in pixels: a UI element through its canvas (the overlay, the
// canvas's camera, a world canvas's event camera), another object through the main camera.
inline Engine::Vector2 ScreenCentre(const Engine::SceneObject& node) {
  Engine::Vector2 at;
  if (!Engine::ShownScreenCentre(node, at)) throw std::logic_error("'" + node.Path() + "' is not shown on the screen");
  return at;
}
// A finger down and up on `node`'s centre through the engine's touch entry, then a frame.
inline void TapNode(Velloran::GameApp& app, const Engine::SceneObject& node) {
  const Engine::Vector2 at = ScreenCentre(node);
  Engine::PointerInput::Push({0, Engine::PointerPhase::Down, at, {}});
  Engine::PointerInput::Push({0, Engine::PointerPhase::Up, at, {}});
  app.RunFrames(1);
}
inline Engine::SceneObject& DropTarget(Velloran::Producer* p) {
  Engine::SceneObject* node = p->GetComponent<Velloran::ProducerView>()->templateObjTransform.Get();
  Engine::SceneObject* target = node != nullptr ? Engine::FindDeepChild(*node, "3DCanvas/锅投放区") : nullptr;
  if (target == nullptr) throw std::logic_error("no drop target under the producer");
  return *target;
}

// The unlock panel of an unlocked board or producer hides its root at its refresh, so it covers
// neither the food nor the pot.
inline void ExpectUnlockedPanelsHidden() {
  const auto hidden = [](Engine::SceneObject* node, const char* path) {
    Engine::SceneObject* panel = node != nullptr ? Engine::FindDeepChild(*node, path) : nullptr;
    EXPECT_TRUE(panel == nullptr || !panel->ActiveInHierarchy()) << path;
  };
  for (const auto& ref : AllBoards())
    if (Velloran::CuttingBoardSystem::IsUnlock(ref.Get()))
      hidden(Velloran::CuttingBoardViewSystem::Of(ref.Get())->templateObjTransform.Get(),
             "砧板解锁界面3D/3DCanvas/ES_CuttingBoardUnlockInfo");
  for (Velloran::Producer* p : AllProducers())
    if (Velloran::ProducerSystem::IsUnlock(p))
      hidden(p->GetComponent<Velloran::ProducerView>()->templateObjTransform.Get(),
             "生产者解锁界面3D/3DCanvas/ES_ProducerUnlockInfo");
}

// Every pot's canvas has its event camera (the drop reaches the pot through it).
inline void ExpectPotCanvasesHaveTheirCamera() {
  for (Velloran::Producer* p : AllProducers()) {
    Engine::Canvas* canvas = DropTarget(p).Parent()->GetBehaviour<Engine::Canvas>();
    EXPECT_NE(canvas->GetCamera(), nullptr) << "a pot's canvas without its event camera";
  }
}

// The new-producer window, once shown (within a few frames), closed by a tap on its close button.
inline void CloseNewProducerWindow(Velloran::GameApp& app) {
  using Velloran::UIComponentSystem;
  Velloran::UIComponent* ui = Velloran::Root::RootScene()->GetComponent<Velloran::UIComponent>();
  const auto shown = [&] { return UIComponentSystem::IsWindowInVisible(ui, Velloran::UIWindowIds::UINewProducerUnlock); };
  for (int i = 0; i < 10 && !shown(); ++i) app.RunFrames(1);
  ASSERT_TRUE(shown()) << "no new-producer window";
  auto* window = UIComponentSystem::GetWindow<Velloran::UINewProducerUnlock>(ui);
  TapNode(app, window->View()->ESCloseBtn2()->View()->E_CloseButtonButton()->Owner());
  ASSERT_FALSE(shown()) << "the close button left the new-producer window shown";
}

// A new game past its start-up, the new-producer window closed and the first board unlocked.
inline void StartNewGame(Velloran::GameApp& app) {
  for (int i = 0; i < 200 && !app.StartupDone(); ++i) app.RunFrames(1);
  ASSERT_TRUE(app.StartupDone()) << app.StartupError();
  app.RunFrames(5);
  CloseNewProducerWindow(app);
  app.RunFrames(60);
  ASSERT_TRUE(Velloran::CuttingBoardSystem::IsUnlock(Board(0)));
  const Velloran::ProducerManufactureComponentView* pot = Velloran::ProducerManufactureComponentViewSystem::Of(ProducerAt(0));
  ASSERT_TRUE(pot != nullptr && pot->templateObjTransform.Get() != nullptr &&
              pot->templateObjTransform.Get()->ActiveInHierarchy())
      << "the first stove and pot are hidden";
  ExpectUnlockedPanelsHidden();
  ExpectPotCanvasesHaveTheirCamera();
}

// Instances named `name` out of their pool, anywhere in the scenes (the flying coins and gems).
inline void CollectOutOfPool(Engine::SceneObject& at, const std::string& name, std::vector<Engine::SceneObject*>& out) {
  const auto* pooled = at.GetBehaviour<Velloran::PooledSceneObject>();
  if (at.Name() == name && pooled != nullptr && !pooled->IsPooled) out.push_back(&at);
  for (Engine::SceneObject* c : at.Children()) CollectOutOfPool(*c, name, out);
}
inline std::vector<Engine::SceneObject*> OutOfPoolObjects(const std::string& name) {
  std::vector<Engine::SceneObject*> out;
  Engine::SceneGraph::Instance().ForEachSceneInOrder([&](const Engine::Scene& s) {
    for (Engine::SceneObject* root : s.RootObjects()) CollectOutOfPool(*root, name, out);
  });
  return out;
}
inline std::size_t OutOfPool(const std::string& name) { return OutOfPoolObjects(name).size(); }

// Every line, producer and board bought and every chef hired.
inline void BuyWholeKitchen() {
  using namespace Velloran;
  PlayerInfoComponent* wallet = PlayerInfoComponentSystem::Wallet();
  PlayerInfoComponentSystem::SetMoney(wallet, 1e300);
  for (const auto& line : ConfigIdChildDictComponentSystem::Children<ProductionLine>(
           ProductionLineComponentSystem::GetChildDict(Lines()))) {
    if (!ProductionLineSystem::IsUnlock(line.Get())) {
      ASSERT_TRUE(ProductionLineComponentSystem::UnlockChild(Lines(), ConfigIdComponentSystem::ConfigIdOf(line.Get())));
    }
    for (const auto& p : ConfigIdChildDictComponentSystem::Children<Producer>(ProductionLineSystem::GetChildDict(line.Get()))) {
      if (!ProducerSystem::IsUnlock(p.Get())) {
        ASSERT_TRUE(ProductionLineSystem::UnlockChild(line.Get(), ConfigIdComponentSystem::ConfigIdOf(p.Get())));
      }
    }
  }
  for (const auto& b : AllBoards()) {
    if (!CuttingBoardSystem::IsUnlock(b.Get())) {
      ASSERT_TRUE(CuttingBoardComponentSystem::UnlockChild(Boards(), CuttingBoardSystem::ConfigId(b.Get())));
    }
  }
  for (Producer* p : AllProducers()) {
    if (auto* chef = p->GetComponent<Chef>(); chef != nullptr && !chef->isUnlock) {
      ASSERT_TRUE(ChefSystem::Unlock(chef));
    }
  }
  ExpectUnlockedPanelsHidden();
}

// A whole game on the default kitchen driven by touches through the engine's touch entry; any
// error the game logs fails the test.
class KitchenTest : public SaveGameFixture {
 protected:
  void TearDown() override {
    if (app_) app_->Quit();
    app_.reset();
    Velloran::ModelServices::Reset();
    for (const std::string& e : log_->errors) ADD_FAILURE() << "error logged: " << e;
    SaveGameFixture::TearDown();
  }
  static void Touch(Engine::PointerPhase phase, Engine::Vector2 at) { Engine::PointerInput::Push({0, phase, at, {}}); }
  void Tap(const Engine::SceneObject& node) { TapNode(*app_, node); }
  // Board `board`'s food dragged in ten steps onto the pot of `pot`, a frame a step; `beforeDrop`
  // runs just before the release that starts the cook (and rolls the dish).
  void DragFoodToPot(int board, Velloran::Producer* pot, const std::function<void()>& beforeDrop = {}) {
    const Engine::Vector2 from = ScreenCentre(*BoardView(board)->foodIngredientTransform.Get());
    const Engine::Vector2 to = ScreenCentre(DropTarget(pot));
    Touch(Engine::PointerPhase::Down, from);
    app_->RunFrames(1);
    for (int i = 1; i <= 10; ++i) {
      const float t = static_cast<float>(i) / 10;
      Touch(Engine::PointerPhase::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      app_->RunFrames(1);
    }
    if (beforeDrop) beforeDrop();
    Touch(Engine::PointerPhase::Up, to);
    app_->RunFrames(1);
  }
  void DragFoodToPot(int board = 0, int producer = 0, const std::function<void()>& beforeDrop = {}) {
    DragFoodToPot(board, ProducerAt(producer), beforeDrop);
  }
  // Frames until `done`, at most `frames` (a game minute by default); false when it never held.
  bool RunUntil(const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames && !done(); ++i) app_->RunFrames(1);
    return done();
  }

  testsupport::ScopedLogCapture log_;
  std::unique_ptr<Velloran::GameApp> app_;
};

}  // namespace e2e
