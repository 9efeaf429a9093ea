#pragma once
// A vertical scroll area: a viewport and its content (a child of the viewport); the content
// follows drags, with elastic or clamped ends and inertia after a release.
//
// Positions are the content's anchored y in canvas units. The content is in bounds when its top
// is at the viewport's top or, for content taller than the viewport, when its bottom is at or
// below the viewport's bottom and its top at or above the viewport's top.
#include "platform/behaviour.h"
#include "platform/pointer_events.h"
#include "platform/rect_transform.h"
#include "platform/scene_object.h"

namespace Engine {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollArea : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
 public:
  ScrollArea() = default;
  ScrollArea(const ScrollArea&) = default;

  BehaviourRef<RectTransform> viewport;
  BehaviourRef<RectTransform> content;
  ScrollMovement movement = ScrollMovement::Elastic;
  // Seconds the elastic return takes, roughly.
  float elasticity = 0.1f;
  bool inertia = true;
  // Fraction of the velocity left after one second.
  float decelerationRate = 0.135f;
  // Canvas units per wheel notch.
  float scrollSensitivity = 1.0f;

  // Canvas units per second (y), upward positive.
  float Velocity() const { return velocity_; }
  void SetVelocity(float v) { velocity_ = v; }
  bool IsDragging() const { return dragging_; }
  // How far the content is past its bounds (0 in bounds): the correction that brings it back.
  float BoundsOffset() const;

  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;
  void OnScroll(PointerEventData& event) override;

 protected:
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  float OffsetFor(float contentY) const;
  float ViewHeight() const;
  void SetContentY(float y);

  bool dragging_ = false;
  float velocity_ = 0.0f;
  float pointerStartY_ = 0.0f;
  float contentStartY_ = 0.0f;
  float previousY_ = 0.0f;
  bool hasPrevious_ = false;
};

}  // namespace Engine
