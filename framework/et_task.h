#pragma once
// Pooled async tasks as C++20 coroutines (namespace ET).
//
// A coroutine returning ETTask or ETTask<T> starts at once, on the caller's
// stack, and runs up to its first suspension. Completing a task resumes its
// one awaiter inline, before the completing call returns. Awaiting takes the
// result and returns the task to its pool, so a task is awaited exactly once
// (or started with Forget, whose failures go to ETTask::ExceptionHandler).
// Copies of a task are counted references: a copy used after the result was
// taken throws instead of reaching the task that now reuses the pooled state.
// A second awaiter on a pending task throws std::logic_error.
//
// Coroutine frames and task cores come from free lists: once warm, creating,
// completing and awaiting tasks allocates nothing. A coroutine's task
// completes as its frame is destroyed at the end of the body: the body's
// locals are gone before the awaiter resumes; the parameters and the frame's
// memory go when the awaiter next suspends or ends.
//
// Compiler note (g++ 12): a braced aggregate temporary with a non-trivial
// destructor inside a co_await expression (`co_await F(Event{ref})`) is
// destroyed twice. Build such values into a named local first.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>


namespace ET {

enum class AwaiterStatus : std::uint8_t { Pending = 0, Succeeded = 1, Faulted = 2 };

namespace detail {

// Size-classed free lists for coroutine frames (64-byte classes up to 4 KiB),
// each an intrusive list threaded through the idle frames. Plain zeroed
// storage that is never destroyed: frames may still be freed into it by other
// objects' destructors at exit, and what it holds stays reachable.
inline constexpr std::size_t kFrameClass = 64;
inline constexpr std::size_t kFrameClasses = 64;
inline constexpr std::uint32_t kFramesKept = 1024;  // idle frames kept per class
struct FreeFrames {
  void* head[kFrameClasses];
  std::uint32_t count[kFrameClasses];
};
inline FreeFrames freeFrames;

inline void* AllocFrame(std::size_t size) {
  const std::size_t cls = (size + kFrameClass - 1) / kFrameClass - 1;  // wraps for 0
  if (cls >= kFrameClasses) return ::operator new(size);
  if (void* p = freeFrames.head[cls]) {
    freeFrames.head[cls] = *static_cast<void**>(p);
    --freeFrames.count[cls];
    return p;
  }
  return ::operator new((cls + 1) * kFrameClass);
}

inline void FreeFrame(void* p, std::size_t size) noexcept {
  const std::size_t cls = (size + kFrameClass - 1) / kFrameClass - 1;
  if (cls >= kFrameClasses || freeFrames.count[cls] >= kFramesKept) {
    ::operator delete(p);
    return;
  }
  *static_cast<void**>(p) = freeFrames.head[cls];
  freeFrames.head[cls] = p;
  ++freeFrames.count[cls];
}

[[noreturn]] void ThrowAwaitedTwice();
[[noreturn]] void ThrowAlreadyCompleted();

// The state a task shares between its completer and its awaiter. Its memory
// is counted: every ETTask value, the coroutine that completes it, a pending
// Forget and the pool that holds it idle each hold a reference, so a copy
// never reaches freed memory. Each time the result is taken (or the task is
// dropped for good) the core gets a new generation and goes back to its pool;
// a copy made before that is stale and its use throws.
class TaskCoreBase {
 public:
  virtual ~TaskCoreBase() = default;
  AwaiterStatus state = AwaiterStatus::Pending;
  bool fromPool = false;
  std::uint32_t generation = 0;
  std::uint32_t refs = 1;  // the reference of whoever made it
  // Forget: runs instead of a continuation, takes the result and logs a failure.
  void (*finish)(TaskCoreBase*) = nullptr;
  std::coroutine_handle<> continuation;
  std::exception_ptr exception;
  TaskCoreBase* nextIdle = nullptr;  // the next core in its pool while idle

