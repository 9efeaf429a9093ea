/*
 * Packs the four fields of a unit id into one 64-bit number and takes them apart again. The shifts
 * run on unsigned values, so an id with bit 63 set, which is negative as a signed number, still
 * decodes to the same fields.
 */
#include "framework/numeric_unit_id.h"

#include <stdexcept>

#include "framework/log.h"

namespace Velloran {

UnitIdStruct::UnitIdStruct(std::int32_t zone, std::int32_t process, std::uint32_t time, std::uint16_t value)
    : Time(time),
      Zone(static_cast<std::uint16_t>(zone)),
      ProcessMode(static_cast<std::uint8_t>(process)),
      Value(value) {}

UnitIdStruct::UnitIdStruct(std::int64_t id) {
  auto bits = static_cast<std::uint64_t>(id);
  Value = static_cast<std::uint16_t>(bits & 0xffffu);
  ProcessMode = static_cast<std::uint8_t>((bits >> 16) & 0xffu);
  Zone = static_cast<std::uint16_t>((bits >> 24) & MaxZone);
  Time = static_cast<std::uint32_t>(bits >> 34);
}

std::int64_t UnitIdStruct::ToLong() const {
  // Zone has 16 bits of storage but 10 in the id: 1024 would set bit 34, the lowest bit of Time.
  if (Zone > MaxZone) throw std::out_of_range(Format("unit id zone out of range: {0}", Zone));
  if (Time > MaxTime) throw std::out_of_range(Format("unit id time out of range: {0}", Time));
  std::uint64_t result = Value;
  // Widened before shifting. Zone 3, ProcessMode 2, Value 1 and Time 0 give 50331648 + 131072 + 1
  // = 50462721.
  result |= static_cast<std::uint64_t>(ProcessMode) << 16;
  result |= static_cast<std::uint64_t>(Zone) << 24;
  result |= static_cast<std::uint64_t>(Time) << 34;
  return static_cast<std::int64_t>(result);
}

std::int32_t UnitIdStruct::GetUnitZone(std::int64_t unitId) {
  return static_cast<std::int32_t>((static_cast<std::uint64_t>(unitId) >> 24) & MaxZone);
}

std::string UnitIdStruct::ToString() const {
  return Format("ProcessMode: {0}, value: {1} time: {2}", static_cast<std::uint32_t>(ProcessMode), Value, Time);
}

}  // namespace Velloran
