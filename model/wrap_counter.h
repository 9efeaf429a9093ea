#pragma once
// WrapCounter: a count towards a maximum, optionally starting over when it
// reaches it. Not saved.
#include <cstdint>

#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

class WrapCounter final : public Entity, public IAwakeArgs<std::int32_t, bool> {
 public:
  std::int32_t currentCount = 0;
  std::int32_t maxCount = 0;
  bool isResetAtMax = false;
};

class WrapCounterSystem {
 public:
  // Adds v; true when the new count reaches maxCount (the count then starts
  // over at 0 when isResetAtMax). The sum is held inside the int32 range.
  static bool AddCount(WrapCounter* self, std::int32_t v);
  static void ResetCount(WrapCounter* self) { self->currentCount = 0; }
  static bool IsMaxCount(const WrapCounter* self) { return self->currentCount >= self->maxCount; }
};

// (max, resetAtMax).
class WrapCounterAwakeSystem final : public AwakeSystem<WrapCounter, std::int32_t, bool> {
 protected:
  void Awake(WrapCounter* self, std::int32_t maxCount, bool resetAtMax) override;
};

}  // namespace Velloran
