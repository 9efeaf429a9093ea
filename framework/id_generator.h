#pragma once
// Ids of entities. Id: 30 bits of seconds since 2020-01-01 UTC, 18 bits of
// process (always 1), 16 bits of counter. InstanceId: 28 bits of seconds since
// 1 January 00:00 UTC of the local calendar year, 18 bits of process, 18 bits
// of counter. Both come from the frame clock; a counter that overflows borrows
// the next second and logs an error.
#include <cstdint>
#include <string>

#include "framework/singleton.h"

namespace Velloran {

struct IdStruct {
  std::uint32_t Time = 0;   // 30 bits
  std::int32_t Process = 0;  // 18 bits
  std::uint16_t Value = 0;

  IdStruct() = default;
  IdStruct(std::uint32_t time, std::int32_t process, std::uint16_t value) : Time(time), Process(process), Value(value) {}
  explicit IdStruct(std::int64_t id);
  std::int64_t ToLong() const;
  std::string ToString() const;
};

struct InstanceIdStruct {
  std::uint32_t Time = 0;   // 28 bits
  std::int32_t Process = 0;  // 18 bits
  std::uint32_t Value = 0;   // 18 bits

  InstanceIdStruct() = default;
  InstanceIdStruct(std::uint32_t time, std::int32_t process, std::uint32_t value)
      : Time(time), Process(process), Value(value) {}
  InstanceIdStruct(std::int32_t process, std::uint32_t value) : Time(0), Process(process), Value(value) {}
  explicit InstanceIdStruct(std::int64_t id);
  std::int64_t ToLong() const;
  std::string ToString() const;
};

class IdGenerator final : public Singleton<IdGenerator> {
 public:
  static constexpr std::uint32_t Mask18bit = 0x3FFFF;

  IdGenerator();

  std::int64_t GenerateId();
  std::int64_t GenerateInstanceId();

 private:
  std::uint32_t TimeSince2020() const;
  std::uint32_t TimeSinceThisYear() const;
  // A full second: borrow the next one and log it.
  [[gnu::cold, gnu::noinline]] void IdOverflow(std::uint32_t time);
  [[gnu::cold, gnu::noinline]] void InstanceIdOverflow(std::uint32_t time);

  std::int64_t epoch2020;            // ms
  std::uint16_t value = 0;           // counter of the last Id within its second
  std::uint32_t lastIdTime = 0;      // second of the last Id
  std::int64_t epochThisYear;        // ms
  std::uint32_t instanceIdValue = 0;
  std::uint32_t lastInstanceIdTime = 0;
};

// 1 January 00:00 UTC, in ms since 1970, of the local calendar year that the
// given UTC instant falls in.
std::int64_t EpochOfLocalYear(std::int64_t utcMs);

}  // namespace Velloran
