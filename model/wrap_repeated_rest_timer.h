#pragma once
// WrapRepeatedRestTimer: a countdown that ticks every 1000 ms of the game's
// unscaled clock and survives a restart through WrapRepeatedRestTimerSaveInfo
// (restTime, finishTime and hasTimer are written through). Each tick calls the
// handler of its timer id with this entity's parent, which calls Run.
//
// The countdown is measured in ticks: time while the clock is paused (an
// advertisement) or the game is closed does not count. finishTime is
// wall-clock and only IsExpired reads it.
#include <cstdint>
#include <memory>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class WrapRepeatedRestTimer final : public Entity, public IAwake, public IDestroy {
 public:
  std::shared_ptr<Velloran::WrapRepeatedRestTimerSaveInfo> WrapRepeatedRestTimerSaveInfo =
      std::make_shared<Velloran::WrapRepeatedRestTimerSaveInfo>();
  std::int64_t timerId = 0;          // scheduled tick; 0 = none (not saved)
  std::int32_t timerInvokeType = 0;  // not saved
  std::int64_t duration = 0;         // ms, length of the last Start (not saved)
  std::int64_t restTime = 0;         // ms left
  std::int64_t finishTime = 0;       // ms since 1970 UTC at which the countdown ends
  bool hasTimer = false;             // a countdown is running
};

class WrapRepeatedRestTimerSystem {
 public:
  // Not running, not expired and duration > 0.
  static bool CanStart(const WrapRepeatedRestTimer* self, std::int64_t duration);
  // A countdown of duration ms ticking with timer id timerInvokeType; false,
  // changing nothing, unless CanStart. Throws std::logic_error without game
  // timers.
  static bool Start(WrapRepeatedRestTimer* self, std::int32_t timerInvokeType, std::int64_t duration);
  // One tick of dt ms (0 means 1000); true when it ended the countdown
  // (Finish).
  static bool Run(WrapRepeatedRestTimer* self, std::int64_t dt = 0);
  // Stop, and no time left.
  static void Finish(WrapRepeatedRestTimer* self);
  // Unschedules the tick; the countdown is no longer running.
  static void Stop(WrapRepeatedRestTimer* self);
  // Running and the frame time is at or past finishTime.
  static bool IsExpired(const WrapRepeatedRestTimer* self);
  static bool HasTimer(const WrapRepeatedRestTimer* self) { return self->hasTimer; }
  // Extends a running countdown by v ms (rest and finish time); nothing when
  // idle.
  static void AddRestTime(WrapRepeatedRestTimer* self, std::int64_t v);
  // Idle: Start(timerInvokeType, v). Running: AddRestTime(v) and false.
  static bool AddRestTimeAndCheckStart(WrapRepeatedRestTimer* self, std::int32_t timerInvokeType,
                                       std::int64_t v);
  // Stop, then Start with the stored id and duration. After a restart of the
  // game duration is 0: refused, and the restored countdown goes on.
  static bool ReStart(WrapRepeatedRestTimer* self);
  // Resumes a restored countdown from its restTime with timer id
  // timerInvokeType (replacing a tick already scheduled); false when not
  // running or expired.
  static bool Continue(WrapRepeatedRestTimer* self, std::int32_t timerInvokeType);
  // Copies hasTimer, restTime (held to >= 0) and finishTime from the linked
  // record; starts nothing.
  static void DeserializeSaveInfo(WrapRepeatedRestTimer* self);
};

class WrapRepeatedRestTimerFactory {
 public:
  static WrapRepeatedRestTimer* NewChild(Entity* parent);
  static WrapRepeatedRestTimer* NewComponent(Entity* parent);
};

// Makes the record when none is linked; not running, in both.
class WrapRepeatedRestTimerAwakeSystem final : public AwakeSystem<WrapRepeatedRestTimer> {
 protected:
  void Awake(WrapRepeatedRestTimer* self) override;
};

// Stops it (so its record no longer says running).
class WrapRepeatedRestTimerDestroySystem final : public DestroySystem<WrapRepeatedRestTimer> {
 protected:
  void Destroy(WrapRepeatedRestTimer* self) override;
};

}  // namespace Velloran
