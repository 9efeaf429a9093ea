#pragma once
// The UI input dispatcher and the UI element it hit-tests.
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace Engine {

// A UI element's screen-space rectangle (pixels, origin at the lower-left screen corner).
class RectElement : public Behaviour {
 public:
  RectElement() = default;
  explicit RectElement(Rect rect, bool isRaycastTarget = true) : screenRect(rect), raycastTarget(isRaycastTarget) {}

  Rect screenRect{};
  // Only raycast targets are hit by UI raycasts.
  bool raycastTarget = true;
};

struct RaycastResult {
  SceneObjectRef object;
  RectElement* element = nullptr;
  // Position in draw order: 0 for the first element drawn (behind all others).
  int drawIndex = 0;
};

// Tracks the selected UI element and raycasts UI elements at a screen point.
class EventSystem : public Behaviour {
 public:
  // The selected element's object, or nullptr (also once it is destroyed).
  SceneObject* SelectedObject() const { return selected_.Get(); }
  void SetSelectedObject(SceneObject* object) { selected_ = SceneObjectRef(object); }

  // Every enabled raycast-target RectElement active in hierarchy whose rectangle contains `point`,
  // topmost first. Draw order is the scene graph's depth-first order (loaded scenes in load order,
  // then the kept scene): later objects draw over earlier ones. `out` is cleared first.
  void RaycastAll(Vector2 point, std::vector<RaycastResult>& out) const;
  bool IsPointerOverElement(Vector2 point) const;

 private:
  SceneObjectRef selected_;
};

}  // namespace Engine
