/*
 * Switches a feature on once an offered id and value reach the thresholds of its config row. The
 * component and its save record change together, and DeserializeSaveInfo brings a saved state back
 * after awake has set the defaults.
 */
#include "model/wrap_feature_component.h"

#include "model/model_support.h"
#include "model/save_restore.h"

namespace Velloran {

namespace {

WrapFeatureComponentSaveInfo& Record(WrapFeatureComponent* self) {
  return RecordOf(self->WrapFeatureComponentSaveInfo, "WrapFeatureComponent");
}

}  // namespace

const DocFeature& WrapFeatureComponentSystem::DocData(const WrapFeatureComponent* self) {
  return ConfigTables().TbFeature().Get(self->configId);
}

bool WrapFeatureComponentSystem::CanActivate(const WrapFeatureComponent* self, std::int32_t id,
                                             std::int32_t value) {
  if (self->active) return false;
  const DocFeature& row = DocData(self);
  // Ids are compared by order, not equality. With ActiveId 10 and ActiveValue 5, id 12 at value 5
  // passes, while id 12 at value 4 fails.
  return id >= row.ActiveId && value >= row.ActiveValue;
}

bool WrapFeatureComponentSystem::Activate(WrapFeatureComponent* self, std::int32_t id, std::int32_t value) {
  // Once active, further offers return false, so a caller sees true only at the moment of
  // switching on.
  if (!CanActivate(self, id, value)) return false;
  Record(self).active = true;
  self->active = true;
  return true;
}

void WrapFeatureComponentSystem::DeserializeSaveInfo(WrapFeatureComponent* self) {
  WrapFeatureComponentSaveInfo& record = Record(self);
  // GetOrDefault gives null for an id without a row, where Get in DocData would throw; such an id
  // falls back to the one set on awake.
  const bool known = ConfigTables().TbFeature().GetOrDefault(record.configId) != nullptr;
  self->configId = record.configId = HoldRestoredId(RestoredRecord::OfComponent<WrapFeatureComponentSaveInfo>(self),
                                                    "configId", record.configId, known, self->configId);
  // Taken over even when the saved id was replaced.
  self->active = record.active;
}

WrapFeatureComponent* WrapFeatureComponentFactory::NewChild(Entity* parent, std::int32_t featureId) {
  return parent->AddChild<WrapFeatureComponent>(featureId);
}

WrapFeatureComponent* WrapFeatureComponentFactory::NewComponent(Entity* parent, std::int32_t featureId) {
  return parent->AddComponent<WrapFeatureComponent>(featureId);
}

void WrapFeatureComponentAwakeSystem::Awake(WrapFeatureComponent* self, std::int32_t featureId) {
  WrapFeatureComponentSaveInfo& record = Record(self);
  self->configId = record.configId = featureId;
  self->active = record.active = false;
}

}  // namespace Velloran
