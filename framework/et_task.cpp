/*
 * Holds the less travelled paths of tasks (failure, abandonment, forgotten completions),
 * cancellation tokens and the group waits. Abandoning a task destroys the frame that awaits it;
 * that frame's promise then abandons its own task, so the unwinding climbs the whole chain. A
 * group wait runs each given task in RunSubTaskAsync, which counts down a shared WaitBlocker, and
 * the run that reaches the limit completes the task WaitAsync is suspended on. Counts and pools
 * are plain unlocked data, so all of this must stay on one thread.
 */
#include "framework/et_task.h"

#include <array>
#include <stdexcept>

#include "framework/log.h"

namespace ET {
namespace detail {
// Both callbacks are taken out first because Retire clears them. With neither set, the task simply
// stays Faulted, and whoever awaits it later gets the exception stored here.
void TaskCoreBase::Abandon() {
  auto h = std::exchange(continuation, nullptr);
  auto f = std::exchange(finish, nullptr);
  state = AwaiterStatus::Faulted;
  exception = std::make_exception_ptr(std::runtime_error("task abandoned"));
  // Nobody will take the result of an awaited or forgotten task: it goes back
  // to its pool before the awaiting chain unwinds (copies held there are stale).
  // A forgotten task's reference goes to the pool; an awaited one's stays with
  // the awaiting frame, so the pool takes a reference of its own.
  if (f) {
    Retire();
  } else if (h) {
    AddRef();
    Retire();
  }
  if (h) h.destroy();
}

void ThrowStaleTask() { throw std::logic_error("task used after its result was taken (a stale copy)"); }
void ThrowAwaitedTwice() { throw std::logic_error("task awaited twice"); }
void ThrowEmptyTask() { throw std::logic_error("task is empty"); }

void LogAbandoned(std::string_view awaited) {
  try {
    Velloran::LogPrinter::Debug(std::string("wait abandoned: ").append(awaited));
  } catch (...) {
  }
}

void AbandonQuietly(ETTask& task) {
  // Emptying the caller's task first means frames destroyed by Abandon cannot reach it again
  // through that variable; the local reference keeps the core alive meanwhile.
  detail::CoreRef<ETTask::Core> taken = std::exchange(task.core_, detail::CoreRef<ETTask::Core>());
  if (taken.Get() && !taken.IsStale() && !taken.Get()->IsCompleted()) taken.Get()->Abandon();
}

void ThrowAlreadyCompleted() { throw std::logic_error("TaskT_TransitionToFinal_AlreadyCompleted"); }

void RetireAndRethrow(TaskCoreBase* core) {
  // Taken out before Retire, which clears the field and may hand the core to the pool.
  std::exception_ptr e = std::exchange(core->exception, nullptr);
  core->Retire();
  std::rethrow_exception(e);
}

}  // namespace detail

std::function<void(std::exception_ptr)> ETTask::ExceptionHandler = [](std::exception_ptr e) {
  Velloran::LogPrinter::Error(e);
};

void ETVoid::promise_type::unhandled_exception() noexcept {
  // The function is noexcept, so an exception leaving the handler would terminate the program; it
  // is swallowed instead.
  try {
    if (ETTask::ExceptionHandler) ETTask::ExceptionHandler(std::current_exception());
  } catch (...) {
  }
}

std::size_t ETTask::PoolCount() { return detail::TaskPool().count; }

ETTask::Core* ETTask::NewCore(bool fromPool) {
  Core* core = new Core();
  core->fromPool = fromPool;
  return core;
}

void ETTask::SetException(std::exception_ptr e) const {
  Core* core = core_.Live();
  // Checked before anything is stored, so a refused second completion leaves the first outcome
  // intact.
  core->ThrowIfCompleted();
  core->exception = std::move(e);
  core->state = AwaiterStatus::Faulted;
  core->Notify();
}

void ETTask::FinishForgotten(detail::TaskCoreBase* base) {
  auto* core = static_cast<Core*>(base);
  if (core->state == AwaiterStatus::Succeeded) {
    core->Retire();
    return;
  }
  // The braces select the adopting constructor: Forget already left one reference with the core,
  // and GetResult passes it on to Retire.
  ETTask t(core, {});
  try {
    t.GetResult();
  } catch (...) {
    if (ETTask::ExceptionHandler) ETTask::ExceptionHandler(std::current_exception());
  }
}

// A pending task keeps its core, so it can still be awaited after this throws.
void ETTask::TakeFailure() {
  Core* core = core_.Get();
  if (core->state == AwaiterStatus::Pending)
    throw std::logic_error(
        "ETTask does not allow call GetResult directly when task not completed. Please use 'await'.");
  // RetireAndRethrow uses up this reference; without Detach the destructor would release it a
  // second time.
  core_.Detach();
  detail::RetireAndRethrow(core);
}

void ETTask::Abandon(std::string_view awaited) {
  detail::CoreRef<Core> taken = std::exchange(core_, detail::CoreRef<Core>());
  // A completed task is left alone, so its result remains available to other copies.
  if (taken.Get() && !taken.IsStale() && !taken.Get()->IsCompleted()) {
    detail::LogAbandoned(awaited);
    taken.Get()->Abandon();
  }
}

ETTask ETTask::FromCompleted() {
  ETTask t = Create(true);
  t.SetResult();
  return t;
}

// ---------------------------------------------------------------------------
// Cancellation
// ---------------------------------------------------------------------------

ETCancellationToken::ActionId ETCancellationToken::Add(std::function<void()> action) {
  if (cancelled_) throw std::logic_error("cancellation token already cancelled");
  // Ids start at 1, which leaves 0 to mark a free slot.
  ActionId id = ++nextId_;
  // With ids 1, 2, 3 stored, Remove(2) frees index 1 and the next Add puts id 4 there, so the run
  // order becomes 1, 4, 3.
  if (!free_.empty()) {
    std::size_t slot = free_.back();
    free_.pop_back();
    slots_[slot] = Slot{id, std::move(action)};
  } else {
    slots_.push_back(Slot{id, std::move(action)});
  }
  return id;
}

void ETCancellationToken::Remove(ActionId id) {
  // Once Cancel has begun this does nothing, so an action cannot withdraw a later one.
  if (cancelled_ || id == 0) return;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].id == id) {
      slots_[i] = Slot{};
      free_.push_back(i);
      return;
    }
  }
}

