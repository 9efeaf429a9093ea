/*
 * Stores numeric values and keeps derived ones in step with their parts. Each Set ends in Insert,
 * which drops unchanged values, stores the rest and then either calls Update for a part or
 * publishes the change of a final value. Update computes the final value and passes it back to
 * Insert, so a part write is announced only through the final value it changes.
 */
#include "framework/numeric_component.h"

#include <cmath>
#include <stdexcept>

#include "framework/event_system.h"
#include "framework/framework_events.h"
#include "framework/log.h"

namespace Velloran {
namespace {

// Float to int64 truncation, refused where the conversion would be undefined.
std::int64_t TruncateToLong(float x, std::int32_t numericType) {
  // 2^63 is exactly representable; every finite float below it converts.
  constexpr float kLimit = 9223372036854775808.0f;
  // NaN fails both comparisons, hence isfinite. The lower test is strict because -2^63 itself
  // fits.
  if (!std::isfinite(x) || x >= kLimit || x < -kLimit)
    throw std::out_of_range(Format("numeric value out of range: {0} {1}", numericType, x));
  return static_cast<std::int64_t>(x);
}

}  // namespace

std::int64_t NumericComponent::GetByKey(std::int32_t numericType) const {
  auto it = numericDic.find(numericType);
  return it == numericDic.end() ? 0 : it->second;
}

std::int32_t NumericComponent::GetAsInt(std::int32_t numericType) const {
  return static_cast<std::int32_t>(GetByKey(numericType));
}

float NumericComponent::GetAsFloat(std::int32_t numericType) const {
  return static_cast<float>(GetByKey(numericType)) / 10000.0f;
}

void NumericComponent::Set(std::int32_t numericType, float value) {
  Insert(numericType, TruncateToLong(value * 10000.0f, numericType));
}

void NumericComponent::Insert(std::int32_t numericType, std::int64_t value, bool isPublicEvent) {
  std::int64_t oldValue = GetByKey(numericType);
  // A type never set reads as 0, so inserting 0 there adds no entry and publishes nothing.
  if (oldValue == value) return;
  // Must come before Update, which reads the parts back from the map. If Update throws, the new
  // part value stays stored.
  numericDic[numericType] = value;

  if (numericType >= NumericTypeMax) {
    Update(numericType, isPublicEvent);
    return;
  }
  if (!isPublicEvent) return;
  EntityEventSystem* events = EntityEventSystem::Instance();
  if (events == nullptr) return;
  events->Publish(EntitySceneHelper::DomainScene(this), NumericChange{EntityRef<Entity>(Parent()), numericType,
                                                                      oldValue, value});
}

void NumericComponent::Update(std::int32_t numericType, bool isPublicEvent) {
  // Integer division drops the part digit: 10003 gives 1000, whose parts are 10001 to 10005.
  std::int32_t finalType = numericType / 10;
  std::int32_t bas = finalType * 10 + 1;
  std::int32_t add = finalType * 10 + 2;
  std::int32_t pct = finalType * 10 + 3;
  std::int32_t finalAdd = finalType * 10 + 4;
  std::int32_t finalPct = finalType * 10 + 5;

  std::int64_t baseAndAdd = 0;
  if (__builtin_add_overflow(GetByKey(bas), GetByKey(add), &baseAndAdd))
    throw std::out_of_range(Format("numeric value out of range: {0} base + add", finalType));
  // Single precision throughout, one rounding per operation.
  float sum = static_cast<float>(baseAndAdd);
  // Example: base 1000, add 200 and percent 100000 give 1200 * 110 / 100 = 1320; final add 80
  // makes 1400, and final percent 500000 makes 1400 * 150 / 100 = 2100.
  float pctFactor = 100.0f + static_cast<float>(GetByKey(pct)) / 10000.0f;
  float x = sum * pctFactor / 100.0f;
  x = x + static_cast<float>(GetByKey(finalAdd));
  float finalPctFactor = 100.0f + static_cast<float>(GetByKey(finalPct)) / 10000.0f;
  x = x * finalPctFactor / 100.0f;
  Insert(finalType, TruncateToLong(x, finalType), isPublicEvent);
}

}  // namespace Velloran
