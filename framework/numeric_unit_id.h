#pragma once
// UnitIdStruct: a unit id of a zone-partitioned id space packed into 64 bits:
// Value in bits 0-15, ProcessMode in bits 16-23, Zone in bits 24-33, Time in
// bits 34-63.
#include <cstdint>
#include <string>

namespace Velloran {

struct UnitIdStruct {
  static constexpr std::uint32_t MaxZone = (1u << 10) - 1;
  static constexpr std::uint32_t MaxTime = (1u << 30) - 1;

  std::uint32_t Time = 0;        // 30 bits used
  std::uint16_t Zone = 0;        // 10 bits used
  std::uint8_t ProcessMode = 0;
  std::uint16_t Value = 0;

  UnitIdStruct() = default;
  // Zone is narrowed to 16 bits, ProcessMode takes the low 8 bits of process.
  UnitIdStruct(std::int32_t zone, std::int32_t process, std::uint32_t time, std::uint16_t value);
  explicit UnitIdStruct(std::int64_t id);

  // Throws std::out_of_range when Zone or Time does not fit its bits (the
  // packed id would mix them up).
  std::int64_t ToLong() const;
  // Bits 24-33 of a packed id.
  static std::int32_t GetUnitZone(std::int64_t unitId);
  // "ProcessMode: {0}, value: {1} time: {2}"
  std::string ToString() const;
};

}  // namespace Velloran
