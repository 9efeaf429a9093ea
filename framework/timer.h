#pragma once
// Timers. TimerComponent (a singleton) runs on the frame time and never stops;
// ScaleTimerComponent runs on a game clock that advances by the frame delta
// and stands still while the TimeScaleComponent is paused. A due timer either
// completes a wait or invokes the handler filed under its timer id with its
// owner. A repeated timer re-arms one period after the moment it fired. A
// timer armed for an owner entity fires only for that incarnation of it, and a
// failing handler is logged without holding up the other timers due.
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "framework/multimap.h"
#include "framework/ring_queue.h"
#include "framework/singleton.h"

namespace Velloran {

enum class TimerClass : std::int32_t { None = 0, OnceTimer = 1, OnceWaitTimer = 2, RepeatedTimer = 3 };

// One scheduled timer, fetched from and returned to ObjectPool.
class TimerAction final : public Object {
 public:
  std::int64_t Id = 0;
  TimerClass timerClass = TimerClass::None;
  Ref<Object> Owner;   // the owner passed to the handler (once and repeated timers)
  std::int64_t OwnerInstanceId = 0;  // the owner entity's incarnation when armed; 0: not an entity
  ET::ETTask Task;     // the wait to complete (wait timers)
  std::int64_t StartTime = 0;  // ms on the component's clock when (re)armed
  std::int64_t Time = 0;       // delay in ms
  std::int32_t Type = 0;       // timer id of the handler; 0 for waits

  static Ref<TimerAction> Create(std::int64_t id, TimerClass timerClass, std::int64_t startTime, std::int64_t time,
                                 std::int32_t type, Ref<Object> owner);
  void Recycle();
};

// The timer table shared by both kinds of component; `now` is the caller's clock.
class TimerTable {
 public:
  std::int64_t NewId() { return ++idGenerator; }
  void AddTimer(Ref<TimerAction> action);
  bool Remove(std::int64_t id);
  bool Empty() const { return TimeId.EmptyMap(); }
  std::size_t Count() const { return timerActions.size(); }
  // Collects the due ids (steps 4-6 of the walk); false when nothing is due.
  bool CollectDue(std::int64_t now);
  // The next due action, or null when the collected ids are used up. A
  // repeated timer stays filed under its id; the caller re-arms it (Rearm)
  // before running it.
  Ref<TimerAction> NextDue();
  void Rearm(TimerAction& action, std::int64_t startTime);
  // Completes nothing: the pending waits are abandoned (their awaiting
  // coroutines destroyed, each logged at debug level with `owner`), every
  // action dropped.
  void Clear(std::string_view owner);

 private:
  using ActionMap = std::unordered_map<std::int64_t, Ref<TimerAction>>;
  // Takes a fired or removed timer's entry out, keeping its node for the next timer.
  Ref<TimerAction> Take(ActionMap::iterator it);

  MultiMap<std::int64_t, std::int64_t> TimeId;  // due time -> ids
  RingQueue<std::int64_t> timeOutTime;
  RingQueue<std::int64_t> timeOutTimerIds;
  ActionMap timerActions;
  std::vector<ActionMap::node_type> spareNodes;
  std::int64_t idGenerator = 0;
  std::int64_t minTime = INT64_MAX;
};

class TimerComponent final : public Singleton<TimerComponent>, public ISingletonUpdate {
 public:
  // A wait of `time` ms of frame time; 0 completes at once. A cancelled wait
  // ends normally.
  ET::ETTask WaitAsync(std::int64_t time, ET::ETCancellationToken* cancellationToken = nullptr);
  ET::ETTask WaitTillAsync(std::int64_t tillTime, ET::ETCancellationToken* cancellationToken = nullptr);
  ET::ETTask WaitFrameAsync(ET::ETCancellationToken* cancellationToken = nullptr) {
    return WaitAsync(1, cancellationToken);
  }
  std::int64_t NewOnceTimer(std::int64_t tillTime, std::int32_t type, Ref<Object> owner);
  // 0 (and "time too small: {0}" logged) when time < 100.
  std::int64_t NewRepeatedTimer(std::int64_t time, std::int32_t type, Ref<Object> owner);
  std::int64_t NewFrameTimer(std::int32_t type, Ref<Object> owner);
  bool Remove(std::int64_t id) { return timers.Remove(id); }
  // Sets the caller's id to 0 first.
  bool Remove(std::int64_t* id);
  std::int64_t GetNow() const;
  void Update() override;
  void Dispose() override { timers.Clear("TimerComponent"); }

  std::size_t TimerCount() const { return timers.Count(); }

 private:
  ET::ETTask Wait(std::int64_t startTime, std::int64_t time, ET::ETCancellationToken* token);
  void Run(TimerAction& action, std::int64_t now);
  TimerTable timers;
};

class ScaleTimerComponent final : public Entity {
 public:
  bool useUnscaleTime = false;
  double awakeTime = 0;     // ms: base of the game clock
  double addDeltaTime = 0;  // s accumulated since the base
  double deltaTimeNow = 0;  // ms: the game clock last read

  void Dispose() override;
  std::size_t TimerCount() const { return timers.Count(); }
  TimerTable timers;
};

class ScaleTimerComponentSystem {
 public:
  static ET::ETTask WaitAsync(ScaleTimerComponent* self, std::int64_t time,
                              ET::ETCancellationToken* cancellationToken = nullptr);
  static std::int64_t NewOnceTimer(ScaleTimerComponent* self, std::int64_t tillTime, std::int32_t type,
                                   Ref<Object> owner);
  static std::int64_t NewRepeatedTimer(ScaleTimerComponent* self, std::int64_t time, std::int32_t type,
                                       Ref<Object> owner);
  static bool Remove(ScaleTimerComponent* self, std::int64_t id);
  static bool Remove(ScaleTimerComponent* self, std::int64_t* id);
  static std::int64_t GetNow(ScaleTimerComponent* self);
  static double GetDeltaNow(ScaleTimerComponent* self);
  static std::int64_t GetId(ScaleTimerComponent* self) { return self->timers.NewId(); }
  static void Update(ScaleTimerComponent* self);
};

class TimeScaleComponent final : public Entity, public IAwake, public IUpdate {
 public:
  static constexpr std::int64_t milliSecondUnit = 1000;
  // Null once the component is disposed.
  static inline EntityRef<TimeScaleComponent> Instance;

  bool isTimePause = false;
  ScaleTimerComponent* scaleTimerComponent = nullptr;    // child entity
  ScaleTimerComponent* unscaleTimerComponent = nullptr;  // child entity
  float timeScaleMultiValue = 1.0f;
  float timeScaleValue = 1.0f;

  void Pause() { isTimePause = true; }
  void Restart();
  void RefreshTimeScale();
  float CalculateTimeScaleMultiValue() const { return 1.0f; }
  float GetDeltaTime() const;
  float GetUnscaleDeltaTime() const;
  float GetFixedDeltaTime() const;
};

class TimeScaleComponentAwakeSystem final : public AwakeSystem<TimeScaleComponent> {
 protected:
  void Awake(TimeScaleComponent* self) override;
};

class TimeScaleComponentUpdateSystem final : public UpdateSystem<TimeScaleComponent> {
 protected:
  void Update(TimeScaleComponent* self) override;
};

}  // namespace Velloran
