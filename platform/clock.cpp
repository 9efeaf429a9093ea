#include "platform/clock.h"
#include <ctime>
namespace Engine {
namespace {
class SystemWallClock final : public IWallClock {
 public:
  std::int64_t NowUtcMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  }
};
class SystemTimeZone final : public ITimeZone {
 public:
  std::int64_t OffsetMs(std::int64_t utcMs) const override {
    std::time_t t = static_cast<std::time_t>(utcMs / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return static_cast<std::int64_t>(tm.tm_gmtoff) * 1000;
  }
};
SystemWallClock gSystemClock;
SystemTimeZone gSystemZone;
IWallClock* gWall = &gSystemClock;
ITimeZone* gZone = &gSystemZone;
}  // namespace
IWallClock* Clock::Wall() { return gWall; }
ITimeZone* Clock::Zone() { return gZone; }
void Clock::SetWall(IWallClock* c) { gWall = c ? c : &gSystemClock; }
void Clock::SetZone(ITimeZone* z) { gZone = z ? z : &gSystemZone; }
}  // namespace Engine
