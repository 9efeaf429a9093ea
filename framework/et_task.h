#pragma once
// Pooled async tasks as C++20 coroutines (namespace ET).
//
// A coroutine returning ETTask or ETTask<T> starts at once, on the caller's
// stack, and runs up to its first suspension. Completing a task resumes its
// one awaiter inline, before the completing call returns. Awaiting takes the
// result and returns the task to its pool, so a task is awaited exactly once
// (or started with Forget, whose failures go to ETTask::ExceptionHandler).
// A second awaiter on a pending task throws std::logic_error.
//
// Coroutine frames and task cores come from free lists: once warm, creating,
// completing and awaiting tasks allocates nothing.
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
#include <utility>
#include <vector>

#include "framework/ring_queue.h"

namespace ET {

enum class AwaiterStatus : std::uint8_t { Pending = 0, Succeeded = 1, Faulted = 2 };

namespace detail {

// Size-classed free lists for coroutine frames (64-byte classes up to 4 KiB).
void* AllocFrame(std::size_t size);
void FreeFrame(void* p, std::size_t size) noexcept;

// The state a task shares between its completer and its awaiter.
class TaskCoreBase {
 public:
  virtual ~TaskCoreBase() = default;
  AwaiterStatus state = AwaiterStatus::Pending;
  bool fromPool = false;
  // Forget: runs instead of a continuation, takes the result and logs a failure.
  void (*finish)(TaskCoreBase*) = nullptr;
  std::coroutine_handle<> continuation;
  std::exception_ptr exception;

  bool IsCompleted() const { return state != AwaiterStatus::Pending; }
  void SetContinuation(std::coroutine_handle<> h);
  // Runs the continuation (or the forgotten completion) after a transition.
  void Notify();
  void ThrowIfCompleted() const;
  // The completer will never complete this task (its owner is gone). The
  // awaiting coroutine, if any, is destroyed with its frame (and so on up its
  // chain of awaiters); a forgotten task is dropped; a task nobody has
  // awaited yet fails with "task abandoned".
  void Abandon();
};

}  // namespace detail

class ETTask;
template <class T>
class ETTask_;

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
  class Core final : public detail::TaskCoreBase {};

  // Receives every exception that no awaiter can receive; by default it
  // writes the exception through LogPrinter::Error.
  static std::function<void(std::exception_ptr)> ExceptionHandler;

  ETTask() = default;
  explicit ETTask(Core* core) : core_(core) {}

  // A pending task; with fromPool taken from (and later returned to) the pool.
  static ETTask Create(bool fromPool = true);
  static ETTaskCompleted CompletedTask() { return {}; }

  bool IsCompleted() const { return core_->IsCompleted(); }
  bool IsValid() const { return core_ != nullptr; }
  AwaiterStatus Status() const { return core_->state; }

  // Throws std::logic_error("TaskT_TransitionToFinal_AlreadyCompleted") when
  // already completed.
  void SetResult() const;
  void SetException(std::exception_ptr e) const;

  // Takes the result: rethrows a failure; returns a pooled task to its pool.
  void GetResult();

  // Starts waiting for the task without a waiter.
  void Forget();
  // For a completer that drops a pending task for good (see TaskCoreBase::Abandon).
  void Abandon() {
    if (core_ && !core_->IsCompleted()) core_->Abandon();
    core_ = nullptr;
  }
  // A task that is already complete, for functions that finish at once.
  static ETTask FromCompleted();

  // Awaiter protocol.
  bool await_ready() const noexcept { return core_->IsCompleted(); }
  void await_suspend(std::coroutine_handle<> h) const { core_->SetContinuation(h); }
  void await_resume() { GetResult(); }

  struct promise_type;

  Core* CoreForTests() const { return core_; }
  static std::size_t PoolCount();
  static constexpr std::size_t PoolMaxIdle = 1000;

 private:
  static void Recycle(Core* core);
  Core* core_ = nullptr;
};

struct ETTask::promise_type {
  Core* core = nullptr;

  ETTask get_return_object() {
    core = ETTask::Create(true).core_;
    return ETTask(core);
  }
  std::suspend_never initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { pending = std::current_exception(); }
  std::exception_ptr pending;
  ~promise_type() {
    if (core) core->Abandon();
  }

  static void* operator new(std::size_t size) { return detail::AllocFrame(size); }
  static void operator delete(void* p, std::size_t size) noexcept { detail::FreeFrame(p, size); }
};

// ---------------------------------------------------------------------------
// ETTask<T> (spelled ETTask_<T>; ETTaskT<T> is the public alias)
// ---------------------------------------------------------------------------

