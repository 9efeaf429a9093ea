/*
 * Moves a content rectangle up and down inside a viewport. Drag events place the content from the
 * pointer's distance to where the drag began; OnLateUpdate moves it while no drag is on, by spring
 * or decaying velocity, and during a drag measures the velocity a release goes on with. Both ask
 * OffsetFor how far a position is out of bounds and let the movement mode decide what to do about
 * it.
 */
#include "platform/scroll_area.h"

#include <cmath>

#include "platform/time.h"
#include "platform/ui_raycast.h"

namespace Engine {

namespace {

// How far an elastic end gives under a pull of `overStretch`.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // The give grows ever more slowly and stays below viewSize: a pull of 100 in a view of 1000
  // gives about 52. The sign follows the pull.
  return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretch < 0.0f ? -1.0f : 1.0f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when elasticity is 0.
  smoothTime = std::fmax(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  // True when the step went past the target; it then lands on the target with no velocity left, so
  // the spring does not swing.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
  }
  return output;
}

}  // namespace

float ScrollArea::ViewHeight() const {
  const RectTransform* v = viewport.Get();
  return v != nullptr ? v->Size().y : 0.0f;
}

float ScrollArea::OffsetFor(float contentY) const {
  const RectTransform* v = viewport.Get();
  const RectTransform* c = content.Get();
  if (v == nullptr || c == nullptr) return 0.0f;
  const Rect view = v->LocalRect();
  Rect r = c->RectInParentSpace();
  // Tests contentY without moving the content. With a view from 0 to 500 and content 800 tall, a
  // top at 450 gives 50 and a bottom at 30 gives -30. Content that fits the view is held at the
  // top.
  r.y += contentY - c->AnchoredPosition().y;
  const float top = r.YMax();
  const float bottom = r.YMin();
  if (r.height <= view.height) return view.YMax() - top;
  if (top < view.YMax()) return view.YMax() - top;
  if (bottom > view.YMin()) return view.YMin() - bottom;
  return 0.0f;
}

float ScrollArea::BoundsOffset() const {
  const RectTransform* c = content.Get();
  return c != nullptr ? OffsetFor(c->AnchoredPosition().y) : 0.0f;
}

void ScrollArea::SetContentY(float y) {
  if (RectTransform* c = content.Get()) c->SetAnchoredPosition({c->AnchoredPosition().x, y});
}

void ScrollArea::OnBeginDrag(PointerEventData& event) {
  const RectTransform* v = viewport.Get();
  const RectTransform* c = content.Get();
  Vector2 local;
  if (v == nullptr || c == nullptr || !ScreenPointToLocalPoint(v->Owner(), event.position, local)) return;
  dragging_ = true;
  velocity_ = 0.0f;
  pointerStartY_ = local.y;
  contentStartY_ = c->AnchoredPosition().y;
}

void ScrollArea::OnDrag(PointerEventData& event) {
  const RectTransform* v = viewport.Get();
  Vector2 local;
  if (!dragging_ || v == nullptr || !ScreenPointToLocalPoint(v->Owner(), event.position, local)) return;
  float y = contentStartY_ + (local.y - pointerStartY_);
  const float offset = OffsetFor(y);
  if (offset != 0.0f) {
    if (movement == ScrollMovement::Clamped) {
      y += offset;
    } else if (movement == ScrollMovement::Elastic) {
      // y + offset is the nearest position in bounds; taking the rubber give off again leaves the
      // content that much past its end.
      y += offset - RubberDelta(offset, ViewHeight());
    }
  }
  SetContentY(y);
}

void ScrollArea::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollArea::OnScroll(PointerEventData& event) {
  const RectTransform* c = content.Get();
  if (c == nullptr) return;
  float y = c->AnchoredPosition().y - event.scrollDelta.y * scrollSensitivity;
  if (movement == ScrollMovement::Clamped) y += OffsetFor(y);
  SetContentY(y);
}

void ScrollArea::OnDisable() {
  dragging_ = false;
  velocity_ = 0.0f;
  // Otherwise the first drag frame after enabling would take the whole move since the last enabled
  // frame as velocity.
  hasPrevious_ = false;
}

void ScrollArea::OnLateUpdate() {
  const RectTransform* c = content.Get();
  if (c == nullptr) return;
  const float dt = Time::UnscaledDeltaTime();
  float y = c->AnchoredPosition().y;
  if (!dragging_ && dt > 0.0f) {
    const float offset = OffsetFor(y);
    if (movement == ScrollMovement::Elastic && offset != 0.0f) {
      y = SmoothDamp(y, y + offset, velocity_, elasticity, dt);
      if (std::fabs(velocity_) < 1.0f) velocity_ = 0.0f;
    } else if (inertia) {
      // The power makes the decay independent of frame rate: with 0.135, half a second leaves
      // about 0.37 of the velocity.
      velocity_ *= std::pow(decelerationRate, dt);
      if (std::fabs(velocity_) < 1.0f) velocity_ = 0.0f;
      y += velocity_ * dt;
    } else {
      velocity_ = 0.0f;
    }
    if (movement == ScrollMovement::Clamped) {
      const float clampOffset = OffsetFor(y);
      if (clampOffset != 0.0f) {
        y += clampOffset;
        velocity_ = 0.0f;
      }
    }
    if (y != c->AnchoredPosition().y) SetContentY(y);
  }
  if (dragging_ && inertia && hasPrevious_ && dt > 0.0f) {
    const float v = (y - previousY_) / dt;
    // Blends towards the latest frame's velocity, by 20% at a dt of 0.02, so one uneven frame does
    // not decide the release.
    velocity_ += (v - velocity_) * std::fmin(1.0f, dt * 10.0f);
  }
  previousY_ = y;
  hasPrevious_ = true;
}

}  // namespace Engine
