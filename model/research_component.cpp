/*
 * Builds and restores the research state of a world and answers queries about it. Awake creates
 * the two feature switches and one page, and the page creates its items; the save records are
 * linked together on the way, so later changes reach the save through shared pointers. A loaded
 * record is then laid over this live tree, which decides what exists: records are matched to live
 * pages and items by id. Both paths end by rebuilding the list of offered items, which also marks
 * the cached bonus sums stale. Bonus and red dot totals are added up page by page over the
 * registered pages.
 */
#include "model/research_component.h"

#include <algorithm>
#include <iterator>

#include "framework/root.h"
#include "model/model_events.h"
#include "model/model_support.h"
#include "model/wrap_feature_component.h"
#include "model/wrap_level_component.h"

namespace Velloran {

namespace {

// Visits the registered pages in the map's order. The pages are handed over as mutable pointers
// even though self is const, which is how the restore path changes them.
template <class F>
void ForEachPage(const ResearchComponent* self, F&& f) {
  self->researchPageDict.ForEach([&](ResearchPageType, ResearchPage* const& page) {
    if (page != nullptr) f(page);
  });
}

// Links the loaded page record and restores the page's items from it.
void RestorePage(ResearchPage* page, const std::shared_ptr<Velloran::ResearchPageSaveInfo>& pageRecord) {
  page->ResearchPageSaveInfo = pageRecord;
  // A list that was loaded as null is replaced by an empty one, so that the loop below can read it
  // and append to it.
  if (pageRecord->ResearchItemSaveInfos.IsNull()) pageRecord->ResearchItemSaveInfos = SaveList<ResearchItemSaveInfo>();
  // The live items drive the loop, and the search runs to the end of the list without a break.
  // With records for ids 3, 4, 4 and live items 3, 4, 5, item 4 takes the second of its records,
  // and item 5 finds none, so its own record becomes the fourth entry.
  for (ResearchItem* item : page->researchList) {
    std::shared_ptr<Velloran::ResearchItemSaveInfo> match;
    for (const auto& itemRecord : pageRecord->ResearchItemSaveInfos)
      if (itemRecord && itemRecord->configId == item->configId) match = itemRecord;
    if (match)
      ResearchItemSystem::DeserializeSaveInfo(item, match);
    else
      pageRecord->ResearchItemSaveInfos.Add(item->ResearchItemSaveInfo);
  }
}

}  // namespace

// --- ResearchComponentSystem -----------------------------------------------------

bool ResearchComponentSystem::Activate(ResearchComponent* self, std::int32_t id, std::int32_t value) {
  // A missing feature counts as a refusal, and the event goes out only after the feature has
  // reported success.
  if (self->featureComponent == nullptr || !WrapFeatureComponentSystem::Activate(self->featureComponent, id, value))
    return false;
  PublishOn(self, ResearchFeatureActivateEvent{});
  return true;
}

bool ResearchComponentSystem::ActivateAddOption(ResearchComponent* self, std::int32_t id, std::int32_t value) {
  return self->addOptionFeatureComponent != nullptr &&
         WrapFeatureComponentSystem::Activate(self->addOptionFeatureComponent, id, value);
}

bool ResearchComponentSystem::IsActive(const ResearchComponent* self) {
  return self->featureComponent != nullptr && self->featureComponent->active;
}

bool ResearchComponentSystem::IsAddOptionActive(const ResearchComponent* self) {
  return self->addOptionFeatureComponent != nullptr && self->addOptionFeatureComponent->active;
}

// A page whose id has no table row has no type to be filed under, so it is left out of the map and
// the totals skip it.
void ResearchComponentSystem::AddPage(ResearchComponent* self, ResearchPage* page) {
  const DocResearchPage* doc = page ? ResearchPageSystem::DocData(page) : nullptr;
  if (doc == nullptr) return;
  // Removing first makes the new page win when the type is already taken; the replaced page is not
  // destroyed here.
  self->researchPageDict.Remove(doc->Type);
  self->researchPageDict.Add(doc->Type, page);
}

ResearchPage* ResearchComponentSystem::GetPage(const ResearchComponent* self, ResearchPageType pageType) {
  ResearchPage* const* page = self->researchPageDict.Find(pageType);
  return page ? *page : nullptr;
}

float ResearchComponentSystem::GetTotalOneTypeSum(const ResearchComponent* self, ResearchItemType type,
                                                  std::int32_t condition) {
  float sum = 0.0f;
  ForEachPage(self, [&](const ResearchPage* page) { sum += ResearchPageSystem::GetOneTypeSum(page, type, condition); });
  return sum;
}

std::int32_t ResearchComponentSystem::GetTotalRedDotCount(const ResearchComponent* self) {
  std::int32_t count = 0;
  ForEachPage(self, [&](const ResearchPage* page) { count += ResearchPageSystem::GetRedDotCount(page); });
  return count;
}

void ResearchComponentSystem::DeserializeSaveInfo(ResearchComponent* self,
                                                  const std::shared_ptr<Velloran::ResearchComponentSaveInfo>& record) {
  if (!record) return;
  if (self->featureComponent != nullptr) {
    if (record->WrapFeatureComponentSaveInfo) {
      // The record is linked before the call because the feature's restore is given no record of
      // its own and has to find it on the component.
      self->featureComponent->WrapFeatureComponentSaveInfo = record->WrapFeatureComponentSaveInfo;
      WrapFeatureComponentSystem::DeserializeSaveInfo(self->featureComponent);
    } else {
      record->WrapFeatureComponentSaveInfo = self->featureComponent->WrapFeatureComponentSaveInfo;
    }
  }
  // This is a reference to the field inside the record, not a copy of the pointer. It stays valid
  // during the page loop, as the field is reassigned only afterwards.
  const std::shared_ptr<Velloran::ResearchPageSaveInfo>& pageRecord = record->ResearchPageSaveInfo;
  bool linked = false;
  ForEachPage(self, [&](ResearchPage* page) {
    if (pageRecord && pageRecord->configId == page->configId) {
      RestorePage(page, pageRecord);
      linked = true;
    }
  });
  if (!linked) {
    // No page took the loaded page record: the first page's own record is
    // saved in its place, so that its research is not lost on the next load.
    ResearchPage* first = nullptr;
    ForEachPage(self, [&](ResearchPage* page) {
      if (first == nullptr) first = page;
    });
    if (first != nullptr) record->ResearchPageSaveInfo = first->ResearchPageSaveInfo;
  }
  // The offered lists were built at awake from the new-game state, so they are rebuilt now that
  // the items are restored. This covers pages that took no record too.
  ForEachPage(self, [](ResearchPage* page) { ResearchPageSystem::PopulateToUnlockList(page); });
  // The live id overrides the loaded one, and the record becomes the component's own last, once
  // its parts are linked.
  record->configId = self->configId;
  self->ResearchComponentSaveInfo = record;
}

void ResearchComponentAwakeSystem::Awake(ResearchComponent* self, std::int32_t researchId) {
  Velloran::ResearchComponentSaveInfo& record = RecordOf(self->ResearchComponentSaveInfo, "ResearchComponent");
  self->configId = record.configId = researchId;
  const DocResearchConfig& config = ConfigTables().TbResearchConfig().Data();
  self->featureComponent = WrapFeatureComponentFactory::NewChild(self, config.ResearchFeatureId);
  self->addOptionFeatureComponent = WrapFeatureComponentFactory::NewChild(self, config.ResearchAddOptionFeatureId);
  record.WrapFeatureComponentSaveInfo = self->featureComponent->WrapFeatureComponentSaveInfo;
  const DocResearch* row = ConfigTables().TbResearch().GetOrDefault(researchId);
  // An unknown research id falls back to page id 0. The page's own awake has to run first, since
  // AddPage looks up the row by the page's configId and the next line shares the record made
  // there.
  auto* page = self->AddChild<ResearchPage, std::int32_t>(row ? row->Page1Id : 0);
  ResearchComponentSystem::AddPage(self, page);
  record.ResearchPageSaveInfo = page->ResearchPageSaveInfo;
}

// --- ResearchPageSystem ------------------------------------------------------------

const DocResearchPage* ResearchPageSystem::DocData(const ResearchPage* self) {
  return ConfigTables().TbResearchPage().GetOrDefault(self->configId);
}

void ResearchPageSystem::PopulateToUnlockList(ResearchPage* self) {
  self->researchedSumsStale = true;
  self->researchToUnlockList.clear();
  self->researchItemTypeList.clear();
  for (ResearchItem* item : self->researchList) {
    if (self->researchToUnlockList.size() >= ResearchPage::kMaxOffered) break;
    const DocResearchItem& doc = ResearchItemSystem::DocData(item);
    // A researched item gives way to its successor, while the last of a chain (NextId 0) stays
    // listed and keeps its type occupied. With items 1, 2, 3 of one type, each leading to the
    // next, and only 1 researched, item 2 is offered and 3 is skipped as a duplicate type.
    if (ResearchItemSystem::IsMax(item) && doc.NextId > 0) continue;
    if (std::find(self->researchItemTypeList.begin(), self->researchItemTypeList.end(), doc.Type) !=
        self->researchItemTypeList.end())
      continue;
    self->researchItemTypeList.push_back(doc.Type);
    self->researchToUnlockList.push_back(item);
  }
}

// The sums are cached in mutable fields, so a const read may rebuild them. Two researched items of
// one type and condition with AddValue 0.5 and 0.25 give 0.75; an unresearched third adds nothing,
// and a pair without an entry gives 0.
float ResearchPageSystem::GetOneTypeSum(const ResearchPage* self, ResearchItemType type, std::int32_t condition) {
  if (self->researchedSumsStale) {
    // In item order, as a direct sum over the list adds them.
    self->researchedSums.clear();
    for (const ResearchItem* item : self->researchList) {
      if (!ResearchItemSystem::IsMax(item)) continue;
      const DocResearchItem& doc = ResearchItemSystem::DocData(item);
      auto it = std::find_if(self->researchedSums.begin(), self->researchedSums.end(), [&](const auto& s) {
        return s.type == doc.Type && s.condition == doc.Condition;
      });
      if (it == self->researchedSums.end()) {
        self->researchedSums.push_back({doc.Type, doc.Condition, 0.0f});
        // push_back may reallocate the vector and invalidate iterators, so the new entry is
        // fetched again.
        it = std::prev(self->researchedSums.end());
      }
      it->sum += doc.AddValue;
    }
    self->researchedSumsStale = false;
  }
  for (const auto& s : self->researchedSums)
    if (s.type == type && s.condition == condition) return s.sum;
  return 0.0f;
}

// The count relies on the offered list being current and cannot exceed kMaxOffered for a page.
std::int32_t ResearchPageSystem::GetRedDotCount(const ResearchPage* self) {
  std::int32_t count = 0;
  for (const ResearchItem* item : self->researchToUnlockList)
    if (ResearchItemSystem::CanLevelUp(item, CurrencyType::Money) && ResearchItemSystem::DocData(item).NextId > 0) ++count;
  return count;
}

// Items of equal cost keep their relative order. The offered list follows the new order only after
// the next PopulateToUnlockList.
void ResearchPageSystem::SortList(ResearchPage* self) {
  std::stable_sort(self->researchList.begin(), self->researchList.end(), [](const ResearchItem* a, const ResearchItem* b) {
    return ResearchItemSystem::DocData(a).Cost < ResearchItemSystem::DocData(b).Cost;
  });
}

ResearchItem* ResearchPageSystem::GetItem(const ResearchPage* self, std::int32_t configId) {
  for (ResearchItem* item : self->researchList)
    if (item->configId == configId) return item;
  return nullptr;
}

void ResearchPageAwakeSystem::Awake(ResearchPage* self, std::int32_t pageId) {
  if (!self->ResearchPageSaveInfo) self->ResearchPageSaveInfo = std::make_shared<Velloran::ResearchPageSaveInfo>();
  Velloran::ResearchPageSaveInfo& record = *self->ResearchPageSaveInfo;
  self->configId = record.configId = pageId;
  if (const DocResearchPage* doc = ResearchPageSystem::DocData(self)) {
    // The range includes both ends, so 10 to 12 makes three items, and a start above the end makes
    // none. The 64-bit counter lets the loop finish even when the end is 2147483647, where a
    // 32-bit one would overflow on the increment.
    for (std::int64_t id = doc->ItemStartId; id <= doc->ItemEndId; ++id) {
      auto* item = self->AddChild<ResearchItem, std::int32_t>(static_cast<std::int32_t>(id));
      record.ResearchItemSaveInfos.Add(item->ResearchItemSaveInfo);
      self->researchList.push_back(item);
    }
  }
  ResearchPageSystem::PopulateToUnlockList(self);
}

}  // namespace Velloran
