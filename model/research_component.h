#pragma once
// ResearchComponent (one per world): the world's research feature switch and
// its research page, with their records linked into ResearchComponentSaveInfo.
// The research items themselves come with the research model; until then a
// page holds no items and every research sum is 0.
#include <cstdint>
#include <memory>

#include "config/config_enums.h"
#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class WrapFeatureComponent;

class ResearchPage final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::shared_ptr<Velloran::ResearchPageSaveInfo> ResearchPageSaveInfo;  // made on awake when null
  std::int32_t configId = 0;
};

class ResearchComponent final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::shared_ptr<Velloran::ResearchComponentSaveInfo> ResearchComponentSaveInfo =
      std::make_shared<Velloran::ResearchComponentSaveInfo>();
  WrapFeatureComponent* featureComponent = nullptr;           // owned child, linked
  WrapFeatureComponent* addOptionFeatureComponent = nullptr;  // owned child, not linked
  ResearchPage* page = nullptr;                                // owned child, linked
};

class ResearchComponentSystem {
 public:
  // Sum of AddValue over researched items of type `type` with the given
  // condition; 0 while the world has no research items.
  static float GetTotalOneTypeSum(const ResearchComponent* self, ResearchItemType type, std::int32_t condition);
  // Takes the loaded record: the feature record (configId, active copied) and
  // the page record when its configId matches. A null record changes nothing.
  static void DeserializeSaveInfo(ResearchComponent* self,
                                  const std::shared_ptr<Velloran::ResearchComponentSaveInfo>& record);
};

// (TbResearch id): configId, the research feature (DocResearchConfig.ResearchFeatureId)
// and the add-option feature, the page of DocResearch.Page1Id (none without a row).
class ResearchComponentAwakeSystem final : public AwakeSystem<ResearchComponent, std::int32_t> {
 protected:
  void Awake(ResearchComponent* self, std::int32_t researchId) override;
};

class ResearchPageAwakeSystem final : public AwakeSystem<ResearchPage, std::int32_t> {
 protected:
  void Awake(ResearchPage* self, std::int32_t pageId) override;
};

}  // namespace Velloran
