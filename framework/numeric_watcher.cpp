/*
 * Builds the table of watchers by numeric type and passes each change to those registered for its
 * type. Awake and Load both fill the table through Init, which reads the marked classes from the
 * event system, so that system must exist by then for the table to have entries. A published
 * change reaches the table through the static Instance set in Awake.
 */
#include "framework/numeric_watcher.h"

#include <stdexcept>

#include "framework/log.h"
#include "framework/numeric_component.h"

namespace Velloran {

EntityRef<NumericWatcherComponent> NumericWatcherComponent::Instance;

void NumericWatcherComponentSystem::Init(NumericWatcherComponent* self) {
  // Cleared first so that a reload replaces the watchers instead of adding a second set. Without
  // an event system the table stays empty.
  self->allWatchers.clear();
  EntityEventSystem* events = EntityEventSystem::Instance();
  if (events == nullptr) return;
  const std::type_index mark(typeid(NumericWatcherAttribute));
  for (const TypeInfo* info : events->GetTypes(mark)) {
    for (const Mark& m : info->marks) {
      if (m.kind != mark || !m.own) continue;
      Ref<Object> obj = info->factory ? info->factory() : nullptr;
      // Casts across from Object to the watcher interface. A class without a factory yields null
      // here too and so throws below.
      auto* watcher = dynamic_cast<INumericWatcher*>(obj.Get());
      if (watcher == nullptr) throw std::runtime_error("type not is INumericWatcher: " + ShortTypeName(info->type));
      // Moving the Ref leaves the object where it is, so the raw watcher pointer stays valid while
      // the entry owns it.
      self->allWatchers[m.value].push_back(NumericWatcherInfo{std::move(obj), watcher});
    }
  }
}

void NumericWatcherComponentSystem::Run(NumericWatcherComponent* self, const NumericChange& args) {
  auto it = self->allWatchers.find(args.numericType);
  if (it == self->allWatchers.end()) return;
  // Index loop: a watcher may not change the registry, but stay safe if one does.
  for (std::size_t i = 0; i < it->second.size(); ++i) it->second[i].watcher->Run(args);
}

void NumericWatcherComponentAwakeSystem::Awake(NumericWatcherComponent* self) {
  // Set before Init, so Instance already points here if Init throws.
  NumericWatcherComponent::Instance = EntityRef<NumericWatcherComponent>(self);
  NumericWatcherComponentSystem::Init(self);
}

void NumericWatcherComponentLoadSystem::Load(NumericWatcherComponent* self) { NumericWatcherComponentSystem::Init(self); }

ET::ETTask NumericChangeEventNotifyWatcher::Run(EntityScene*, NumericChange a) {
  NumericWatcherComponent* component = NumericWatcherComponent::Instance.Get();
  if (component == nullptr) throw std::runtime_error("no awake NumericWatcherComponent for NumericChange");
  NumericWatcherComponentSystem::Run(component, a);
  co_return;
}

void NumericWatcherExample::Run(const NumericChange& args) {
  // NumericComponent publishes final types, so a write to SpeedBase arrives here as Speed.
  switch (args.numericType) {
    case NumericTypeExample::Speed:
      LogPrinter::Info("速度数值变更");
      break;
    case NumericTypeExample::Hp:
      LogPrinter::Info("生命值数值变更");
      break;
    case NumericTypeExample::MaxHp:
      LogPrinter::Info("最大生命值数值变更");
      break;
    default:
      break;
  }
}

}  // namespace Velloran
