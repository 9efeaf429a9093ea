/*
 * Manages the game's worlds: unlocking, showing and hiding, sale money, reset and restore.
 * WorldComponent keeps one World per TbWorld row in a keyed collection and passes its lookups on
 * to it. A World keeps its state in components: unlock state, reset count and level stay across a
 * reset, while lines, boards, ingredients, research and progress are rebuilt. Saved components
 * share their records with the world's record, so the links must be renewed whenever a component
 * is created or restored. Hiding a world starts a count of seconds, which showing it turns into
 * wallet money.
 */
#include "model/world.h"

#include <stdexcept>

#include "framework/log.h"
#include "framework/root.h"
#include "model/accumulate_second_component.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/cost_contexts.h"
#include "model/cutting_board.h"
#include "model/model_events.h"
#include "model/model_support.h"
#include "model/numerical_calculation_component.h"
#include "model/player_info_component.h"
#include "model/production_line.h"
#include "model/research_component.h"
#include "model/save_restore.h"
#include "model/wrap_feature_component.h"
#include "model/wrap_level_component.h"
#include "model/wrap_progress_component.h"
#include "model/wrap_progress_reward_component.h"
#include "model/wrap_reset_component.h"
#include "model/wrap_unlock_component.h"

namespace Velloran {

// --- WorldComponentSystem -----------------------------------------------------

WorldComponent* WorldComponentSystem::Instance() {
  EntityScene* scene = Root::RootScene();
  return scene ? scene->GetComponent<WorldComponent>() : nullptr;
}

ConfigIdChildDictComponent* WorldComponentSystem::GetChildDict(const WorldComponent* self) {
  return self->GetComponent<ConfigIdChildDictComponent>();
}

ConfigIdUnlockChildDictComponent* WorldComponentSystem::GetUnlockChildDict(const WorldComponent* self) {
  auto* dict = GetChildDict(self);
  // The unlock map is a component of the collection and not of WorldComponent, so without a
  // collection there is no map either.
  return dict ? dict->GetComponent<ConfigIdUnlockChildDictComponent>() : nullptr;
}

World* WorldComponentSystem::GetChild(const WorldComponent* self, std::int32_t configId) {
  auto* dict = GetChildDict(self);
  return dict ? ConfigIdChildDictComponentSystem::Get<World>(dict, configId) : nullptr;
}

World* WorldComponentSystem::GetFirstChild(const WorldComponent* self) {
  auto* dict = GetChildDict(self);
  // The collection is not specific to worlds, so its result is cast; a null or an entity of
  // another class comes out as null.
  return dict ? dynamic_cast<World*>(ConfigIdChildDictComponentSystem::GetFirst(dict)) : nullptr;
}

World* WorldComponentSystem::GetCurrent(const WorldComponent* self) {
  auto* dict = GetChildDict(self);
  return dict ? dynamic_cast<World*>(ConfigIdChildDictComponentSystem::GetCurrent(dict)) : nullptr;
}

World* WorldComponentSystem::GetCurrentPre(const WorldComponent* self) {
  auto* dict = GetChildDict(self);
  return dict ? dynamic_cast<World*>(ConfigIdChildDictComponentSystem::GetCurrentPre(dict)) : nullptr;
}

World* WorldComponentSystem::GetCurrentNext(const WorldComponent* self) {
  auto* dict = GetChildDict(self);
  return dict ? dynamic_cast<World*>(ConfigIdChildDictComponentSystem::GetCurrentNext(dict)) : nullptr;
}

void WorldComponentSystem::SetPreAsCurrent(WorldComponent* self) {
  if (auto* dict = GetChildDict(self)) ConfigIdChildDictComponentSystem::SetPreAsCurrent(dict);
}

void WorldComponentSystem::SetNextAsCurrent(WorldComponent* self) {
  if (auto* dict = GetChildDict(self)) ConfigIdChildDictComponentSystem::SetNextAsCurrent(dict);
}

void WorldComponentSystem::SetFirstAsCurrent(WorldComponent* self) {
  if (auto* dict = GetChildDict(self)) ConfigIdChildDictComponentSystem::SetCurrent(dict, GetFirstChild(self));
}

bool WorldComponentSystem::UnlockChild(WorldComponent* self, std::int32_t configId) {
  World* world = GetChild(self, configId);
  // False stands for an unknown id as well as for an unlock that was refused.
  return world != nullptr && WorldSystem::Unlock(world, self);
}

bool WorldComponentSystem::UnlockFirstChild(WorldComponent* self) {
  World* world = GetFirstChild(self);
  return world != nullptr && WorldSystem::Unlock(world, self);
}

ET::ETTask WorldComponentSystem::LoadWorlds(WorldComponent* self) {
  EntityScene* scene = EventSceneOf(self);
  if (scene == nullptr) co_return;
  // The task ends only after the publish task has ended, so a caller that must wait for loading
  // has to await it.
  co_await EntityEventSystem::Instance()->PublishAsync(scene, LoadWorldsEvent{});
}

ET::ETTask WorldComponentSystem::EnterWorld(WorldComponent* self) {
  EntityScene* scene = EventSceneOf(self);
  if (scene == nullptr) co_return;
  co_await EntityEventSystem::Instance()->PublishAsync(scene, EnterWorldEvent{});
}

void WorldComponentSystem::DeserializeSaveInfo(WorldComponent* self,
                                               const std::shared_ptr<Velloran::WorldComponentSaveInfo>& record) {
  // Unlike the restore of a single world, which ignores a null record, this throws, and does so
  // before anything has changed.
  if (!record) throw std::invalid_argument("WorldComponent restored from a null WorldComponentSaveInfo");
  if (!record->WorldSaveInfos.IsNull()) {
    for (const auto& worldRecord : record->WorldSaveInfos) {
      if (!worldRecord) continue;
      // A record whose id matches no live world is not applied, but it stays in the loaded list.
      if (World* world = GetChild(self, worldRecord->configId)) WorldSystem::DeserializeSaveInfo(world, worldRecord);
    }
  }
  // This must follow the loop. A restored world holds the loaded record by then and is found in
  // the list, so only worlds without one are added. Run earlier, it would append a second record
  // for worlds that are already listed.
  AddUnlistedRecords(GetChildDict(self), record->WorldSaveInfos, &World::WorldSaveInfo);
  self->WorldComponentSaveInfo = record;
}

void WorldComponentAwakeSystem::Awake(WorldComponent* self) {
  if (!self->WorldComponentSaveInfo) self->WorldComponentSaveInfo = std::make_shared<Velloran::WorldComponentSaveInfo>();
  auto* dict = self->AddComponent<ConfigIdChildDictComponent>();
  // The first id has to be in place for the GetFirstChild calls that end this awake.
  ConfigIdChildDictComponentSystem::SetFirstConfigId(dict, ConfigTables().TbCommonConfig()->FirstWorldId);
  dict->AddComponent<ConfigIdUnlockChildDictComponent>();
  for (const DocWorld& row : ConfigTables().TbWorld().DataList()) {
    auto* world = ConfigIdChildDictComponentSystem::AddToDict<World>(dict, row.Id);
    // World and list share one record object. Whoever gives the world another record must also see
    // that the list holds it.
    self->WorldComponentSaveInfo->WorldSaveInfos.Add(world->WorldSaveInfo);
  }
  // A new game starts with the first world unlocked and current. The unlock goes through the
  // normal path, so WorldUnlockEvent is published while this component is still awaking.
  if (World* first = WorldComponentSystem::GetFirstChild(self)) WorldSystem::Unlock(first, self);
  WorldComponentSystem::SetFirstAsCurrent(self);
}

// --- WorldSystem ----------------------------------------------------------------

const DocWorld& WorldSystem::DocData(const World* self) { return ConfigTables().TbWorld().Get(ConfigId(self)); }

std::int32_t WorldSystem::ConfigId(const World* self) { return ConfigIdComponentSystem::ConfigIdOf(self); }

ProductionLineComponent* WorldSystem::GetProductionLineComponent(const World* self) {
  return self->GetComponent<ProductionLineComponent>();
}
CuttingBoardComponent* WorldSystem::GetCuttingBoardComponent(const World* self) {
  return self->GetComponent<CuttingBoardComponent>();
}
FoodIngredientComponent* WorldSystem::GetFoodIngredientComponent(const World* self) {
  return self->GetComponent<FoodIngredientComponent>();
}
ResearchComponent* WorldSystem::GetResearchComponent(const World* self) { return self->GetComponent<ResearchComponent>(); }

bool WorldSystem::Unlock(World* self, WorldComponent* worldComponent) {
  auto* unlock = self->GetComponent<WrapUnlockComponent>();
  // The event is published only when the unlock component accepts, so a refused unlock stays
  // silent.
  if (unlock == nullptr || !WrapUnlockComponentSystem::Unlock(unlock, worldComponent)) return false;
  PublishOn(self, WorldUnlockEvent{EntityRef<World>(self)});
  return true;
}

bool WorldSystem::IsUnlock(const World* self) {
  const auto* unlock = self->GetComponent<WrapUnlockComponent>();
  return unlock != nullptr && unlock->isUnlock;
}

void WorldSystem::Show(World* self) {
  self->isShow = true;
  // Income from the hidden time is settled before ShowWorldEvent, so its handlers find the wallet
  // up to date.
  StopAccumulateRevenue(self);
  PublishOn(self, ShowWorldEvent{EntityRef<World>(self)});
}

// While hidden, the world only counts seconds; the money is worked out when the count is stopped.
void WorldSystem::Hide(World* self) {
  self->isShow = false;
  StarAccumulateRevenue(self);
}

void WorldSystem::StarAccumulateRevenue(World* self) {
  if (auto* acc = self->GetComponent<AccumulateSecondComponent>()) AccumulateSecondComponentSystem::Start(acc);
}

void WorldSystem::StopAccumulateRevenue(World* self) {
  auto* acc = self->GetComponent<AccumulateSecondComponent>();
  if (acc == nullptr) return;
  AccumulateSecondComponentSystem::Stop(acc);
  // With nothing counted there is no payment and the wallet is left alone.
  if (acc->seconds <= 0) return;
  // An income of 2.5 per second over 40 seconds earns 100. The rate is read now and not at hiding
  // time, so a change in between applies to the whole span.
  const double earned = NumericalCalculationComponentProducerSystem::GetTotalIncomeInSecondPerWorld(self) * acc->seconds;
  // The count is cleared before the wallet changes, so a listener that stops the count again
  // cannot cause a second payment.
  AccumulateSecondComponentSystem::Reset(acc);
  PlayerInfoComponent* wallet = PlayerInfoComponentSystem::Wallet();
  PlayerInfoComponentSystem::SetMoney(wallet, FiniteMoney(earned + wallet->money));
}

void WorldSystem::AddMoney(World* self, double v) {
  // The amount goes to the world's own sale money and reaches the wallet only through ClearMoney.
  self->saleMoney = FiniteMoney(self->saleMoney + v);
  PublishOn(self, WorldSaleMoneyRefreshEvent{EntityRef<World>(self)});
}

double WorldSystem::ClearMoney(World* self) {
  // The amount is taken out and the field zeroed before the wallet is touched, so a listener to
  // the wallet change does not see the same money in both places. With 0 on hand the steps and the
  // event still run.
  const double amount = self->saleMoney;
  self->saleMoney = 0.0;
  PlayerInfoComponent* wallet = PlayerInfoComponentSystem::Wallet();
  PlayerInfoComponentSystem::SetMoney(wallet, FiniteMoney(wallet->money + amount));
  PublishOn(self, WorldSaleMoneyRefreshEvent{EntityRef<World>(self)});
  return amount;
}

double WorldSystem::GetMulValue(const World* self) { return NumericalCalculationComponentProducerSystem::GetWorldMulValue(self); }

CurrencyInfo WorldSystem::GetResetCost(const World* self) {
  return CurrencyInfo::Money(NumericalCalculationComponentProducerSystem::GetWorldResetCost(self));
}

std::int32_t WorldSystem::GetResetCount(const World* self) {
  const auto* reset = self->GetComponent<WrapResetComponent>();
  // A world without a reset component counts as never reset.
  return reset ? reset->reset : 0;
}

bool WorldSystem::CanReset(const World* self) {
  const auto* reset = self->GetComponent<WrapResetComponent>();
  const auto* lines = GetProductionLineComponent(self);
  // Being able to pay is not enough: the production lines must report that all are unlocked as
  // well.
  return reset != nullptr && lines != nullptr && ResetContext::CanReset(reset, GetResetCost(self)) &&
         ProductionLineComponentSystem::AllUnlock(lines);
}

ET::ETTaskT<bool> WorldSystem::Reset(World* self) {
  if (!CanReset(self)) co_return false;
  // The reset component acts before anything is torn down, so a refusal here leaves the world's
  // components as they were.
  if (!ResetContext::Reset(self->GetComponent<WrapResetComponent>(), GetResetCost(self))) co_return false;
  // Removing and adding again gives the world fresh components built from its configuration row.
  // Pointers to the old lines, boards, research or progress must not be used after this.
  RemoveComponents(self);
  AddComponents(self);
  EntityRef<World> ref(self);
  EntityScene* scene = EventSceneOf(self);
  // Without an event scene the reset still succeeds and returns true; only the event is left out.
  if (scene != nullptr) {
    // Named, not a braced temporary inside the co_await (g++ 12 destroys those twice).
    WorldResetEvent event{ref};
    ET::ETTask publish = EntityEventSystem::Instance()->PublishAsync(scene, event);
    co_await publish;
  }
  co_return true;
}

bool WorldSystem::ProgressFeatureActivate(World* self, std::int32_t id, std::int32_t value) {
  auto* progress = self->GetComponent<WrapProgressComponent>();
  // AddComponents attaches the feature below the progress component, so a reset replaces it
  // together with the progress.
  auto* feature = progress ? progress->GetComponent<WrapFeatureComponent>() : nullptr;
  if (feature == nullptr || !WrapFeatureComponentSystem::Activate(feature, id, value)) return false;
  PublishOn(self, WorldProgressFeatureActiveEvent{EntityRef<World>(self)});
  return true;
}

// Shared by the first awake and by Reset, so a component added here must also be removed in
// RemoveComponents. The world's ConfigIdComponent must already exist, because DocData reads the id
// from it.
void WorldSystem::AddComponents(World* self) {
  const DocWorld& doc = DocData(self);
  self->AddComponent<AccumulateSecondComponent>();
  auto* lines = self->AddComponent<ProductionLineComponent, std::int32_t>(doc.ProductionLineId);
  auto* boards = self->AddComponent<CuttingBoardComponent, std::int32_t>(doc.CuttingBoardId);
  self->AddComponent<FoodIngredientComponent, std::int32_t>(doc.FoodIngredientId);
  auto* research = self->AddComponent<ResearchComponent, std::int32_t>(doc.ResearchId);
  auto* progress = self->AddComponent<WrapProgressComponent>();
  WrapProgressComponentSystem::SetEndProgress(progress, doc.NextProgress);
  progress->AddComponent<WrapProgressRewardComponent>();
  WrapFeatureComponentFactory::NewComponent(progress, ConfigTables().TbWorldConfig()->WorldProgressFeatureId);
  Velloran::WorldSaveInfo& record = RecordOf(self->WorldSaveInfo, "World");
  // The new components bring new records. Without these links the world's record would keep
  // pointing at those of the discarded components after a reset.
  record.ProductionLineComponentSaveInfo = lines->ProductionLineComponentSaveInfo;
  record.CuttingBoardComponentSaveInfo = boards->CuttingBoardComponentSaveInfo;
  record.ResearchComponentSaveInfo = research->ResearchComponentSaveInfo;
}

// The reward and feature components hang below WrapProgressComponent and are therefore not listed.
// Unlock state, reset count and level are left out on purpose of a reset: they have to survive it.
void WorldSystem::RemoveComponents(World* self) {
  self->RemoveComponent<AccumulateSecondComponent>();
  self->RemoveComponent<ProductionLineComponent>();
  self->RemoveComponent<CuttingBoardComponent>();
  self->RemoveComponent<FoodIngredientComponent>();
  self->RemoveComponent<ResearchComponent>();
  self->RemoveComponent<WrapProgressComponent>();
}

// Works part by part in one pattern: a loaded record is applied to the live component, and where
// none was loaded the live record is put into the loaded one. Afterwards the loaded record is
// complete and takes the place of the world's own.
void WorldSystem::DeserializeSaveInfo(World* self, const std::shared_ptr<Velloran::WorldSaveInfo>& record) {
  if (!record) return;
  if (record->WrapUnlockComponentSaveInfo) {
    auto* unlock = self->GetComponent<WrapUnlockComponent>();
    unlock->WrapUnlockComponentSaveInfo = record->WrapUnlockComponentSaveInfo;
    WrapUnlockComponentSystem::DeserializeSaveInfo(unlock);
    // A world's parent is the collection, and the collection's parent is the WorldComponent.
    auto* worlds = dynamic_cast<WorldComponent*>(self->Parent() ? self->Parent()->Parent() : nullptr);
    if (unlock->isUnlock && worlds != nullptr) {
      // The world is entered in the unlock map directly and not through Unlock, so restoring an
      // unlocked world publishes no WorldUnlockEvent from here.
      if (auto* map = WorldComponentSystem::GetUnlockChildDict(worlds)) ConfigIdUnlockChildDictComponentSystem::AddToDict(map, self);
    }
  } else {
    record->WrapUnlockComponentSaveInfo = self->GetComponent<WrapUnlockComponent>()->WrapUnlockComponentSaveInfo;
  }
  auto* reset = self->GetComponent<WrapResetComponent>();
  if (record->WrapResetComponentSaveInfo) {
    reset->WrapResetComponentSaveInfo = record->WrapResetComponentSaveInfo;
    WrapResetComponentSystem::DeserializeSaveInfo(reset);
  } else {
    record->WrapResetComponentSaveInfo = reset->WrapResetComponentSaveInfo;  // older files: reset 0
  }
  // The live component must exist in both branches; if it does not, the loaded record is neither
  // applied nor changed.
  if (auto* lines = GetProductionLineComponent(self); lines && record->ProductionLineComponentSaveInfo)
    ProductionLineComponentSystem::DeserializeSaveInfo(lines, record->ProductionLineComponentSaveInfo);
  else if (lines)
    record->ProductionLineComponentSaveInfo = lines->ProductionLineComponentSaveInfo;
  if (auto* boards = GetCuttingBoardComponent(self); boards && record->CuttingBoardComponentSaveInfo)
    CuttingBoardComponentSystem::DeserializeSaveInfo(boards, record->CuttingBoardComponentSaveInfo);
  else if (boards)
    record->CuttingBoardComponentSaveInfo = boards->CuttingBoardComponentSaveInfo;
  if (auto* research = GetResearchComponent(self); research && record->ResearchComponentSaveInfo)
    ResearchComponentSystem::DeserializeSaveInfo(research, record->ResearchComponentSaveInfo);
  else if (research)
    record->ResearchComponentSaveInfo = research->ResearchComponentSaveInfo;
  record->configId = ConfigId(self);
  // The caller's AddUnlistedRecords compares this pointer with the loaded list, so it must be the
  // loaded record itself and not a copy.
  self->WorldSaveInfo = record;
}

void WorldAwakeSystem::Awake(World* self, std::int32_t configId) {
  // The row is fetched before a component is added, so a failing lookup leaves nothing half built.
  const DocWorld& doc = ConfigTables().TbWorld().Get(configId);
  // This has to precede AddComponents, which finds the world's row through the id stored here.
  auto* id = self->AddComponent<ConfigIdComponent, std::int32_t>(configId);
  ConfigIdComponentSystem::SetPreConfigId(id, doc.PreId);
  ConfigIdComponentSystem::SetNextConfigId(id, doc.NextId);
  auto* unlock = self->AddComponent<WrapUnlockComponent>();
  auto* reset = self->AddComponent<WrapResetComponent>();
  auto* level = self->AddComponent<WrapLevelComponent>();
  // A maximum of 1 leaves the world's level no room to rise.
  WrapLevelComponentSystem::SetMaxLevel(level, 1);
  WorldSystem::AddComponents(self);
  Velloran::WorldSaveInfo& record = RecordOf(self->WorldSaveInfo, "World");
  record.configId = configId;
  // AddComponents has already linked the parts that a reset rebuilds. These two records belong to
  // components that outlast a reset, so linking them once is enough.
  record.WrapUnlockComponentSaveInfo = unlock->WrapUnlockComponentSaveInfo;
  record.WrapResetComponentSaveInfo = reset->WrapResetComponentSaveInfo;
}

}  // namespace Velloran
