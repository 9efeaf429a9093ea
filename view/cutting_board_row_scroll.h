#pragma once
// CuttingBoardRowScroll: the horizontal scroll of the board row, on the row's viewport. A drag
// that starts anywhere on the row but on a board's food moves the content along x, clamped so its
// left edge stays at or left of the viewport's and its right edge at or right of the viewport's;
// the kitchen does not pan meanwhile, and at the end of the drag panning comes back as after a
// food drag.
#include "platform/behaviour.h"
#include "platform/pointer_events.h"
#include "platform/rect_transform.h"
#include "platform/scene_object.h"

namespace Velloran {

class CuttingBoardRowScroll final : public Engine::Behaviour,
                                    public Engine::IBeginDragHandler,
                                    public Engine::IDragHandler,
                                    public Engine::IEndDragHandler {
 public:
  CuttingBoardRowScroll() = default;
  CuttingBoardRowScroll(const CuttingBoardRowScroll&) = default;

  Engine::BehaviourRef<Engine::RectTransform> content;  // the row's content, a child of this viewport

  void OnBeginDrag(Engine::PointerEventData& event) override;
  void OnDrag(Engine::PointerEventData& event) override;
  void OnEndDrag(Engine::PointerEventData& event) override;

  // Brings the content's x back into its range (after its width changed).
  void Clamp();
  bool IsDragging() const { return dragging_; }

 private:
  bool dragging_ = false;
};

}  // namespace Velloran
