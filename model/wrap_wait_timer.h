#pragma once
// WrapWaitTimer: a cancellable wait on the real-time TimerComponent (which
// neither the time scale nor an advertisement's pause affects).
#include <cstdint>
#include <memory>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "framework/event_system.h"

namespace Velloran {

class WrapWaitTimer final : public Entity, public IDestroy {
 public:
  bool hasTimer = false;                                       // a wait is pending
  std::shared_ptr<ET::ETCancellationToken> cancellationToken;  // of the pending wait
};

class WrapWaitTimerSystem {
 public:
  // Waits duration ms of real time with a new token; hasTimer is true until
  // the wait ends or is cancelled (both complete normally). A wait that
  // outlives the entity ends quietly. Throws std::logic_error without a
  // TimerComponent.
  static ET::ETTask Start(WrapWaitTimer* self, std::int64_t duration);
  // Cancels the pending wait.
  static void Stop(WrapWaitTimer* self);
};

class WrapWaitTimerDestroySystem final : public DestroySystem<WrapWaitTimer> {
 protected:
  void Destroy(WrapWaitTimer* self) override;
};

}  // namespace Velloran