  void AddRef() noexcept { ++refs; }
  void Release() noexcept {
    if (--refs == 0) delete this;
  }
  bool IsCompleted() const { return state != AwaiterStatus::Pending; }
  void SetContinuation(std::coroutine_handle<> h) {
    if (continuation || finish) ThrowAwaitedTwice();
    continuation = h;
  }
  // Runs the continuation (or the forgotten completion) after a transition.
  void Notify() {
    if (auto h = std::exchange(continuation, nullptr)) {
      h.resume();
    } else if (auto f = std::exchange(finish, nullptr)) {
      f(this);
    }
  }
  void ThrowIfCompleted() const {
    if (state != AwaiterStatus::Pending) ThrowAlreadyCompleted();
  }
  // The completer will never complete this task (its owner is gone). The
  // awaiting coroutine, if any, is destroyed with its frame (and so on up its
  // chain of awaiters); a forgotten task is dropped; a task nobody has
  // awaited yet fails with "task abandoned".
  void Abandon();
  // The result was taken or will never be: a new generation, cleared, and
  // back to the pool when it has room. Takes over one reference of the
  // caller's: the pool keeps it, or it is released.
  virtual void Retire() noexcept = 0;
};

// Idle task cores of one type, last in first out (the core used last is the one still
// in cache), threaded through the cores: taking and giving back allocate nothing. The
// pool holds a reference to each idle core and hands it to whoever takes the core.
struct IdleCores {
  TaskCoreBase* head = nullptr;
  std::size_t count = 0;

  TaskCoreBase* Take() noexcept {
    TaskCoreBase* c = head;
    if (c != nullptr) {
      head = c->nextIdle;
      --count;
    }
    return c;
  }
  // Keeps the caller's reference; false (the caller keeps it) when the pool
  // holds more than `maxIdle` cores already.
  bool Give(TaskCoreBase* c, std::size_t maxIdle) noexcept {
    if (count > maxIdle) return false;
    c->nextIdle = head;
    head = c;
    ++count;
    return true;
  }
};

[[noreturn]] void ThrowStaleTask();
[[noreturn]] void ThrowAwaitedTwice();
[[noreturn]] void ThrowEmptyTask();
// Takes a failed task's exception, retires the task with the caller's
// reference and rethrows the exception.
[[noreturn]] void RetireAndRethrow(TaskCoreBase* core);
// The one debug line of an abandoned wait: "wait abandoned: <awaited>".
void LogAbandoned(std::string_view awaited);

// A counted, generation-checked reference to a task core.
template <class C>
class CoreRef {
 public:
  CoreRef() noexcept = default;
  explicit CoreRef(C* c) noexcept : c_(c), generation_(c ? c->generation : 0) {
    if (c_) c_->AddRef();
  }
  struct Adopt {};
  // Takes over a reference the caller holds on `c` (not null).
  CoreRef(C* c, Adopt) noexcept : c_(c), generation_(c->generation) {}
  CoreRef(const CoreRef& o) noexcept : c_(o.c_), generation_(o.generation_) {
    if (c_) c_->AddRef();
  }
  CoreRef(CoreRef&& o) noexcept : c_(std::exchange(o.c_, nullptr)), generation_(o.generation_) {}
  CoreRef& operator=(CoreRef o) noexcept {
    std::swap(c_, o.c_);
    std::swap(generation_, o.generation_);
    return *this;
  }
  ~CoreRef() {
    if (c_) c_->Release();
  }

  C* Get() const noexcept { return c_; }
  // Empties this reference without releasing it: the caller takes it over.
  C* Detach() noexcept { return std::exchange(c_, nullptr); }
  bool IsStale() const noexcept { return c_ && c_->generation != generation_; }
  // The core of this task; throws for an empty task or a stale copy.
  C* Live() const {
    if (!c_) ThrowEmptyTask();
    if (c_->generation != generation_) ThrowStaleTask();
    return c_;
  }

 private:
  C* c_ = nullptr;
  std::uint32_t generation_ = 0;
};

}  // namespace detail

class ETTask;
namespace detail {
// Abandons without a log line: for a wait that ends because a wait it
// depended on was abandoned (which logged already).
void AbandonQuietly(ETTask& task);
}  // namespace detail
template <class T>
class ETTask_;

namespace detail {
// What the promises of ETTask and ETTask<T> share. The frame does not wait at
// its end (which spares a resume through the frame just to destroy it): when
// the body has returned or thrown, the frame is destroyed and with it the
// promise, which completes the task and resumes its awaiter. A promise
// destroyed while the body still waits (an abandoned wait destroying its
// chain) abandons the task instead.
template <class Task>
struct TaskPromise {
  using Core = typename Task::Core;
  Core* core = nullptr;  // holds a reference until the body ends
  bool ended = false;    // the body returned or threw