void ETCancellationToken::Cancel() {
  if (cancelled_) return;
  // Set before the actions run: a nested Cancel returns at once and Add throws. The loop then
  // walks a local list that no action can change.
  cancelled_ = true;
  std::vector<Slot> run = std::move(slots_);
  slots_.clear();
  free_.clear();
  try {
    for (Slot& s : run)
      if (s.id != 0 && s.action) s.action();
  } catch (...) {
    if (ETTask::ExceptionHandler) ETTask::ExceptionHandler(std::current_exception());
  }
}

// ---------------------------------------------------------------------------
// WaitAll / WaitAny
// ---------------------------------------------------------------------------

namespace {

// Shared by the waiter and the sub-task runs; pooled, counted by hand.
struct WaitBlocker {
  int count = 0;  // sub-tasks still to finish before the wait ends
  int alive = 0;  // sub-tasks still running (neither finished nor abandoned)
  int refs = 0;
  bool abandonedEnds = false;  // an abandoned sub-task counts as ended
  // Empty until WaitAsync suspends, and emptied again by whichever run ends the wait, so IsValid
  // means that a waiter is still pending.
  ETTask tcs;

  static WaitBlocker* Make(int count, int tasks, bool abandonedEnds) {
    auto& pool = Free();
    WaitBlocker* b;
    if (!pool.empty()) {
      b = pool.back();
      pool.pop_back();
    } else {
      b = new WaitBlocker();
    }
    b->count = count;
    b->alive = tasks;
    // This first reference belongs to the caller, who releases it once a BlockerRef holds the
    // blocker.
    b->refs = 1;
    b->abandonedEnds = abandonedEnds;
    b->tcs = ETTask();
    return b;
  }
  void AddRef() { ++refs; }
  void Release() {
    if (--refs > 0) return;
    auto& pool = Free();
    if (pool.size() < 1024) {
      pool.push_back(this);
    } else {
      delete this;
    }
  }
  static std::vector<WaitBlocker*>& Free() {
    static auto& list = *new std::vector<WaitBlocker*>();  // never destroyed, as FreeFrames
    return list;
  }
};

struct BlockerRef {
  WaitBlocker* b;
  explicit BlockerRef(WaitBlocker* blocker) : b(blocker) { b->AddRef(); }
  BlockerRef(const BlockerRef& o) : b(o.b) { b->AddRef(); }
  BlockerRef& operator=(const BlockerRef&) = delete;
  ~BlockerRef() { b->Release(); }
};

// A sub-task that is abandoned (its completer gone for good) either counts as
// ended (WaitAllEnded) or can no longer end the wait: once too few are left,
// the wait is abandoned too, and with it the chain that awaits it.
struct SubTaskRun {
  // Not counted here: the run's BlockerRef parameter outlives this local in the coroutine frame.
  WaitBlocker* b;
  bool finished = false;
  ~SubTaskRun() {
    // Still false only when the frame is destroyed while suspended on its task, that is, when the
    // task was abandoned.
    if (finished) return;
    --b->alive;
    if (b->abandonedEnds) {
      if (--b->count <= 0 && b->tcs.IsValid()) {
        ETTask t = std::exchange(b->tcs, ETTask());
        try {
          t.SetResult();
        } catch (...) {
          if (ETTask::ExceptionHandler) ETTask::ExceptionHandler(std::current_exception());
        }
      }
    } else if (b->alive < b->count && b->tcs.IsValid()) {
      // WaitAll on three tasks has count 3, so the first abandonment (alive 2) ends it. WaitAny
      // has count 1 and gives up only when alive drops to 0.
      detail::AbandonQuietly(b->tcs);
    }
  }
};

// Awaiting an empty task throws inside the try, so it counts as a failed sub-task and cannot stall
// the group.
ETTask RunSubTaskAsync(BlockerRef blocker, ETTask task) {
  SubTaskRun run{blocker.b};
  std::exception_ptr failure;
  try {
    co_await task;
  } catch (...) {
    failure = std::current_exception();
  }
  // Set before the counts change, so the destructor of run does not count this sub-task twice.
  run.finished = true;
  WaitBlocker* b = blocker.b;
  --b->alive;
  --b->count;
  if (b->count <= 0 && b->tcs.IsValid()) {
    // Moved out first, because SetResult resumes the waiter inline and the blocker must no longer
    // offer the task.
    ETTask t = std::exchange(b->tcs, ETTask());
    t.SetResult();
  }
  // Rethrown only after the counting, so a failure still ends the wait; as the run was started
  // with Forget, it reaches ExceptionHandler.
  if (failure) std::rethrow_exception(failure);
}

ETTask WaitAsync(BlockerRef blocker) {
  WaitBlocker* b = blocker.b;
  // Sub-tasks start inline, so enough of them may have ended before anyone waits.
  if (b->count <= 0) co_return;
  // Abandonments that came before tcs existed had no waiter to abandon, so they are reported here.
  if (b->alive < b->count) throw std::runtime_error("task abandoned");
  b->tcs = ETTask::Create(true);
  // A copy is awaited, leaving b->tcs in place for the run that completes it.
  co_await ETTask(b->tcs);
}

ETTask WaitGroup(std::vector<ETTask>& tasks, bool all, bool abandonedEnds) {
  // No tasks means the wait is over at once, for WaitAny too.
  if (tasks.empty()) co_return;
  WaitBlocker* raw = WaitBlocker::Make(all ? static_cast<int>(tasks.size()) : 1, static_cast<int>(tasks.size()),
                                       abandonedEnds);
  BlockerRef blocker(raw);
  raw->Release();  // the BlockerRef holds it now
  // Each task is moved out, leaving the caller's vector full of empty tasks. The loop never
  // suspends, so the vector is not touched after the first suspension.
  for (ETTask& t : tasks) RunSubTaskAsync(blocker, std::exchange(t, ETTask())).Forget();
  co_await WaitAsync(blocker);
}

}  // namespace

ETTask ETTaskHelper::WaitAll(std::vector<ETTask>& tasks) { return WaitGroup(tasks, true, false); }
ETTask ETTaskHelper::WaitAllEnded(std::vector<ETTask>& tasks) { return WaitGroup(tasks, true, true); }
ETTask ETTaskHelper::WaitAny(std::vector<ETTask>& tasks) { return WaitGroup(tasks, false, false); }

}  // namespace ET
