#pragma once
// ConfigIdChildDictComponent: an ordered collection of child entities of one
// kind, keyed by their configuration ids, with a first id and a current child.
// The children are children of the collection entity itself; the map holds
// checked handles, so a child disposed on its own reads as absent.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/entity.h"
#include "framework/ordered_map.h"
#include "model/config_id_component.h"

namespace Velloran {

class ConfigIdChildDictComponent final : public Entity {
 public:
  std::int32_t firstConfigId = 0;
  // config id -> child, in insertion order.
  OrderedMap<std::int32_t, EntityRef<Entity>> childWithConfigIdDict;
  EntityRef<Entity> current;  // only the world collection uses it
};

class ConfigIdChildDictComponentSystem {
 public:
  // Adds a new child T with awake argument configId; gives it a
  // ConfigIdComponent(configId) when its awake made none; registers it under
  // that component's id and returns it. An id the map already holds is a
  // configuration fault (a looping chain): the new child is disposed and
  // std::logic_error names the id.
  template <class T>
  static T* AddToDict(ConfigIdChildDictComponent* self, std::int32_t configId) {
    T* child = self->AddChild<T, std::int32_t>(configId);
    if (child->template GetComponent<ConfigIdComponent>() == nullptr)
      child->template AddComponent<ConfigIdComponent, std::int32_t>(configId);
    if (!AddToDict(self, child)) {
      const std::int32_t id = ConfigIdComponentSystem::ConfigIdOf(child);
      child->Dispose();
      throw std::logic_error("config id " + std::to_string(id) + " is already in the collection of " +
                             FullTypeName<T>());
    }
    return child;
  }
  // Registers an existing child under its config id; false (map unchanged)
  // when the id is taken. Throws std::logic_error when the child has no
  // ConfigIdComponent.
  static bool AddToDict(ConfigIdChildDictComponent* self, Entity* child);

  static void SetFirstConfigId(ConfigIdChildDictComponent* self, std::int32_t id) {
    self->firstConfigId = id;
  }

  // The live child under configId, or null (absent, disposed or not a T).
  template <class T = Entity>
  static T* Get(const ConfigIdChildDictComponent* self, std::int32_t configId) {
    return dynamic_cast<T*>(GetEntity(self, configId));
  }
  // The live children of class T in map order, as checked references: a
  // snapshot that stays safe while the caller changes the map or disposes
  // children (re-check each with Get()). Empty for a null collection.
  template <class T>
  static std::vector<EntityRef<T>> Children(const ConfigIdChildDictComponent* self) {
    std::vector<EntityRef<T>> out;
    CollectChildren(self, out);
    return out;
  }
  // The same snapshot in a list from ObjectPool, for walks made every frame.
  template <class T>
  static PooledList<EntityRef<T>> PooledChildren(const ConfigIdChildDictComponent* self) {
    PooledList<EntityRef<T>> out;
    CollectChildren(self, *out);
    return out;
  }
  // Null when the map is empty, else Get(firstConfigId).
  static Entity* GetFirst(const ConfigIdChildDictComponent* self);
  // The child named by the given child's preConfigId / nextConfigId; null when
  // that id is 0 or not in the map, or when configId itself is not.
  static Entity* GetPre(const ConfigIdChildDictComponent* self, std::int32_t configId);
  static Entity* GetNext(const ConfigIdChildDictComponent* self, std::int32_t configId);

  static void SetCurrent(ConfigIdChildDictComponent* self, Entity* entity) {
    self->current = EntityRef<Entity>(entity);
  }
  static Entity* GetCurrent(const ConfigIdChildDictComponent* self) { return self->current.Get(); }
  static Entity* GetCurrentPre(const ConfigIdChildDictComponent* self);
  static Entity* GetCurrentNext(const ConfigIdChildDictComponent* self);
  // current becomes that neighbour, null included.
  static void SetPreAsCurrent(ConfigIdChildDictComponent* self);
  static void SetNextAsCurrent(ConfigIdChildDictComponent* self);

 private:
  template <class T>
  static void CollectChildren(const ConfigIdChildDictComponent* self, std::vector<EntityRef<T>>& out) {
    if (self == nullptr) return;
    self->childWithConfigIdDict.ForEach([&](std::int32_t, const EntityRef<Entity>& ref) {
      if (T* child = dynamic_cast<T*>(ref.Get())) out.emplace_back(child);
    });
  }
  static Entity* GetEntity(const ConfigIdChildDictComponent* self, std::int32_t configId);
  static Entity* Neighbour(const ConfigIdChildDictComponent* self, std::int32_t configId, bool next);
};

}  // namespace Velloran