  Task get_return_object() {
    Task task = Task::Create(true);
    core = task.core_.Get();
    core->AddRef();
    return task;
  }
  std::suspend_never initial_suspend() noexcept { return {}; }
  std::suspend_never final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept {
    core->exception = std::current_exception();
    ended = true;
  }
  ~TaskPromise() {
    Core* c = core;
    if (c == nullptr) [[unlikely]]
      return;  // get_return_object threw
    if (!ended) [[unlikely]] {
      c->Abandon();
      c->Release();
      return;
    }
    if (c->exception) [[unlikely]] {
      c->state = AwaiterStatus::Faulted;
      c->Notify();
    } else {
      c->state = AwaiterStatus::Succeeded;
      if (auto h = std::exchange(c->continuation, nullptr)) {
        h.resume();
      } else if (c->finish) {
        // Forgotten and succeeded: there is no result to take, the core goes back at once.
        c->finish = nullptr;
        static_cast<Core*>(c)->Retire();
      }
    }
    c->Release();
  }

  static void* operator new(std::size_t size) { return AllocFrame(size); }
  static void operator delete(void* p, std::size_t size) noexcept { FreeFrame(p, size); }
};
}  // namespace detail

// An awaitable that is always complete.
struct ETTaskCompleted {
  bool await_ready() const noexcept { return true; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};

// The result type of fire-and-forget coroutines: starts at once; an exception
// escaping its body goes to ETTask::ExceptionHandler. It cannot be awaited.
struct ETVoid {
  struct promise_type {
    ETVoid get_return_object() noexcept { return {}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
    static void* operator new(std::size_t size) { return detail::AllocFrame(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::FreeFrame(p, size); }
  };
  void Forget() const noexcept {}
};

// ---------------------------------------------------------------------------
// ETTask (no result)
// ---------------------------------------------------------------------------

class ETTask {
 public:
  class Core final : public detail::TaskCoreBase {
   public:
    inline void Retire() noexcept override;
  };

  // Receives every exception that no awaiter can receive; by default it
  // writes the exception through LogPrinter::Error.
  static std::function<void(std::exception_ptr)> ExceptionHandler;

  ETTask() = default;
  explicit ETTask(Core* core) : core_(core) {}

  // A pending task; with fromPool taken from (and later returned to) the pool.
  static ETTask Create(bool fromPool = true);
  static ETTaskCompleted CompletedTask() { return {}; }

  // Every operation below throws std::logic_error on a copy whose task has
  // since had its result taken ("task used after its result was taken").
  bool IsCompleted() const { return core_.Live()->IsCompleted(); }
  bool IsValid() const { return core_.Get() != nullptr; }
  AwaiterStatus Status() const { return core_.Live()->state; }

  // Throws std::logic_error("TaskT_TransitionToFinal_AlreadyCompleted") when
  // already completed.
  void SetResult() const;
  void SetException(std::exception_ptr e) const;

  // Takes the result: rethrows a failure; returns a pooled task to its pool.
  void GetResult();

  // Starts waiting for the task without a waiter; nothing for an empty task.
  void Forget();
  // For a completer that drops a pending task for good (see
  // TaskCoreBase::Abandon). Logs one debug line naming what was awaited when
  // the task was still pending; nothing for an empty task or a stale copy.
  void Abandon(std::string_view awaited);
  // A task that is already complete, for functions that finish at once.
  static ETTask FromCompleted();

  // Awaiter protocol. Between await_ready (which checks this copy) and
  // await_resume nothing can take the result, so await_suspend and
  // await_resume check no more.
  bool await_ready() const { return core_.Live()->IsCompleted(); }
  void await_suspend(std::coroutine_handle<> h) const { core_.Get()->SetContinuation(h); }
  void await_resume() { TakeResult(core_.Get()); }

  struct promise_type;

  Core* CoreForTests() const { return core_.Get(); }
  static std::size_t PoolCount();
  static constexpr std::size_t PoolMaxIdle = 1000;

