/*
 * Prices and performs the single research step of an item, either charged through LevelContext or
 * raised without a price. Both ways end in the same refresh of page and listeners. Page and world
 * are found by walking up the parents, and a restore replaces the item's records with the loaded
 * ones.
 */
#include "model/research_item.h"

#include "framework/root.h"
#include "model/cost_contexts.h"
#include "model/model_events.h"
#include "model/model_support.h"
#include "model/numerical_calculation_component.h"
#include "model/research_component.h"
#include "model/world.h"
#include "model/wrap_level_component.h"

namespace Velloran {

namespace {

void PublishUpgrade(ResearchItem* self) {
  PublishOn(self, ResearchUpgradeEvent{EntityRef<ResearchItem>(self)});
}

// The list is rebuilt before the event goes out, so a handler that reads it sees the state after
// the research. An item without a page skips the rebuild.
void AfterResearch(ResearchItem* self) {
  if (ResearchPage* page = ResearchItemSystem::GetPage(self)) ResearchPageSystem::PopulateToUnlockList(page);
  PublishUpgrade(self);
}

}  // namespace

const DocResearchItem& ResearchItemSystem::DocData(const ResearchItem* self) {
  return ConfigTables().TbResearchItem().Get(self->configId);
}

WrapLevelComponent* ResearchItemSystem::GetLevelComponent(const ResearchItem* self) {
  return self->GetComponent<WrapLevelComponent>();
}

ResearchPage* ResearchItemSystem::GetPage(const ResearchItem* self) { return self->GetParent<ResearchPage>(); }

World* ResearchItemSystem::GetWorld(const ResearchItem* self) {
  const ResearchPage* page = GetPage(self);
  const auto* research = page ? page->GetParent<ResearchComponent>() : nullptr;
  return research ? research->GetParent<World>() : nullptr;
}

CurrencyInfo ResearchItemSystem::GetCostValue(const ResearchItem* self, CurrencyType currency) {
  const DocResearchItem& doc = DocData(self);
  switch (currency) {
    case CurrencyType::Money: {
      const World* world = GetWorld(self);
      // With Cost 50 and a world multiplier of 3 the price is 150; without a world it stays 50.
      const double w = world ? WorldSystem::GetMulValue(world) : 1.0;
      return CurrencyInfo::Money(FiniteMoney(doc.Cost * w));
    }
    case CurrencyType::Gem:
      return CurrencyInfo::Gem(doc.CostGem);
    default:
      return CurrencyInfo::Free();
  }
}

bool ResearchItemSystem::IsMax(const ResearchItem* self) {
  const WrapLevelComponent* level = GetLevelComponent(self);
  return level != nullptr && WrapLevelComponentSystem::IsMax(level);
}

bool ResearchItemSystem::CanLevelUp(const ResearchItem* self, CurrencyType currency) {
  if (currency != CurrencyType::Money && currency != CurrencyType::Gem) return false;
  const WrapLevelComponent* level = GetLevelComponent(self);
  // The maximum is tested before the wallet, so a researched item is refused whatever the player
  // owns.
  return level != nullptr && !IsMax(self) && LevelContext::CanLevelUp(level, GetCostValue(self, currency));
}

bool ResearchItemSystem::LevelUp(ResearchItem* self, CurrencyType currency) {
  if (!CanLevelUp(self, currency)) return false;
  // A refusal here returns before the page list or the event is touched.
  if (!LevelContext::LevelUp(GetLevelComponent(self), GetCostValue(self, currency))) return false;
  AfterResearch(self);
  return true;
}

bool ResearchItemSystem::DoLevelUp(ResearchItem* self) {
  WrapLevelComponent* level = GetLevelComponent(self);
  if (level == nullptr || !WrapLevelComponentSystem::LevelUp(level)) return false;
  AfterResearch(self);
  return true;
}

void ResearchItemSystem::DeserializeSaveInfo(ResearchItem* self,
                                             const std::shared_ptr<Velloran::ResearchItemSaveInfo>& record) {
  if (!record) return;
  WrapLevelComponent* level = GetLevelComponent(self);
  if (level != nullptr && record->WrapLevelComponentSaveInfo) {
    // The loaded record is attached first, because the restore call receives only the component
    // and has to find the record through it.
    level->WrapLevelComponentSaveInfo = record->WrapLevelComponentSaveInfo;
    WrapLevelComponentSystem::DeserializeSaveInfo(level);  // held to 1..kResearchedLevel
    // A differing maximum in the loaded record is replaced by the live one, so that record and
    // component agree.
    record->WrapLevelComponentSaveInfo->maxLevel = level->maxLevel;
  } else if (level != nullptr) {
    // With no level record loaded, the live one joins the loaded item record and the level stays
    // as it is.
    record->WrapLevelComponentSaveInfo = level->WrapLevelComponentSaveInfo;
  }
  record->configId = self->configId;
  self->ResearchItemSaveInfo = record;
  // The level may have changed without AfterResearch running, so the page's sums are flagged as
  // stale; this method itself publishes no upgrade event.
  if (ResearchPage* page = GetPage(self)) page->researchedSumsStale = true;
}

void ResearchItemAwakeSystem::Awake(ResearchItem* self, std::int32_t configId) {
  if (!self->ResearchItemSaveInfo) self->ResearchItemSaveInfo = std::make_shared<Velloran::ResearchItemSaveInfo>();
  self->configId = configId;
  self->ResearchItemSaveInfo->configId = configId;
  auto* level = self->AddComponent<WrapLevelComponent>();
  // A maximum of 2 makes the item a single purchase: it goes from level 1 to 2, and IsMax then
  // refuses another.
  WrapLevelComponentSystem::SetMaxLevel(level, ResearchItemSystem::kResearchedLevel);
  // Item record and level component now hold the same record object, so what the component writes
  // there belongs to the item's record.
  self->ResearchItemSaveInfo->WrapLevelComponentSaveInfo = level->WrapLevelComponentSaveInfo;
}

}  // namespace Velloran
