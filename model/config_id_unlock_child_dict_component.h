#pragma once
// ConfigIdUnlockChildDictComponent: the unlocked subset of the collection it
// is a component of, and the id of the child unlocked last.
#include <cstdint>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "framework/ordered_map.h"
#include "model/config_id_child_dict_component.h"

namespace Velloran {

class ConfigIdUnlockChildDictComponent final : public Entity, public IAwake {
 public:
  std::int32_t latestUnlockConfigId = 0;  // 0 before any unlock
  OrderedMap<std::int32_t, EntityRef<Entity>> childWithConfigIdDict;
};

class ConfigIdUnlockChildDictComponentSystem {
 public:
  // The collection this map is a component of. Throws std::logic_error when
  // it sits on anything else.
  static ConfigIdChildDictComponent* Collection(const ConfigIdUnlockChildDictComponent* self);

  // Registers the child and makes it the latest unlock when its
  // WrapUnlockComponent is unlocked; true when it was added. A locked child,
  // or one already present, changes nothing.
  static bool AddToDict(ConfigIdUnlockChildDictComponent* self, Entity* child);

  template <class T = Entity>
  static T* GetChild(const ConfigIdUnlockChildDictComponent* self, std::int32_t configId) {
    return dynamic_cast<T*>(GetEntity(self, configId));
  }
  static Entity* GetLastUnlockChild(const ConfigIdUnlockChildDictComponent* self) {
    return GetEntity(self, self->latestUnlockConfigId);
  }
  // True when the collection's previous child of configId is absent or
  // unlocked.
  static bool IsPreUnlock(const ConfigIdUnlockChildDictComponent* self, std::int32_t configId);
  // The collection's next child after the latest unlock (null before any
  // unlock and at the end of the chain).
  static Entity* GetNextToUnlockChild(const ConfigIdUnlockChildDictComponent* self);
  static bool IsAllUnlock(const ConfigIdUnlockChildDictComponent* self);

 private:
  static Entity* GetEntity(const ConfigIdUnlockChildDictComponent* self, std::int32_t configId);
};

// Takes in every child of the collection that is already unlocked, in order.
class ConfigIdUnlockChildDictComponentAwakeSystem final
    : public AwakeSystem<ConfigIdUnlockChildDictComponent> {
 protected:
  void Awake(ConfigIdUnlockChildDictComponent* self) override;
};

}  // namespace Velloran
