/*
 * Computes a rectangle's size and local position from its anchors, pivot, size delta and anchored
 * position, measured against the parent's rectangle. Sizes are worked out on request by walking up
 * the parents. A canvas whose mode is not World overrides this with its own size, position and
 * scale. The setters and FollowLocalPosition work backwards, from a wanted result to the stored
 * values.
 */
#include "platform/rect_transform.h"

#include "platform/canvas.h"
#include "platform/scene_object.h"

namespace Engine {

namespace {
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

RectTransform* RectTransform::Of(const SceneObject& object) { return object.GetTransform().rect_; }

RectTransform* RectTransform::ParentRect() const {
  const SceneObject* p = Owner().Parent();
  return p != nullptr ? Of(*p) : nullptr;
}

// Stores the pointer that Of() reads, which is how children find their parent's rectangle.
void RectTransform::OnAttached() {
  Owner().GetTransform().rect_ = this;
  canvas_ = Owner().GetBehaviour<Canvas>();
}

Canvas* RectTransform::DrivingCanvas() const {
  return canvas_ != nullptr && canvas_->Mode() != CanvasMode::World ? canvas_ : nullptr;
}

Vector2 RectTransform::EffectivePivot() const { return DrivingCanvas() != nullptr ? Vector2{0.5f, 0.5f} : pivot_; }

// The position is measured from the parent's pivot. For a parent of 100 x 50 with a centred pivot,
// parentMin is (-50, -25). Anchors (0, 0) to (1, 1) with a size delta of (-20, -10) then give a
// size of 80 x 40.
RectTransform::Placement RectTransform::PlaceIn(Vector2 parentSize, Vector2 parentPivot) const {
  if (const Canvas* c = DrivingCanvas()) return {{0.0f, 0.0f}, c->CanvasSize()};
  const Vector2 parentMin = -Scale(parentPivot, parentSize);
  const Vector2 anchorLow = parentMin + Scale(anchorMin_, parentSize);
  const Vector2 anchorHigh = parentMin + Scale(anchorMax_, parentSize);
  const Vector2 size = (anchorHigh - anchorLow) + sizeDelta_;
  return {Lerp(anchorLow, anchorHigh, pivot_) + anchoredPosition_, size};
}

// Recurses until it meets a driving canvas or an object without a parent rectangle, where the size
// is just sizeDelta_.
Vector2 RectTransform::Size() const {
  if (const Canvas* c = DrivingCanvas()) return c->CanvasSize();
  const RectTransform* parent = ParentRect();
  const Vector2 parentSize = parent != nullptr ? parent->Size() : Vector2{};
  return Scale(anchorMax_ - anchorMin_, parentSize) + sizeDelta_;
}

Rect RectTransform::LocalRect() const {
  const Vector2 size = Size();
  const Vector2 low = -Scale(EffectivePivot(), size);
  return {low.x, low.y, size.x, size.y};
}

// Shifts by the local position only; rotation and scale are not applied.
Rect RectTransform::RectInParentSpace() const {
  const Rect local = LocalRect();
  const Vector3 p = Owner().GetTransform().LocalPosition();
  return {local.x + p.x, local.y + p.y, local.width, local.height};
}

// Starts at the low x, low y corner and goes on through high y, so neighbours in the array share
// an edge.
void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
  const Rect r = LocalRect();
  const Transform& t = Owner().GetTransform();
  corners[0] = t.TransformPoint({r.XMin(), r.YMin(), 0.0f});
  corners[1] = t.TransformPoint({r.XMin(), r.YMax(), 0.0f});
  corners[2] = t.TransformPoint({r.XMax(), r.YMax(), 0.0f});
  corners[3] = t.TransformPoint({r.XMax(), r.YMin(), 0.0f});
}

Vector2 RectTransform::OffsetMin() const { return anchoredPosition_ - Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::OffsetMax() const { return anchoredPosition_ + Scale(sizeDelta_, Vector2{1.0f, 1.0f} - pivot_); }

// Leaves OffsetMax where it is. On one axis with pivot 0.5, size delta 100 and position 0, the
// offsets are -50 and 50. Setting the minimum to -30 gives size delta 80 and position 10, so the
// maximum is still 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 offset = v - OffsetMin();
  sizeDelta_ = sizeDelta_ - offset;
  anchoredPosition_ = anchoredPosition_ + Scale(offset, Vector2{1.0f, 1.0f} - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - OffsetMax();
  sizeDelta_ = sizeDelta_ + offset;
  anchoredPosition_ = anchoredPosition_ + Scale(offset, pivot_);
}

void RectTransform::SetSize(Vector2 size) {
  const RectTransform* parent = ParentRect();
  const Vector2 parentSize = parent != nullptr ? parent->Size() : Vector2{};
  // Solves Size() for sizeDelta_: fully stretched in a parent 100 wide, a width of 80 needs -20.
  // The result holds for the parent's present size.
  sizeDelta_ = size - Scale(anchorMax_ - anchorMin_, parentSize);
}

float RectTransform::LocalZ() const { return Owner().GetTransform().localPosition_.z; }

Vector3 RectTransform::DrivenLocalPosition(float z) const {
  if (const Canvas* c = DrivingCanvas()) return c->RootLocalPosition();
  const RectTransform* parent = ParentRect();
  const Placement p = parent != nullptr ? PlaceIn(parent->Size(), parent->EffectivePivot()) : PlaceIn({}, {});
  return {p.position.x, p.position.y, z};
}

// Adds the gap between the wanted and the computed position, since the anchored position moves the
// result one for one. A driven canvas sets its own position, so nothing is stored for it.
void RectTransform::FollowLocalPosition(Vector3 local) {
  if (DrivingCanvas() != nullptr) return;
  const Vector3 now = DrivenLocalPosition(local.z);
  anchoredPosition_ = anchoredPosition_ + Vector2{local.x - now.x, local.y - now.y};
}

Vector3 RectTransform::DrivenLocalScale(Vector3 own) const {
  if (const Canvas* c = DrivingCanvas()) return c->RootLocalScale();
  return own;
}

}  // namespace Engine
