/*
 * Runs one cooking station from creation through play to loading. Awake builds the producer's
 * components from its table row and links their save records into its own, so a later change
 * through a component reaches the producer's record with no copying. Unlock, LevelUp and Reset
 * share one pattern: a context call checks and charges, a refusal returns false at once, and only
 * then do side effects and events follow. Event handlers may dispose the producer, so code that
 * goes on after publishing holds an EntityRef and tests it first. DeserializeSaveInfo expects a
 * producer already built by Awake.
 */
#include "model/producer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/random_generator.h"
#include "framework/root.h"
#include "framework/timer.h"
#include "model/chef.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/cost_contexts.h"
#include "model/game_stats_component.h"
#include "model/model_events.h"
#include "model/model_services.h"
#include "model/model_support.h"
#include "model/numerical_calculation_component.h"
#include "model/player_info_component.h"
#include "model/producer_manufacture_component.h"
#include "model/production_line.h"
#include "model/world.h"
#include "model/wrap_cool_down_component.h"
#include "model/wrap_int.h"
#include "model/wrap_level_component.h"
#include "model/wrap_random_choose_list.h"
#include "model/wrap_reset_component.h"
#include "model/wrap_star_component.h"
#include "model/wrap_unlock_component.h"

namespace Velloran {

namespace {

GameStatsComponent* Stats() {
  EntityScene* scene = Root::RootScene();
  return scene ? scene->GetComponent<GameStatsComponent>() : nullptr;
}

void ActivateRareFeature(const Producer* self) {
  // Called after an unlock and after a level-up, so the stats see the level just reached. A
  // producer without a level component counts as level 1, and without stats in the root scene
  // nothing happens.
  if (GameStatsComponent* stats = Stats()) {
    const auto* level = self->GetComponent<WrapLevelComponent>();
    GameStatsComponentSystem::ActivateProducerRareItemFeature(stats, ProducerSystem::ConfigId(self), level ? level->level : 1);
  }
}

// Resets whose rows TbProducerReset holds: 1..n without a gap.
std::int32_t ResetRows() {
  const auto& table = ConfigTables().TbProducerReset();
  // Counts upward from row 1 and stops at the first missing id: rows 1, 2 and 4 give 2. The limit
  // is tested before rows + 1 is computed, so the sum cannot overflow.
  std::int32_t rows = 0;
  while (rows < std::numeric_limits<std::int32_t>::max() && table.GetOrDefault(rows + 1) != nullptr) ++rows;
  return rows;
}

// The most stars a producer can gain: one per `interval` level-ups (the first
// after interval - 1, as a new producer starts one step in), over the levels
// of every round between resets. No bound without a reset ceiling.
std::int32_t MostStars(std::int32_t maxLevel, std::int32_t maxReset, std::int32_t interval) {
  if (maxReset <= 0) return std::numeric_limits<std::int32_t>::max();
  // Widened to 64 bits before multiplying, since the product can exceed 32 bits. With maxLevel 25
  // and maxReset 3 there are 24 level-ups in each of 4 rounds, 96 in all.
  const std::int64_t levelUps = std::int64_t{std::max(maxLevel - 1, 0)} * (std::int64_t{maxReset} + 1);
  // With those 96 level-ups and an interval of 10 this gives 97 / 10 = 9 stars. An interval of 1
  // or less counts a star for each level-up, which also keeps a zero interval out of the division.
  return SaturateToInt32(interval <= 1 ? levelUps : (levelUps + 1) / interval);
}

// The first producer of the first line of the first world of the game.
bool IsFirstOfGame(const Producer* self) {
  // Climbs from producer to line to world, then checks on the way back that each is the first
  // child of its owner. The links are compared as objects and only the world by its config id. A
  // break anywhere in the chain gives false, so a detached producer is priced by the formula.
  ProductionLine* line = ProducerSystem::GetLine(self);
  World* world = line ? ProductionLineSystem::GetWorld(line) : nullptr;
  ProductionLineComponent* lines = world ? WorldSystem::GetProductionLineComponent(world) : nullptr;
  if (lines == nullptr || ProductionLineComponentSystem::GetFirstChild(lines) != line) return false;
  if (ProductionLineSystem::GetFirstChild(line) != self) return false;
  return ConfigIdComponentSystem::ConfigIdOf(world) == ConfigTables().TbCommonConfig()->FirstWorldId;
}

}  // namespace

const DocProducer& ProducerSystem::DocData(const Producer* self) { return ConfigTables().TbProducer().Get(ConfigId(self)); }

std::int32_t ProducerSystem::ConfigId(const Producer* self) { return ConfigIdComponentSystem::ConfigIdOf(self); }

CurrencyInfo ProducerSystem::GetUnlockCost(const Producer* self) {
  // A price of zero money, not a None price: the wallet's Cost returns false for None, so the two
  // are not interchangeable.
  if (IsFirstOfGame(self)) return CurrencyInfo::Money(0);
  return CurrencyInfo::Money(NumericalCalculationComponentProducerSystem::GetProducerUnlockCost(self));
}

CurrencyInfo ProducerSystem::GetLevelUpCost(const Producer* self) {
  return CurrencyInfo::Money(NumericalCalculationComponentProducerSystem::GetProducerLevelUpCost(self));
}

CurrencyInfo ProducerSystem::GetResetCost(const Producer* self) {
  return CurrencyInfo::Gem(NumericalCalculationComponentProducerSystem::GetProducerResetGemCost(self));
}

bool ProducerSystem::CanUnlock(const Producer* self) {
  // Looks at this producer's own state and price only. The order of producers within the line is a
  // separate test, IsPreUnlock, which ProductionLineSystem::CanUnlockChild makes first.
  return UnlockContext::CanUnlock(self->GetComponent<WrapUnlockComponent>(), GetUnlockCost(self));
}

bool ProducerSystem::IsUnlock(const Producer* self) {
  const auto* unlock = self->GetComponent<WrapUnlockComponent>();
  return unlock != nullptr && unlock->isUnlock;
}

bool ProducerSystem::IsPreUnlock(const Producer* self) {
  const std::int32_t pre = DocData(self).PreId;
  // A PreId of zero or below means there is no predecessor. A positive one must be found in the
  // same line: when the producer has no line, or the line has no such child, the answer is false.
  if (pre <= 0) return true;
  ProductionLine* line = GetLine(self);
  Producer* previous = line ? ProductionLineSystem::GetChild(line, pre) : nullptr;
  return previous != nullptr && IsUnlock(previous);
}

bool ProducerSystem::Unlock(Producer* self, ProductionLine* productionLine) {
  // The order of producers is not tested here; ProductionLineSystem::UnlockChild does that before
  // calling, while UnlockFirstChild comes here directly. The price is worked out before the state
  // changes.
  if (!UnlockContext::Unlock(self->GetComponent<WrapUnlockComponent>(), productionLine, GetUnlockCost(self))) return false;
  ActivateRareFeature(self);
  if (ProductionLineSystem::DocData(productionLine).ShowAdInterstitial) ModelServices::ShowProducerUnlockInterstitial(self);
  PublishOn(self, ProducerUnlockEvent{EntityRef<Producer>(self)});
  return true;
}

bool ProducerSystem::CanLevelUp(const Producer* self) {
  return LevelContext::CanLevelUp(self->GetComponent<WrapLevelComponent>(), GetLevelUpCost(self));
}

bool ProducerSystem::LevelUp(Producer* self) {
  // The cost is an argument, so it is computed for the current level before LevelUp raises it.
  if (!LevelContext::LevelUp(self->GetComponent<WrapLevelComponent>(), GetLevelUpCost(self))) return false;
  ActivateRareFeature(self);
  EntityRef<Producer> ref(self);
  PublishOn(self, ProducerLevelUpEvent{ref});
  // A handler of the level-up event may have disposed the producer. The level is already paid for,
  // so the result is still true, but self must not be touched again.
  if (ref.Get() == nullptr) return true;
  if (WrapStarComponentSystem::AddStar(self->GetComponent<WrapStarComponent>())) {
    PlayerInfoComponent* wallet = PlayerInfoComponentSystem::Wallet();
    // Added in 64 bits and then saturated, so a wallet at 2147483647 gems stays there instead of
    // wrapping to a negative count, which SetGem would floor to 0.
    PlayerInfoComponentSystem::SetGem(wallet, SaturateToInt32(std::int64_t{wallet->gem} + 1));
    // SetGem publishes its own event at once, so the producer has to be tested again. Handlers of
    // the star event find the gem already in the wallet.
    if (ref.Get() != nullptr) PublishOn(self, ProducerStarEvent{ref});
  }
  return true;
}

bool ProducerSystem::CanReset(const Producer* self) {
  return ResetContext::CanReset(self->GetComponent<WrapResetComponent>(), GetResetCost(self));
}

bool ProducerSystem::IsRequiredReset(const Producer* self) {
  return WrapResetComponentSystem::IsRequiredReset(self->GetComponent<WrapResetComponent>());
}

bool ProducerSystem::Reset(Producer* self) {
  auto* reset = self->GetComponent<WrapResetComponent>();
  // Tested before the price, so a producer that does not need a reset is turned away before any
  // gems are charged.
  if (!WrapResetComponentSystem::IsRequiredReset(reset)) return false;
  if (!ResetContext::Reset(reset, GetResetCost(self))) return false;
  PublishOn(self, ProducerResetEvent{EntityRef<Producer>(self)});
  return true;
}

bool ProducerSystem::DoReset(Producer* self) {
  // No separate IsRequiredReset test is made here: the component's own Reset decides, and its
  // refusal ends the call before the event.
  if (!WrapResetComponentSystem::Reset(self->GetComponent<WrapResetComponent>())) return false;
  PublishOn(self, ProducerResetEvent{EntityRef<Producer>(self)});
  return true;
}

bool ProducerSystem::IsMax(const Producer* self) {
  const auto* reset = self->GetComponent<WrapResetComponent>();
  const auto* level = self->GetComponent<WrapLevelComponent>();
  // Both conditions are needed, because a producer on its last round still has levels to gain. A
  // missing component gives false.
  return reset && level && WrapResetComponentSystem::IsMax(reset) && WrapLevelComponentSystem::IsMax(level);
}

ProductionLine* ProducerSystem::GetLine(const Producer* self) {
  // The direct parent is the line's child collection, not the line, so the line is two steps up. A
  // detached producer or an owner of another type gives null.
  Entity* dict = self->Parent();
  return dict ? dynamic_cast<ProductionLine*>(dict->Parent()) : nullptr;
}

World* ProducerSystem::GetWorld(const Producer* self) {
  ProductionLine* line = GetLine(self);
  return line ? ProductionLineSystem::GetWorld(line) : nullptr;
}

void ProducerSystem::StartProducing(Producer* self, CuttingBoard* board) {
  // The board has to be set before the manufacture starts: GenCurrentItem reads it to hand the new
  // dish to the board, and would otherwise reach the previous board or none.
  self->cuttingBoard = EntityRef<CuttingBoard>(board);
  if (auto* chef = self->GetComponent<Chef>()) ChefSystem::StartCook(chef);
  EntityRef<Producer> ref(self);
  ProducerManufactureComponentSystem::Start(self->GetComponent<ProducerManufactureComponent>());
  // Starting the manufacture publishes an event, so the producer may be gone by now.
  if (ref.Get() != nullptr) ModelServices::StartFrying(self);
}

ET::ETTask ProducerSystem::FinishProducing(Producer* self) {
  EntityRef<Producer> ref(self);
  ModelServices::StopFrying(self);
  // Decided once, before the wait. If the temporary chef stops working in the meantime, the sale
  // below still takes place.
  if (IsAutoProducing(self)) {
    const float interval = NumericalCalculationComponent::ChefAutoOperateInterval();
    // Drops the fraction, so 2.7 seconds waits 2000 ms. NaN and infinity become 0 first, because
    // converting them to an integer is undefined; negative values are clamped to 0, and the upper
    // limit keeps the product well inside 64 bits.
    const double whole = std::isfinite(interval) ? std::trunc(static_cast<double>(interval)) : 0.0;
    const std::int64_t ms = static_cast<std::int64_t>(std::clamp(whole, 0.0, 1.0e9)) * 1000;
    co_await ScaleTimerComponentSystem::WaitAsync(GameTimers(), ms);
    // After the wait self may point to a disposed producer, so the pointer is taken from the
    // reference again. The sale can dispose it too, hence the second lookup.
    Producer* producer = ref.Get();
    if (producer == nullptr) co_return;
    if (CuttingBoard* board = producer->cuttingBoard.Get()) ModelServices::AutoOnSale(board);
    producer = ref.Get();
    if (producer == nullptr) co_return;
    self = producer;
  }
  if (auto* chef = self->GetComponent<Chef>()) ChefSystem::StopCook(chef);
  // Cleared last, since the automatic sale above still needs to find the board through this
  // reference.
  self->cuttingBoard = EntityRef<CuttingBoard>();
}

bool ProducerSystem::IsAutoProducing(const Producer* self) {
  const auto* chef = self->GetComponent<Chef>();
  return (chef != nullptr && chef->isUnlock) || ModelServices::IsTempChefWorking();
}

void ProducerSystem::DeserializeSaveInfo(Producer* self, ProductionLine* line,
                                         const std::shared_ptr<Velloran::ProducerSaveInfo>& record) {
  if (!record) return;
  // The unlock, level, reset and star components are used without a null test; Awake adds all
  // four, so it must have run before.
  auto* unlock = self->GetComponent<WrapUnlockComponent>();
  auto* level = self->GetComponent<WrapLevelComponent>();
  auto* reset = self->GetComponent<WrapResetComponent>();
  auto* star = self->GetComponent<WrapStarComponent>();
  // Bounds from the producer as built from the tables, before the records' copies replace them.
  const std::int32_t mostStars = MostStars(level->maxLevel, reset->maxReset, star->interval);
  // Each of the four parts follows the same exchange. A part found in the record replaces the
  // component's own and is read back; a missing part is filled with the component's current one.
  // Either way component and record then share one object, so later changes are saved.
  if (record->WrapUnlockComponentSaveInfo) {
    unlock->WrapUnlockComponentSaveInfo = record->WrapUnlockComponentSaveInfo;
    WrapUnlockComponentSystem::DeserializeSaveInfo(unlock);
  } else {
    record->WrapUnlockComponentSaveInfo = unlock->WrapUnlockComponentSaveInfo;
  }
  // Has to follow the unlock part, since isUnlock holds the loaded state only from there on.
  if (unlock->isUnlock && line != nullptr) {
    if (auto* map = ProductionLineSystem::GetUnlockChildDict(line)) ConfigIdUnlockChildDictComponentSystem::AddToDict(map, self);
  }
  if (record->WrapLevelComponentSaveInfo) {
    level->WrapLevelComponentSaveInfo = record->WrapLevelComponentSaveInfo;
    WrapLevelComponentSystem::DeserializeSaveInfo(level);
  } else {
    record->WrapLevelComponentSaveInfo = level->WrapLevelComponentSaveInfo;
  }
  if (record->WrapResetComponentSaveInfo) {
    reset->WrapResetComponentSaveInfo = record->WrapResetComponentSaveInfo;
    // The resets are bounded by the rows that really exist in the table, not by the maximum in the
    // producer's own row.
    WrapResetComponentSystem::DeserializeSaveInfo(reset, ResetRows());
  } else {
    record->WrapResetComponentSaveInfo = reset->WrapResetComponentSaveInfo;
  }
  if (record->WrapStarComponentSaveInfo) {
    star->WrapStarComponentSaveInfo = record->WrapStarComponentSaveInfo;
    WrapStarComponentSystem::DeserializeSaveInfo(star, mostStars);
  } else {
    record->WrapStarComponentSaveInfo = star->WrapStarComponentSaveInfo;
  }
  if (auto* chef = self->GetComponent<Chef>()) chef->isUnlock = record->chefIsunlock;
  // Replaces the record made at creation; from here on the loaded one is the producer's record.
  self->ProducerSaveInfo = record;
}

void ProducerAwakeSystem::Awake(Producer* self, std::int32_t configId) {
  const DocProducer& doc = ConfigTables().TbProducer().Get(configId);
  // Added first, because DocData and ConfigId find the producer's row through this id.
  auto* id = self->AddComponent<ConfigIdComponent, std::int32_t>(configId);
  ConfigIdComponentSystem::SetPreConfigId(id, doc.PreId);
  ConfigIdComponentSystem::SetNextConfigId(id, doc.NextId);
  auto* level = self->AddComponent<WrapLevelComponent>();
  WrapLevelComponentSystem::SetMaxLevel(level, doc.MaxLevel);
  auto* reset = self->AddComponent<WrapResetComponent>();
  WrapResetComponentSystem::SetMaxReset(reset, doc.MaxReset);
  auto* star = self->AddComponent<WrapStarComponent, std::int32_t>(0);
  // The interval comes from the common producer settings, not from the row, so it is the same for
  // each producer.
  WrapStarComponentSystem::SetStarInterval(star, ConfigTables().TbProducerConfig()->ProducerStarInterval);
  auto* unlock = self->AddComponent<WrapUnlockComponent>();
  self->AddComponent<ProductionListComponent, std::int32_t>(doc.OriginItemId);
  self->AddComponent<ProducerManufactureComponent>();
  self->AddComponent<Chef, std::int32_t>(doc.ChefId);
  self->AddComponent<ProducerGemRareItemComponent, std::int32_t>(configId);
  Velloran::ProducerSaveInfo& record = RecordOf(self->ProducerSaveInfo, "Producer");
  record.configId = configId;
  // These are shared pointers, not copies: what a component writes to its record also shows in the
  // producer's record.
  record.WrapUnlockComponentSaveInfo = unlock->WrapUnlockComponentSaveInfo;
  record.WrapLevelComponentSaveInfo = level->WrapLevelComponentSaveInfo;
  record.WrapResetComponentSaveInfo = reset->WrapResetComponentSaveInfo;
  record.WrapStarComponentSaveInfo = star->WrapStarComponentSaveInfo;
}

// --- dish choice and rare roll ---------------------------------------------------

std::int32_t ItemProductionComponentSystem::GetItemId(const ProductionListComponent* self) {
  const auto* value = self->GetComponent<WrapInt>();
  // Zero stands for no dish when the value component is missing.
  return value ? value->value : 0;
}

CurrencyInfo ItemProductionComponentSystem::GetReplaceCost(const ProductionListComponent* self) {
  const auto* value = self->GetComponent<WrapInt>();
  // Two gems for each replacement counted so far: the first is free and after three the price is
  // 6. The 64-bit product is saturated, so a huge count cannot turn the price negative.
  return CurrencyInfo::Gem(SaturateToInt32(std::int64_t{2} * (value ? value->replaceTimes : 0)));
}

void ProductionListComponentAwakeSystem::Awake(ProductionListComponent* self, std::int32_t originItemId) {
  self->priceMul = 1.0f;
  self->AddComponent<WrapInt, std::int32_t>(originItemId);
}

std::int32_t ProducerGemRareItemComponentSystem::GenRareItemId(ProducerGemRareItemComponent* self) {
  GameStatsComponent* stats = Stats();
  // Both gates come before the random draw, so a producer with the feature off or cooling down
  // uses up no random number.
  if (stats == nullptr || !GameStatsComponentSystem::IsProducerRareItemFeatureActivate(stats)) return -1;
  if (self->coolDownComponent != nullptr && self->coolDownComponent->isCoolDown) return -1;
  const std::int32_t n = RandomGenerator::RandomNumber(0, 100);
  const auto* producer = dynamic_cast<const Producer*>(self->Parent());
  const std::int32_t bonus = producer ? NumericalCalculationComponentProducerSystem::GetExcellentStateOfCooking(producer) : 0;
  // With a base chance of 5 and a bonus of 10, a draw of 14 wins and 15 does not. The sum is made
  // in 64 bits, so a large bonus cannot overflow it.
  if (std::int64_t{n} < std::int64_t{self->random} + bonus) return WrapRandomChooseListSystem::Choose(self->randomChooseList);
  return -1;
}

void ProducerGemRareItemComponentSystem::StartCoolDown(ProducerGemRareItemComponent* self) {
  if (self->coolDownComponent != nullptr) WrapCoolDownComponentSystem::StartAction(self->coolDownComponent, self->coolDownDuration);
}

void ProducerGemRareItemComponentSystem::OnInitialize(ProducerGemRareItemComponent* self, const std::vector<std::int32_t>& ids) {
  WrapRandomChooseListSystem::OnInitialize(self->randomChooseList, ids);
}

void ProducerGemRareItemComponentAwakeSystem::Awake(ProducerGemRareItemComponent* self, std::int32_t producerId) {
  self->coolDownComponent = self->AddChild<WrapCoolDownComponent>();
  self->coolDownDuration = 0;
  self->randomChooseList = self->AddChild<WrapRandomChooseList>();
  // The list child must exist before this call. It receives a single id, so a winning roll has
  // just the producer's own id to choose from.
  ProducerGemRareItemComponentSystem::OnInitialize(self, {producerId});
  self->random = ConfigTables().TbProducer().Get(producerId).Random;
}

}  // namespace Velloran
