#pragma once
// LoopVerticalScrollView: a vertical list of cells fetched from a pooled cell template under a
// content column (which carries a vertical layout), moved by the player's drags with a decaying
// step and, after the release, gliding to the list's start or end.
//
// A refill makes one cell per row, so the live cells always cover the whole list and no cell is
// moved while scrolling. Frame order: drag notices, OnUpdate (the glide toward an end), then
// OnLateUpdate (the content moves by the step, which decays).
#include <functional>
#include <string>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/pointer_events.h"
#include "platform/rect_transform.h"
#include "platform/scene_object.h"

namespace Velloran {

class LoopVerticalScrollView final : public Engine::Behaviour,
                                     public Engine::IBeginDragHandler,
                                     public Engine::IDragHandler,
                                     public Engine::IEndDragHandler,
                                     public Engine::IScrollHandler {
 public:
  enum class MovementType { Elastic = 0, Clamped = 1 };
  using RenderCell = std::function<void(int index, Engine::SceneObject& cell)>;

  // How far past either end a drag may pull the content, in canvas units.
  static constexpr float kOverPull = 30.0f;
  // The step a release held at the stop starts with, toward the end it was pulled past: the
  // stop left no step, and without one the list would rest there instead of gliding back.
  static constexpr float kReleaseStep = 1e-3f;

  LoopVerticalScrollView() = default;
  LoopVerticalScrollView(const LoopVerticalScrollView& o)
      : Behaviour(o),
        templateRectTransform(o.templateRectTransform),
        templatePath(o.templatePath),
        viewRectTransform(o.viewRectTransform),
        contentRectTransform(o.contentRectTransform),
        itemCount(o.itemCount),
        deceleration(o.deceleration),
        elasticity(o.elasticity),
        movementType(o.movementType),
        maxDragValue(o.maxDragValue) {}

  void SetRenderCellAction(RenderCell action) { _renderCell = std::move(action); }
  // Deactivates every cell under the content, last first, and gives it back to its pool. The
  // content keeps its position, so the next refill opens where this list was.
  void ClearCells();
  // Fetches `itemCount` cells under the content and renders each; cells already there stay (a
  // caller clears first). Enables dragging. Throws std::logic_error when the content has no
  // vertical layout or no cell can be fetched (no pool was set up).
  void RefillCells();
  // Renders every live cell again with its index.
  void RefreshCells();
  void InvokeRenderCall(int index, Engine::SceneObject& cell);

  void OnBeginDrag(Engine::PointerEventData& event) override;
  void OnDrag(Engine::PointerEventData& event) override;
  void OnEndDrag(Engine::PointerEventData& event) override;
  // Wheel notices are ignored; taking them keeps them from reaching a list behind this one.
  void OnScroll(Engine::PointerEventData&) override {}

  // The step the content moves by in the coming frame, in canvas units.
  float DragDelta() const { return _dragDelta; }
  bool CanDrag() const { return _canDrag; }
  bool IsDragging() const { return _isDraging; }
  int CellStartIndex() const { return _cellStartIndex; }
  int CellEndIndex() const { return _cellEndIndex; }
  float CellSizeWithSpacing() const { return _cellSizeWithSpacing; }
  Engine::Vector2 ContentAnchorTopTarget() const { return _contentAnchorTopTarget; }
  Engine::Vector2 ContentAnchorBottomTarget() const { return _contentAnchorBottomTarget; }
  Engine::Rect ViewBounds() const { return _viewBounds; }
  Engine::Rect ContentBounds() const { return _contentBounds; }

  // Template settings.
  Engine::BehaviourRef<Engine::RectTransform> templateRectTransform;
  std::string templatePath;
  Engine::BehaviourRef<Engine::RectTransform> viewRectTransform;
  Engine::BehaviourRef<Engine::RectTransform> contentRectTransform;
  int itemCount = 20;
  // Per second: the decay of the step, and the rate of the glide to an end.
  float deceleration = 6.5f;
  float elasticity = 5.0f;
  MovementType movementType = MovementType::Elastic;
  float maxDragValue = 50.0f;

 protected:
  // Measures the view and sets up the cell pool (by templatePath, else by templateRectTransform).
  void OnAwake() override;

 private:
  void OnUpdate() override;
  void OnLateUpdate() override;

  Engine::RectTransform& View() const;
  Engine::RectTransform& Content() const;
  // The corners of `rect` in the view's local space, as a box.
  Engine::Rect BoundsInView(const Engine::RectTransform& rect) const;
  // Moves the content toward `target` by the glide's share of the distance; true on arrival.
  bool GlideTo(Engine::Vector2 target);
  // The pointer's vertical movement of `event` in the content's parent space.
  float PointerStep(const Engine::PointerEventData& event) const;

  RenderCell _renderCell;
  float _cellSizeWithSpacing = 0.0f;
  int _cellStartIndex = 0;
  int _cellEndIndex = 0;
  float _dragDelta = 0.0f;
  Engine::Rect _viewBounds{};
  Engine::Rect _contentBounds{};
  float _deltaTime = 0.0f;
  Engine::Vector2 _contentAnchorTopTarget{0.0f, 0.0f};
  Engine::Vector2 _contentAnchorBottomTarget{0.0f, 0.0f};
  bool _canDrag = false;
  bool _isDraging = false;
  // -1 or +1 while a drag is held at the stop past the start or the end, else 0.
  int _heldPastEnd = 0;
};

}  // namespace Velloran
