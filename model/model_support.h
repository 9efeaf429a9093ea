#pragma once
// Plumbing shared by the production model: the loaded tables, the game timer
// service, an owner's save record, and 64-bit arithmetic narrowed without
// overflow.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "config/tables.h"
#include "framework/timer.h"

namespace Velloran {

// The tables of TaviskConfigComponent::Instance. Throws std::logic_error when
// the component is absent or its tables are not loaded.
const Tables& ConfigTables();

// The root scene's unscaled timer component, on which every gameplay timer
// runs. Throws std::logic_error when no live TimeScaleComponent exists.
ScaleTimerComponent* GameTimers();
// The same, or null (for stopping timers while the scene is torn down).
ScaleTimerComponent* GameTimersOrNull();

// The record an owner writes through to. Throws std::logic_error naming the
// owner and the record type when the owner holds none (a restore that linked
// a null record).
template <class R>
R& RecordOf(const std::shared_ptr<R>& record, std::string_view owner) {
  if (!record) throw std::logic_error(std::string(owner) + " has no " + std::string(R::kSaveName));
  return *record;
}

// a + b, held at the int64 limits instead of overflowing.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
// a - b, held at the int64 limits instead of overflowing.
std::int64_t SaturatingSub(std::int64_t a, std::int64_t b);
// v held inside the int32 range.
std::int32_t SaturateToInt32(std::int64_t v);

}  // namespace Velloran
