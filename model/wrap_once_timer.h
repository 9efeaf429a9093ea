#pragma once
// WrapOnceTimer: one firing of a timer id on the game's unscaled timer
// service, with this entity's parent as argument. Destroying it stops it.
#include <cstdint>

#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

class WrapOnceTimer final : public Entity, public IDestroy {
 public:
  std::int64_t timerId = 0;  // 0 = not scheduled; kept after the firing until Stop
  std::int32_t timerInvokeType = 0;
};

class WrapOnceTimerSystem {
 public:
  // Schedules the firing duration ms from now on the unscaled clock; false
  // when one is scheduled. Throws std::logic_error without game timers.
  static bool Start(WrapOnceTimer* self, std::int32_t timerInvokeType, std::int64_t duration);
  static bool CanStart(const WrapOnceTimer* self) { return self->timerId <= 0; }
  static bool HasTimer(const WrapOnceTimer* self) { return self->timerId > 0; }
  static void Stop(WrapOnceTimer* self);
};

class WrapOnceTimerFactory {
 public:
  static WrapOnceTimer* NewChild(Entity* parent);
};

class WrapOnceTimerDestroySystem final : public DestroySystem<WrapOnceTimer> {
 protected:
  void Destroy(WrapOnceTimer* self) override;
};

}  // namespace Velloran
