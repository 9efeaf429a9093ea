#pragma once
// WrapDailyTimes: uses left today out of a daily allowance, written through to
// WrapDailyTimesSaveInfo. Its owner refills it at local midnight.
#include <cstdint>
#include <memory>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class WrapDailyTimes final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::shared_ptr<Velloran::WrapDailyTimesSaveInfo> WrapDailyTimesSaveInfo;  // made on awake when null
  std::int32_t times = 0;
  std::int32_t maxTimes = 0;
};

class WrapDailyTimesSystem {
 public:
  static bool HasTimes(const WrapDailyTimes* self) { return self->times > 0; }
  // One use taken; nothing at 0.
  static void ReduceTimes(WrapDailyTimes* self);
  // Back to the allowance: the component's times = its maxTimes and the
  // record's times = the record's maxTimes.
  static void ResetTimes(WrapDailyTimes* self);
  // Copies times and maxTimes from the linked record (a saved allowance
  // outlives a configuration that raised it): maxTimes held to 0..the
  // allowance the component was made with, then times to 0..maxTimes.
  static void DeserializeSaveInfo(WrapDailyTimes* self);
};

class WrapDailyTimesFactory {
 public:
  static WrapDailyTimes* NewChild(Entity* parent, std::int32_t maxTimes);
  static WrapDailyTimes* NewComponent(Entity* parent, std::int32_t maxTimes);
};

// (maxTimes): times = maxTimes = the argument, in the component and its record.
class WrapDailyTimesAwakeSystem final : public AwakeSystem<WrapDailyTimes, std::int32_t> {
 protected:
  void Awake(WrapDailyTimes* self, std::int32_t maxTimes) override;
};

}  // namespace Velloran
