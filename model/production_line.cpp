/*
 * Builds the lines of a world and their producers from the tables, opens them in order and
 * restores them from a save. Ownership runs from the ProductionLineComponent through a child
 * collection to each line, and through a second collection to its producers; each collection
 * carries a map of its unlocked children. An unlock request goes through UnlockChild, which tests
 * the order, to Unlock, which charges, writes the records and publishes. Awake must have built the
 * tree before DeserializeSaveInfo runs, since loading fills existing children and creates none.
 */
#include "model/production_line.h"

#include "framework/root.h"
#include "framework/timer_invoke_type.h"
#include "model/available_component.h"
#include "model/wrap_repeated_rest_timer.h"
#include "model/chef.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/cost_contexts.h"
#include "model/model_events.h"
#include "model/model_support.h"
#include "model/numerical_calculation_component.h"
#include "model/producer.h"
#include "model/save_restore.h"
#include "model/world.h"
#include "model/wrap_unlock_component.h"

namespace Velloran {

namespace {

ConfigIdUnlockChildDictComponent* UnlockMapOf(const ConfigIdChildDictComponent* dict) {
  // The unlocked map is a component of the collection itself, not of the line or the world
  // component, so it is reached in two steps.
  return dict ? dict->GetComponent<ConfigIdUnlockChildDictComponent>() : nullptr;
}

// Adds the collection with its unlocked map to owner.
ConfigIdChildDictComponent* AddCollection(Entity* owner, std::int32_t firstId) {
  auto* dict = owner->AddComponent<ConfigIdChildDictComponent>();
  // The first id is set while the collection is still empty; the owners' Awake methods add the
  // children afterwards.
  ConfigIdChildDictComponentSystem::SetFirstConfigId(dict, firstId);
  dict->AddComponent<ConfigIdUnlockChildDictComponent>();
  return dict;
}

}  // namespace

// --- ProductionLineComponentSystem ---------------------------------------------

ConfigIdChildDictComponent* ProductionLineComponentSystem::GetChildDict(const ProductionLineComponent* self) {
  return self->GetComponent<ConfigIdChildDictComponent>();
}

ConfigIdUnlockChildDictComponent* ProductionLineComponentSystem::GetUnlockChildDict(const ProductionLineComponent* self) {
  return UnlockMapOf(GetChildDict(self));
}

ProductionLine* ProductionLineComponentSystem::GetChild(const ProductionLineComponent* self, std::int32_t configId) {
  auto* dict = GetChildDict(self);
  return dict ? ConfigIdChildDictComponentSystem::Get<ProductionLine>(dict, configId) : nullptr;
}

ProductionLine* ProductionLineComponentSystem::GetFirstChild(const ProductionLineComponent* self) {
  auto* dict = GetChildDict(self);
  // The collection holds plain entities, so the cast gives null for an empty result as well as for
  // a child of another type.
  return dict ? dynamic_cast<ProductionLine*>(ConfigIdChildDictComponentSystem::GetFirst(dict)) : nullptr;
}

ProductionLine* ProductionLineComponentSystem::GetLastUnlockChild(const ProductionLineComponent* self) {
  auto* map = GetUnlockChildDict(self);
  return map ? dynamic_cast<ProductionLine*>(ConfigIdUnlockChildDictComponentSystem::GetLastUnlockChild(map)) : nullptr;
}

ProductionLine* ProductionLineComponentSystem::GetNextToUnlockChild(const ProductionLineComponent* self) {
  auto* map = GetUnlockChildDict(self);
  return map ? dynamic_cast<ProductionLine*>(ConfigIdUnlockChildDictComponentSystem::GetNextToUnlockChild(map)) : nullptr;
}

bool ProductionLineComponentSystem::CanUnlockChild(const ProductionLineComponent* self, std::int32_t configId) {
  ProductionLine* line = GetChild(self, configId);
  if (line == nullptr) return false;
  auto* pre = dynamic_cast<ProductionLine*>(ConfigIdChildDictComponentSystem::GetPre(GetChildDict(self), configId));
  // A line without a predecessor passes here whatever its price or state. Unlock still makes those
  // checks, so true does not promise that the unlock will succeed.
  if (pre == nullptr) return true;
  const auto* preUnlock = pre->GetComponent<WrapUnlockComponent>();
  // For later lines two things must hold: all the producers of the previous line are unlocked, and
  // this line can itself be unlocked at its price.
  return WrapUnlockComponentSystem::IsAllChildUnlock(preUnlock) && ProductionLineSystem::CanUnlock(line);
}

bool ProductionLineComponentSystem::UnlockChild(ProductionLineComponent* self, std::int32_t configId) {
  if (!CanUnlockChild(self, configId)) return false;
  // Unlock tests and charges the price itself; the check above adds the order of the lines.
  return ProductionLineSystem::Unlock(GetChild(self, configId), self);
}

void ProductionLineComponentSystem::UnlockFirstChild(ProductionLineComponent* self) {
  ProductionLine* first = GetFirstChild(self);
  if (first == nullptr) return;
  // The result is not used: the first producer is tried even when the line was refused, for
  // instance because it is already open. The producer is unlocked directly, without the
  // predecessor test that ProductionLineSystem::UnlockChild makes.
  UnlockChild(self, ProductionLineSystem::ConfigId(first));
  if (Producer* producer = ProductionLineSystem::GetFirstChild(first)) ProducerSystem::Unlock(producer, first);
}

bool ProductionLineComponentSystem::AllUnlock(const ProductionLineComponent* self) {
  auto* dict = GetChildDict(self);
  // A missing collection gives false, while an existing but empty one gives true because no child
  // clears the flag.
  if (dict == nullptr) return false;
  bool all = true;
  dict->childWithConfigIdDict.ForEach([&](std::int32_t, const EntityRef<Entity>& ref) {
    auto* line = dynamic_cast<ProductionLine*>(ref.Get());
    // An entry that no longer leads to a line counts as not unlocked.
    if (line == nullptr || !WrapUnlockComponentSystem::IsAllChildUnlock(line->GetComponent<WrapUnlockComponent>()))
      all = false;
  });
  return all;
}

bool ProductionLineComponentSystem::AllChefUnlock(const ProductionLineComponent* self) {
  auto* dict = GetChildDict(self);
  // Nothing to hire counts as all hired, the opposite of AllUnlock's answer for a missing
  // collection.
  if (dict == nullptr) return true;
  bool all = true;
  dict->childWithConfigIdDict.ForEach([&](std::int32_t, const EntityRef<Entity>& lineRef) {
    auto* line = dynamic_cast<ProductionLine*>(lineRef.Get());
    auto* producers = line ? ProductionLineSystem::GetChildDict(line) : nullptr;
    // Leaves only the inner function, so a line without producers is skipped and the walk goes on
    // with the next one.
    if (producers == nullptr) return;
    producers->childWithConfigIdDict.ForEach([&](std::int32_t, const EntityRef<Entity>& ref) {
      auto* producer = dynamic_cast<Producer*>(ref.Get());
      // Locked producers are left out of the question. With two open producers that have chefs and
      // a third still locked, the answer is true.
      if (producer == nullptr || !ProducerSystem::IsUnlock(producer)) return;
      const auto* chef = producer->GetComponent<Chef>();
      if (chef == nullptr || !chef->isUnlock) all = false;
    });
  });
  return all;
}

World* ProductionLineComponentSystem::GetWorld(const ProductionLineComponent* self) {
  // This component sits directly on the world, so one step up is enough, unlike lines and
  // producers, which have a collection in between.
  return dynamic_cast<World*>(self->Parent());
}

void ProductionLineComponentSystem::DeserializeSaveInfo(
    ProductionLineComponent* self, const std::shared_ptr<Velloran::ProductionLineComponentSaveInfo>& record) {
  if (!record) return;
  SaveList<ProductionLineSaveInfo>& lines = record->ProductionLineSaveInfos;
  // A null list is replaced by an empty one, so the loop and AddUnlistedRecords below have a list
  // to work on.
  if (lines.IsNull()) lines = SaveList<ProductionLineSaveInfo>();
  ConfigIdUnlockChildDictComponent* map = GetUnlockChildDict(self);
  // Taken now, before AddUnlistedRecords is handed the list, so it tells whether the save itself
  // brought any lines. Without listed lines the map keeps its own latest id at this point.
  const bool listed = lines.Count() > 0;
  if (map != nullptr && listed) map->latestUnlockConfigId = record->latestUnlockConfigId;
  for (const auto& lineRecord : lines) {
    if (!lineRecord) continue;
    // Matched by config id and not by position, so the order in the save does not matter. A record
    // whose id names no line is skipped but stays in the list.
    if (ProductionLine* line = GetChild(self, lineRecord->configId))
      ProductionLineSystem::DeserializeSaveInfo(line, self, lineRecord);
  }
  // Must follow the loop: by then each line found in the save is linked to its loaded record, and
  // the others still hold the one made at creation.
  AddUnlistedRecords(GetChildDict(self), lines, &ProductionLine::ProductionLineSaveInfo);
  if (map != nullptr) KeepLatestUnlock(*map, record->latestUnlockConfigId, listed);
  self->ProductionLineComponentSaveInfo = record;
}

void ProductionLineComponentAwakeSystem::Awake(ProductionLineComponent* self, std::int32_t firstLineId) {
  // A record that is already linked is kept, and its latest unlocked id is passed to the map
  // below.
  if (!self->ProductionLineComponentSaveInfo)
    self->ProductionLineComponentSaveInfo = std::make_shared<Velloran::ProductionLineComponentSaveInfo>();
  auto* dict = AddCollection(self, firstLineId);
  UnlockMapOf(dict)->latestUnlockConfigId = self->ProductionLineComponentSaveInfo->latestUnlockConfigId;
  const auto& table = ConfigTables().TbProductionLine();
  // Follows NextId from the first line until an id has no row: with 1 leading to 2, 2 to 3, and 3
  // to an id without a row, three lines are made. The chain must not lead back to an earlier row,
  // or the loop would not end.
  for (const DocProductionLine* row = table.GetOrDefault(firstLineId); row != nullptr; row = table.GetOrDefault(row->NextId)) {
    auto* line = ConfigIdChildDictComponentSystem::AddToDict<ProductionLine>(dict, row->Id);
    // The line's own record is shared with the list, so what the line writes later is part of this
    // component's record.
    self->ProductionLineComponentSaveInfo->ProductionLineSaveInfos.Add(line->ProductionLineSaveInfo);
  }
}

// --- ProductionLineSystem --------------------------------------------------------

const DocProductionLine& ProductionLineSystem::DocData(const ProductionLine* self) {
  return ConfigTables().TbProductionLine().Get(ConfigId(self));
}

std::int32_t ProductionLineSystem::ConfigId(const ProductionLine* self) { return ConfigIdComponentSystem::ConfigIdOf(self); }

CurrencyInfo ProductionLineSystem::GetUnlockCost(const ProductionLine* self) {
  // The price is always in money, taken from the line formula; unlike for producers, there is no
  // free case here.
  return CurrencyInfo::Money(NumericalCalculationComponentProducerSystem::GetProductionLineUnlockCost(self));
}

bool ProductionLineSystem::CanUnlock(const ProductionLine* self) {
  return UnlockContext::CanUnlock(self->GetComponent<WrapUnlockComponent>(), GetUnlockCost(self));
}

bool ProductionLineSystem::IsUnlock(const ProductionLine* self) {
  const auto* unlock = self->GetComponent<WrapUnlockComponent>();
  return unlock != nullptr && unlock->isUnlock;
}

bool ProductionLineSystem::Unlock(ProductionLine* self, ProductionLineComponent* lineComponent) {
  // Everything below depends on the payment. A refusal returns before any record, availability
  // state or event is touched.
  if (!UnlockContext::Unlock(self->GetComponent<WrapUnlockComponent>(), lineComponent, GetUnlockCost(self))) return false;
  // The record is marked available at the unlock itself, before the availability component is
  // called. DeserializeSaveInfo copies this flag, so an unlocked line comes back available after a
  // load.
  RecordOf(self->ProductionLineSaveInfo, "ProductionLine").isAvailable = true;
  RecordOf(lineComponent->ProductionLineComponentSaveInfo, "ProductionLineComponent").latestUnlockConfigId = ConfigId(self);
  if (auto* available = self->GetComponent<AvailableComponent>()) AvailableAfterUnlockComponentSystem::Available(available);
  // Published last, so handlers find the records and the availability already updated.
  PublishOn(self, ProductionLineUnlockEvent{EntityRef<ProductionLine>(self)});
  return true;
}

ConfigIdChildDictComponent* ProductionLineSystem::GetChildDict(const ProductionLine* self) {
  return self->GetComponent<ConfigIdChildDictComponent>();
}

ConfigIdUnlockChildDictComponent* ProductionLineSystem::GetUnlockChildDict(const ProductionLine* self) {
  return UnlockMapOf(GetChildDict(self));
}

Producer* ProductionLineSystem::GetChild(const ProductionLine* self, std::int32_t configId) {
  auto* dict = GetChildDict(self);
  return dict ? ConfigIdChildDictComponentSystem::Get<Producer>(dict, configId) : nullptr;
}

Producer* ProductionLineSystem::GetFirstChild(const ProductionLine* self) {
  auto* dict = GetChildDict(self);
  return dict ? dynamic_cast<Producer*>(ConfigIdChildDictComponentSystem::GetFirst(dict)) : nullptr;
}

bool ProductionLineSystem::AllUnlock(const ProductionLine* self) {
  return WrapUnlockComponentSystem::IsAllChildUnlock(self->GetComponent<WrapUnlockComponent>());
}

ProductionLineComponent* ProductionLineSystem::GetLineComponent(const ProductionLine* self) {
  // Like a producer, a line has its collection as parent, so its owner is two steps up. GetWorld
  // relies on this and gives null when any link is missing.
  Entity* dict = self->Parent();
  return dict ? dynamic_cast<ProductionLineComponent*>(dict->Parent()) : nullptr;
}

World* ProductionLineSystem::GetWorld(const ProductionLine* self) {
  ProductionLineComponent* lines = GetLineComponent(self);
  return lines ? ProductionLineComponentSystem::GetWorld(lines) : nullptr;
}

bool ProductionLineSystem::CanUnlockChild(const ProductionLine* self, std::int32_t configId) {
  Producer* producer = GetChild(self, configId);
  // Answers without charging. UnlockChild repeats the existence and order tests but leaves state
  // and price to ProducerSystem::Unlock, so callers need not ask here first.
  return producer != nullptr && ProducerSystem::IsPreUnlock(producer) && ProducerSystem::CanUnlock(producer);
}

bool ProductionLineSystem::UnlockChild(ProductionLine* self, std::int32_t configId) {
  Producer* producer = GetChild(self, configId);
  return producer != nullptr && ProducerSystem::IsPreUnlock(producer) && ProducerSystem::Unlock(producer, self);
}

bool ProductionLineSystem::IsAvailable(const ProductionLine* self) {
  const auto* available = self->GetComponent<AvailableComponent>();
  // This is the state of the live component, not the flag in the record; the two are brought
  // together when a save is loaded.
  return available != nullptr && available->isAvailable;
}

void ProductionLineSystem::StartAvailable(ProductionLine* self) {
  if (auto* available = self->GetComponent<AvailableComponent>())
    AvailableAfterUnlockComponentSystem::StartAction(available, TimerInvokeType::ProductionLineAvailable);
}

void ProductionLineSystem::FinishAvailable(ProductionLine* self) {
  PublishOn(self, ProductionLineAvailableEvent{EntityRef<ProductionLine>(self)});
}

void ProductionLineSystem::DeserializeSaveInfo(ProductionLine* self, ProductionLineComponent* lineComponent,
                                               const std::shared_ptr<Velloran::ProductionLineSaveInfo>& record) {
  if (!record) return;
  // The component is used without a null test, so the line must have been built by Awake.
  auto* unlock = self->GetComponent<WrapUnlockComponent>();
  if (record->WrapUnlockComponentSaveInfo) {
    unlock->WrapUnlockComponentSaveInfo = record->WrapUnlockComponentSaveInfo;
    WrapUnlockComponentSystem::DeserializeSaveInfo(unlock);
  } else {
    // A record without an unlock part takes the component's own, so both share one object from
    // here on.
    record->WrapUnlockComponentSaveInfo = unlock->WrapUnlockComponentSaveInfo;
  }
  // Done after the unlock state is read back, because only an unlocked line may enter the owner's
  // map.
  if (unlock->isUnlock) {
    if (auto* map = ProductionLineComponentSystem::GetUnlockChildDict(lineComponent))
      ConfigIdUnlockChildDictComponentSystem::AddToDict(map, self);
  }
  if (auto* available = self->GetComponent<AvailableComponent>()) available->isAvailable = record->isAvailable;
  // A null list means that no producer is restored, and they keep the state from their creation.
  if (!record->ProducerSaveInfos.IsNull()) {
    for (const auto& producerRecord : record->ProducerSaveInfos) {
      if (!producerRecord) continue;
      if (Producer* producer = GetChild(self, producerRecord->configId))
        ProducerSystem::DeserializeSaveInfo(producer, self, producerRecord);
    }
  }
  AddUnlistedRecords(GetChildDict(self), record->ProducerSaveInfos, &Producer::ProducerSaveInfo);
  // The loaded record takes the place of the one from creation once the producers are restored.
  self->ProductionLineSaveInfo = record;
}

void ProductionLineAwakeSystem::Awake(ProductionLine* self, std::int32_t configId) {
  const DocProductionLine& doc = ConfigTables().TbProductionLine().Get(configId);
  auto* id = self->AddComponent<ConfigIdComponent, std::int32_t>(configId);
  ConfigIdComponentSystem::SetPreConfigId(id, doc.PreId);
  ConfigIdComponentSystem::SetNextConfigId(id, doc.NextId);
  auto* unlock = self->AddComponent<WrapUnlockComponent>();
  self->AddComponent<AvailableComponent, std::int32_t>(doc.AvailableId);
  // The collection has to exist before the loop below, which adds each producer to it.
  auto* dict = AddCollection(self, doc.FirstChildId);
  Velloran::ProductionLineSaveInfo& record = RecordOf(self->ProductionLineSaveInfo, "ProductionLine");
  record.configId = configId;
  record.WrapUnlockComponentSaveInfo = unlock->WrapUnlockComponentSaveInfo;
  const auto& table = ConfigTables().TbProducer();
  // The same walk as for lines, along the producers' NextId from the line's first child. A first
  // id without a row leaves the line empty, and this chain must not loop either.
  for (const DocProducer* row = table.GetOrDefault(doc.FirstChildId); row != nullptr; row = table.GetOrDefault(row->NextId)) {
    auto* producer = ConfigIdChildDictComponentSystem::AddToDict<Producer>(dict, row->Id);
    record.ProducerSaveInfos.Add(producer->ProducerSaveInfo);
  }
}

void ProductionLineAvailableTimer::Run(ProductionLine* self) {
  // A tick can arrive with no line or with one already disposed, and is then ignored.
  if (self == nullptr || self->IsDisposed()) return;
  auto* available = self->GetComponent<AvailableComponent>();
  if (available == nullptr) return;
  // The price that depends on the remaining time is refreshed before the step is run. The finish
  // event follows only on the tick for which Run returns true.
  AvailableAfterUnlockComponentSystem::RefreshCurrencyCostByTime(available);
  if (AvailableAfterUnlockComponentSystem::Run(available)) ProductionLineSystem::FinishAvailable(self);
}

}  // namespace Velloran
