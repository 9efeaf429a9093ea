/*
 * Unlocks an owner once, records that in the component and its save record, and enters the owner
 * in the unlocked map of a collection. Unlock makes all its lookups before its first write, so a
 * failed lookup leaves the state as it was. IsAllChildUnlock reads the same flag across the
 * owner's own collection.
 */
#include "model/wrap_unlock_component.h"

#include <stdexcept>

#include "model/config_id_unlock_child_dict_component.h"
#include "model/model_support.h"

namespace Velloran {

namespace {

ConfigIdUnlockChildDictComponent* UnlockMapOf(Entity* collectionOwner) {
  // Must come before the message below, which dereferences collectionOwner to name its type.
  if (collectionOwner == nullptr) throw std::logic_error("unlock without a collection owner");
  auto* collection = collectionOwner->GetComponent<ConfigIdChildDictComponent>();
  auto* unlocked = collection ? collection->GetComponent<ConfigIdUnlockChildDictComponent>() : nullptr;
  if (unlocked == nullptr)
    throw std::logic_error("no unlocked map on the collection of " + FullTypeName(typeid(*collectionOwner)));
  return unlocked;
}

}  // namespace

bool WrapUnlockComponentSystem::Unlock(WrapUnlockComponent* self, Entity* collectionOwner) {
  if (self->isUnlock) return false;
  ConfigIdUnlockChildDictComponent* unlocked = UnlockMapOf(collectionOwner);
  Entity* owner = self->Parent();
  // The id itself is not used; the call is here because it throws for an owner without a config
  // id, while nothing has been written yet.
  ConfigIdComponentSystem::ConfigIdOf(owner);
  auto& record = RecordOf(self->WrapUnlockComponentSaveInfo, "WrapUnlockComponent");
  self->isUnlock = true;
  record.isUnlock = true;
  ConfigIdUnlockChildDictComponentSystem::AddToDict(unlocked, owner);
  return true;
}

bool WrapUnlockComponentSystem::IsAllChildUnlock(const WrapUnlockComponent* self) {
  if (!self->isUnlock) return false;
  const Entity* owner = self->Parent();
  const auto* collection = owner ? owner->GetComponent<ConfigIdChildDictComponent>() : nullptr;
  if (collection == nullptr) return true;
  bool all = true;
  // An empty collection leaves all at true. A child reference that no longer resolves, or a child
  // without a WrapUnlockComponent, counts as locked.
  collection->childWithConfigIdDict.ForEach([&](std::int32_t, const EntityRef<Entity>& ref) {
    const Entity* child = ref.Get();
    const auto* unlock = child ? child->GetComponent<WrapUnlockComponent>() : nullptr;
    if (unlock == nullptr || !unlock->isUnlock) all = false;
  });
  return all;
}

void WrapUnlockComponentSystem::DeserializeSaveInfo(WrapUnlockComponent* self) {
  self->isUnlock = RecordOf(self->WrapUnlockComponentSaveInfo, "WrapUnlockComponent").isUnlock;
}

void WrapUnlockComponentAwakeSystem::Awake(WrapUnlockComponent* self) {
  if (!self->WrapUnlockComponentSaveInfo)
    self->WrapUnlockComponentSaveInfo = std::make_shared<WrapUnlockComponentSaveInfo>();
  // Awake clears a record that was already linked too, so saved state has to be read after awake,
  // not before.
  self->isUnlock = false;
  self->WrapUnlockComponentSaveInfo->isUnlock = false;
}

}  // namespace Velloran
