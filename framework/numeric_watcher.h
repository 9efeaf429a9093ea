#pragma once
// Numeric watchers: classes marked with NumericWatcherAttribute (one mark per
// numeric type they watch) that react to the NumericChange notices of their
// types. NumericWatcherComponent, a component of the root scene, holds one
// watcher instance per mark, built from the event system's scan.
#include <cstdint>
#include <map>
#include <vector>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "framework/framework_events.h"

namespace Velloran {

class INumericWatcher {
 public:
  virtual ~INumericWatcher() = default;
  virtual void Run(const NumericChange& args) = 0;
};

// One registered watcher instance (owned through its Object base).
struct NumericWatcherInfo {
  Ref<Object> owner;
  INumericWatcher* watcher = nullptr;
};

class NumericWatcherComponent final : public Entity, public IAwake, public ILoad {
 public:
  // The awoken component; resolves to null once it is disposed.
  static EntityRef<NumericWatcherComponent> Instance;

  // Numeric type -> its watchers, in catalogue order.
  std::map<std::int32_t, std::vector<NumericWatcherInfo>> allWatchers;
};

class NumericWatcherComponentSystem {
 public:
  // Rebuilds allWatchers from the classes carrying NumericWatcherAttribute:
  // one new instance per mark. Throws for a marked class that cannot be made
  // or is not an INumericWatcher.
  static void Init(NumericWatcherComponent* self);
  // Calls every watcher of the change's type in order; a watcher's failure
  // ends the dispatch and reaches the caller.
  static void Run(NumericWatcherComponent* self, const NumericChange& args);
};

// Sets Instance, then builds the registry.
class NumericWatcherComponentAwakeSystem final : public AwakeSystem<NumericWatcherComponent> {
 protected:
  void Awake(NumericWatcherComponent* self) override;
};

// Rebuilds the registry in the load pass.
class NumericWatcherComponentLoadSystem final : public LoadSystem<NumericWatcherComponent> {
 protected:
  void Load(NumericWatcherComponent* self) override;
};

// Hands every published NumericChange to NumericWatcherComponent::Instance;
// fails when no component is awake.
class NumericChangeEventNotifyWatcher final : public AEvent<NumericChange> {
 protected:
  ET::ETTask Run(EntityScene* scene, NumericChange a) override;
};

// Sample watcher of Speed, Hp, MaxHp and AOI: logs a line for the first three.
class NumericWatcherExample final : public Object, public INumericWatcher {
 public:
  void Run(const NumericChange& args) override;
};

}  // namespace Velloran
