/*
 * Builds a world's cutting boards and food ingredients from their configuration chains and unlocks
 * them. Each awake creates a collection with an unlocked map on it, then walks the table row by
 * row to add the children. Unlocks pass through UnlockContext, which checks the price and the
 * lock; boards also write their save records and publish an event, while ingredients do neither. A
 * loaded board record is applied after the awake, because it looks its boards up in the finished
 * collection.
 */
#include "model/cutting_board.h"

#include <algorithm>
#include <vector>

#include "framework/random_generator.h"
#include "framework/root.h"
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

// The unlocked map is added to the collection rather than to the owner, because it finds the
// collection as its parent. It awakes while the collection is still empty and so starts empty;
// children enter it through later unlocks or a loaded record.
ConfigIdChildDictComponent* AddCollection(Entity* owner, std::int32_t firstId) {
  auto* dict = owner->AddComponent<ConfigIdChildDictComponent>();
  ConfigIdChildDictComponentSystem::SetFirstConfigId(dict, firstId);
  dict->AddComponent<ConfigIdUnlockChildDictComponent>();
  return dict;
}

ConfigIdUnlockChildDictComponent* UnlockMapOf(const Entity* owner) {
  auto* dict = owner->GetComponent<ConfigIdChildDictComponent>();
  return dict ? dict->GetComponent<ConfigIdUnlockChildDictComponent>() : nullptr;
}

template <class T>
T* ChildOf(const Entity* owner, std::int32_t configId) {
  auto* dict = owner->GetComponent<ConfigIdChildDictComponent>();
  return dict ? ConfigIdChildDictComponentSystem::Get<T>(dict, configId) : nullptr;
}

// Null when the owner has no collection, when the collection has no first child, or when that
// child is not a T.
template <class T>
T* FirstOf(const Entity* owner) {
  auto* dict = owner->GetComponent<ConfigIdChildDictComponent>();
  return dict ? dynamic_cast<T*>(ConfigIdChildDictComponentSystem::GetFirst(dict)) : nullptr;
}

bool UnlockBoard(CuttingBoard* self, CuttingBoardComponent* boardComponent, const CurrencyInfo& price) {
  // A refusal leaves here before any record is written or any event is published.
  if (!UnlockContext::Unlock(self->GetComponent<WrapUnlockComponent>(), boardComponent, price)) return false;
  RecordOf(self->CuttingBoardSaveInfo, "CuttingBoard").isunlock = true;
  RecordOf(boardComponent->CuttingBoardComponentSaveInfo, "CuttingBoardComponent").latestUnlockConfigId =
      CuttingBoardSystem::ConfigId(self);
  // Published last, so that handlers find the map and both records already up to date.
  PublishOn(self, CuttingBoardUnlockEvent{EntityRef<CuttingBoard>(self)});
  return true;
}

}  // namespace

// --- CuttingBoardComponentSystem ---------------------------------------------

ConfigIdChildDictComponent* CuttingBoardComponentSystem::GetChildDict(const CuttingBoardComponent* self) {
  return self->GetComponent<ConfigIdChildDictComponent>();
}
ConfigIdUnlockChildDictComponent* CuttingBoardComponentSystem::GetUnlockChildDict(const CuttingBoardComponent* self) {
  return UnlockMapOf(self);
}
CuttingBoard* CuttingBoardComponentSystem::GetChild(const CuttingBoardComponent* self, std::int32_t configId) {
  return ChildOf<CuttingBoard>(self, configId);
}
CuttingBoard* CuttingBoardComponentSystem::GetFirstChild(const CuttingBoardComponent* self) {
  return FirstOf<CuttingBoard>(self);
}
CuttingBoard* CuttingBoardComponentSystem::GetNextToUnlockChild(const CuttingBoardComponent* self) {
  auto* map = UnlockMapOf(self);
  return map ? dynamic_cast<CuttingBoard*>(ConfigIdUnlockChildDictComponentSystem::GetNextToUnlockChild(map)) : nullptr;
}

