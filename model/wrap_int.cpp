/*
 * Holds a replaceable value and counts its replacements.
 */
#include "model/wrap_int.h"

#include "model/model_support.h"

namespace Velloran {

void WrapConfigIdReplaceComponentSystem::Replace(WrapInt* self, std::int32_t v) {
  self->value = v;
  // Replacing with an equal value counts too; saturation keeps the count from wrapping negative,
  // which would make IsNeverReplace true again.
  self->replaceTimes = SaturateToInt32(static_cast<std::int64_t>(self->replaceTimes) + 1);
}

void WrapIntAwakeSystem::Awake(WrapInt* self, std::int32_t value) {
  self->value = value;
  self->replaceTimes = 0;
}

}  // namespace Velloran
