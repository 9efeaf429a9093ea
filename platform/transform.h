#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent, and
// the world values derived through the chain of parents.
#include "platform/math.h"

namespace Engine {

class SceneObject;
class RectTransform;

class Transform {
 public:
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Owner() const { return *owner_; }
  // The parent's transform, or nullptr for a root.
  Transform* Parent() const;

  // On an object with a RectTransform, x and y follow its anchored position in its parent's
  // rectangle (setting them moves the anchored position), and a canvas root's position and scale
  // follow its canvas.
  Vector3 LocalPosition() const;
  void SetLocalPosition(Vector3 p);
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion r) { localRotation_ = r; }
  Vector3 LocalScale() const;
  void SetLocalScale(Vector3 s) { localScale_ = s; }

  // World position; setting it keeps the parent and changes the local position.
  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  // Product of the scales up the chain (exact without rotated non-uniform scales).
  Vector3 LossyScale() const;

  // Maps a point from this transform's local space to world space, and back. A zero scale
  // component maps back to 0.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

 private:
  friend class SceneObject;
  friend class SceneGraph;
  friend class RectTransform;
  explicit Transform(SceneObject& owner) : owner_(&owner) {}

  SceneObject* owner_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_ = Vector3::One();
  RectTransform* rect_ = nullptr;  // the object's RectTransform, set when one is attached
};

}  // namespace Engine