bool CuttingBoardComponentSystem::CanUnlockChild(const CuttingBoardComponent* self, std::int32_t configId) {
  CuttingBoard* board = GetChild(self, configId);
  if (board == nullptr) return false;
  // A board without a previous one is accepted here before its price and lock are looked at.
  // UnlockChild still meets both checks in UnlockContext, so a first board that is already
  // unlocked gives true here and false there.
  if (ConfigIdChildDictComponentSystem::GetPre(GetChildDict(self), configId) == nullptr) return true;
  return CuttingBoardSystem::CanUnlock(board);
}

bool CuttingBoardComponentSystem::UnlockChild(CuttingBoardComponent* self, std::int32_t configId) {
  if (!CanUnlockChild(self, configId)) return false;
  return CuttingBoardSystem::Unlock(GetChild(self, configId), self);
}

bool CuttingBoardComponentSystem::UnlockFirstChild(CuttingBoardComponent* self) {
  CuttingBoard* first = GetFirstChild(self);
  return first != nullptr && UnlockChild(self, CuttingBoardSystem::ConfigId(first));
}

void CuttingBoardComponentSystem::DeserializeSaveInfo(
    CuttingBoardComponent* self, const std::shared_ptr<Velloran::CuttingBoardComponentSaveInfo>& record) {
  if (!record) return;
  ConfigIdUnlockChildDictComponent* map = UnlockMapOf(self);
  // The list is iterated and appended to below, so a null one is replaced by an empty one first.
  if (record->CuttingBoardSaveInfos.IsNull()) record->CuttingBoardSaveInfos = SaveList<CuttingBoardSaveInfo>();
  // Taken before AddUnlistedRecords appends to the list; afterwards the count would no longer tell
  // whether the loaded record named any boards.
  const bool listed = record->CuttingBoardSaveInfos.Count() > 0;
  for (const auto& boardRecord : record->CuttingBoardSaveInfos) {
    if (!boardRecord) continue;
    CuttingBoard* board = GetChild(self, boardRecord->configId);
    if (board == nullptr) continue;
    // The board shares this record with the loaded list, so a later unlock that writes isunlock
    // changes the listed record too.
    board->CuttingBoardSaveInfo = boardRecord;
    auto* unlock = board->GetComponent<WrapUnlockComponent>();
    // Must be set before AddToDict, which turns away a child whose component is still locked.
    unlock->isUnlock = boardRecord->isunlock;
    if (unlock->WrapUnlockComponentSaveInfo) unlock->WrapUnlockComponentSaveInfo->isUnlock = boardRecord->isunlock;
    if (map != nullptr) {
      // Both branches are needed for repeated ids: if board 3 is listed first as unlocked and then
      // as locked, the first record adds it and the second takes it out again.
      if (boardRecord->isunlock)
        ConfigIdUnlockChildDictComponentSystem::AddToDict(map, board);
      else
        map->childWithConfigIdDict.Remove(boardRecord->configId);
    }
  }
  // A board that the loaded list does not name (one added to the content
  // since) keeps its new-game state; its record joins the list so that its
  // unlock is saved.
  AddUnlistedRecords(GetChildDict(self), record->CuttingBoardSaveInfos, &CuttingBoard::CuttingBoardSaveInfo);
  // Adding to the map moved its latest id; the record's value is the one kept.
  if (map != nullptr) KeepLatestUnlock(*map, record->latestUnlockConfigId, listed);
  // From here on UnlockBoard writes latestUnlockConfigId into the loaded record instead of the one
  // made on awake.
  self->CuttingBoardComponentSaveInfo = record;
}

void CuttingBoardComponentAwakeSystem::Awake(CuttingBoardComponent* self, std::int32_t firstId) {
  if (!self->CuttingBoardComponentSaveInfo)
    self->CuttingBoardComponentSaveInfo = std::make_shared<Velloran::CuttingBoardComponentSaveInfo>();
  auto* dict = AddCollection(self, firstId);
  const auto& table = ConfigTables().TbCuttingBoard();
  // Follows NextId until an id has no row: with first id 1, row 1 pointing to 2 and row 2 to 0,
  // and no row 0, boards 1 and 2 are made. The chain must not lead back to an earlier row, or the
  // walk would not end.
  for (const DocCuttingBoard* row = table.GetOrDefault(firstId); row != nullptr; row = table.GetOrDefault(row->NextId)) {
    auto* board = ConfigIdChildDictComponentSystem::AddToDict<CuttingBoard>(dict, row->Id);
    // The board's own awake has made its record by now, and the list shares that same object.
    self->CuttingBoardComponentSaveInfo->CuttingBoardSaveInfos.Add(board->CuttingBoardSaveInfo);
  }
}

