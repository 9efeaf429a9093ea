#pragma once
// WrapFeatureComponent: a one-way switch for a game feature (a TbFeature row),
// written through to WrapFeatureComponentSaveInfo. It switches on for good the
// first time it is offered an id and a value at or above its row's thresholds.
#include <cstdint>
#include <memory>

#include "config/production_records.h"
#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class WrapFeatureComponent final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::shared_ptr<Velloran::WrapFeatureComponentSaveInfo> WrapFeatureComponentSaveInfo =
      std::make_shared<Velloran::WrapFeatureComponentSaveInfo>();
  std::int32_t configId = 0;  // TbFeature id
  bool active = false;
};

class WrapFeatureComponentSystem {
 public:
  // Its TbFeature row; throws the table's error when the id has none.
  static const DocFeature& DocData(const WrapFeatureComponent* self);
  // Not yet active, id >= ActiveId and value >= ActiveValue (callers pass a
  // producer's config id and level).
  static bool CanActivate(const WrapFeatureComponent* self, std::int32_t id, std::int32_t value);
  // Switches on when CanActivate; returns whether it did. Nothing switches a
  // feature off.
  static bool Activate(WrapFeatureComponent* self, std::int32_t id, std::int32_t value);
  // Copies configId and active from the linked record; an id that names no
  // TbFeature row is replaced by the component's own.
  static void DeserializeSaveInfo(WrapFeatureComponent* self);
};

class WrapFeatureComponentFactory {
 public:
  static WrapFeatureComponent* NewChild(Entity* parent, std::int32_t featureId);
  static WrapFeatureComponent* NewComponent(Entity* parent, std::int32_t featureId);
};

// (featureId): configId = featureId, active false, in the component and its record.
class WrapFeatureComponentAwakeSystem final : public AwakeSystem<WrapFeatureComponent, std::int32_t> {
 protected:
  void Awake(WrapFeatureComponent* self, std::int32_t featureId) override;
};

}  // namespace Velloran
