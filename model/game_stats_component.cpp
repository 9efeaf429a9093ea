/*
 * Mirrors a set of boolean flags between the live component and its save record. A table of paired
 * member pointers names both sides of each flag, so Write can set the two together and
 * DeserializeSaveInfo can copy them back in one loop. The Set calls store whatever value they are
 * given, while the Check calls can only raise a flag. The feature switch stays outside the table
 * and lives in a child made by Awake.
 */
#include "model/game_stats_component.h"

#include "model/model_support.h"
#include "model/wrap_feature_component.h"

namespace Velloran {

namespace {

using Flag = bool GameStatsComponent::*;
using SavedFlag = bool GameStatsComponentSaveInfo::*;

// Holds pointers to members, not addresses, so one constant serves any component and record.
// Swapping the two sides does not compile, but pairing two different flags does, as every flag is
// a bool.
struct FlagLink {
  Flag field;
  SavedFlag member;
};

// Each flag with the record member it is written through to.
constexpr FlagLink kHasGotMoney{&GameStatsComponent::hasGotMoney, &GameStatsComponentSaveInfo::hasGotMoney};
constexpr FlagLink kHasGotGem{&GameStatsComponent::hasGotGem, &GameStatsComponentSaveInfo::hasGotGem};
constexpr FlagLink kHasWorldProgress{&GameStatsComponent::hasWorldProgress,
                                     &GameStatsComponentSaveInfo::hasWorldProgress};
constexpr FlagLink kHasClickSaleBtn{&GameStatsComponent::hasClickSaleBtn,
                                    &GameStatsComponentSaveInfo::hasClickSaleBtn};
constexpr FlagLink kHasClickProducerUpgrade{&GameStatsComponent::hasClickProducerUpgrade,
                                            &GameStatsComponentSaveInfo::hasClickProducerUpgrade};
constexpr FlagLink kHasClickProducerTakeOut{&GameStatsComponent::hasClickProducerTakeOut,
                                            &GameStatsComponentSaveInfo::hasClickProducerTakeOut};
constexpr FlagLink kHasPutFoodIntoProducer{&GameStatsComponent::hasPutFoodIntoProducer,
                                           &GameStatsComponentSaveInfo::hasPutFoodIntoProducer};
constexpr FlagLink kHasSecondPutFoodIntoProducer{&GameStatsComponent::hasSecondPutFoodIntoProducer,
                                                 &GameStatsComponentSaveInfo::hasSecondPutFoodIntoProducer};
constexpr FlagLink kIsFirstTimeEnterGame{&GameStatsComponent::isFirstTimeEnterGame,
                                         &GameStatsComponentSaveInfo::isFirstTimeEnterGame};
constexpr FlagLink kHasClickChefBtn{&GameStatsComponent::hasClickChefBtn,
                                    &GameStatsComponentSaveInfo::hasClickChefBtn};
constexpr FlagLink kHasHoldOnPot{&GameStatsComponent::hasHoldOnPot,
                                 &GameStatsComponentSaveInfo::hasHoldOnPot};

// The list the load loop walks. A flag left out would still be saved by its setter but not
// restored: without kHasGotGem, hasGotGem would be false after a load although the record says
// true.
constexpr FlagLink kAllFlags[] = {kHasGotMoney,
                                  kHasGotGem,
                                  kHasWorldProgress,
                                  kHasClickSaleBtn,
                                  kHasClickProducerUpgrade,
                                  kHasClickProducerTakeOut,
                                  kHasPutFoodIntoProducer,
                                  kHasSecondPutFoodIntoProducer,
                                  kIsFirstTimeEnterGame,
                                  kHasClickChefBtn,
                                  kHasHoldOnPot};

GameStatsComponentSaveInfo& Record(GameStatsComponent* self) {
  return RecordOf(self->GameStatsComponentSaveInfo, "GameStatsComponent");
}

// Sets both copies in one step so that they cannot drift apart; assigning a field directly would
// change the live flag and leave the record behind. The record comes first, so the live flag keeps
// its value if the record lookup throws.
void Write(GameStatsComponent* self, FlagLink flag, bool v) {
  Record(self).*flag.member = v;
  self->*flag.field = v;
}

}  // namespace

void GameStatsComponentSystem::SetHasGotMoney(GameStatsComponent* self, bool v) {
  Write(self, kHasGotMoney, v);
}
void GameStatsComponentSystem::SetHasGotGem(GameStatsComponent* self, bool v) {
  Write(self, kHasGotGem, v);
}
void GameStatsComponentSystem::SetHasWorldProgress(GameStatsComponent* self, bool v) {
  Write(self, kHasWorldProgress, v);
}
void GameStatsComponentSystem::SetHasClickSaleBtn(GameStatsComponent* self, bool v) {
  Write(self, kHasClickSaleBtn, v);
}
void GameStatsComponentSystem::SetHasClickProducerUpgrade(GameStatsComponent* self, bool v) {
  Write(self, kHasClickProducerUpgrade, v);
}
void GameStatsComponentSystem::SetHasClickProducerTakeOut(GameStatsComponent* self, bool v) {
  Write(self, kHasClickProducerTakeOut, v);
}
void GameStatsComponentSystem::SetHasPutFoodIntoProducer(GameStatsComponent* self, bool v) {
  Write(self, kHasPutFoodIntoProducer, v);
}
void GameStatsComponentSystem::SetHasSecondPutFoodIntoProducer(GameStatsComponent* self, bool v) {
  Write(self, kHasSecondPutFoodIntoProducer, v);
}
// This flag starts as true in a new component, unlike the others, so the write that first changes
// it is false.
void GameStatsComponentSystem::SetIsFirstTimeEnterGame(GameStatsComponent* self, bool v) {
  Write(self, kIsFirstTimeEnterGame, v);
}
void GameStatsComponentSystem::SetHasClickChefBtn(GameStatsComponent* self, bool v) {
  Write(self, kHasClickChefBtn, v);
}
void GameStatsComponentSystem::SetHasHoldOnPot(GameStatsComponent* self, bool v) {
  Write(self, kHasHoldOnPot, v);
}

void GameStatsComponentSystem::CheckMoney(GameStatsComponent* self, double money) {
  // The second test skips the write once the flag is up. Amounts of 0, 5 and 0 in turn leave it
  // false, true and true, since a later drop to zero does not clear it.
  if (money > 0 && !self->hasGotMoney) Write(self, kHasGotMoney, true);
}

void GameStatsComponentSystem::CheckGem(GameStatsComponent* self, std::int32_t gem) {
  // Gems are whole numbers, so a count of 1 is enough; zero or a negative count changes nothing.
  if (gem > 0 && !self->hasGotGem) Write(self, kHasGotGem, true);
}

void GameStatsComponentSystem::CheckWorldProgress(GameStatsComponent* self, std::int32_t progress) {
  if (progress > 0 && !self->hasWorldProgress) Write(self, kHasWorldProgress, true);
}

bool GameStatsComponentSystem::ActivateProducerRareItemFeature(GameStatsComponent* self, std::int32_t id,
                                                               std::int32_t value) {
  // The child exists only after Awake; before that the answer is false, as for an activation that
  // did not happen.
  if (self->producerRareItemFeatureComponent == nullptr) return false;
  return WrapFeatureComponentSystem::Activate(self->producerRareItemFeatureComponent, id, value);
}

bool GameStatsComponentSystem::IsProducerRareItemFeatureActivate(const GameStatsComponent* self) {
  // Reads the child's own state on each call, with no copy kept in the component, and a missing
  // child counts as inactive.
  return self->producerRareItemFeatureComponent != nullptr && self->producerRareItemFeatureComponent->active;
}

void GameStatsComponentSystem::DeserializeSaveInfo(GameStatsComponent* self) {
  const GameStatsComponentSaveInfo& record = Record(self);
  // Assigns the fields directly instead of through Write, because the record is the source here.
  // Any live value not written through before this call is overwritten.
  for (const FlagLink& flag : kAllFlags) self->*flag.field = record.*flag.member;
}

void GameStatsComponentAwakeSystem::Awake(GameStatsComponent* self) {
  // A record that is already linked is kept, since replacing it would cut the tie to whoever else
  // holds it. Its flags are not copied here; that is left to DeserializeSaveInfo.
  if (!self->GameStatsComponentSaveInfo)
    self->GameStatsComponentSaveInfo = std::make_shared<GameStatsComponentSaveInfo>();
  // The configuration must be loaded before this component awakes, because ConfigTables throws
  // std::logic_error otherwise.
  self->producerRareItemFeatureComponent = WrapFeatureComponentFactory::NewChild(
      self, ConfigTables().TbProducerConfig()->ProducerRareItemFeatureId);
}

}  // namespace Velloran
