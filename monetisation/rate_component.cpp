/*
 * Holds the switch of the rate prompt and its saved state, keeping the component's record and the
 * feature's record linked both on creation and on restore.
 */
#include "monetisation/rate_component.h"

#include <stdexcept>
#include <utility>

#include "framework/root.h"
#include "model/model_support.h"
#include "model/wrap_feature_component.h"

namespace Velloran {

RateComponent* RateComponentSystem::Get() {
  EntityScene* scene = Root::RootScene();
  return scene != nullptr ? scene->GetComponent<RateComponent>() : nullptr;
}

// Without a feature child the test stops at the null check and the answer is false.
bool RateComponentSystem::Activate(RateComponent* self, std::int32_t producerId, std::int32_t level) {
  return self->featureComponent != nullptr &&
         WrapFeatureComponentSystem::Activate(self->featureComponent, producerId, level);
}

void RateComponentSystem::RestoreFrom(RateComponent* self,
                                      std::shared_ptr<Velloran::RateComponentSaveInfo> record) {
  if (!record) throw std::invalid_argument("RateComponent: restoring from a null RateComponentSaveInfo");
  self->RateComponentSaveInfo = std::move(record);
  WrapFeatureComponent* feature = self->featureComponent;
  if (feature == nullptr) return;
  auto& nested = self->RateComponentSaveInfo->WrapFeatureComponentSaveInfo;
  // A record without a nested feature record adopts the one the feature already uses. The feature
  // keeps its present state, and the link is whole for the next save.
  if (!nested) {
    nested = feature->WrapFeatureComponentSaveInfo;
    return;
  }
  feature->WrapFeatureComponentSaveInfo = nested;
  WrapFeatureComponentSystem::DeserializeSaveInfo(feature);
}

void RateComponentAwakeSystem::Awake(RateComponent* self) {
  // A record set beforehand is kept, but its nested feature record is replaced below by the new
  // child's.
  if (!self->RateComponentSaveInfo) self->RateComponentSaveInfo = std::make_shared<RateComponentSaveInfo>();
  self->featureComponent =
      WrapFeatureComponentFactory::NewChild(self, ConfigTables().TbRateConfig()->RateFeatureId);
  self->RateComponentSaveInfo->WrapFeatureComponentSaveInfo =
      self->featureComponent->WrapFeatureComponentSaveInfo;
}

}  // namespace Velloran
