#pragma once
// Research of a world: ResearchComponent (a component of the World) with its
// research feature switch, its add-option switch and its pages by type;
// ResearchPage (a child) with its items, of which at most six, one per bonus
// type, are offered at a time. The records: ResearchComponentSaveInfo links
// the research feature's record and the page's ResearchPageSaveInfo, which
// lists the items' records in item order. The add-option switch is not saved.
#include <cstdint>
#include <memory>
#include <vector>

#include "config/config_enums.h"
#include "framework/entity.h"
#include "framework/event_system.h"
#include "framework/ordered_map.h"
#include "model/research_item.h"
#include "save/save_records.h"

namespace Velloran {

class WrapFeatureComponent;

class ResearchPage final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  static constexpr std::size_t kMaxOffered = 6;

  std::shared_ptr<Velloran::ResearchPageSaveInfo> ResearchPageSaveInfo;  // made on awake when null
  std::int32_t configId = 0;                                               // TbResearchPage id
  std::vector<ResearchItem*> researchList;          // owned children, ids ItemStartId..ItemEndId
  std::vector<ResearchItem*> researchToUnlockList;  // the items offered, at most kMaxOffered
  std::vector<ResearchItemType> researchItemTypeList;  // their types, in the same order

  // AddValue summed over the researched items by (type, condition): the formulas read
  // these for every producer. Stale after any research change (PopulateToUnlockList,
  // a restored item); rebuilt on the next read.
  struct ResearchedSum {
    ResearchItemType type;
    std::int32_t condition;
    float sum;
  };
  mutable std::vector<ResearchedSum> researchedSums;
  mutable bool researchedSumsStale = true;
};

class ResearchComponent final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::shared_ptr<Velloran::ResearchComponentSaveInfo> ResearchComponentSaveInfo =
      std::make_shared<Velloran::ResearchComponentSaveInfo>();
  std::int32_t configId = 0;  // TbResearch id
  // Pages by their DocResearchPage.Type (owned children).
  OrderedMap<ResearchPageType, ResearchPage*> researchPageDict;
  WrapFeatureComponent* featureComponent = nullptr;           // owned child, linked
  WrapFeatureComponent* addOptionFeatureComponent = nullptr;  // owned child, not linked
};

class ResearchComponentSystem {
 public:
  // Offers a producer's id and level to the research feature; publishes
  // ResearchFeatureActivateEvent when it switched on. Returns whether it did.
  static bool Activate(ResearchComponent* self, std::int32_t id, std::int32_t value);
  // The same for the add-option feature, without an event.
  static bool ActivateAddOption(ResearchComponent* self, std::int32_t id, std::int32_t value);
  static bool IsActive(const ResearchComponent* self);
  static bool IsAddOptionActive(const ResearchComponent* self);

  // Registers the page under its DocResearchPage.Type; a second page of one
  // type replaces the first in the map.
  static void AddPage(ResearchComponent* self, ResearchPage* page);
  // The page of that type, or null.
  static ResearchPage* GetPage(const ResearchComponent* self, ResearchPageType pageType);

  // R(t): the sum, in float, of AddValue over the researched items of every
  // page whose Type is `type` and whose Condition is `condition`.
  static float GetTotalOneTypeSum(const ResearchComponent* self, ResearchItemType type, std::int32_t condition);
  // Sum of ResearchPageSystem::GetRedDotCount over the pages.
  static std::int32_t GetTotalRedDotCount(const ResearchComponent* self);

  // Takes the loaded record: the research feature from its record (configId,
  // active), the page whose configId matches the page record, and each of
  // its items from the item record with its id (the later of two wins). A
  // live item without a record keeps its state and its record is appended to
  // the loaded page record, so that it is saved from then on. Rebuilds the
  // offered lists. A null record changes nothing.
  static void DeserializeSaveInfo(ResearchComponent* self,
                                  const std::shared_ptr<Velloran::ResearchComponentSaveInfo>& record);
};

class ResearchPageSystem {
 public:
  // Its TbResearchPage row, or null when the id has none.
  static const DocResearchPage* DocData(const ResearchPage* self);
  // Rebuilds the offered list: walking the items in order until six are
  // taken, an item is skipped when it is researched and has a successor
  // (NextId > 0) or when its type is offered already.
  static void PopulateToUnlockList(ResearchPage* self);
  // The page's part of R(t).
  static float GetOneTypeSum(const ResearchPage* self, ResearchItemType type, std::int32_t condition);
  // Offered items that can be researched with money and have a successor.
  static std::int32_t GetRedDotCount(const ResearchPage* self);
  // Sorts researchList by Cost, ascending (stable).
  static void SortList(ResearchPage* self);
  // The page's item of that id, or null.
  static ResearchItem* GetItem(const ResearchPage* self, std::int32_t configId);
};

// (TbResearch id): configId; the research feature
// (DocResearchConfig.ResearchFeatureId) and the add-option feature; one page
// of DocResearch.Page1Id, registered when its row exists; the record links
// the feature's and the page's records.
class ResearchComponentAwakeSystem final : public AwakeSystem<ResearchComponent, std::int32_t> {
 protected:
  void Awake(ResearchComponent* self, std::int32_t researchId) override;
};

// (TbResearchPage id): the record when none is linked, configId, one item per
// id from ItemStartId to ItemEndId with its record appended, then the offered
// list. A page id without a row gives a page without items.
class ResearchPageAwakeSystem final : public AwakeSystem<ResearchPage, std::int32_t> {
 protected:
  void Awake(ResearchPage* self, std::int32_t pageId) override;
};

}  // namespace Velloran
