/*
 * Turns instants into local midnights with the help of Engine::Clock. The overloads without an
 * argument pass the client frame time to those that take an instant.
 */
#include "model/time_function.h"

#include "framework/time_info.h"

namespace Velloran {

Engine::LocalDateTime TimeFunction::GetMidnight() {
  return GetMidnight(TimeHelper::ClientFrameTime());
}

Engine::LocalDateTime TimeFunction::GetMidnight(std::int64_t utcMs) {
  Engine::LocalDateTime local = Engine::Clock::ToLocal(utcMs);
  local.hour = 0;
  local.minute = 0;
  local.second = 0;
  local.millisecond = 0;
  return local;
}

std::int64_t TimeFunction::GetMidnightTimestamp() {
  return GetMidnightTimestamp(TimeHelper::ClientFrameTime());
}

std::int64_t TimeFunction::GetMidnightTimestamp(std::int64_t utcMs) {
  const Engine::LocalDateTime today = GetMidnight(utcMs);
  // This counts milliseconds on the local calendar and is not yet an instant; the zone is applied
  // in the next step.
  const std::int64_t localMidnightMs =
      Engine::DaysFromCivil(today.year, today.month, today.day) * Engine::kMsPerDay;
  return Engine::LocalToUtcMs(Engine::Clock::Zone(), localMidnightMs);
}

std::int64_t TimeFunction::GetTomorrowMidnightTimestamp() {
  return GetTomorrowMidnightTimestamp(TimeHelper::ClientFrameTime());
}

std::int64_t TimeFunction::GetTomorrowMidnightTimestamp(std::int64_t utcMs) {
  // Adding 24 hours to today's midnight would miss on a day of 23 or 25 hours.
  return Engine::Clock::NextLocalMidnightUtcMs(utcMs);
}

}  // namespace Velloran
