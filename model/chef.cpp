/*
 * Starts cooks by pairing a producer with a random free cutting board of the current world. Start
 * serves a hired chef and TempChefWorkStart an unhired one: each calls CheckTakeOut, starts the
 * repeating timer and tries a first cook at once, and later ticks reach ChefWork through
 * OnceAgain. isCooking gates all of these: ChefWork sets it, and no further cook starts until
 * StopCook clears it.
 */
#include "model/chef.h"

#include <vector>

#include "framework/random_generator.h"
#include "framework/root.h"
#include "framework/timer_invoke_type.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/cutting_board.h"
#include "model/model_events.h"
#include "model/model_services.h"
#include "model/model_support.h"
#include "model/numerical_calculation_component.h"
#include "model/player_info_component.h"
#include "model/producer.h"
#include "model/world.h"
#include "model/wrap_repeated_timer.h"
#include "model/wrap_unlock_component.h"

namespace Velloran {

namespace {

// Widened before the multiplication, so a large interval in seconds cannot overflow int32; 30
// gives 30000.
std::int64_t IntervalMs(const Chef* self) {
  return std::int64_t{ChefSystem::DocData(self).WorkingInterval} * 1000;
}

// The step that paid and free hiring share. A chef whose parent is not a Producer is still hired,
// but nothing is recorded or published for it.
bool Hire(Chef* self) {
  Producer* producer = ChefSystem::GetProducer(self);
  // Set before Start, which returns at once for an unhired chef.
  self->isUnlock = true;
  if (producer != nullptr) RecordOf(producer->ProducerSaveInfo, "Producer").chefIsunlock = true;
  // Start runs event handlers and take-out code that may dispose the chef, so the handle is
  // checked again before publishing on it.
  EntityRef<Chef> ref(self);
  ChefSystem::Start(self);
  if (ref.Get() != nullptr && producer != nullptr) PublishOn(self, ProducerChefUnlockEvent{EntityRef<Producer>(producer)});
  return true;
}

}  // namespace

const DocChef& ChefSystem::DocData(const Chef* self) {
  return ConfigTables().TbChef().Get(ConfigIdComponentSystem::ConfigIdOf(self));
}

Producer* ChefSystem::GetProducer(const Chef* self) { return dynamic_cast<Producer*>(self->Parent()); }

CurrencyInfo ChefSystem::GetCost(const Chef* self) {
  const DocChef& doc = DocData(self);
  return NumericalCalculationComponentProducerSystem::GetUnlockCostByType(doc.UnlockCostType, doc.UnlockCostValue);
}

bool ChefSystem::CanUnlock(const Chef* self) {
  return !self->isUnlock && PlayerInfoComponentSystem::CanCost(PlayerInfoComponentSystem::Wallet(), GetCost(self));
}

bool ChefSystem::Unlock(Chef* self) {
  if (!CanUnlock(self)) return false;
  PlayerInfoComponentSystem::Cost(PlayerInfoComponentSystem::Wallet(), GetCost(self));
  return Hire(self);
}

bool ChefSystem::AdUnlock(Chef* self) {
  if (self->isUnlock) return false;
  return Hire(self);
}

void ChefSystem::Start(Chef* self) {
  if (!self->isUnlock) return;
  EntityRef<Chef> ref(self);
  CheckTakeOut(self);
  if (ref.Get() == nullptr) return;
  // Comes after the check above because IntervalMs reads the chef's own components.
  WrapRepeatedTimerSystem::Start(self->onceTimer, TimerInvokeType::ChefOnceAgain, IntervalMs(self));
  if (CanStartNewCook(self)) ChefWork(self);
}

void ChefSystem::Stop(Chef* self) {
  // An unhired chef's timer is left running here; TempChefWorkStop is what stops it.
  if (self->isUnlock) WrapRepeatedTimerSystem::Stop(self->onceTimer);
}

bool ChefSystem::CanStartNewCook(const Chef* self) {
  return (ModelServices::IsTempChefWorking() || self->isUnlock) && !self->isCooking;
}

void ChefSystem::ChefWork(Chef* self) {
  Producer* producer = GetProducer(self);
  WorldComponent* worlds = WorldComponentSystem::Instance();
  World* world = worlds ? WorldComponentSystem::GetCurrent(worlds) : nullptr;
  CuttingBoardComponent* boards = world ? WorldSystem::GetCuttingBoardComponent(world) : nullptr;
  ConfigIdUnlockChildDictComponent* unlocked = boards ? CuttingBoardComponentSystem::GetUnlockChildDict(boards) : nullptr;
  if (producer == nullptr || unlocked == nullptr) return;
  PooledList<CuttingBoard*> free;
  unlocked->childWithConfigIdDict.ForEach([&](std::int32_t, const EntityRef<Entity>& ref) {
    auto* board = dynamic_cast<CuttingBoard*>(ref.Get());
    // A board without its ingredient gives the pot nothing to cook.
    if (board == nullptr || !CuttingBoardSystem::IsUnlock(board) || board->isWorking) return;
    if (board->foodIngredient.Get() == nullptr) return;
    // The event's cook needs a board that is on view and not in the player's hand.
    if (!ModelServices::BoardHasView(board) || ModelServices::BoardIsDragging(board)) return;
    free->push_back(board);
  });
  if (free.empty()) return;
  // The index must stay below the size, so this relies on RandomNumber excluding its upper bound:
  // three free boards may give 0, 1 or 2.
  CuttingBoard* board = free[static_cast<std::size_t>(RandomGenerator::RandomNumber(0, static_cast<std::int32_t>(free.size())))];
  // Marked before publishing, so a handler that comes back into OnceAgain finds the chef busy and
  // cannot start a second cook.
  self->isCooking = true;
  PublishOn(self, ProducerAndCuttingBoardStartProducingEvent{EntityRef<Producer>(producer), EntityRef<CuttingBoard>(board)});
}

void ChefSystem::OnceAgain(Chef* self) {
  if (CanStartNewCook(self)) ChefWork(self);
}

void ChefSystem::CheckTakeOut(Chef* self) {
  if (!self->isCooking) return;
  if (Producer* producer = GetProducer(self)) ModelServices::CheckTakeOut(producer);
}

void ChefSystem::TempChefWorkStart(Chef* self) {
  // A hired chef already has this timer running for himself, so the temporary chef must neither
  // restart it nor, in TempChefWorkStop, stop it.
  if (self->isUnlock) return;
  EntityRef<Chef> ref(self);
  CheckTakeOut(self);
  if (ref.Get() == nullptr) return;
  WrapRepeatedTimerSystem::Start(self->onceTimer, TimerInvokeType::ChefOnceAgain, IntervalMs(self));
  // Tests the pot alone, so this first cook does not depend on IsTempChefWorking being true yet;
  // later ticks do, through CanStartNewCook.
  if (!self->isCooking) ChefWork(self);
}

void ChefSystem::TempChefWorkStop(Chef* self) {
  if (self->isUnlock) return;
  // Ends further attempts only; isCooking keeps its value, so a cook under way still holds the
  // pot.
  WrapRepeatedTimerSystem::Stop(self->onceTimer);
  if (Producer* producer = GetProducer(self)) ModelServices::StartPotAnimation(producer);
}

void ChefAwakeSystem::Awake(Chef* self, std::int32_t chefId) {
  // DocData finds the chef's row through this component, so it must exist before any price or
  // interval is read.
  self->AddComponent<ConfigIdComponent, std::int32_t>(chefId);
  self->isUnlock = false;
  self->isCooking = false;
  self->onceTimer = WrapRepeatedTimerFactory::NewChild(self);
}

void ChefOnceTimer::Run(Chef* self) {
  if (self == nullptr || self->IsDisposed()) return;
  ChefSystem::OnceAgain(self);
}

}  // namespace Velloran
