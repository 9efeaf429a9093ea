#include "platform/transform.h"

#include "platform/scene_object.h"

namespace Engine {

Transform* Transform::Parent() const {
  SceneObject* p = owner_->Parent();
  return p != nullptr ? &p->GetTransform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 inParent = localRotation_ * Scale(localScale_, local) + localPosition_;
  const Transform* p = Parent();
  return p != nullptr ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* p = Parent();
  const Vector3 inParent = p != nullptr ? p->InverseTransformPoint(world) : world;
  return SafeDivide(localRotation_.Inverse() * (inParent - localPosition_), localScale_);
}

Vector3 Transform::Position() const {
  const Transform* p = Parent();
  return p != nullptr ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = Parent();
  localPosition_ = p != nullptr ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
  const Transform* p = Parent();
  return p != nullptr ? p->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = Parent();
  localRotation_ = p != nullptr ? p->Rotation().Inverse() * world : world;
}

Vector3 Transform::LossyScale() const {
  const Transform* p = Parent();
  return p != nullptr ? Scale(p->LossyScale(), localScale_) : localScale_;
}

}  // namespace Engine
