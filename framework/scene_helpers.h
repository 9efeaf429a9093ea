#pragma once
// Small helpers over the engine's scene graph and collections.
#include <optional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/rect_transform.h"
#include "platform/scene_object.h"
#include "platform/transform.h"

namespace Velloran {

struct BehaviourExtension {
  // Sets the active state of the component's scene object, only when both
  // exist (a destroyed object counts as absent) and the state differs.
  static void SetActive(Engine::Behaviour* behaviour, bool active) {
    if (behaviour == nullptr || !behaviour->IsAttached()) return;
    SetActive(behaviour->Owner(), active);
  }
  static void SetActive(Engine::Transform* transform, bool active) {
    if (transform == nullptr) return;
    SetActive(transform->Owner(), active);
  }

 private:
  static void SetActive(Engine::SceneObject& object, bool active) {
    if (object.IsDestroyed() || object.ActiveSelf() == active) return;
    object.SetActive(active);
  }
};

struct RectTransformExtension {
  // Anchors (0, 0) and (1, 1), offsets (0, 0): the rectangle fills its parent.
  static void Stretch(Engine::RectTransform& rect) {
    rect.SetAnchors(Engine::Vector2{0, 0}, Engine::Vector2{1, 1});
    rect.SetOffsetMin(Engine::Vector2{0, 0});
    rect.SetOffsetMax(Engine::Vector2{0, 0});
  }
};

struct SceneObjectExtension {
  template <class T>
  static T& AddOrGetComponent(Engine::SceneObject& object) {
    return object.AddOrGetBehaviour<T>();
  }
};

struct TransformExtension {
  // Local position (0, 0, 0) and local rotation identity; scale unchanged.
  static void ResetLocal(Engine::Transform& t) {
    t.SetLocalPosition(Engine::Vector3{});
    t.SetLocalRotation(Engine::Quaternion::Identity());
  }
};

struct Vector3Extension {
  static bool IsNan(const Engine::Vector3& v) { return v.x != v.x || v.y != v.y || v.z != v.z; }
};

struct CollectionExtension {
  template <class T>
  static std::optional<T> FirstOne(const std::vector<T>& list) {
    return list.empty() ? std::nullopt : std::optional<T>(list.front());
  }
  template <class T>
  static std::optional<T> LastOne(const std::vector<T>& list) {
    return list.empty() ? std::nullopt : std::optional<T>(list.back());
  }
};

struct PhysicsHelper {
  // True when the UI raycast at the screen position hits at least one UI
  // element (the touch is over UI); false without a dispatcher.
  static bool IsInteractiveUI(Engine::Vector2 screenPosition);
};

// Shows one object of its list and hides the others; an index outside the
// list hides them all. Objects destroyed since the list was set are skipped.
class ObjectSwitcher final : public Engine::Behaviour {
 public:
  ObjectSwitcher() = default;
  ObjectSwitcher(const ObjectSwitcher& o) : Behaviour(o), sceneObjectList(o.sceneObjectList) {}
  std::vector<Engine::SceneObjectRef> sceneObjectList;
  void Show(int index) {
    for (std::size_t i = 0; i < sceneObjectList.size(); ++i)
      if (Engine::SceneObject* o = sceneObjectList[i].Get()) o->SetActive(static_cast<int>(i) == index);
  }
};

}  // namespace Velloran
