#pragma once
// WrapRepeatedTimer: a repeating tick of one timer id on the game's unscaled
// timer service; each firing calls that id's handler with this entity's
// parent. Destroying it stops it.
#include <cstdint>

#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

class WrapRepeatedTimer final : public Entity, public IDestroy {
 public:
  std::int64_t timerId = 0;  // 0 = not scheduled
  std::int32_t timerInvokeType = 0;
};

class WrapRepeatedTimerSystem {
 public:
  // Schedules a tick every dt ms (0 means 1000) of timer id timerInvokeType.
  // False when already scheduled (the first schedule stays) or when the
  // timer service refuses the interval (below 100 ms: it logs
  // "time too small: {0}"). Throws std::logic_error without game timers.
  static bool Start(WrapRepeatedTimer* self, std::int32_t timerInvokeType, std::int64_t dt);
  static void Stop(WrapRepeatedTimer* self);
  // Stop, then Start with the stored id and 1000 ms.
  static bool ReStart(WrapRepeatedTimer* self);
  static bool CanStart(const WrapRepeatedTimer* self) { return self->timerId <= 0; }
  static bool HasTimer(const WrapRepeatedTimer* self) { return self->timerId > 0; }
};

class WrapRepeatedTimerFactory {
 public:
  static WrapRepeatedTimer* NewChild(Entity* parent);
};

class WrapRepeatedTimerDestroySystem final : public DestroySystem<WrapRepeatedTimer> {
 protected:
  void Destroy(WrapRepeatedTimer* self) override;
};

}  // namespace Velloran
