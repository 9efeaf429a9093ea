#pragma once
// NumericComponent: integer-keyed 64-bit values of an entity, some of them
// derived from five parts, with a NumericChange notice per changed final value.
//
// A final value has a type below NumericTypeMax; its parts have the types
// type * 10 + 1 ... type * 10 + 5: base, add, percent, final add, final
// percent. Fractions are fixed point: value * 10000 (a percent part holding
// 100000 adds 10 %).
#include <cstdint>
#include <unordered_map>

#include "framework/entity.h"

namespace Velloran {

// Sample numeric types (the watcher example reacts to them).
struct NumericTypeExample {
  static constexpr std::int32_t Max = 10000;

  static constexpr std::int32_t Speed = 1000;
  static constexpr std::int32_t SpeedBase = Speed * 10 + 1;
  static constexpr std::int32_t SpeedAdd = Speed * 10 + 2;
  static constexpr std::int32_t SpeedPct = Speed * 10 + 3;
  static constexpr std::int32_t SpeedFinalAdd = Speed * 10 + 4;
  static constexpr std::int32_t SpeedFinalPct = Speed * 10 + 5;

  static constexpr std::int32_t Hp = 1001;
  static constexpr std::int32_t HpBase = Hp * 10 + 1;

  static constexpr std::int32_t MaxHp = 1002;
  static constexpr std::int32_t MaxHpBase = MaxHp * 10 + 1;
  static constexpr std::int32_t MaxHpAdd = MaxHp * 10 + 2;
  static constexpr std::int32_t MaxHpPct = MaxHp * 10 + 3;
  static constexpr std::int32_t MaxHpFinalAdd = MaxHp * 10 + 4;
  static constexpr std::int32_t MaxHpFinalPct = MaxHp * 10 + 5;

  static constexpr std::int32_t AOI = 1003;
  static constexpr std::int32_t AOIBase = AOI * 10 + 1;
  static constexpr std::int32_t AOIAdd = AOI * 10 + 2;
  static constexpr std::int32_t AOIPct = AOI * 10 + 3;
  static constexpr std::int32_t AOIFinalAdd = AOI * 10 + 4;
  static constexpr std::int32_t AOIFinalPct = AOI * 10 + 5;
};

class NumericComponent final : public Entity {
 public:
  // Types at or above it are parts of a derived value.
  static constexpr std::int32_t NumericTypeMax = 10000;

  // The value; 0 when the type was never set.
  std::int64_t operator[](std::int32_t numericType) const { return GetByKey(numericType); }
  std::int64_t GetByKey(std::int32_t numericType) const;
  std::int64_t GetAsLong(std::int32_t numericType) const { return GetByKey(numericType); }
  // Narrowed to 32 bits (two's complement wrap).
  std::int32_t GetAsInt(std::int32_t numericType) const;
  // The fixed-point value divided by 10000.
  float GetAsFloat(std::int32_t numericType) const;

  void Set(std::int32_t numericType, std::int32_t value) { Insert(numericType, value); }
  void Set(std::int32_t numericType, std::int64_t value) { Insert(numericType, value); }
  // Stores value * 10000 truncated; throws std::out_of_range for a value that
  // is not finite or does not fit 64 bits once scaled.
  void Set(std::int32_t numericType, float value);
  void SetNoEvent(std::int32_t numericType, std::int64_t value) { Insert(numericType, value, false); }

  // Stores the value when it differs from the current one. A part type
  // recomputes its final value (Update); a final type publishes NumericChange
  // {owner, type, old, new} on the domain scene when isPublicEvent is set.
  void Insert(std::int32_t numericType, std::int64_t value, bool isPublicEvent = true);

  // Recomputes the final value that the part type `numericType` belongs to
  // from its five parts in single precision and inserts it with the same
  // publish flag. Throws std::out_of_range when the result does not fit 64 bits.
  void Update(std::int32_t numericType, bool isPublicEvent);

  std::unordered_map<std::int32_t, std::int64_t> numericDic;
};

}  // namespace Velloran
