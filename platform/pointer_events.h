#pragma once
// Pointer events of the UI dispatcher (event_system.h) and the handler interfaces a behaviour
// implements to receive them. A handler receives an event when it is the nearest one up the
// hierarchy from the element concerned, and it is active and enabled.
#include "platform/math.h"
#include "platform/scene_object.h"

namespace Engine {

// One per pointer, reused from event to event. Positions are screen pixels (origin lower left).
struct PointerEventData {
  int pointerId = 0;
  Vector2 position{};
  // This event's movement.
  Vector2 delta{};
  Vector2 pressPosition{};
  Vector2 scrollDelta{};
  // The element under the pointer; at end drag, found with the dragged object's subtree skipped.
  SceneObjectRef pointerCurrentRaycast;
  // The object that got the pointer's enter notice.
  SceneObjectRef pointerEnter;
  // The press target (nearest click handler of the pressed element), else the down handler.
  SceneObjectRef pointerPress;
  // The element hit by the press.
  SceneObjectRef rawPointerPress;
  SceneObjectRef pointerDrag;
  bool eligibleForClick = false;
  bool dragging = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& event) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& event) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& event) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& event) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& event) = 0;
};

}  // namespace Engine
