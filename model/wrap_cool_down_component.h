#pragma once
// WrapCoolDownComponent and its timer handler: a cool-down over a rest timer
// child (timer id 1229; the rare dish's, whose duration is 0, so it never
// runs).
#include <cstdint>

#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

class WrapRepeatedRestTimer;

class WrapCoolDownComponent final : public Entity, public IAwake {
 public:
  bool isCoolDown = false;
  WrapRepeatedRestTimer* actionTimer = nullptr;  // owned child
};

class WrapCoolDownComponentSystem {
 public:
  // Starts the cool-down of duration ms; isCoolDown becomes true only when
  // the countdown started (a duration of 0 or a running one starts nothing).
  // Returns whether it started.
  static bool StartAction(WrapCoolDownComponent* self, std::int64_t duration);
  static void FinishAction(WrapCoolDownComponent* self) { self->isCoolDown = false; }
};

class WrapCoolDownComponentAwakeSystem final : public AwakeSystem<WrapCoolDownComponent> {
 protected:
  void Awake(WrapCoolDownComponent* self) override;
};

// TimerInvokeType::CoolDown: takes one tick off the cool-down.
class WrapCoolDownComponentTimer final : public ATimer<WrapCoolDownComponent> {
 protected:
  void Run(WrapCoolDownComponent* self) override;
};

}  // namespace Velloran
