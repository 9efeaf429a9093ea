#pragma once
// WrapResetComponent: how often its owner was reset back to level 1, and the
// ceiling; written through to WrapResetComponentSaveInfo. The owner carries
// the WrapLevelComponent that a reset clears.
#include <cstdint>
#include <limits>
#include <memory>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class WrapResetComponent final : public Entity, public IAwake {
 public:
  std::shared_ptr<Velloran::WrapResetComponentSaveInfo> WrapResetComponentSaveInfo =
      std::make_shared<Velloran::WrapResetComponentSaveInfo>();
  std::int32_t reset = 0;
  std::int32_t maxReset = 0;  // 0 = unlimited
};

class WrapResetComponentSystem {
 public:
  // Below the ceiling (or none) and the owner's level at its maximum. False
  // when the owner has no WrapLevelComponent.
  static bool IsRequiredReset(const WrapResetComponent* self);
  static bool CanReset(const WrapResetComponent* self) { return IsRequiredReset(self); }
  // reset + 1, then the owner's level back to 1 (when it has a level).
  static void DoReset(WrapResetComponent* self);
  // DoReset when IsRequiredReset; returns whether it did.
  static bool Reset(WrapResetComponent* self);
  static bool IsMax(const WrapResetComponent* self) {
    return self->maxReset > 0 && self->reset >= self->maxReset;
  }
  static bool IsNeverReset(const WrapResetComponent* self) { return self->reset <= 0; }
  static void SetMaxReset(WrapResetComponent* self, std::int32_t maxReset);
  // Copies reset and maxReset from the linked record, the count held to 0 ..
  // the lower of the component's own ceiling (when it has one) and mostResets.
  static void DeserializeSaveInfo(WrapResetComponent* self,
                                  std::int32_t mostResets = std::numeric_limits<std::int32_t>::max());
};

class WrapResetComponentFactory {
 public:
  // Adds a reset component as a child of parent (nothing in the game calls it).
  static WrapResetComponent* NewComponent(Entity* parent);
};

// reset 0 and maxReset 0, in the component and its record.
class WrapResetComponentAwakeSystem final : public AwakeSystem<WrapResetComponent> {
 protected:
  void Awake(WrapResetComponent* self) override;
};

}  // namespace Velloran
