#pragma once
// RateComponent (root scene): the rate prompt's feature switch, written
// through to RateComponentSaveInfo. Producer level-ups and unlocks offer it
// (producer id, level); the first switch-on by a level-up asks for the rate
// window (RateFeatureActivateEvent) unless the player has already answered.
#include <cstdint>
#include <memory>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class WrapFeatureComponent;

class RateComponent final : public Entity, public IAwake {
 public:
  std::shared_ptr<Velloran::RateComponentSaveInfo> RateComponentSaveInfo =
      std::make_shared<Velloran::RateComponentSaveInfo>();
  WrapFeatureComponent* featureComponent = nullptr;  // owned child, TbRateConfig.RateFeatureId
};

class RateComponentSystem {
 public:
  // The root scene's RateComponent, or null.
  static RateComponent* Get();
  // Offers (producer id, level) to the feature; whether it switched on now.
  static bool Activate(RateComponent* self, std::int32_t producerId, std::int32_t level);
  // The restore of a loaded game: links `record`, gives the feature the
  // nested feature record and copies its configId and active flag
  // (WrapFeatureComponentSystem::DeserializeSaveInfo). A null `record` throws
  // std::invalid_argument; a record without a feature member is given the
  // current feature record.
  static void RestoreFrom(RateComponent* self, std::shared_ptr<Velloran::RateComponentSaveInfo> record);
};

// The feature child (inactive), its record linked into RateComponentSaveInfo.
class RateComponentAwakeSystem final : public AwakeSystem<RateComponent> {
 protected:
  void Awake(RateComponent* self) override;
};

}  // namespace Velloran
