#pragma once
// WrapLevelComponent: a level from 1 to maxLevel (and an experience path that
// nothing uses), written through to WrapLevelComponentSaveInfo.
#include <cstdint>
#include <memory>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class WrapLevelComponent final : public Entity, public IAwake {
 public:
  std::shared_ptr<Velloran::WrapLevelComponentSaveInfo> WrapLevelComponentSaveInfo =
      std::make_shared<Velloran::WrapLevelComponentSaveInfo>();
  float exp = 0.0f;
  std::int32_t level = 1;
  float totalExp = 100.0f;  // experience per level
  std::int32_t maxLevel = 100;
};

class WrapLevelComponentSystem {
 public:
  // DoLevelUp when below maxLevel; false otherwise.
  static bool LevelUp(WrapLevelComponent* self);
  // level + 1, unchecked against maxLevel (callers check first).
  static void DoLevelUp(WrapLevelComponent* self);
  static bool CanLevelUp(const WrapLevelComponent* self) { return self->level < self->maxLevel; }
  static bool IsMax(const WrapLevelComponent* self) { return self->level >= self->maxLevel; }
  static void SetMaxLevel(WrapLevelComponent* self, std::int32_t maxLevel);
  // Back to level 1 with no experience; maxLevel stays.
  static void Reset(WrapLevelComponent* self);
  // Copies exp and level from the linked record, the level held to
  // 1..maxLevel.
  static void DeserializeSaveInfo(WrapLevelComponent* self);

  // Experience path (no caller in the game).
  // Adds v while below maxLevel.
  static void AddExp(WrapLevelComponent* self, float v);
  static bool CanAddExp(const WrapLevelComponent* self) { return self->level < self->maxLevel; }
  static bool CanLevelUpByExp(const WrapLevelComponent* self) {
    return self->exp > self->totalExp && self->level < self->maxLevel;
  }
  // DoLevelUpByAddExp when CanLevelUpByExp; returns whether it ran.
  static bool LevelUpByAddExp(WrapLevelComponent* self);
  // Converts totalExp of experience into a level for as long as there is
  // enough, stopping at maxLevel; nothing when totalExp is not positive.
  static void DoLevelUpByAddExp(WrapLevelComponent* self);
};

// exp 0 and level 1, in the component and its record.
class WrapLevelComponentAwakeSystem final : public AwakeSystem<WrapLevelComponent> {
 protected:
  void Awake(WrapLevelComponent* self) override;
};

}  // namespace Velloran
