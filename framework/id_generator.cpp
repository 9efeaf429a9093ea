/*
 * Packs a time in seconds, a process number and a counter into 64-bit ids, and unpacks them again.
 * IdGenerator keeps a separate last second and counter for each of its two kinds of id. A newer
 * second restarts the counter, otherwise the counter rises, and a full counter moves the stored
 * second forward. The stored second never goes back, which keeps ids distinct when the clock
 * stands still.
 */
#include "framework/id_generator.h"

#include "framework/log.h"
#include "framework/time_info.h"
#include "platform/clock.h"

namespace Velloran {

IdStruct::IdStruct(std::int64_t id) {
  // Unsigned, so that the shifts fill with zeros; the time field reaches bit 63, the sign bit.
  auto u = static_cast<std::uint64_t>(id);
  Value = static_cast<std::uint16_t>(u & 0xFFFF);
  Process = static_cast<std::int32_t>((u >> 16) & 0x3FFFF);
  Time = static_cast<std::uint32_t>(u >> 34);
}

std::int64_t IdStruct::ToLong() const {
  // Masking Process keeps a large or negative value out of the time bits. Time 10, process 1,
  // value 5 packs to 171798691840 + 65536 + 5 = 171798757381.
  std::uint64_t r = (static_cast<std::uint64_t>(Time & 0x3FFFFFFF) << 34) |
                    (static_cast<std::uint64_t>(static_cast<std::uint32_t>(Process) & 0x3FFFF) << 16) | Value;
  return static_cast<std::int64_t>(r);
}

std::string IdStruct::ToString() const { return Format("process: {0}, time: {1}, value: {2}", Process, Time, Value); }

InstanceIdStruct::InstanceIdStruct(std::int64_t id) {
  auto u = static_cast<std::uint64_t>(id);
  Value = static_cast<std::uint32_t>(u & 0x3FFFF);
  Process = static_cast<std::int32_t>((u >> 18) & 0x3FFFF);
  Time = static_cast<std::uint32_t>(u >> 36);
}

std::int64_t InstanceIdStruct::ToLong() const {
  std::uint64_t r = (static_cast<std::uint64_t>(Time & 0xFFFFFFF) << 36) |
                    (static_cast<std::uint64_t>(static_cast<std::uint32_t>(Process) & 0x3FFFF) << 18) |
                    (Value & 0x3FFFF);
  return static_cast<std::int64_t>(r);
}

std::string InstanceIdStruct::ToString() const {
  return Format("process: {0}, value: {1} time: {2}", Process, Value, Time);
}

std::int64_t EpochOfLocalYear(std::int64_t utcMs) {
  Engine::LocalDateTime local = Engine::ToLocalDateTime(Engine::Clock::Zone(), utcMs);
  // The zone only decides the year. For 2024 this is 19723 days, or 1704067200000 ms.
  return Engine::DaysFromCivil(local.year, 1, 1) * Engine::kMsPerDay;
}

IdGenerator::IdGenerator() {
  epoch2020 = 1577836800000LL;
  // Both epochs must be set before the TimeSince calls below, which subtract them.
  epochThisYear = EpochOfLocalYear(TimeHelper::ClientFrameTime());
  lastInstanceIdTime = TimeSinceThisYear();
  if (lastInstanceIdTime == 0) {
    LogPrinter::Warning(Format("lastInstanceIdTime less than 0: {0}", lastInstanceIdTime));
    lastInstanceIdTime = 1;
  }
  lastIdTime = TimeSince2020();
  if (lastIdTime == 0) {
    LogPrinter::Warning(Format("lastIdTime less than 0: {0}", lastIdTime));
    lastIdTime = 1;
  }
}

std::uint32_t IdGenerator::TimeSince2020() const {
  return static_cast<std::uint32_t>((TimeHelper::ClientFrameTime() - epoch2020) / 1000);
}

std::uint32_t IdGenerator::TimeSinceThisYear() const {
  return static_cast<std::uint32_t>((TimeHelper::ClientFrameTime() - epochThisYear) / 1000);
}

std::int64_t IdGenerator::GenerateId() {
  const std::uint32_t time = TimeSince2020();
  // If the clock is level with or behind lastIdTime, the stored second is kept and only the
  // counter moves.
  if (time > lastIdTime) {
    lastIdTime = time;
    value = 0;
  } else if (++value == 65535) {
    IdOverflow(time);
  }
  // Uses lastIdTime, not time, since an overflow may have put it ahead of the clock.
  return IdStruct(lastIdTime, 1, value).ToLong();
}

void IdGenerator::IdOverflow(std::uint32_t time) {
  value = 0;
  // After an overflow in second 100 the ids carry 101, and keep counting there until the clock
  // reads 102.
  ++lastIdTime;
  LogPrinter::Error(Format("id count per sec overflow: {0} {1}", time, lastIdTime));
}

std::int64_t IdGenerator::GenerateInstanceId() {
  const std::uint32_t time = TimeSinceThisYear();
  if (time > lastInstanceIdTime) {
    lastInstanceIdTime = time;
    instanceIdValue = 0;
  } else if (++instanceIdValue > Mask18bit - 1) {
    InstanceIdOverflow(time);
  }
  return InstanceIdStruct(lastInstanceIdTime, 1, instanceIdValue).ToLong();
}

void IdGenerator::InstanceIdOverflow(std::uint32_t time) {
  instanceIdValue = 0;
  ++lastInstanceIdTime;
  LogPrinter::Error(Format("instanceid count per sec overflow: {0} {1}", time, lastInstanceIdTime));
}

}  // namespace Velloran
