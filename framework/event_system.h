#pragma once
// EntityEventSystem: runs the systems of entities at their points (awake,
// update, late update, load, destroy, deserialize), delivers events to their
// handlers in catalogue order (Publish, PublishAsync), and calls the invoke
// handler filed under an integer id (Invoke: how timers fire). Everything is
// filed once, by AddTypes, from the ordered catalogue of the game's classes.
#include <array>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "framework/log.h"
#include "framework/multimap.h"
#include "framework/ring_queue.h"
#include "framework/singleton.h"
#include "framework/type_table.h"

namespace Velloran {

enum class InstanceQueueIndex : std::int32_t { None = -1, Update = 0, LateUpdate = 1, Load = 2, Max = 3 };

// ---------------------------------------------------------------------------
// System kinds and bases
// ---------------------------------------------------------------------------

class ISystemType {
 public:
  virtual ~ISystemType() = default;
  virtual std::type_index Type() const = 0;        // the entity class served
  virtual std::type_index SystemType() const = 0;  // the kind interface
  virtual InstanceQueueIndex GetInstanceQueueIndex() const = 0;
};

template <class... A>
class IAwakeSystem : public ISystemType {
 public:
  virtual void Run(Entity* o, A... a) = 0;
};
class IUpdateSystem : public ISystemType {
 public:
  virtual void Run(Entity* o) = 0;
};
class ILateUpdateSystem : public ISystemType {
 public:
  virtual void Run(Entity* o) = 0;
};
class ILoadSystem : public ISystemType {
 public:
  virtual void Run(Entity* o) = 0;
};
class IDestroySystem : public ISystemType {
 public:
  virtual void Run(Entity* o) = 0;
};
class IDeserializeSystem : public ISystemType {
 public:
  virtual void Run(Entity* o) = 0;
};
class IGetComponentSystem : public ISystemType {
 public:
  virtual void Run(Entity* o, Entity* component) = 0;
};

namespace detail {
template <class T, class Kind, InstanceQueueIndex Q>
class SystemBase : public Object, public Kind {
 public:
  std::type_index Type() const final { return typeid(T); }
  std::type_index SystemType() const final { return typeid(Kind); }
  InstanceQueueIndex GetInstanceQueueIndex() const final { return Q; }
};
}  // namespace detail

template <class T, class... A>
class AwakeSystem : public detail::SystemBase<T, IAwakeSystem<A...>, InstanceQueueIndex::None> {
 public:
  void Run(Entity* o, A... a) final { Awake(static_cast<T*>(o), std::move(a)...); }

 protected:
  virtual void Awake(T* self, A... a) = 0;
};
template <class T>
class UpdateSystem : public detail::SystemBase<T, IUpdateSystem, InstanceQueueIndex::Update> {
 public:
  void Run(Entity* o) final { Update(static_cast<T*>(o)); }

 protected:
  virtual void Update(T* self) = 0;
};
template <class T>
class LateUpdateSystem : public detail::SystemBase<T, ILateUpdateSystem, InstanceQueueIndex::LateUpdate> {
 public:
  void Run(Entity* o) final { LateUpdate(static_cast<T*>(o)); }

 protected:
  virtual void LateUpdate(T* self) = 0;
};
template <class T>
class LoadSystem : public detail::SystemBase<T, ILoadSystem, InstanceQueueIndex::Load> {
 public:
  void Run(Entity* o) final { Load(static_cast<T*>(o)); }

 protected:
  virtual void Load(T* self) = 0;
};
template <class T>
class DestroySystem : public detail::SystemBase<T, IDestroySystem, InstanceQueueIndex::None> {
 public:
  void Run(Entity* o) final { Destroy(static_cast<T*>(o)); }

 protected:
  virtual void Destroy(T* self) = 0;
};
template <class T>
class DeserializeSystem : public detail::SystemBase<T, IDeserializeSystem, InstanceQueueIndex::None> {
 public:
  void Run(Entity* o) final { Deserialize(static_cast<T*>(o)); }

 protected:
  virtual void Deserialize(T* self) = 0;
};
template <class T>
class GetComponentSystem : public detail::SystemBase<T, IGetComponentSystem, InstanceQueueIndex::None> {
 public:
  void Run(Entity* o, Entity* component) final { GetComponent(static_cast<T*>(o), component); }

 protected:
  virtual void GetComponent(T* self, Entity* component) = 0;
};

// ---------------------------------------------------------------------------
// Event handlers
// ---------------------------------------------------------------------------

class IEvent {
 public:
  virtual ~IEvent() = default;
  virtual std::type_index Type() const = 0;
};

// The base of every event handler: Handle runs Run under a guard that logs a
// failure (with LogPrinter::Error) and completes successfully either way.
template <class T>
class AEvent : public Object, public IEvent {
 public:
  std::type_index Type() const final { return typeid(T); }