// --- CuttingBoardSystem --------------------------------------------------------

const DocCuttingBoard& CuttingBoardSystem::DocData(const CuttingBoard* self) {
  return ConfigTables().TbCuttingBoard().Get(ConfigId(self));
}

std::int32_t CuttingBoardSystem::ConfigId(const CuttingBoard* self) { return ConfigIdComponentSystem::ConfigIdOf(self); }

CurrencyInfo CuttingBoardSystem::GetUnlockCost(const CuttingBoard* self) {
  const DocCuttingBoard& doc = DocData(self);
  return NumericalCalculationComponentProducerSystem::GetUnlockCostByType(doc.UnlockCostType, doc.UnlockCostValue);
}

bool CuttingBoardSystem::CanUnlock(const CuttingBoard* self) {
  return UnlockContext::CanUnlock(self->GetComponent<WrapUnlockComponent>(), GetUnlockCost(self));
}

bool CuttingBoardSystem::IsUnlock(const CuttingBoard* self) {
  const auto* unlock = self->GetComponent<WrapUnlockComponent>();
  // A board without a WrapUnlockComponent counts as locked.
  return unlock != nullptr && unlock->isUnlock;
}

bool CuttingBoardSystem::Unlock(CuttingBoard* self, CuttingBoardComponent* boardComponent) {
  return UnlockBoard(self, boardComponent, GetUnlockCost(self));
}

bool CuttingBoardSystem::AdUnlock(CuttingBoard* self, CuttingBoardComponent* boardComponent) {
  // A zero price replaces only the cost: a board already unlocked is still refused, and a
  // successful unlock writes the records and publishes the event as usual.
  return UnlockBoard(self, boardComponent, CurrencyInfo::Money(0));
}

void CuttingBoardAwakeSystem::Awake(CuttingBoard* self, std::int32_t configId) {
  const DocCuttingBoard& doc = ConfigTables().TbCuttingBoard().Get(configId);
  if (!self->CuttingBoardSaveInfo) self->CuttingBoardSaveInfo = std::make_shared<Velloran::CuttingBoardSaveInfo>();
  // A record linked beforehand is kept as an object, but its id and lock state are overwritten.
  // Saved state therefore has to be applied through DeserializeSaveInfo after the awake.
  self->CuttingBoardSaveInfo->configId = configId;
  self->CuttingBoardSaveInfo->isunlock = false;
  auto* id = self->AddComponent<ConfigIdComponent, std::int32_t>(configId);
  // The links are set after the component is added, because its awake resets both to 0.
  ConfigIdComponentSystem::SetPreConfigId(id, doc.PreId);
  ConfigIdComponentSystem::SetNextConfigId(id, doc.NextId);
  self->AddComponent<WrapUnlockComponent>();
}

// --- food ingredients -------------------------------------------------------------

ConfigIdChildDictComponent* FoodIngredientComponentSystem::GetChildDict(const FoodIngredientComponent* self) {
  return self->GetComponent<ConfigIdChildDictComponent>();
}
ConfigIdUnlockChildDictComponent* FoodIngredientComponentSystem::GetUnlockChildDict(const FoodIngredientComponent* self) {
  return UnlockMapOf(self);
}
FoodIngredient* FoodIngredientComponentSystem::GetChild(const FoodIngredientComponent* self, std::int32_t configId) {
  return ChildOf<FoodIngredient>(self, configId);
}
FoodIngredient* FoodIngredientComponentSystem::GetFirstChild(const FoodIngredientComponent* self) {
  return FirstOf<FoodIngredient>(self);
}

