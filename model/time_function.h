#pragma once
// TimeFunction: local midnights in the phone's time zone (Engine::Clock's
// zone), as instants in ms since 1970-01-01 00:00 UTC. A day across a
// daylight-saving change is 23 or 25 hours long.
#include <cstdint>

#include "platform/clock.h"

namespace Velloran {

class TimeFunction {
 public:
  // Today's local date at 00:00:00 (hour, minute, second and millisecond 0);
  // "today" is the local date of the frame time, or of utcMs.
  static Engine::LocalDateTime GetMidnight();
  static Engine::LocalDateTime GetMidnight(std::int64_t utcMs);
  // The instant of today's local midnight (where midnight is skipped by a
  // daylight-saving change, the instant of the change).
  static std::int64_t GetMidnightTimestamp();
  static std::int64_t GetMidnightTimestamp(std::int64_t utcMs);
  // The instant of the first local midnight after the frame time (or utcMs).
  static std::int64_t GetTomorrowMidnightTimestamp();
  static std::int64_t GetTomorrowMidnightTimestamp(std::int64_t utcMs);
};

}  // namespace Velloran
