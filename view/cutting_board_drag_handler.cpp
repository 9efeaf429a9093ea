/*
 * Turns pointer events on a board's food into view changes and, on release over a free pot, into
 * one published event that asks for the cook. The board is held by reference and its view is
 * looked up anew for each event, so either may vanish during a drag. Beginning a drag stops
 * panning in every case, while ending one restores it only under the condition in
 * SetCameraCanMove. The parent and position saved in OnAwake are what PutBack returns to.
 */
#include "view/cutting_board_drag_handler.h"

#include "framework/root.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/game_stats_component.h"
#include "model/model_events.h"
#include "model/model_support.h"
#include "model/producer.h"
#include "model/production_line.h"
#include "model/world.h"
#include "platform/camera.h"
#include "view/camera_view_component.h"
#include "view/cutting_board_view.h"
#include "view/producer_view.h"
#include "view/touch_move.h"
#include "view/world_view.h"

namespace Velloran {

namespace {

GameStatsComponent* Stats() {
  EntityScene* scene = Root::RootScene();
  return scene != nullptr ? scene->GetComponent<GameStatsComponent>() : nullptr;
}

// Sets both movers, the main camera's root and the current world's; either one is skipped on its
// own when it is missing.
void SetPanning(bool canMove) {
  if (CameraViewComponent* cameras = CameraViewComponentSystem::Get())
    if (TouchMove* root = cameras->mainCameraRootTouchMove.Get()) root->SetCanMove(canMove);
  if (WorldView* world = WorldViewSystem::Current())
    if (TouchMove* cloth = world->touchMove.Get()) cloth->SetCanMove(canMove);
}

// f may receive null for a reference whose entity is gone, so callers must check; their
// dynamic_cast passes null through. Returning from f skips one entry and does not end the walk.
template <class F>
void ForEachUnlocked(ConfigIdUnlockChildDictComponent* map, F&& f) {
  if (map == nullptr) return;
  map->childWithConfigIdDict.ForEach([&](std::int32_t, const EntityRef<Entity>& ref) { f(ref.Get()); });
}

}  // namespace

// Must run while the food point is at rest, since whatever parent and local position it has now
// become its home for every later drag.
void CuttingBoardDragHandler::OnAwake() {
  Engine::SceneObject& self = Owner();
  originalParent = Engine::SceneObjectRef(self.Parent());
  originalPosition = self.GetTransform().LocalPosition();
}

CuttingBoardView* CuttingBoardDragHandler::View() const { return CuttingBoardViewSystem::Of(cuttingBoard.Get()); }

bool CuttingBoardDragHandler::BoardCanStart() const {
  const CuttingBoard* board = cuttingBoard.Get();
  return board != nullptr && CuttingBoardSystem::IsUnlock(board) && !board->isWorking &&
         board->foodIngredient.Get() != nullptr;
}

void CuttingBoardDragHandler::OnPointerDown(Engine::PointerEventData&) {
  if (CuttingBoardView* view = View()) CuttingBoardViewSystem::FoodIngredientDoScale(view, true);
}

void CuttingBoardDragHandler::OnPointerUp(Engine::PointerEventData&) {
  if (CuttingBoardView* view = View()) CuttingBoardViewSystem::FoodIngredientDoScale(view, false);
}

// Calls SetPanning directly because SetCameraCanMove ignores false.
void CuttingBoardDragHandler::OnBeginDrag(Engine::PointerEventData&) {
  if (CuttingBoardView* view = View()) view->isDragging = true;
  SetPanning(false);
}

void CuttingBoardDragHandler::OnDrag(Engine::PointerEventData& event) {
  const Engine::Camera* camera = Engine::Camera::Main();
  if (camera == nullptr) return;
  Engine::Transform& t = Owner().GetTransform();
  // The food's present depth is used again for the new point, so it follows the finger without
  // moving nearer or farther. With depth 8 and the finger at (300, 500), it goes to the world
  // point of (300, 500, 8).
  const float depth = camera->WorldToScreenPoint(t.Position()).z;
  t.SetPosition(camera->ScreenToWorldPoint({event.position.x, event.position.y, depth}));
}

// Climbs from the hit node to its grandparent and compares that with each producer view's root
// node. A hit on the root itself, or on a node three levels below it, therefore finds nothing.
// Producers that already have a cutting board are passed over.
Producer* CuttingBoardDragHandler::FreePotUnder(const Engine::SceneObject* dropped) {
  const Engine::SceneObject* parent = dropped != nullptr ? dropped->Parent() : nullptr;
  const Engine::SceneObject* producerNode = parent != nullptr ? parent->Parent() : nullptr;
  WorldComponent* worlds = WorldComponentSystem::Instance();
  World* world = worlds != nullptr ? WorldComponentSystem::GetCurrent(worlds) : nullptr;
  if (producerNode == nullptr || world == nullptr) return nullptr;
  Producer* found = nullptr;
  ForEachUnlocked(ProductionLineComponentSystem::GetUnlockChildDict(WorldSystem::GetProductionLineComponent(world)),
                  [&](Entity* e) {
                    auto* line = dynamic_cast<ProductionLine*>(e);
                    // The walk cannot be broken off, so once a pot is found the remaining entries
                    // are skipped here and in the inner walk.
                    if (found != nullptr || line == nullptr) return;
                    ForEachUnlocked(ProductionLineSystem::GetUnlockChildDict(line), [&](Entity* p) {
                      auto* producer = dynamic_cast<Producer*>(p);
                      if (found != nullptr || producer == nullptr || producer->cuttingBoard.Get() != nullptr) return;
                      const auto* view = producer->GetComponent<ProducerView>();
                      if (view != nullptr && view->templateObjTransform.Get() == producerNode) found = producer;
                    });
                  });
  return found;
}

void CuttingBoardDragHandler::OnEndDrag(Engine::PointerEventData& event) {
  const EntityRef<CuttingBoard> boardRef = cuttingBoard;
  bool started = false;
  // A board that is locked, still in its sale's second or without its ingredient takes no cook:
  // the food goes back as from a drop over nothing.
  if (BoardCanStart()) {
    if (Producer* producer = FreePotUnder(event.pointerCurrentRaycast.Get())) {
      PublishOn(boardRef.Get(), ProducerAndCuttingBoardStartProducingEvent{EntityRef<Producer>(producer), boardRef});
      started = true;
    }
  }
  // Looked up only after publishing, because the event's handlers may have removed the board or
  // its view.
  CuttingBoardView* view = CuttingBoardViewSystem::Of(boardRef.Get());
  if (started && view != nullptr) {
    CuttingBoardViewSystem::SetHasPutFoodIntoProducer(view);
    CuttingBoardViewSystem::RefreshPutFoodIntoPotGuide(view);
    GameStatsComponent* stats = Stats();
    // A put counts as the second one only once the sale button has been clicked. The flag is set
    // before SetCameraCanMove below reads it, so the same release can already bring panning back.
    if (stats != nullptr && stats->hasClickSaleBtn) {
      GameStatsComponentSystem::SetHasSecondPutFoodIntoProducer(stats, true);
      CuttingBoardViewSystem::RefreshSecondPutFoodIntoPotGuide(view);
    }
    Owner().SetActive(false);
  }
  PutBack();
  SetCameraCanMove(true);
  // The view is fetched once more, and the drag mark is cleared only after the food is back in its
  // place.
  if ((view = CuttingBoardViewSystem::Of(boardRef.Get())) != nullptr) view->isDragging = false;
}

// Restores parent and local position, not scale or rotation. If the original parent is gone, the
// position is applied under the current one.
void CuttingBoardDragHandler::PutBack() {
  Engine::SceneObject& self = Owner();
  if (Engine::SceneObject* parent = originalParent.Get(); parent != nullptr && self.Parent() != parent)
    self.SetParent(parent, false);
  self.GetTransform().SetLocalPosition(originalPosition);
}

// Passing false does nothing, and without the stats panning stays as it was.
void CuttingBoardDragHandler::SetCameraCanMove(bool canMove) {
  GameStatsComponent* stats = Stats();
  if (stats == nullptr || !stats->hasSecondPutFoodIntoProducer || !canMove) return;
  SetPanning(true);
}

}  // namespace Velloran
