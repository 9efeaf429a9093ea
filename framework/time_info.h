#pragma once
// The wall clock: TimeInfo takes the frame time once at the start of every
// frame; TimeHelper is the static front the game reads it through. All times
// are milliseconds since 1970-01-01 00:00 UTC.
#include <cstdint>

#include "framework/singleton.h"

namespace Velloran {

class TimeInfo final : public Singleton<TimeInfo>, public ISingletonUpdate {
 public:
  TimeInfo();

  std::int64_t ClientNow() const;
  std::int64_t ClientFrameTime() const { return FrameTime; }
  std::int64_t ServerNow() const { return ClientNow() + ServerMinusClientTime; }
  std::int64_t ServerFrameTime() const { return FrameTime + ServerMinusClientTime; }

  // Hour offset of `dt`; 0 unless set.
  std::int32_t TimeZone() const { return timeZone; }
  void SetTimeZone(std::int32_t hours);

  // Milliseconds from `dt` (1970 plus the TimeZone hours) to a date-time given
  // as ms since 1970 UTC; and back.
  std::int64_t Transition(std::int64_t dateTimeMs) const { return dateTimeMs - dt; }
  std::int64_t ToDateTime(std::int64_t ms) const { return dt + ms; }

  void Update() override { FrameTime = ClientNow(); }

  std::int64_t ServerMinusClientTime = 0;
  std::int64_t FrameTime = 0;

 private:
  std::int32_t timeZone = 0;
  std::int64_t dt = 0;  // ms since 1970 UTC of 1970-01-01 00:00 plus timeZone hours
};

class TimeHelper {
 public:
  static constexpr std::int64_t OneDay = 86400000;
  static constexpr std::int64_t Hour = 3600000;
  static constexpr std::int64_t Minute = 60000;

  static std::int64_t ClientNow();
  static std::int64_t ClientNowSeconds() { return ClientNow() / 1000; }
  // Inline: id generation reads it for every entity made.
  static std::int64_t ClientFrameTime() {
    const TimeInfo* info = TimeInfo::Instance();
    return info ? info->ClientFrameTime() : ClientNow();
  }
  static std::int64_t ServerNow();
  static std::int64_t ServerFrameTime();
  // The phone's local date-time now, as local ms since 1970 (UTC plus the
  // local offset).
  static std::int64_t DateTimeNow();
};

}  // namespace Velloran
