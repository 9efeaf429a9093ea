/*
 * Schedules delayed callbacks and coroutine waits on two kinds of clock that share one table
 * class. Arming files an action under its id and the id under its due time; the Update methods let
 * CollectDue move due ids into a queue, then RunDue draws them through NextDue and hands them to
 * RunAction. Collecting ends before running starts, so a timer armed by a handler waits for a
 * later Update. TimeScaleComponent holds two ScaleTimerComponent children, and its update system
 * advances both.
 */
#include "framework/timer.h"

#include <cmath>

#include "framework/framework_events.h"
#include "framework/log.h"
#include "framework/object_pool.h"
#include "framework/time_info.h"
#include "platform/time.h"

namespace Velloran {

// ---------------------------------------------------------------------------
// TimerAction and the timer table
// ---------------------------------------------------------------------------

Ref<TimerAction> TimerAction::Create(std::int64_t id, TimerClass timerClass, std::int64_t startTime,
                                     std::int64_t time, std::int32_t type, Ref<Object> owner) {
  ObjectPool* pool = ObjectPool::Instance();
  // A pooled action may have served before, so the fields below are all assigned; Task was emptied
  // by Recycle and is set by WaitOn.
  Ref<TimerAction> action = pool ? pool->Fetch<TimerAction>() : MakeRef<TimerAction>();
  action->Id = id;
  action->timerClass = timerClass;
  action->StartTime = startTime;
  action->Time = time;
  action->Type = type;
  action->Owner = std::move(owner);
  // Entity owners are checked at each firing: a pooled owner made again is another incarnation.
  auto* entity = dynamic_cast<Entity*>(action->Owner.Get());
  action->OwnerInstanceId = entity ? entity->InstanceId() : 0;
  return action;
}

// Drops the owner and task references so that an idle pooled action keeps neither alive. Callers
// must copy what they still need first, since every field is reset here. Without a pool the action
// simply goes when its last Ref does.
void TimerAction::Recycle() {
  Id = 0;
  timerClass = TimerClass::None;
  Owner = nullptr;
  OwnerInstanceId = 0;
  Task = ET::ETTask();
  StartTime = 0;
  Time = 0;
  Type = 0;
  if (ObjectPool* pool = ObjectPool::Instance()) pool->RecycleAs<TimerAction>(Ref<Object>(this));
}

void TimerTable::AddTimer(Ref<TimerAction> action) {
  std::int64_t due = action->StartTime + action->Time;
  std::int64_t id = action->Id;
  TimeId.Add(due, id);
  // Looked up first because inserting a node under an existing key would leave the old action in
  // place.
  if (auto it = timerActions.find(id); it != timerActions.end()) {
    it->second = std::move(action);
  } else if (!spareNodes.empty()) {
    ActionMap::node_type node = std::move(spareNodes.back());
    spareNodes.pop_back();
    // A node's key may be changed while it is outside the map, which lets a spent entry serve a
    // new id without an allocation.
    node.key() = id;
    node.mapped() = std::move(action);
    timerActions.insert(std::move(node));
  } else {
    timerActions.emplace(id, std::move(action));
  }
  // minTime must never be later than the earliest filed due time, or CollectDue would return early
  // and miss this timer.
  if (due < minTime) minTime = due;
}

Ref<TimerAction> TimerTable::Take(ActionMap::iterator it) {
  ActionMap::node_type node = timerActions.extract(it);
  Ref<TimerAction> action = std::move(node.mapped());
  // The parked node's Ref was moved out, so it holds no action. Beyond 1024 spares the node is
  // freed.
  if (spareNodes.size() < 1024) spareNodes.push_back(std::move(node));
  return action;
}

// Takes out only the action. Its id stays in TimeId until the due time passes, so Empty() can
// still be false after the last timer is removed. Ids start at 1, so 0 can stand for no timer.
bool TimerTable::Remove(std::int64_t id) {
  if (id == 0) return false;
  auto it = timerActions.find(id);
  if (it == timerActions.end()) return false;
  Take(it)->Recycle();
  return true;
}

// Moves the ids due at `now` into timeOutTimerIds. With due times 1000, 1050 and 1200 and now =
// 1100, the first two are queued and minTime becomes 1200. If everything filed is due, minTime
// keeps its old value, which is still early enough; a later walk corrects it.
bool TimerTable::CollectDue(std::int64_t now) {
  if (now < minTime) return false;
  for (auto it = TimeId.begin(); it != TimeId.end(); ++it) {
    // Stopping here relies on TimeId being ordered by due time.
    if (it->first > now) {
      minTime = it->first;
      break;
    }
    // Keys are only noted during the walk; removing them here would change the map under its
    // iterator.
    timeOutTime.Enqueue(it->first);
  }
  while (!timeOutTime.Empty()) {
    std::int64_t key = timeOutTime.Dequeue();
    for (std::int64_t id : TimeId[key]) timeOutTimerIds.Enqueue(id);
    TimeId.Remove(key);
  }
  return true;
}

Ref<TimerAction> TimerTable::NextDue() {
  while (!timeOutTimerIds.Empty()) {
    std::int64_t id = timeOutTimerIds.Dequeue();
    auto it = timerActions.find(id);
    // The timer was removed after it was filed, perhaps by a handler earlier in this pass.
    if (it == timerActions.end()) continue;
    // Left in the table so that its id still works with Remove while the handler runs. Other kinds
    // are taken out first, so Remove on their id returns false from then on.
    if (it->second->timerClass == TimerClass::RepeatedTimer) return it->second;
    return Take(it);
  }
  return nullptr;
}

// Files the id again only; the action itself must still be in timerActions, as NextDue leaves it
// for repeated timers.
void TimerTable::Rearm(TimerAction& action, std::int64_t startTime) {
  action.StartTime = startTime;
  std::int64_t due = action.StartTime + action.Time;
  TimeId.Add(due, action.Id);
  if (due < minTime) minTime = due;
}

void TimerTable::Clear(std::string_view owner) {
  // Emptied before any wait is abandoned, so code run by a coroutine's destruction meets a cleared
  // table and cannot disturb the loop below. idGenerator is kept, so an old id cannot match a
  // later timer.
  auto actions = std::move(timerActions);
  timerActions.clear();
  TimeId.Clear();
  timeOutTime.Clear();
  timeOutTimerIds.Clear();
  minTime = INT64_MAX;
  for (auto& [id, action] : actions) {
    if (action->timerClass == TimerClass::OnceWaitTimer && action->Task.IsValid())
      action->Task.Abandon(Format("wait of {0} ms on {1}", action->Time, owner));
    action->Owner = nullptr;
  }
}

namespace {

// Whether the owner entity the timer was armed for is still that incarnation.
bool OwnerLives(const TimerAction& action) {
  // Create stores 0 for a null or non-entity owner, which has no incarnation to compare. A nonzero
  // value proves the owner is an Entity, which makes the static_cast below valid.
  if (action.OwnerInstanceId == 0) return true;
  return static_cast<const Entity*>(action.Owner.Get())->InstanceId() == action.OwnerInstanceId;
}

// Runs a due action; a handler's failure passes to the caller (the action is
// then dropped, or stays armed for a repeated timer). A timer whose owner is
// gone (disposed, or made again from the pool) is dropped without running.
void RunAction(TimerTable& timers, TimerAction& action, std::int64_t now) {
  switch (action.timerClass) {
    case TimerClass::OnceTimer: {
      if (OwnerLives(action)) EntityEventSystem::Instance()->Invoke(action.Type, TimerCallback{action.Owner});
      action.Recycle();
      break;
    }
    case TimerClass::OnceWaitTimer: {
      // The task is moved out before it completes, because SetResult may run the waiter's code;
      // `keep` holds the action until Recycle.
      ET::ETTask task = std::exchange(action.Task, ET::ETTask());
      Ref<TimerAction> keep(&action);
      task.SetResult();
      keep->Recycle();
      break;
    }
    case TimerClass::RepeatedTimer: {
      if (!OwnerLives(action)) {
        timers.Remove(action.Id);
        break;
      }
      // Copied because the handler may remove its own timer, and Recycle would then clear these
      // fields.
      Ref<Object> owner = action.Owner;
      std::int32_t type = action.Type;
      // Re-armed before the call, so a handler that throws leaves the timer running and one that
      // removes it has the last word. A 100 ms timer due at 1000 but run at 1016 is next due at
      // 1116. A frame timer has Time 0 and becomes due again at `now`, which the next Update picks
      // up.
      timers.Rearm(action, now);
      EntityEventSystem::Instance()->Invoke(type, TimerCallback{std::move(owner)});
      break;
    }
    default:
      break;
  }
}

// Runs every collected timer: a failing handler is logged with its timer id
// and the pass goes on. Stops early when `alive` turns false (the component
// was disposed by a handler).
template <class Alive>
void RunDue(TimerTable& timers, std::int64_t now, Alive&& alive) {
  while (Ref<TimerAction> action = timers.NextDue()) {
    // Read now, because RunAction may recycle the action and reset Type to 0 before the message is
    // written.
    const std::int32_t type = action->Type;
    try {
      RunAction(timers, *action, now);
    } catch (...) {
      LogPrinter::Error(Format("timer {0} failed: {1}", type, ExceptionText(std::current_exception())));
    }
    // Checked before the next NextDue call, since the table belongs to the component a handler may
    // have disposed.
    if (!alive()) return;
  }
}

// Takes a wait's cancel action off its token however the wait ends, also when
// the wait is abandoned (its timer component disposed): the token must not
// reach the table or the task afterwards.
struct CancelRegistration {
  ET::ETCancellationToken* token = nullptr;
  ET::ETCancellationToken::ActionId id = 0;
  CancelRegistration() = default;
  // A copy would take the same action off the token a second time.
  CancelRegistration(const CancelRegistration&) = delete;
  CancelRegistration& operator=(const CancelRegistration&) = delete;
  ~CancelRegistration() {
    if (token) token->Remove(id);
  }
};

// The shared wait: a pooled task completed by the timer or by the token.
ET::ETTask WaitOn(TimerTable& timers, std::int64_t startTime, std::int64_t time, ET::ETCancellationToken* token) {
  // The copies of this task in the action and in the cancel callback all stand for the same wait,
  // so whichever side completes it resumes the co_await below.
  ET::ETTask tcs = ET::ETTask::Create(true);
  std::int64_t id = timers.NewId();
  Ref<TimerAction> action = TimerAction::Create(id, TimerClass::OnceWaitTimer, startTime, time, 0, nullptr);
  action->Task = tcs;
  timers.AddTimer(std::move(action));
  CancelRegistration registration;
  if (token) {
    TimerTable* table = &timers;
    registration.id = token->Add([table, id, tcs] {
      // Remove succeeds only while the timer is still filed, so a cancel that comes after firing
      // does not complete the task twice. Remove also empties the action's Task, hence the
      // callback's own copy.
      if (table->Remove(id)) tcs.SetResult();
    });
    // Set after Add has returned, so the destructor never removes an id that was not registered.
    registration.token = token;
  }
  co_await ET::ETTask(tcs);
}

}  // namespace

// ---------------------------------------------------------------------------
// TimerComponent
// ---------------------------------------------------------------------------

std::int64_t TimerComponent::GetNow() const { return TimeHelper::ClientFrameTime(); }

// Counts from the frame time, so waits begun in one frame share a start: 300 ms asked for at 5000
// ends in the first Update at 5300 or later.
ET::ETTask TimerComponent::WaitAsync(std::int64_t time, ET::ETCancellationToken* cancellationToken) {
  if (time == 0) return ET::ETTask::FromCompleted();
  return WaitOn(timers, GetNow(), time, cancellationToken);
}

ET::ETTask TimerComponent::WaitTillAsync(std::int64_t tillTime, ET::ETCancellationToken* cancellationToken) {
  std::int64_t now = GetNow();
  if (now >= tillTime) return ET::ETTask::FromCompleted();
  return WaitOn(timers, now, tillTime - now, cancellationToken);
}

std::int64_t TimerComponent::NewOnceTimer(std::int64_t tillTime, std::int32_t type, Ref<Object> owner) {
  std::int64_t now = GetNow();
  // A past time is logged but still armed: with now = 5000 and tillTime = 4800 the delay is -200,
  // and the timer fires in the next Update.
  if (tillTime < now) LogPrinter::Error(Format("new once time too small: {0}", tillTime));
  std::int64_t id = timers.NewId();
  timers.AddTimer(TimerAction::Create(id, TimerClass::OnceTimer, now, tillTime - now, type, std::move(owner)));
  return id;
}

std::int64_t TimerComponent::NewRepeatedTimer(std::int64_t time, std::int32_t type, Ref<Object> owner) {
  if (time < 100) {
    LogPrinter::Error(Format("time too small: {0}", time));
    return 0;
  }
  std::int64_t id = timers.NewId();
  timers.AddTimer(TimerAction::Create(id, TimerClass::RepeatedTimer, GetNow(), time, type, std::move(owner)));
  return id;
}

// A period of 0 makes it due in each Update; it is armed directly, without the 100 ms minimum of
// NewRepeatedTimer.
std::int64_t TimerComponent::NewFrameTimer(std::int32_t type, Ref<Object> owner) {
  std::int64_t id = timers.NewId();
  timers.AddTimer(TimerAction::Create(id, TimerClass::RepeatedTimer, GetNow(), 0, type, std::move(owner)));
  return id;
}

// The pointer must not be null. Since the caller's id becomes 0, a repeated call finds nothing and
// returns false.
bool TimerComponent::Remove(std::int64_t* id) {
  std::int64_t value = *id;
  *id = 0;
  return timers.Remove(value);
}

void TimerComponent::Update() {
  if (timers.Empty()) return;
  std::int64_t now = GetNow();
  if (!timers.CollectDue(now)) return;
  // No liveness test is needed: Dispose clears the table and its queued ids, so NextDue returns
  // null and the pass ends.
  RunDue(timers, now, [] { return true; });
}

// ---------------------------------------------------------------------------
// ScaleTimerComponent
// ---------------------------------------------------------------------------

void ScaleTimerComponent::Dispose() {
  if (IsDisposed()) return;
  // The entity is disposed before its waits are abandoned, so code run by their destruction finds
  // it already gone.
  Entity::Dispose();
  timers.Clear("ScaleTimerComponent");
}

// Reads the game clock in ms: base 10000 with 2.5 s accumulated gives 12500. This is not a plain
// read: while the table is empty it moves the base to the frame time and drops the accumulated
// seconds. Call it before adding a timer, as the arming methods do, or the fresh base is not
// taken.
double ScaleTimerComponentSystem::GetDeltaNow(ScaleTimerComponent* self) {
  double now;
  if (!self->timers.Empty()) {
    now = self->awakeTime + self->addDeltaTime * 1000.0;
  } else {
    self->awakeTime = static_cast<double>(TimeHelper::ClientFrameTime());
    self->addDeltaTime = 0;
    now = self->awakeTime;
  }
  self->deltaTimeNow = now;
  return now;
}

// This is the frame time, which drifts from GetDeltaNow after a pause or under scaling.
std::int64_t ScaleTimerComponentSystem::GetNow(ScaleTimerComponent*) { return TimeHelper::ClientFrameTime(); }

ET::ETTask ScaleTimerComponentSystem::WaitAsync(ScaleTimerComponent* self, std::int64_t time,
                                                ET::ETCancellationToken* cancellationToken) {
  if (time == 0) return ET::ETTask::FromCompleted();
  auto start = static_cast<std::int64_t>(GetDeltaNow(self));
  return WaitOn(self->timers, start, time, cancellationToken);
}

// tillTime is compared with the game clock of GetDeltaNow, so callers must derive it from that
// clock.
std::int64_t ScaleTimerComponentSystem::NewOnceTimer(ScaleTimerComponent* self, std::int64_t tillTime,
                                                     std::int32_t type, Ref<Object> owner) {
  double now = GetDeltaNow(self);
  if (now > static_cast<double>(tillTime)) LogPrinter::Error(Format("new once time too small: {0}", tillTime));
  auto start = static_cast<std::int64_t>(now);
  std::int64_t id = self->timers.NewId();
  self->timers.AddTimer(TimerAction::Create(id, TimerClass::OnceTimer, start, tillTime - start, type, std::move(owner)));
  return id;
}

std::int64_t ScaleTimerComponentSystem::NewRepeatedTimer(ScaleTimerComponent* self, std::int64_t time,
                                                         std::int32_t type, Ref<Object> owner) {
  if (time < 100) {
    LogPrinter::Error(Format("time too small: {0}", time));
    return 0;
  }
  auto start = static_cast<std::int64_t>(GetDeltaNow(self));
  std::int64_t id = self->timers.NewId();
  self->timers.AddTimer(TimerAction::Create(id, TimerClass::RepeatedTimer, start, time, type, std::move(owner)));
  return id;
}

bool ScaleTimerComponentSystem::Remove(ScaleTimerComponent* self, std::int64_t id) { return self->timers.Remove(id); }

bool ScaleTimerComponentSystem::Remove(ScaleTimerComponent* self, std::int64_t* id) {
  std::int64_t value = *id;
  *id = 0;
  return self->timers.Remove(value);
}

void ScaleTimerComponentSystem::Update(ScaleTimerComponent* self) {
  auto* scale = dynamic_cast<TimeScaleComponent*>(self->Parent());
  // Leaves before any time is added, so a pause holds the unscaled clock too.
  if (scale && scale->isTimePause) return;
  // An empty table accumulates nothing; GetDeltaNow takes a new base when the next timer is armed.
  if (self->timers.Empty()) return;
  // A parent that is not a TimeScaleComponent counts as scale 1. A 0.02 s frame at scale 2 adds
  // 0.04 s, or 40 ms.
  float factor = self->useUnscaleTime ? 1.0f : (scale ? scale->timeScaleValue : 1.0f);
  float step = Engine::Time::DeltaTime() * factor;
  self->addDeltaTime += static_cast<double>(step);
  double now = GetDeltaNow(self);
  // Rounded down so that no timer runs early: at 12500.7 one due at 12501 still waits.
  if (!self->timers.CollectDue(static_cast<std::int64_t>(std::floor(now)))) return;
  const auto start = static_cast<std::int64_t>(now);
  // A handler may dispose this component, after which the reference yields null and RunDue stops.
  EntityRef<ScaleTimerComponent> alive(self);
  RunDue(self->timers, start, [&] { return alive.Get() != nullptr; });
}

// ---------------------------------------------------------------------------
// TimeScaleComponent
// ---------------------------------------------------------------------------

void TimeScaleComponent::Restart() {
  // Must come first, because RefreshTimeScale does nothing while paused.
  isTimePause = false;
  RefreshTimeScale();
}

void TimeScaleComponent::RefreshTimeScale() {
  if (isTimePause) return;
  timeScaleMultiValue = timeScaleValue = 1.0f;
  // Without a domain scene the scale is still reset, but no event is published.
  if (auto* scene = EntitySceneHelper::DomainScene(this))
    EntityEventSystem::Instance()->Publish(scene, TimeScaleRefreshEvent{});
}

// The pause flag is not read here; callers that must stand still during a pause check isTimePause
// themselves.
float TimeScaleComponent::GetDeltaTime() const { return Engine::Time::DeltaTime() * timeScaleValue; }
float TimeScaleComponent::GetUnscaleDeltaTime() const { return Engine::Time::DeltaTime(); }
float TimeScaleComponent::GetFixedDeltaTime() const { return Engine::Time::FixedDeltaTime() * timeScaleValue; }

void TimeScaleComponentAwakeSystem::Awake(TimeScaleComponent* self) {
  TimeScaleComponent::Instance = self;
  self->isTimePause = false;
  // Both are made as children so that ScaleTimerComponentSystem::Update finds the scale and pause
  // flag through Parent().
  self->scaleTimerComponent = self->AddChild<ScaleTimerComponent>();
  self->unscaleTimerComponent = self->AddChild<ScaleTimerComponent>();
  self->unscaleTimerComponent->useUnscaleTime = true;
  for (ScaleTimerComponent* t : {self->scaleTimerComponent, self->unscaleTimerComponent})
    t->awakeTime = static_cast<double>(TimeHelper::ClientFrameTime());
  self->timeScaleMultiValue = self->timeScaleValue = 1.0f;
}

// The two clocks tick independently: a failure of one's update (handlers'
// failures are logged within it) leaves the other's.
void TimeScaleComponentUpdateSystem::Update(TimeScaleComponent* self) {
  for (ScaleTimerComponent* timers : {self->scaleTimerComponent, self->unscaleTimerComponent}) {
    try {
      ScaleTimerComponentSystem::Update(timers);
    } catch (...) {
      LogPrinter::Error(std::current_exception());
    }
  }
}

}  // namespace Velloran
