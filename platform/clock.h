#pragma once
// TEMPORARY stand-in until the engine layer's clock lands.
#include <chrono>
#include <cstdint>

namespace Engine {
class IWallClock {
 public:
  virtual ~IWallClock() = default;
  virtual std::int64_t NowUtcMs() = 0;
};
class ITimeZone {
 public:
  virtual ~ITimeZone() = default;
  virtual std::int64_t OffsetMs(std::int64_t utcMs) const = 0;
};
class ManualWallClock final : public IWallClock {
 public:
  explicit ManualWallClock(std::int64_t now = 0) : now_(now) {}
  std::int64_t NowUtcMs() override { return now_; }
  void Set(std::int64_t now) { now_ = now; }
  void Advance(std::int64_t ms) { now_ += ms; }
 private:
  std::int64_t now_;
};
class FixedTimeZone final : public ITimeZone {
 public:
  explicit FixedTimeZone(std::int64_t offsetMs) : offset_(offsetMs) {}
  std::int64_t OffsetMs(std::int64_t) const override { return offset_; }
 private:
  std::int64_t offset_;
};
class Clock {
 public:
  static IWallClock* Wall();
  static ITimeZone* Zone();
  static void SetWall(IWallClock* clock);
  static void SetZone(ITimeZone* zone);
};
}  // namespace Engine
