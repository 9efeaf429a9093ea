/*
 * Keeps the unlocked children of a collection in a map of their own. Awake takes in those unlocked
 * already, and AddToDict registers later ones and moves latestUnlockConfigId along. Questions
 * about the chain, such as the previous or next child, are answered by the parent collection.
 */
#include "model/config_id_unlock_child_dict_component.h"

#include <stdexcept>

#include "model/wrap_unlock_component.h"

namespace Velloran {

ConfigIdChildDictComponent* ConfigIdUnlockChildDictComponentSystem::Collection(
    const ConfigIdUnlockChildDictComponent* self) {
  auto* collection = self->GetParent<ConfigIdChildDictComponent>();
  if (collection == nullptr)
    throw std::logic_error(
        "ConfigIdUnlockChildDictComponent is not a component of a ConfigIdChildDictComponent");
  return collection;
}

bool ConfigIdUnlockChildDictComponentSystem::AddToDict(ConfigIdUnlockChildDictComponent* self,
                                                       Entity* child) {
  if (child == nullptr) return false;
  const auto* unlock = child->GetComponent<WrapUnlockComponent>();
  if (unlock == nullptr || !unlock->isUnlock) return false;
  const std::int32_t id = ConfigIdComponentSystem::ConfigIdOf(child);
  // Add refuses an id the map already holds, so a repeated child does not become the latest again:
  // after 1, 2 and 1 once more, the latest stays 2.
  if (!self->childWithConfigIdDict.Add(id, EntityRef<Entity>(child))) return false;
  self->latestUnlockConfigId = id;
  return true;
}

Entity* ConfigIdUnlockChildDictComponentSystem::GetEntity(const ConfigIdUnlockChildDictComponent* self,
                                                          std::int32_t configId) {
  const EntityRef<Entity>* ref = self->childWithConfigIdDict.Find(configId);
  return ref ? ref->Get() : nullptr;
}

bool ConfigIdUnlockChildDictComponentSystem::IsPreUnlock(const ConfigIdUnlockChildDictComponent* self,
                                                         std::int32_t configId) {
  Entity* pre = ConfigIdChildDictComponentSystem::GetPre(Collection(self), configId);
  if (pre == nullptr) return true;
  const auto* unlock = pre->GetComponent<WrapUnlockComponent>();
  // A previous child without a WrapUnlockComponent counts as locked, whereas having no previous
  // child counts as unlocked.
  return unlock != nullptr && unlock->isUnlock;
}

Entity* ConfigIdUnlockChildDictComponentSystem::GetNextToUnlockChild(
    const ConfigIdUnlockChildDictComponent* self) {
  return ConfigIdChildDictComponentSystem::GetNext(Collection(self), self->latestUnlockConfigId);
}

bool ConfigIdUnlockChildDictComponentSystem::IsAllUnlock(const ConfigIdUnlockChildDictComponent* self) {
  // Only the sizes are compared, so an empty collection (0 and 0) reports that all is unlocked.
  return self->childWithConfigIdDict.Count() == Collection(self)->childWithConfigIdDict.Count();
}

void ConfigIdUnlockChildDictComponentAwakeSystem::Awake(ConfigIdUnlockChildDictComponent* self) {
  ConfigIdChildDictComponent* collection = ConfigIdUnlockChildDictComponentSystem::Collection(self);
  // AddToDict filters out locked children, so with 1 and 2 unlocked and 3 locked the latest id
  // ends as 2.
  for (const EntityRef<Entity>& child : collection->childWithConfigIdDict.Values())
    ConfigIdUnlockChildDictComponentSystem::AddToDict(self, child.Get());
}

}  // namespace Velloran
