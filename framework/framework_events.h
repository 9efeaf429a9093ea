#pragma once
// The framework's own events.
#include <cstdint>

#include "framework/entity.h"

namespace Velloran {

struct CodeLoadCompleteEvent {};

struct AppFocusEvent {
  bool isFocus = false;  // true: the application gains focus
};

struct AppPauseEvent {
  bool isPause = false;  // true: the application is paused
};

struct TimeScaleRefreshEvent {};

struct NumericChange {
  EntityRef<Entity> entity;  // the owner of the value
  std::int32_t numericType = 0;
  std::int64_t oldValue = 0;
  std::int64_t newValue = 0;
};

}  // namespace Velloran
