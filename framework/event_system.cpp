/*
 * Builds the dispatch tables from the class catalogue and runs the queued per-frame and load
 * systems. AddTypes instantiates the marked classes and files them by entity class, event type or
 * invoke argument type; the tables hold raw pointers, while instances keeps the objects alive.
 * RegisterSystem then puts an entity's id in the queues its class needs, and RunQueue cycles
 * through those ids. AddTypes has to come before RegisterSystem, because a class without filed
 * systems is not queued.
 */
#include "framework/event_system.h"

#include "framework/root.h"

namespace Velloran {

void EntityEventSystem::AddTypes(TypeTable addTypes) {
  table = std::move(addTypes);
  allTypes.Clear();
  types.Clear();
  for (const TypeInfo& info : table) {
    allTypes.Set(info.fullName, &info);
    // Abstract classes can still be found by name in allTypes, but are never listed under a mark,
    // so no loop below tries to create one.
    if (info.isAbstract) continue;
    for (const Mark& mark : info.marks) types.Add(mark.kind, &info);
  }

  instances.clear();
  typeSystems.Clear();
  scan_ = ++lastScan_;  // what classes found of the previous scan is gone
  for (const TypeInfo* info : GetTypes(typeid(ObjectSystemAttribute))) {
    if (!info->factory) continue;
    Ref<Object> obj = info->factory();
    auto* system = dynamic_cast<ISystemType*>(obj.Get());
    if (!system) continue;
    OneTypeSystems& entry = typeSystems[ComponentKey(system->Type())];
    entry.Map.Add(ComponentKey(system->SystemType()), system);
    int q = static_cast<int>(system->GetInstanceQueueIndex());
    // Only 0 to 2 may index QueueFlag: an awake system reports None (-1) and sets no flag, an
    // update system reports 0 and sets QueueFlag[0].
    if (q > static_cast<int>(InstanceQueueIndex::None) && q < static_cast<int>(InstanceQueueIndex::Max))
      entry.QueueFlag[q] = true;
    instances.push_back(std::move(obj));
  }
  // A factory that looked up a class before its systems were filed would have cached an incomplete
  // answer; a new scan number makes SystemsOf search again.
  scan_ = ++lastScan_;  // also anything looked up while the factories ran
  const ComponentKey* queueKinds[3] = {&ComponentKeyOf<IUpdateSystem>(), &ComponentKeyOf<ILateUpdateSystem>(),
                                       &ComponentKeyOf<ILoadSystem>()};
  typeSystems.ForEach([&](const ComponentKey&, OneTypeSystems& entry) {
    for (int q = 0; q < 3; ++q) entry.QueueSystems[q] = entry.Map[*queueKinds[q]];
  });

  allEvents.clear();
  for (const TypeInfo* info : GetTypes(typeid(EventAttribute))) {
    Ref<Object> obj = info->factory ? info->factory() : nullptr;
    auto* handler = dynamic_cast<IEvent*>(obj.Get());
    if (!handler) throw std::runtime_error("type not is AEvent: " + ShortTypeName(info->type));
    for (const Mark& mark : info->marks) {
      // Each own mark adds an entry for the same handler object, so a class can be filed more than
      // once.
      if (mark.kind != std::type_index(typeid(EventAttribute)) || !mark.own) continue;
      allEvents[ComponentKey(handler->Type())].push_back(handler);
    }
    instances.push_back(std::move(obj));
  }

  allInvokes.clear();
  for (const TypeInfo* info : GetTypes(typeid(InvokeAttribute))) {
    Ref<Object> obj = info->factory ? info->factory() : nullptr;
    auto* handler = dynamic_cast<IInvoke*>(obj.Get());
    if (!handler) throw std::runtime_error("type not is callback: " + ShortTypeName(info->type));
    for (const Mark& mark : info->marks) {
      if (mark.kind != std::type_index(typeid(InvokeAttribute)) || !mark.own) continue;
      auto& byId = allInvokes[ComponentKey(handler->Type())];
      if (!byId.emplace(mark.value, handler).second) {
        std::string message = Format("action type duplicate: {0} {1}", ShortTypeName(handler->Type()), mark.value);
        // The inner throw gives throw_with_nested a current exception to attach, so the caller
        // gets the type and id with the key error nested inside.
        try {
          throw std::runtime_error("An item with the same key has already been added. Key: " +
                                   std::to_string(mark.value));
        } catch (...) {
          std::throw_with_nested(std::runtime_error(message));
        }
      }
    }
    instances.push_back(std::move(obj));
  }
}

std::vector<const TypeInfo*> EntityEventSystem::GetTypes(std::type_index mark) const {
  std::vector<const TypeInfo*> out;
  if (const auto* set = types.Find(mark))
    for (const TypeInfo* info : *set) out.push_back(info);
  return out;
}

void EntityEventSystem::RegisterSystem(Entity* component) {
  const OneTypeSystems* entry = SystemsOf(component->Class());
  if (entry == nullptr) return;
  // An id is queued once per flagged queue, however many systems of that kind the class has.
  for (int i = 0; i < 3; ++i)
    if (entry->QueueFlag[i]) queues[i].Enqueue(component->InstanceId());
}

template <class Kind>
void EntityEventSystem::RunQueue(InstanceQueueIndex index) {
  const int q = static_cast<int>(index);
  RingQueue<std::int64_t>& queue = queues[q];
  Root* root = Root::Instance();
  // The count is fixed up front, so ids put back or registered during the pass wait for the next
  // one. With 3 ids queued and the second disposed, the pass leaves the first and third.
  std::size_t n = queue.Count();
  for (std::size_t i = 0; i < n; ++i) {
    std::int64_t id = queue.Dequeue();
    Entity* entity = root ? root->Get(id) : nullptr;
    if (entity == nullptr || entity->IsDisposed()) continue;
    const OneTypeSystems* entry = SystemsOf(entity->Class());
    const std::vector<ISystemType*>* systems = entry ? entry->QueueSystems[q] : nullptr;
    if (!systems) continue;
    // Only ids that reach this point stay queued; the id goes back before the systems run, so a
    // throwing system cannot drop its entity.
    queue.Enqueue(id);
    for (std::size_t s = 0; s < systems->size(); ++s) {
      try {
        static_cast<Kind*>((*systems)[s])->Run(entity);
      } catch (...) {
        LogPrinter::Error(std::current_exception());
      }
    }
  }
}

// The header's inline Update, LateUpdate and Load call RunQueue, whose body is visible only here,
// so each kind must be instantiated explicitly.
template void EntityEventSystem::RunQueue<IUpdateSystem>(InstanceQueueIndex);
template void EntityEventSystem::RunQueue<ILateUpdateSystem>(InstanceQueueIndex);
template void EntityEventSystem::RunQueue<ILoadSystem>(InstanceQueueIndex);

std::vector<const IEvent*> EntityEventSystem::Handlers(std::type_index eventType) const {
  std::vector<const IEvent*> out;
  auto it = allEvents.find(ComponentKey(eventType));
  if (it != allEvents.end())
    for (IEvent* e : it->second) out.push_back(e);
  return out;
}

}  // namespace Velloran