bool FoodIngredientComponentSystem::UnlockChild(FoodIngredientComponent* self, std::int32_t configId) {
  FoodIngredient* ingredient = GetChild(self, configId);
  // An ingredient's unlock lives only in its component and the unlocked map; no save record is
  // written here.
  return ingredient != nullptr && FoodIngredientSystem::Unlock(ingredient, self);
}

bool FoodIngredientComponentSystem::UnlockFirstChild(FoodIngredientComponent* self) {
  FoodIngredient* first = GetFirstChild(self);
  return first != nullptr && FoodIngredientSystem::Unlock(first, self);
}

FoodIngredient* FoodIngredientComponentSystem::GetRandomChild(const FoodIngredientComponent* self) {
  auto* map = UnlockMapOf(self);
  if (map == nullptr || map->childWithConfigIdDict.Empty()) return nullptr;
  std::vector<FoodIngredient*> unlocked;
  map->childWithConfigIdDict.ForEach([&](std::int32_t, const EntityRef<Entity>& ref) {
    // Null references and children of another type are left out, so the vector can be empty even
    // though the map is not; hence the second check below.
    if (auto* ingredient = dynamic_cast<FoodIngredient*>(ref.Get())) unlocked.push_back(ingredient);
  });
  if (unlocked.empty()) return nullptr;
  // The index must stay below the size, so the draw relies on an excluded upper bound: with three
  // unlocked ingredients, 0 to 2 are valid.
  return unlocked[static_cast<std::size_t>(RandomGenerator::RandomNumber(0, static_cast<std::int32_t>(unlocked.size())))];
}

bool FoodIngredientComponentSystem::UnlockForProducer(const Entity* producer) {
  const auto* p = dynamic_cast<const Producer*>(producer);
  WorldComponent* worlds = WorldComponentSystem::Instance();
  World* world = worlds ? WorldComponentSystem::GetCurrent(worlds) : nullptr;
  FoodIngredientComponent* ingredients = world ? WorldSystem::GetFoodIngredientComponent(world) : nullptr;
  // A missing world collection, world or ingredient collection has been carried down as null, so
  // this one test covers them all, along with an entity that is not a Producer.
  if (p == nullptr || ingredients == nullptr) return false;
  return UnlockChild(ingredients, ProducerSystem::DocData(p).FoodIngredientId);
}

void FoodIngredientComponentAwakeSystem::Awake(FoodIngredientComponent* self, std::int32_t firstId) {
  auto* dict = AddCollection(self, firstId);
  const auto& table = ConfigTables().TbFoodIngredient();
  // The same walk as for the boards, with the same need for a chain that ends; no records are
  // collected.
  for (const DocFoodIngredient* row = table.GetOrDefault(firstId); row != nullptr; row = table.GetOrDefault(row->NextId))
    ConfigIdChildDictComponentSystem::AddToDict<FoodIngredient>(dict, row->Id);
}

const DocFoodIngredient& FoodIngredientSystem::DocData(const FoodIngredient* self) {
  return ConfigTables().TbFoodIngredient().Get(ConfigIdComponentSystem::ConfigIdOf(self));
}

bool FoodIngredientSystem::Unlock(FoodIngredient* self, FoodIngredientComponent* collection) {
  // The cost is zero money, yet the call still passes the wallet and lock checks, so a second
  // unlock of the same ingredient returns false.
  return UnlockContext::Unlock(self->GetComponent<WrapUnlockComponent>(), collection, GetUnlockCost(self));
}

bool FoodIngredientSystem::IsUnlock(const FoodIngredient* self) {
  const auto* unlock = self->GetComponent<WrapUnlockComponent>();
  return unlock != nullptr && unlock->isUnlock;
}

void FoodIngredientAwakeSystem::Awake(FoodIngredient* self, std::int32_t configId) {
  const DocFoodIngredient& doc = ConfigTables().TbFoodIngredient().Get(configId);
  auto* id = self->AddComponent<ConfigIdComponent, std::int32_t>(configId);
  // As with the boards, the links must follow the component's awake, or they would be zeroed.
  ConfigIdComponentSystem::SetPreConfigId(id, doc.PreId);
  ConfigIdComponentSystem::SetNextConfigId(id, doc.NextId);
  self->AddComponent<WrapUnlockComponent>();
}

}  // namespace Velloran
