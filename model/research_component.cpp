#include "model/research_component.h"

#include "model/model_support.h"
#include "model/wrap_feature_component.h"

namespace Velloran {

float ResearchComponentSystem::GetTotalOneTypeSum(const ResearchComponent*, ResearchItemType, std::int32_t) { return 0.0f; }

void ResearchComponentSystem::DeserializeSaveInfo(ResearchComponent* self,
                                                  const std::shared_ptr<Velloran::ResearchComponentSaveInfo>& record) {
  if (!record) return;
  if (record->WrapFeatureComponentSaveInfo && self->featureComponent != nullptr) {
    self->featureComponent->WrapFeatureComponentSaveInfo = record->WrapFeatureComponentSaveInfo;
    WrapFeatureComponentSystem::DeserializeSaveInfo(self->featureComponent);
  } else if (self->featureComponent != nullptr) {
    record->WrapFeatureComponentSaveInfo = self->featureComponent->WrapFeatureComponentSaveInfo;
  }
  if (self->page != nullptr) {
    if (record->ResearchPageSaveInfo && record->ResearchPageSaveInfo->configId == self->page->configId)
      self->page->ResearchPageSaveInfo = record->ResearchPageSaveInfo;
    else
      record->ResearchPageSaveInfo = self->page->ResearchPageSaveInfo;
  }
  record->configId = RecordOf(self->ResearchComponentSaveInfo, "ResearchComponent").configId;
  self->ResearchComponentSaveInfo = record;
}

void ResearchComponentAwakeSystem::Awake(ResearchComponent* self, std::int32_t researchId) {
  if (!self->ResearchComponentSaveInfo) self->ResearchComponentSaveInfo = std::make_shared<Velloran::ResearchComponentSaveInfo>();
  Velloran::ResearchComponentSaveInfo& record = *self->ResearchComponentSaveInfo;
  record.configId = researchId;
  const DocResearchConfig& config = ConfigTables().TbResearchConfig().Data();
  self->featureComponent = WrapFeatureComponentFactory::NewChild(self, config.ResearchFeatureId);
  self->addOptionFeatureComponent = WrapFeatureComponentFactory::NewChild(self, config.ResearchAddOptionFeatureId);
  record.WrapFeatureComponentSaveInfo = self->featureComponent->WrapFeatureComponentSaveInfo;
  const DocResearch* row = ConfigTables().TbResearch().GetOrDefault(researchId);
  self->page = self->AddChild<ResearchPage, std::int32_t>(row ? row->Page1Id : 0);
  record.ResearchPageSaveInfo = self->page->ResearchPageSaveInfo;
}

void ResearchPageAwakeSystem::Awake(ResearchPage* self, std::int32_t pageId) {
  if (!self->ResearchPageSaveInfo) self->ResearchPageSaveInfo = std::make_shared<Velloran::ResearchPageSaveInfo>();
  self->configId = pageId;
  self->ResearchPageSaveInfo->configId = pageId;
}

}  // namespace Velloran
