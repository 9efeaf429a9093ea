/*
 * Computes world placement on demand by walking up the parents; no world value is stored, so a
 * change to a parent shows at the next read. Position and scale go through LocalPosition() and
 * LocalScale(), where an attached RectTransform can override the stored fields.
 */
#include "platform/transform.h"

#include "platform/rect_transform.h"
#include "platform/scene_object.h"

namespace Engine {

Transform* Transform::Parent() const {
  SceneObject* p = owner_->Parent();
  return p != nullptr ? &p->GetTransform() : nullptr;
}

Vector3 Transform::LocalPosition() const {
  if (rect_ == nullptr) return localPosition_;
  return rect_->DrivenLocalPosition(localPosition_.z);
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  if (rect_ != nullptr) rect_->FollowLocalPosition(p);
}

Vector3 Transform::LocalScale() const { return rect_ != nullptr ? rect_->DrivenLocalScale(localScale_) : localScale_; }

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale, then rotation, then translation: with scale 2, no rotation and position 5, a local x of
  // 3 becomes 11.
  const Vector3 inParent = localRotation_ * Scale(LocalScale(), local) + LocalPosition();
  const Transform* p = Parent();
  return p != nullptr ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* p = Parent();
  const Vector3 inParent = p != nullptr ? p->InverseTransformPoint(world) : world;
  // Undoes the steps in reverse order: (11 - 5) / 2 gives 3 again.
  return SafeDivide(localRotation_.Inverse() * (inParent - LocalPosition()), LocalScale());
}

Vector3 Transform::Position() const {
  const Transform* p = Parent();
  return p != nullptr ? p->TransformPoint(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = Parent();
  SetLocalPosition(p != nullptr ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
  const Transform* p = Parent();
  return p != nullptr ? p->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = Parent();
  // Solves parent * local = world for local; the inverse must stand on the left because quaternion
  // products do not commute.
  localRotation_ = p != nullptr ? p->Rotation().Inverse() * world : world;
}

Vector3 Transform::LossyScale() const {
  const Transform* p = Parent();
  return p != nullptr ? Scale(p->LossyScale(), LocalScale()) : LocalScale();
}

}  // namespace Engine