  // Out of line: g++ 12 files the body of a coroutine whose start is inlined into a
  // caller in that caller's COMDAT group, which the linker may drop for another copy.
  [[gnu::noinline]] ET::ETTask Handle(EntityScene* scene, T a) {
    try {
      ET::ETTask task = Run(scene, std::move(a));
      if (!task.IsValid()) throw std::runtime_error("event handler returned no task: " + ShortTypeName(typeid(*this)));
      co_await task;
    } catch (...) {
      LogPrinter::Error(std::current_exception());
    }
  }

 protected:
  virtual ET::ETTask Run(EntityScene* scene, T a) = 0;
};

// ---------------------------------------------------------------------------
// Invoke handlers (timers)
// ---------------------------------------------------------------------------

class IInvoke {
 public:
  virtual ~IInvoke() = default;
  virtual std::type_index Type() const = 0;
};

template <class A>
class AInvokeHandler : public Object, public IInvoke {
 public:
  std::type_index Type() const final { return typeid(A); }
  virtual void Handle(A a) = 0;
};

// The argument of a timer: its owner, given when the timer was scheduled.
struct TimerCallback {
  Ref<Object> Args;
};

// A timer handler: Run receives the owner as a T (null when it is not a T).
// An owner entity that was disposed since the timer was armed is not run.
template <class T>
class ATimer : public AInvokeHandler<TimerCallback> {
 public:
  void Handle(TimerCallback a) final {
    T* owner = dynamic_cast<T*>(a.Args.Get());
    if constexpr (std::is_base_of_v<Entity, T>) {
      if (owner && owner->IsDisposed()) return;
    }
    Run(owner);
  }

