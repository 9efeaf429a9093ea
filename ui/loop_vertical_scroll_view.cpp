/*
 * Moves a column of pooled cells by a single signed step, _dragDelta, which the drag handlers set
 * and the frame callbacks use up. A negative step heads for the start of the list and a positive
 * one for its end. OnUpdate stops a held drag that has gone too far or glides a released list to
 * the end its step points at; OnLateUpdate then applies the step and shrinks it. OnAwake has to
 * set up the pool before RefillCells can fetch from it, and dragging does nothing until the first
 * refill.
 */
#include "ui/loop_vertical_scroll_view.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "framework/scene_object_pool.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui_raycast.h"
#include "platform/vertical_layout.h"

namespace Velloran {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

SceneObjectPoolContainer& Pools() {
  SceneObjectPoolContainer* pools = SceneObjectPoolContainer::Instance();
  if (pools == nullptr) throw std::logic_error("LoopVerticalScrollView needs the SceneObjectPoolContainer");
  return *pools;
}

}  // namespace

Engine::RectTransform& LoopVerticalScrollView::View() const {
  Engine::RectTransform* v = viewRectTransform.Get();
  if (v == nullptr) throw std::logic_error("LoopVerticalScrollView on " + Owner().Name() + " has no viewRectTransform");
  return *v;
}

Engine::RectTransform& LoopVerticalScrollView::Content() const {
  Engine::RectTransform* c = contentRectTransform.Get();
  if (c == nullptr) throw std::logic_error("LoopVerticalScrollView on " + Owner().Name() + " has no contentRectTransform");
  return *c;
}

