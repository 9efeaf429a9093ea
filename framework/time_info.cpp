/*
 * Supplies the wall-clock reads behind TimeInfo and TimeHelper.
 */
#include "framework/time_info.h"

#include "platform/clock.h"

namespace Velloran {

// Samples at once so that FrameTime is usable before the first Update.
TimeInfo::TimeInfo() { FrameTime = ClientNow(); }

std::int64_t TimeInfo::ClientNow() const { return Engine::Clock::Wall().NowUtcMs(); }

// For example, 8 hours make dt 28800000, which Transition subtracts and ToDateTime adds.
void TimeInfo::SetTimeZone(std::int32_t hours) {
  timeZone = hours;
  dt = static_cast<std::int64_t>(hours) * TimeHelper::Hour;
}

// Without a registered TimeInfo the helpers read the wall clock directly.
std::int64_t TimeHelper::ClientNow() { return Engine::Clock::Wall().NowUtcMs(); }
std::int64_t TimeHelper::ServerNow() {
  TimeInfo* info = TimeInfo::Instance();
  return info ? info->ServerNow() : ClientNow();
}
std::int64_t TimeHelper::ServerFrameTime() {
  TimeInfo* info = TimeInfo::Instance();
  return info ? info->ServerFrameTime() : ClientNow();
}
std::int64_t TimeHelper::DateTimeNow() {
  // One sample serves both terms, so the offset belongs to the very instant it shifts.
  std::int64_t now = ClientNow();
  return now + Engine::Clock::Zone().OffsetMs(now);
}

}  // namespace Velloran