 protected:
  virtual void Run(T* t) = 0;
};

// ---------------------------------------------------------------------------
// The dispatcher
// ---------------------------------------------------------------------------

class EntityEventSystem final : public Singleton<EntityEventSystem>,
                                public ISingletonUpdate,
                                public ISingletonLateUpdate {
 public:
  class OneTypeSystems {
   public:
    UnOrderMultiMap<ComponentKey, ISystemType*, ComponentKeyHash> Map;  // by kind
    std::array<bool, 3> QueueFlag{false, false, false};
    // Map's lists of the three queue kinds (update, late update, load), null for a kind
    // without systems: filled once the scan is complete.
    std::array<const std::vector<ISystemType*>*, 3> QueueSystems{nullptr, nullptr, nullptr};
  };

  // The type scan. Throws "type not is AEvent: <class>", "type not is
  // callback: <class>" and "action type duplicate: {0} {1}".
  void AddTypes(TypeTable types);

  // The non-abstract classes carrying a mark, in catalogue order.
  std::vector<const TypeInfo*> GetTypes(std::type_index mark) const;
  const OrderedMap<std::string, const TypeInfo*>& GetTypes() const { return allTypes; }

  void RegisterSystem(Entity* component);

  void Awake(Entity* component) { RunOnce<IAwakeSystem<>>(component); }
  template <class... A>
  void Awake(Entity* component, A... a) {
    RunOnce<IAwakeSystem<A...>>(component, std::move(a)...);
  }
  using Singleton<EntityEventSystem>::Destroy;
  void Destroy(Entity* component) { RunOnce<IDestroySystem>(component); }
  void Deserialize(Entity* component) { RunOnce<IDeserializeSystem>(component); }

  void Update() override { RunQueue<IUpdateSystem>(InstanceQueueIndex::Update); }
  void LateUpdate() override { RunQueue<ILateUpdateSystem>(InstanceQueueIndex::LateUpdate); }
  void Load() { RunQueue<ILoadSystem>(InstanceQueueIndex::Load); }

  // Each handler of T in order, each started without waiting; the publisher
  // never sees a failure.
  template <class T>
  void Publish(EntityScene* scene, const T& a) {
    auto it = allEvents.find(ComponentKeyOf<T>());
    if (it == allEvents.end()) return;
    // Index loop: the list does not change after AddTypes.
    const auto& list = it->second;
    for (std::size_t i = 0; i < list.size(); ++i) {
      auto* handler = static_cast<AEvent<T>*>(list[i]);
      handler->Handle(scene, a).Forget();
    }
  }

  // Every handler of T started in order; completes when all have finished,
  // a handler whose wait was abandoned (its owner gone) counting as finished.
  template <class T>
  ET::ETTask PublishAsync(EntityScene* scene, T a) {
    auto it = allEvents.find(ComponentKeyOf<T>());
    if (it == allEvents.end()) co_return;
    // The task list, from ObjectPool: given back on every way out, also when this wait is abandoned.
    PooledList<ET::ETTask> tasks;
    for (IEvent* e : it->second) tasks->push_back(static_cast<AEvent<T>*>(e)->Handle(scene, a));
    try {
      co_await ET::ETTaskHelper::WaitAllEnded(*tasks);
    } catch (...) {
      LogPrinter::Error(std::current_exception());
    }
  }

  // Throws "Invoke error: {0}", "Invoke error: {0} {1}" or "Invoke error, not
  // AInvokeHandler: {0} {1}"; a handler's failure reaches the caller.
  template <class A>
  void Invoke(std::int32_t type, A args) {
    auto it = allInvokes.find(ComponentKeyOf<A>());
    if (it == allInvokes.end()) throw std::runtime_error("Invoke error: " + ShortTypeName<A>());
    auto h = it->second.find(type);
    if (h == it->second.end()) throw std::runtime_error(Format("Invoke error: {0} {1}", ShortTypeName<A>(), type));
    auto* handler = dynamic_cast<AInvokeHandler<A>*>(h->second);
    if (handler == nullptr)
      throw std::runtime_error(Format("Invoke error, not AInvokeHandler: {0} {1}", ShortTypeName<A>(), type));
    handler->Handle(std::move(args));
  }

  std::size_t QueueLength(InstanceQueueIndex q) const { return queues[static_cast<int>(q)].Count(); }
  std::size_t HandlerCount(std::type_index eventType) const {
    auto it = allEvents.find(ComponentKey(eventType));
    return it == allEvents.end() ? 0 : it->second.size();
  }
  // The handler objects of an event type, in run order.
  std::vector<const IEvent*> Handlers(std::type_index eventType) const;

 private:
  const std::vector<ISystemType*>* GetSystems(const EntityClass& entityClass, const ComponentKey& kind) const {
    const OneTypeSystems* entry = SystemsOf(entityClass);
    return entry ? entry->Map[kind] : nullptr;
  }
  // The class's systems, null when it has none: looked up once per class and scan.
  const OneTypeSystems* SystemsOf(const EntityClass& entityClass) const {
    const ClassCache& cache = entityClass.systems;
    if (cache.owner != scan_) {
      cache.found = typeSystems.Find(entityClass.key);
      cache.owner = scan_;
    }
    return static_cast<const OneTypeSystems*>(cache.found);
  }

  template <class Kind, class... A>
  void RunOnce(Entity* component, A... a) {
    const std::vector<ISystemType*>* systems = GetSystems(component->Class(), ComponentKeyOf<Kind>());
    if (!systems) return;
    for (std::size_t i = 0; i < systems->size(); ++i) {
      auto* system = static_cast<Kind*>((*systems)[i]);
      if (!system) continue;
      try {
        system->Run(component, a...);
      } catch (...) {
        LogPrinter::Error(std::current_exception());
      }
    }
  }

  template <class Kind>
  void RunQueue(InstanceQueueIndex index);

  TypeTable table;  // owns the rows that allTypes and types point to
  OrderedMap<std::string, const TypeInfo*> allTypes;
  UnOrderMultiMapSet<std::type_index, const TypeInfo*> types;
  // Keyed by class with the hash made once: a publish, an invoke and a
  // class's systems are found without hashing a type name.
  std::unordered_map<ComponentKey, std::vector<IEvent*>, ComponentKeyHash> allEvents;
  std::unordered_map<ComponentKey, std::unordered_map<std::int32_t, IInvoke*>, ComponentKeyHash> allInvokes;
  OrderedMap<ComponentKey, OneTypeSystems, ComponentKeyHash> typeSystems;
  // This instance's current scan of types, unique in the process: the owner id of the
  // classes' cached systems (EntityClass::systems), which hold while it is current.
  static inline std::uint64_t lastScan_ = 0;
  std::uint64_t scan_ = ++lastScan_;
  std::vector<Ref<Object>> instances;  // every system and handler made by the scan
  std::array<RingQueue<std::int64_t>, 3> queues;
};

namespace detail {
inline void AwakeEntity(Entity* e) {
  if (EntityEventSystem* es = EntityEventSystem::Instance()) es->Awake(e);
}
template <class... A>
void AwakeEntityArgs(Entity* e, A... args) {
  if (EntityEventSystem* es = EntityEventSystem::Instance()) es->Awake<A...>(e, std::move(args)...);
}
}  // namespace detail

}  // namespace Velloran