template <class T>
class ETTask_ {
 public:
  class Core final : public detail::TaskCoreBase {
   public:
    std::optional<T> value;
  };

  ETTask_() = default;
  explicit ETTask_(Core* core) : core_(core) {}

  static ETTask_ Create(bool fromPool = true) {
    Core* core = nullptr;
    if (fromPool && !Pool().Empty()) {
      core = Pool().Dequeue();
    } else {
      core = new Core();
      core->fromPool = fromPool;
    }
    return ETTask_(core);
  }

  bool IsCompleted() const { return core_->IsCompleted(); }
  bool IsValid() const { return core_ != nullptr; }
  AwaiterStatus Status() const { return core_->state; }

  void SetResult(T result) const {
    core_->ThrowIfCompleted();
    core_->value.emplace(std::move(result));
    core_->state = AwaiterStatus::Succeeded;
    core_->Notify();
  }
  void SetException(std::exception_ptr e) const {
    core_->ThrowIfCompleted();
    core_->exception = std::move(e);
    core_->state = AwaiterStatus::Faulted;
    core_->Notify();
  }

  T GetResult() {
    Core* core = std::exchange(core_, nullptr);
    switch (core->state) {
      case AwaiterStatus::Faulted: {
        std::exception_ptr e = std::exchange(core->exception, nullptr);
        Recycle(core);
        std::rethrow_exception(e);
      }
      case AwaiterStatus::Succeeded: {
        T v = std::move(*core->value);
        Recycle(core);
        return v;
      }
      default:
        core_ = core;
        throw std::logic_error(
            "ETask does not allow call GetResult directly when task not completed. Please use 'await'.");
    }
  }

  void Forget() {
    Core* core = std::exchange(core_, nullptr);
    if (core->IsCompleted()) {
      ETTask_ t(core);
      try {
        (void)t.GetResult();
      } catch (...) {
        if (ETTask::ExceptionHandler) ETTask::ExceptionHandler(std::current_exception());
      }
      return;
    }
    if (core->continuation || core->finish) throw std::logic_error("task awaited twice");
    core->finish = [](detail::TaskCoreBase* base) {
      ETTask_ t(static_cast<Core*>(base));
      try {
        (void)t.GetResult();
      } catch (...) {
        if (ETTask::ExceptionHandler) ETTask::ExceptionHandler(std::current_exception());
      }
    };
  }

  bool await_ready() const noexcept { return core_->IsCompleted(); }
  void await_suspend(std::coroutine_handle<> h) const { core_->SetContinuation(h); }
  T await_resume() { return GetResult(); }

  void Abandon() {
    if (core_ && !core_->IsCompleted()) core_->Abandon();
    core_ = nullptr;
  }
  static ETTask_ FromResult(T v) {
    ETTask_ t = Create(true);
    t.SetResult(std::move(v));
    return t;
  }

  struct promise_type {
    Core* core = nullptr;
    std::exception_ptr pending;

    ETTask_ get_return_object() {
      core = ETTask_::Create(true).core_;
      return ETTask_(core);
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        Core* c = std::exchange(h.promise().core, nullptr);
        std::exception_ptr e = std::move(h.promise().pending);
        h.destroy();
        if (e) {
          c->exception = std::move(e);
          c->state = AwaiterStatus::Faulted;
        } else {
          c->state = AwaiterStatus::Succeeded;
        }
        c->Notify();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    template <class U>
    void return_value(U&& v) {
      core->value.emplace(std::forward<U>(v));
    }
    void unhandled_exception() noexcept { pending = std::current_exception(); }
    ~promise_type() {
      if (core) core->Abandon();
    }

    static void* operator new(std::size_t size) { return detail::AllocFrame(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::FreeFrame(p, size); }
  };

  static std::size_t PoolCount() { return Pool().Count(); }

 private:
  static Velloran::RingQueue<Core*>& Pool() {
    static auto& pool = *new Velloran::RingQueue<Core*>();  // never destroyed, as the frame pools
    return pool;
  }
  static void Recycle(Core* core) {
    if (!core->fromPool) {
      delete core;
      return;
    }
    core->state = AwaiterStatus::Pending;
    core->continuation = nullptr;
    core->exception = nullptr;
    core->finish = nullptr;
    core->value.reset();
    if (Pool().Count() > ETTask::PoolMaxIdle) {
      delete core;
      return;
    }
    Pool().Enqueue(core);
  }

  Core* core_ = nullptr;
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
  // Completes when the first task has ended.
  static ETTask WaitAny(std::vector<ETTask>& tasks);
};

}  // namespace ET
