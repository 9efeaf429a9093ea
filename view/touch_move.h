#pragma once
// TouchMove: the panning behaviour on a scene object (the camera root, a world's tablecloth). While
// CanMove is true, a drag of the first finger moves a target within a clamped range, and the
// object glides towards that target every frame; each new target is published as
// TouchMoveTargetPosEvent on the root scene.
//
// The ranges are relative to the object's position until the behaviour starts, and absolute world
// bounds from then on. A drag across the whole screen width (height) moves the target by
// OffsetDelta() world units along xDirection (yDirection), both normalised; a new drag starts
// from where the object stands at its finger down. A move over an interactive UI element is
// ignored. A copy (an instantiated template) takes the settings: speed, the directions and the
// ranges.
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/subscription.h"
#include "platform/touch.h"
#include "platform/transform.h"

namespace Velloran {

class TouchMove final : public Engine::Behaviour {
 public:
  TouchMove() = default;
  TouchMove(const TouchMove& other);

  float speed = 2.5f;  // glide rate per second of frame time
  Engine::Vector3 xDirection{-1.0f, 0.0f, 0.0f};
  Engine::Vector3 yDirection{0.0f, 0.0f, -1.0f};
  Engine::Vector3 offsetMinRange{-10.0f, 0.0f, -10.0f};
  Engine::Vector3 offsetMaxRange{10.0f, 0.0f, 10.0f};

  // While false, fingers are ignored and the object holds its position. False on every new instance.
  bool CanMove() const { return canMove_; }
  void SetCanMove(bool canMove) { canMove_ = canMove; }
  float Speed() const { return speed; }
  float OffsetDelta() const { return offsetDelta_; }
  Engine::Vector3 TargetPos() const { return targetPos_; }
  void SetTargetPos(Engine::Vector3 target) { targetPos_ = target; }
  // Whether the engine has started it (the ranges are absolute from then on).
  bool Started() const { return trans_ != nullptr; }

  // Clamps the target to the ranges, then publishes TouchMoveTargetPosEvent with it.
  void Move();
  // The target becomes (p.x, the object's y, the object's z); nothing is published.
  void ResetX(Engine::Vector3 p);
  // The object and its target both drop to height 0 at once, at the target's x and z.
  void ResetY();
  // Does nothing.
  void SetPositionImmediate(Engine::Vector3 p);
  // Each axis of v held to [min, max] of that axis.
  static Engine::Vector3 Clamp(Engine::Vector3 v, Engine::Vector3 min, Engine::Vector3 max);

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnFingerDown(const Engine::Finger& finger);
  void OnFingerMove(const Engine::Finger& finger);

  Engine::Transform* trans_ = nullptr;  // set when the engine starts it
  Engine::Vector2 pointDownPos_{};      // screen pixels of the first finger's last down
  Engine::Vector3 targetPos_{};
  Engine::Vector3 currentPos_{};  // the object's world position at the last finger down
  float offsetDelta_ = 15.0f;     // world units per screen width or height
  bool canMove_ = false;
  Engine::Subscription downSubscription_;
  Engine::Subscription moveSubscription_;
};

}  // namespace Velloran