 private:
  // A core made anew, out of line: the pool is empty, or the task is not pooled.
  static Core* NewCore(bool fromPool);
  friend void detail::AbandonQuietly(ETTask& task);
  friend struct detail::TaskPromise<ETTask>;
  ETTask(Core* core, detail::CoreRef<Core>::Adopt adopt) : core_(core, adopt) {}
  // GetResult once this copy is known to be live.
  void TakeResult(Core* core) {
    if (core->state != AwaiterStatus::Succeeded) [[unlikely]]
      TakeFailure();
    core_.Detach();
    core->Retire();
  }
  // GetResult of a task that did not succeed: throws or rethrows.
  [[noreturn]] void TakeFailure();
  // The completion of a forgotten task: takes the result, logs a failure.
  // Takes over the reference that Forget left with the core.
  static void FinishForgotten(detail::TaskCoreBase* base);
  detail::CoreRef<Core> core_;
};

struct ETTask::promise_type : detail::TaskPromise<ETTask> {
  void return_void() noexcept { ended = true; }
};

// The hot paths of ETTask, inline: a task that completes at once is made,
// completed and taken without a call into the library.
namespace detail {
// Constant-initialised and never destroyed, as the frame lists.
inline IdleCores taskPool;
inline IdleCores& TaskPool() { return taskPool; }
}  // namespace detail

inline ETTask ETTask::Create(bool fromPool) {
  if (fromPool) {
    if (detail::TaskCoreBase* core = detail::TaskPool().Take()) [[likely]]
      return ETTask(static_cast<Core*>(core), {});
  }
  return ETTask(NewCore(fromPool), {});
}

inline void ETTask::Core::Retire() noexcept {
  ++generation;
  state = AwaiterStatus::Pending;
  continuation = nullptr;
  if (exception) exception = nullptr;
  finish = nullptr;
  if (!fromPool || !detail::TaskPool().Give(this, PoolMaxIdle)) Release();
}

inline void ETTask::SetResult() const {
  Core* core = core_.Live();
  core->ThrowIfCompleted();
  core->state = AwaiterStatus::Succeeded;
  core->Notify();
}

inline void ETTask::GetResult() { TakeResult(core_.Live()); }

inline void ETTask::Forget() {
  if (!core_.Get()) return;
  Core* core = core_.Live();
  core_.Detach();  // this reference goes with the forgotten task
  if (core->state == AwaiterStatus::Succeeded) [[likely]] {
    core->Retire();
    return;
  }
  if (core->IsCompleted()) {
    FinishForgotten(core);
    return;
  }
  if (core->continuation || core->finish) {
    core->Release();
    detail::ThrowAwaitedTwice();
  }
  core->finish = &FinishForgotten;
}

// ---------------------------------------------------------------------------
// ETTask<T> (spelled ETTask_<T>; ETTaskT<T> is the public alias)
// ---------------------------------------------------------------------------

template <class T>
class ETTask_ {
 public:
  class Core final : public detail::TaskCoreBase {
   public:
    std::optional<T> value;
    void Retire() noexcept override {
      ++generation;
      state = AwaiterStatus::Pending;
      continuation = nullptr;
      exception = nullptr;
      finish = nullptr;
      value.reset();
      if (!fromPool || !Pool().Give(this, ETTask::PoolMaxIdle)) Release();
    }
  };

  ETTask_() = default;
  explicit ETTask_(Core* core) : core_(core) {}

  static ETTask_ Create(bool fromPool = true) {
    if (fromPool) {
      if (detail::TaskCoreBase* core = Pool().Take()) [[likely]]
        return ETTask_(static_cast<Core*>(core), {});
    }
    Core* core = new Core();
    core->fromPool = fromPool;
    return ETTask_(core, {});
  }

  // As for ETTask: a stale copy throws.
  bool IsCompleted() const { return core_.Live()->IsCompleted(); }
  bool IsValid() const { return core_.Get() != nullptr; }
  AwaiterStatus Status() const { return core_.Live()->state; }

  void SetResult(T result) const {
    Core* core = core_.Live();
    core->ThrowIfCompleted();
    core->value.emplace(std::move(result));
    core->state = AwaiterStatus::Succeeded;
    core->Notify();
  }
  void SetException(std::exception_ptr e) const {
    Core* core = core_.Live();
    core->ThrowIfCompleted();
    core->exception = std::move(e);
    core->state = AwaiterStatus::Faulted;
    core->Notify();
  }

  T GetResult() { return TakeResult(core_.Live()); }

