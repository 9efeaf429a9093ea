#pragma once
// ObjectWait: a root-scene entity on which code awaits the notice that a
// window of a given kind was hidden, and on which the window gives it. At most
// one pending wait per wait type; every wait ends with an error code.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <typeindex>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "framework/ordered_map.h"

namespace Velloran {

struct WaitTypeError {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t Destroy = 1;
  static constexpr std::int32_t Cancel = 2;
  static constexpr std::int32_t Timeout = 3;
};

// Wait structures: one field, Error.
struct Wait_UIIAPWaitHide {
  std::int32_t Error = 0;
};
struct Wait_UIRewardHide {
  std::int32_t Error = 0;
};
struct Wait_UIUINewProducerUnlockHide {
  std::int32_t Error = 0;
};

class ObjectWait final : public Entity, public IAwake, public IDestroy {
 public:
  class IDestroyRun {
   public:
    virtual ~IDestroyRun() = default;
    virtual void SetResult() = 0;  // completes with Error = Destroy
    virtual bool IsDisposed() const = 0;
  };

  template <class T>
  class ResultCallback final : public IDestroyRun {
   public:
    ResultCallback() : tcs(ET::ETTaskT<T>::Create(true)) {}
    bool IsDisposed() const override { return !tcs.IsValid(); }
    ET::ETTaskT<T> Task() const { return tcs; }
    void SetResult(T value) {
      ET::ETTaskT<T> t = std::exchange(tcs, ET::ETTaskT<T>());
      if (t.IsValid()) t.SetResult(value);
    }
    void SetResult() override {
      T value{};
      value.Error = WaitTypeError::Destroy;
      SetResult(value);
    }

   private:
    ET::ETTaskT<T> tcs;
  };

  OrderedMap<std::type_index, std::shared_ptr<IDestroyRun>> tcss;
};

class ObjectWaitSystem {
 public:
  // Completes with the notified T; Error says how the wait ended. A second
  // wait of a type while one is pending fails (the pending one is unchanged).
  template <class T>
  static ET::ETTaskT<T> Wait(ObjectWait* self, ET::ETCancellationToken* cancellationToken = nullptr) {
    std::type_index type(typeid(T));
    if (self->tcss.Contains(type)) return Faulted<T>(ShortTypeName<T>());
    auto callback = std::make_shared<ObjectWait::ResultCallback<T>>();
    self->tcss.Add(type, callback);
    return WaitOn<T>(EntityRef<ObjectWait>(self), callback, cancellationToken);
  }

  // Completes the pending wait of T with the value; nothing when none pends.
  template <class T>
  static void Notify(ObjectWait* self, T value) {
    std::type_index type(typeid(T));
    std::shared_ptr<ObjectWait::IDestroyRun>* found = self->tcss.Find(type);
    if (!found) return;
    auto callback = std::static_pointer_cast<ObjectWait::ResultCallback<T>>(*found);
    self->tcss.Remove(type);
    callback->SetResult(value);
  }

 private:
  template <class T>
  static ET::ETTaskT<T> Faulted(const std::string& name) {
    ET::ETTaskT<T> t = ET::ETTaskT<T>::Create(true);
    t.SetException(std::make_exception_ptr(std::runtime_error("a wait of this type is already pending: " + name)));
    return t;
  }

  template <class T>
  static ET::ETTaskT<T> WaitOn(EntityRef<ObjectWait> self, std::shared_ptr<ObjectWait::ResultCallback<T>> callback,
                               ET::ETCancellationToken* token) {
    ET::ETCancellationToken::ActionId cancelId = 0;
    if (token) {
      cancelId = token->Add([self] {
        if (ObjectWait* wait = self.Get()) {
          T cancelled{};
          cancelled.Error = WaitTypeError::Cancel;
          Notify<T>(wait, cancelled);
        }
      });
    }
    T result{};
    try {
      result = co_await callback->Task();
    } catch (...) {
      if (token) token->Remove(cancelId);
      throw;
    }
    if (token) token->Remove(cancelId);
    co_return result;
  }
};

class ObjectWaitAwakeSystem final : public AwakeSystem<ObjectWait> {
 protected:
  void Awake(ObjectWait* self) override { self->tcss.Clear(); }
};

// Every wait pending at that moment completes with Error = Destroy.
class ObjectWaitDestroySystem final : public DestroySystem<ObjectWait> {
 protected:
  void Destroy(ObjectWait* self) override {
    for (const auto& callback : self->tcss.Values()) callback->SetResult();
  }
};

}  // namespace Velloran
