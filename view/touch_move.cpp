/*
 * Turns first-finger drags into a moving target and eases the object's transform towards it. The
 * touch handlers write only the target, and the frame update reads it, so input and motion meet in
 * targetPos_. OnStart has to come first: it caches the transform that the handlers and the update
 * test, and makes the ranges absolute. Each finger move computes the target afresh from the
 * position saved at finger down, so movement cut off by the clamp does not build up.
 */
#include "view/touch_move.h"

#include <algorithm>
#include <cmath>

#include "framework/event_system.h"
#include "framework/root.h"
#include "framework/scene_helpers.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "view/view_events.h"

namespace Velloran {

namespace {

using Engine::Vector3;

// Squared distances below this count as arrived (positions equal within 1e-5).
constexpr float kArrived = 9.9999994e-11f;

// A direction of length 1e-5 or less gives the zero vector, so a zero direction setting switches
// that axis off instead of dividing by zero.
Vector3 Normalized(Vector3 v) {
  const float length = Engine::Magnitude(v);
  return length > 1e-5f ? v / length : Vector3{};
}

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

}  // namespace

TouchMove::TouchMove(const TouchMove& other)
    : Behaviour(other),
      speed(other.speed),
      xDirection(other.xDirection),
      yDirection(other.yDirection),
      offsetMinRange(other.offsetMinRange),
      offsetMaxRange(other.offsetMaxRange) {}

Vector3 TouchMove::Clamp(Vector3 v, Vector3 min, Vector3 max) {
  // A NaN fails both comparisons and passes through unchanged, so the NaN test in OnUpdate still
  // sees it.
  const auto axis = [](float a, float lo, float hi) { return a < lo ? lo : (a > hi ? hi : a); };
  return {axis(v.x, min.x, max.x), axis(v.y, min.y, max.y), axis(v.z, min.z, max.z)};
}

void TouchMove::OnStart() {
  trans_ = &GetTransform();
  const Vector3 p = trans_->Position();
  targetPos_ = p;
  // With the default x range of -10 to 10 and the object at x = 3, the bounds become -7 and 13.
  offsetMinRange = offsetMinRange + p;
  offsetMaxRange = offsetMaxRange + p;
  downSubscription_ = Engine::Touch::OnFingerDown([this](const Engine::Finger& f) { OnFingerDown(f); });
  moveSubscription_ = Engine::Touch::OnFingerMove([this](const Engine::Finger& f) { OnFingerMove(f); });
}

void TouchMove::OnUpdate() {
  if (trans_ == nullptr || !canMove_ || Engine::IsNan(targetPos_)) return;
  const Vector3 position = trans_->Position();
  const Vector3 toTarget = targetPos_ - position;
  if (Engine::Dot(toTarget, toTarget) < kArrived) return;
  // Each frame covers a share of the remaining distance, so the glide slows as it nears: 0.02 s at
  // speed 2.5 covers 5 %. The clamp keeps a frame of 0.4 s or longer from overshooting.
  trans_->SetPosition(position + toTarget * Clamp01(Engine::Time::DeltaTime() * speed));
}

void TouchMove::OnDestroy() {
  downSubscription_.Reset();
  moveSubscription_.Reset();
}

void TouchMove::OnFingerDown(const Engine::Finger& finger) {
  if (trans_ == nullptr || !canMove_ || finger.index != 0) return;
  pointDownPos_ = finger.screenPosition;
  currentPos_ = trans_->Position();
}

void TouchMove::OnFingerMove(const Engine::Finger& finger) {
  if (trans_ == nullptr || !canMove_) return;
  if (PhysicsHelper::IsInteractiveUI(finger.screenPosition) || finger.index != 0) return;
  const Engine::Vector2 at = finger.screenPosition;
  const float dx = offsetDelta_ * (at.x - pointDownPos_.x) / static_cast<float>(Engine::Screen::Width());
  // A zero screen width turns a horizontal drag into infinity; leaving here keeps the previous
  // target.
  if (std::isinf(dx)) return;
  const float dy = offsetDelta_ * (at.y - pointDownPos_.y) / static_cast<float>(Engine::Screen::Height());
  if (std::isinf(dy)) return;
  // With the default xDirection of (-1, 0, 0), a drag right over half the width gives dx = 7.5 and
  // a target 7.5 units lower in x.
  targetPos_ = currentPos_ + Normalized(xDirection) * dx + Normalized(yDirection) * dy;
  Move();
}

void TouchMove::Move() {
  targetPos_ = Clamp(targetPos_, offsetMinRange, offsetMaxRange);
  if (EntityScene* root = Root::RootScene()) EntityEventSystem::Instance()->Publish(root, TouchMoveTargetPosEvent{targetPos_});
}

void TouchMove::ResetX(Vector3 p) {
  const Vector3 position = GetTransform().Position();
  targetPos_ = {p.x, position.y, position.z};
}

void TouchMove::ResetY() {
  targetPos_ = {targetPos_.x, 0.0f, targetPos_.z};
  GetTransform().SetPosition(targetPos_);
}

void TouchMove::SetPositionImmediate(Vector3) {}

}  // namespace Velloran