  // Nothing for an empty task, as ETTask::Forget.
  void Forget() {
    if (!core_.Get()) return;
    Core* core = core_.Live();
    core_.Detach();  // this reference goes with the forgotten task
    if (core->IsCompleted()) {
      FinishForgotten(core);
      return;
    }
    if (core->continuation || core->finish) {
      core->Release();
      detail::ThrowAwaitedTwice();
    }
    core->finish = &FinishForgotten;
  }

  // As ETTask's: await_suspend and await_resume check no more than await_ready did.
  bool await_ready() const { return core_.Live()->IsCompleted(); }
  void await_suspend(std::coroutine_handle<> h) const { core_.Get()->SetContinuation(h); }
  T await_resume() { return TakeResult(core_.Get()); }

  // As ETTask::Abandon.
  void Abandon(std::string_view awaited) {
    detail::CoreRef<Core> taken = std::exchange(core_, detail::CoreRef<Core>());
    if (taken.Get() && !taken.IsStale() && !taken.Get()->IsCompleted()) {
      detail::LogAbandoned(awaited);
      taken.Get()->Abandon();
    }
  }
  static ETTask_ FromResult(T v) {
    ETTask_ t = Create(true);
    t.SetResult(std::move(v));
    return t;
  }

  struct promise_type : detail::TaskPromise<ETTask_> {
    template <class U>
    void return_value(U&& v) {
      this->core->value.emplace(std::forward<U>(v));
      this->ended = true;
    }
  };

  static std::size_t PoolCount() { return Pool().count; }

 private:
  // Constant-initialised and never destroyed, as the frame lists.
  static inline detail::IdleCores pool_;
  static detail::IdleCores& Pool() { return pool_; }
  friend struct detail::TaskPromise<ETTask_>;
  ETTask_(Core* core, typename detail::CoreRef<Core>::Adopt adopt) : core_(core, adopt) {}
  // GetResult once this copy is known to be live.
  T TakeResult(Core* core) {
    if (core->state != AwaiterStatus::Succeeded) [[unlikely]] {
      if (core->state == AwaiterStatus::Pending)
        throw std::logic_error(
            "ETask does not allow call GetResult directly when task not completed. Please use 'await'.");
      core_.Detach();
      detail::RetireAndRethrow(core);
    }
    T v = std::move(*core->value);
    core_.Detach();
    core->Retire();
    return v;
  }
  // As ETTask's: takes over the reference that Forget left with the core.
  static void FinishForgotten(detail::TaskCoreBase* base) {
    auto* core = static_cast<Core*>(base);
    if (core->state == AwaiterStatus::Succeeded) {
      core->Retire();
      return;
    }
    ETTask_ t(core, {});
    try {
      (void)t.GetResult();
    } catch (...) {
      if (ETTask::ExceptionHandler) ETTask::ExceptionHandler(std::current_exception());
    }
  }

  detail::CoreRef<Core> core_;
};

template <class T>
using ETTaskT = ETTask_<T>;

// ---------------------------------------------------------------------------
// Cancellation
// ---------------------------------------------------------------------------

// A token is cancelled at most once. Actions run in the order they were added
// (an action added after a Remove takes the freed place); the first action
// that throws ends the run, its exception going to ETTask::ExceptionHandler.
class ETCancellationToken {
 public:
  using ActionId = std::uint64_t;

  // Adds an action; throws std::logic_error on a cancelled token.
  ActionId Add(std::function<void()> action);
  void Remove(ActionId id);
  void Cancel();
  bool IsDispose() const { return cancelled_; }

 private:
  struct Slot {
    ActionId id = 0;
    std::function<void()> action;
  };
  std::vector<Slot> slots_;
  std::vector<std::size_t> free_;
  ActionId nextId_ = 0;
  bool cancelled_ = false;
};

class ETTaskHelper {
 public:
  static bool IsCancel(const ETCancellationToken* token) { return token && token->IsDispose(); }
  // Completes when every task has ended, successfully or not; failures of the
  // given tasks are logged through ETTask::ExceptionHandler, not passed on.
  static ETTask WaitAll(std::vector<ETTask>& tasks);
  // The same, with an abandoned task counting as ended.
  static ETTask WaitAllEnded(std::vector<ETTask>& tasks);
  // Completes when the first task has ended.
  static ETTask WaitAny(std::vector<ETTask>& tasks);
};

}  // namespace ET
