#pragma once
// InputViewComponent (component of the root scene, a view service of the start-up): turns the
// engine's finger notices into TouchFingerDownEvent, TouchFingerUpEvent and TouchFingerMoveEvent
// on the root scene. Its awake switches on mouse simulation, then finger tracking, and subscribes
// to finger down, up and move; its destroy takes the three back in the same order, then switches
// finger tracking off, then mouse simulation.
#include <vector>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "platform/subscription.h"
#include "platform/touch.h"

namespace Velloran {

class InputViewComponent final : public Entity, public IAwake, public IDestroy {
 public:
  std::vector<Engine::Subscription> subscriptions;  // finger down, up, move
};

class InputViewComponentSystem {
 public:
  // TouchFingerDownEvent with the position (0, 0).
  static void TouchOnFingerDown(InputViewComponent* self, const Engine::Finger& finger);
  // TouchFingerUpEvent with the finger's position; nothing when a coordinate is infinite.
  static void TouchOnFingerUp(InputViewComponent* self, const Engine::Finger& finger);
  // TouchFingerMoveEvent with the position (0, 0).
  static void TouchOnFingerMove(InputViewComponent* self, const Engine::Finger& finger);
};

class InputViewComponentAwakeSystem final : public AwakeSystem<InputViewComponent> {
 protected:
  void Awake(InputViewComponent* self) override;
};

// The destroy system (named as the game names it).
class InputViewComponentDeserializeSystem final : public DestroySystem<InputViewComponent> {
 protected:
  void Destroy(InputViewComponent* self) override;
};

}  // namespace Velloran
