/*
 * Slides the board row's content sideways under the pointer and holds the kitchen still while it
 * does. Begin stops both TouchMove objects, each drag step moves the content's x and ends in
 * Clamp, and the end hands movement back through CuttingBoardDragHandler.
 */
#include "view/cutting_board_row_scroll.h"

#include <algorithm>

#include "platform/ui_raycast.h"
#include "view/camera_view_component.h"
#include "view/cutting_board_drag_handler.h"
#include "view/touch_move.h"
#include "view/world_view.h"

namespace Velloran {

void CuttingBoardRowScroll::OnBeginDrag(Engine::PointerEventData&) {
  dragging_ = true;
  if (CameraViewComponent* cameras = CameraViewComponentSystem::Get())
    if (TouchMove* root = cameras->mainCameraRootTouchMove.Get()) root->SetCanMove(false);
  if (WorldView* world = WorldViewSystem::Current())
    if (TouchMove* cloth = world->touchMove.Get()) cloth->SetCanMove(false);
}

void CuttingBoardRowScroll::OnDrag(Engine::PointerEventData& event) {
  Engine::RectTransform* rect = content.Get();
  if (rect == nullptr) return;
  Engine::Vector2 now{}, before{};
  if (!Engine::ScreenPointToLocalPoint(Owner(), event.position, now) ||
      !Engine::ScreenPointToLocalPoint(Owner(), event.position - event.delta, before))
    return;
  rect->SetAnchoredPosition({rect->AnchoredPosition().x + (now.x - before.x), rect->AnchoredPosition().y});
  Clamp();
}

void CuttingBoardRowScroll::OnEndDrag(Engine::PointerEventData&) {
  dragging_ = false;
  CuttingBoardDragHandler::SetCameraCanMove(true);
}

void CuttingBoardRowScroll::Clamp() {
  Engine::RectTransform* rect = content.Get();
  const Engine::RectTransform* viewport = Engine::RectTransform::Of(Owner());
  if (rect == nullptr || viewport == nullptr) return;
  // The upper bound 0 keeps std::clamp's limits in order when the content is narrower than the
  // viewport. Viewport 600 and content 1000 give least -400, so x -450 becomes -400; content 500
  // gives least 0, which pins x to 0.
  const float least = std::min(0.0f, viewport->Size().x - rect->Size().x);
  const float x = std::clamp(rect->AnchoredPosition().x, least, 0.0f);
  if (x != rect->AnchoredPosition().x) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

}  // namespace Velloran
