/*
 * Counts towards a maximum and reports when it is reached.
 */
#include "model/wrap_counter.h"

#include "model/model_support.h"

namespace Velloran {

bool WrapCounterSystem::AddCount(WrapCounter* self, std::int32_t v) {
  // Summed in 64 bits so the addition cannot overflow before saturation.
  const std::int32_t n = SaturateToInt32(static_cast<std::int64_t>(self->currentCount) + v);
  const bool reached = n >= self->maxCount;
  // Any surplus is dropped: 4 + 3 against a maximum of 5 stores 0, or 7 without isResetAtMax.
  self->currentCount = reached && self->isResetAtMax ? 0 : n;
  return reached;
}

void WrapCounterAwakeSystem::Awake(WrapCounter* self, std::int32_t maxCount, bool resetAtMax) {
  self->currentCount = 0;
  self->maxCount = maxCount;
  self->isResetAtMax = resetAtMax;
}

}  // namespace Velloran