Engine::Rect LoopVerticalScrollView::BoundsInView(const Engine::RectTransform& rect) const {
  Engine::Vector3 corners[4];
  rect.GetWorldCorners(corners);
  const Engine::Transform& view = View().GetTransform();
  // The box starts from a real corner and not from zero, which would stretch it to the view's
  // origin. Taking the minimum and maximum of all four corners keeps it right when the rect is
  // rotated against the view.
  Engine::Vector3 lo = view.InverseTransformPoint(corners[0]);
  Engine::Vector3 hi = lo;
  for (int i = 1; i < 4; ++i) {
    const Engine::Vector3 p = view.InverseTransformPoint(corners[i]);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void LoopVerticalScrollView::OnAwake() {
  if (viewRectTransform.Get() != nullptr) _viewBounds = BoundsInView(View());
  SceneObjectPoolContainer& pools = Pools();
  // A path takes precedence over a template set directly. RefillCells fetches by templatePath, so
  // in the other case the template's own name is stored there.
  if (!templatePath.empty()) {
    SceneObjectPool* pool = pools.AddNewPool(templatePath);
    Engine::SceneObject* original = pool->templateObject.Get();
    templateRectTransform = Engine::BehaviourRef<Engine::RectTransform>(original ? Engine::RectTransform::Of(*original) : nullptr);
  } else if (Engine::RectTransform* t = templateRectTransform.Get()) {
    templatePath = t->Owner().Name();
    pools.AddNewPool(&t->Owner());
  }
}

void LoopVerticalScrollView::ClearCells() {
  // Recycling reparents each cell; walk a copy of the column.
  const std::vector<Engine::SceneObject*> cells = Content().Owner().Children();
  SceneObjectPoolContainer& pools = Pools();
  // Last first, so that taking a cell out does not shift the ones still to be recycled.
  for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
    (*it)->SetActive(false);
    pools.Recycle(*it);
  }
}

void LoopVerticalScrollView::RefillCells() {
  Engine::RectTransform& content = Content();
  const auto* layout = content.Owner().GetBehaviour<Engine::VerticalLayout>();
  if (layout == nullptr) throw std::logic_error("the content " + content.Owner().Name() + " of a LoopVerticalScrollView has no VerticalLayout");
  const Engine::RectTransform* cellTemplate = templateRectTransform.Get();
  // One row's pitch: a cell 100 high with a spacing of 10 gives 110. Without a template only the
  // spacing counts.
  _cellSizeWithSpacing = (cellTemplate != nullptr ? cellTemplate->Size().y : 0.0f) + layout->spacing;
  // The end index counts up with each fetched cell and finishes equal to itemCount, which
  // OnLateUpdate tests before it measures the end of the list.
  _cellStartIndex = _cellEndIndex = 0;
  _canDrag = true;
  SceneObjectPoolContainer& pools = Pools();
  for (int i = 0; i < itemCount; ++i) {
    Engine::SceneObject* cell = pools.Fetch(templatePath, &content.Owner());
    if (cell == nullptr) throw std::logic_error("LoopVerticalScrollView on " + Owner().Name() + " has no cell pool \"" + templatePath + "\"");
    const int index = _cellEndIndex++;
    if (_renderCell) _renderCell(index, *cell);
  }
}

void LoopVerticalScrollView::RefreshCells() {
  const Engine::SceneObject& content = Content().Owner();
  // A render may change the column; walk a copy.
  const std::vector<Engine::SceneObject*> cells = content.Children();
  // A cell's index is its place among the content's children, so this relies on the children
  // staying in the order RefillCells fetched them.
  for (std::size_t i = 0; i < cells.size(); ++i) InvokeRenderCall(_cellStartIndex + static_cast<int>(i), *cells[i]);
}

void LoopVerticalScrollView::InvokeRenderCall(int index, Engine::SceneObject& cell) {
  if (_renderCell) _renderCell(index, cell);
}

float LoopVerticalScrollView::PointerStep(const Engine::PointerEventData& event) const {
  const Engine::RectTransform* content = contentRectTransform.Get();
  // The anchored position is measured in the parent's space, so the step has to be too. A content
  // without a parent falls back to this object.
  const Engine::SceneObject* space = content != nullptr && content->Owner().Parent() != nullptr ? content->Owner().Parent() : &Owner();
  Engine::Vector2 now, before;
  // Converting both the present and the previous pointer position and subtracting them cancels the
  // origin and leaves only the scale: 20 pixels in a space scaled by 2 become a step of 10. If
  // either conversion fails, the raw pixel delta is used.
  if (Engine::ScreenPointToLocalPoint(*space, event.position, now) &&
      Engine::ScreenPointToLocalPoint(*space, {event.position.x - event.delta.x, event.position.y - event.delta.y}, before)) {
    return now.y - before.y;
  }
  return event.delta.y;
}

void LoopVerticalScrollView::OnBeginDrag(Engine::PointerEventData&) {
  if (!_canDrag) return;
  _dragDelta = 0.0f;
  _isDraging = true;
  _heldPastEnd = 0;
}

void LoopVerticalScrollView::OnDrag(Engine::PointerEventData& event) {
  if (!_canDrag) return;
  _dragDelta = std::clamp(PointerStep(event), -maxDragValue, maxDragValue);
  _heldPastEnd = 0;
}

void LoopVerticalScrollView::OnEndDrag(Engine::PointerEventData&) {
  if (!_canDrag) return;
  _isDraging = false;
  // Only a drag that was stopped past an end gets this push, and just its sign matters: -1 gives
  // -0.001, enough for OnUpdate to choose the glide to the start.
  if (_dragDelta == 0.0f && _heldPastEnd != 0) _dragDelta = static_cast<float>(_heldPastEnd) * kReleaseStep;
  _heldPastEnd = 0;
}

bool LoopVerticalScrollView::GlideTo(Engine::Vector2 target) {
  Engine::RectTransform& content = Content();
  const Engine::Vector2 at = content.AnchoredPosition();
  // The share depends on the frame time: at 0.02 s and an elasticity of 5 it is 0.1, so a target
  // 100 away comes 10 nearer. The clamp makes a very long frame land on the target instead of
  // overshooting it.
  const float t = Clamp01(_deltaTime * elasticity);
  const Engine::Vector2 next{at.x + (target.x - at.x) * t, at.y + (target.y - at.y) * t};
  content.SetAnchoredPosition(next);
  const float dx = target.x - next.x;
  const float dy = target.y - next.y;
  // Compares squared lengths, so arrival means less than 0.00001 units away.
  return dx * dx + dy * dy < 1e-10f;
}

void LoopVerticalScrollView::OnUpdate() {
  if (!_canDrag) return;
  // Read before the movement type is tested, because the decay in OnLateUpdate needs it for either
  // type.
  _deltaTime = Engine::Time::UnscaledDeltaTime();
  if (movementType != MovementType::Elastic) return;
  if (_dragDelta < 0.0f) {
    if (_isDraging) {
      // The start lies at y = 0, so a held drag stops once the content reaches -30. The side is
      // remembered because the zeroed step no longer tells it.
      if (Content().AnchoredPosition().y <= _contentAnchorTopTarget.y - kOverPull) _dragDelta = 0.0f, _heldPastEnd = -1;
    } else if (GlideTo(_contentAnchorTopTarget)) {
      // The step still carries the sign that selects this glide, so it is cleared only on arrival;
      // otherwise OnLateUpdate would go on pushing the content off the target.
      _dragDelta = 0.0f;
    }
  } else if (_dragDelta > 0.0f) {
    if (_isDraging) {
      if (Content().AnchoredPosition().y >= _contentAnchorBottomTarget.y + kOverPull) _dragDelta = 0.0f, _heldPastEnd = 1;
    } else if (GlideTo(_contentAnchorBottomTarget)) {
      _dragDelta = 0.0f;
    }
  }
}

void LoopVerticalScrollView::OnLateUpdate() {
  if (_dragDelta == 0.0f) return;
  Engine::RectTransform& content = Content();
  _contentBounds = BoundsInView(content);
  const Engine::Vector2 at = content.AnchoredPosition();
  content.SetAnchoredPosition({at.x, at.y + _dragDelta});
  // Takes off a share of the step per frame: at 0.02 s and a deceleration of 6.5 a step of 10
  // becomes 8.7.
  _dragDelta += (0.0f - _dragDelta) * Clamp01(deceleration * _deltaTime);
  if (_dragDelta >= 0.0f && _cellEndIndex >= itemCount) {
    // The layout is rebuilt first so that the height read next includes the current cells. A
    // column of 2000 in a view of 800 ends at y = 1200, and a held drag then stops at 1230. Steps
    // toward the start skip this work, as they do not use the end target.
    Engine::VerticalLayout::ForceRebuildLayoutImmediate(content);
    _contentAnchorBottomTarget = {0.0f, content.Size().y - View().Size().y};
  }
}

}  // namespace Velloran
