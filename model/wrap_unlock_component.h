#pragma once
// WrapUnlockComponent: whether its owner is unlocked, written through to
// WrapUnlockComponentSaveInfo.
#include <memory>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class WrapUnlockComponent final : public Entity, public IAwake {
 public:
  std::shared_ptr<Velloran::WrapUnlockComponentSaveInfo>
      WrapUnlockComponentSaveInfo;  // made on awake when null
  bool isUnlock = false;
};

class WrapUnlockComponentSystem {
 public:
  // Unlocks the owner and adds it to the unlocked map on collectionOwner's
  // ConfigIdChildDictComponent. False, changing nothing, when already
  // unlocked. Throws std::logic_error, changing nothing, when collectionOwner
  // carries no collection with an unlocked map or the owner has no config id.
  static bool Unlock(WrapUnlockComponent* self, Entity* collectionOwner);
  static bool CanUnlock(const WrapUnlockComponent* self) { return !self->isUnlock; }
  // False while locked; else whether every child of the owner's own
  // collection is unlocked (true when it has none).
  static bool IsAllChildUnlock(const WrapUnlockComponent* self);
  // Copies isUnlock from the linked record.
  static void DeserializeSaveInfo(WrapUnlockComponent* self);
};

class WrapUnlockComponentAwakeSystem final : public AwakeSystem<WrapUnlockComponent> {
 protected:
  void Awake(WrapUnlockComponent* self) override;
};

}  // namespace Velloran
