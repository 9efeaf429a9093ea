/*
 * Looks up children by configuration id and walks the chain that their ids form. The order of the
 * walk comes from preConfigId and nextConfigId on each child's ConfigIdComponent, not from the
 * map's insertion order. Stepping the current child combines both: its id is read, its neighbour
 * looked up, and the result stored as current.
 */
#include "model/config_id_child_dict_component.h"

namespace Velloran {

bool ConfigIdChildDictComponentSystem::AddToDict(ConfigIdChildDictComponent* self, Entity* child) {
  const std::int32_t id = ConfigIdComponentSystem::ConfigIdOf(child);
  return self->childWithConfigIdDict.Add(id, EntityRef<Entity>(child));
}

Entity* ConfigIdChildDictComponentSystem::GetEntity(const ConfigIdChildDictComponent* self,
                                                    std::int32_t configId) {
  const EntityRef<Entity>* ref = self->childWithConfigIdDict.Find(configId);
  // Null covers both an id that was never added and a child disposed since, whose entry stays in
  // the map.
  return ref ? ref->Get() : nullptr;
}

Entity* ConfigIdChildDictComponentSystem::GetFirst(const ConfigIdChildDictComponent* self) {
  if (self->childWithConfigIdDict.Empty()) return nullptr;
  return GetEntity(self, self->firstConfigId);
}

// If child 3 has nextConfigId 5, asking for the next of 3 returns the child under 5, or null when
// 5 is not live in the map.
Entity* ConfigIdChildDictComponentSystem::Neighbour(const ConfigIdChildDictComponent* self,
                                                    std::int32_t configId, bool next) {
  Entity* child = GetEntity(self, configId);
  if (child == nullptr) return nullptr;
  const auto* id = child->GetComponent<ConfigIdComponent>();
  if (id == nullptr) return nullptr;
  const std::int32_t neighbour = next ? id->nextConfigId : id->preConfigId;
  // An id of 0 marks the end of the chain and is not looked up.
  return neighbour == 0 ? nullptr : GetEntity(self, neighbour);
}

Entity* ConfigIdChildDictComponentSystem::GetPre(const ConfigIdChildDictComponent* self,
                                                 std::int32_t configId) {
  return Neighbour(self, configId, false);
}

Entity* ConfigIdChildDictComponentSystem::GetNext(const ConfigIdChildDictComponent* self,
                                                  std::int32_t configId) {
  return Neighbour(self, configId, true);
}

Entity* ConfigIdChildDictComponentSystem::GetCurrentPre(const ConfigIdChildDictComponent* self) {
  Entity* current = GetCurrent(self);
  return current ? GetPre(self, ConfigIdComponentSystem::ConfigIdOf(current)) : nullptr;
}

Entity* ConfigIdChildDictComponentSystem::GetCurrentNext(const ConfigIdChildDictComponent* self) {
  Entity* current = GetCurrent(self);
  return current ? GetNext(self, ConfigIdComponentSystem::ConfigIdOf(current)) : nullptr;
}

void ConfigIdChildDictComponentSystem::SetPreAsCurrent(ConfigIdChildDictComponent* self) {
  // Stepping past either end leaves current null, and further steps keep it null until SetCurrent
  // names a child again.
  SetCurrent(self, GetCurrentPre(self));
}

void ConfigIdChildDictComponentSystem::SetNextAsCurrent(ConfigIdChildDictComponent* self) {
  SetCurrent(self, GetCurrentNext(self));
}

}  // namespace Velloran
