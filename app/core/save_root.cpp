/*
 * Builds the model's components on a scene, for a new game or from a decoded save, and ties them
 * to the records of the save root. In NewGame the components make the records and the root takes
 * them over; in Restore the root's records, with gaps filled, go to freshly added components,
 * whose systems then rebuild their state. The records are held by shared pointers, so the root and
 * a component can refer to one record. Install hands the operations to SaveRootOperations, through
 * which the save layer calls them.
 */
#include "app/core/save_root.h"

#include <cstdint>
#include <stdexcept>

#include "model/daily_midnight_cycle_component.h"
#include "model/game_stats_component.h"
#include "model/player_info_component.h"
#include "model/time_cycle_component.h"
#include "model/world.h"
#include "model/wrap_repeated_rest_timer.h"
#include "monetisation/ad_component.h"
#include "monetisation/flying_object.h"
#include "monetisation/flying_object_component.h"
#include "monetisation/gem_trade_ad_item.h"
#include "monetisation/in_game_store_component.h"
#include "monetisation/rate_component.h"
#include "monetisation/side_bar_ad.h"
#include "monetisation/side_bar_ad_component.h"
#include "monetisation/side_bar_message.h"
#include "monetisation/side_bar_message_component.h"
#include "monetisation/side_bar_offer_support.h"
#include "save/save_component.h"
#include "save/save_gaps.h"

namespace Velloran {
namespace {

// NewGame and Restore must pass the same id, or a restored item would differ from the one a new
// game makes.
constexpr std::int32_t kGemTradeAdItemId = 1;

// The decoded member for a component that was just added: its gaps take the
// component's new-game records, so a null member becomes the fresh record.
template <class Record>
const std::shared_ptr<Record>& Loaded(std::shared_ptr<Record>& member, const std::shared_ptr<Record>& fresh) {
  // The result refers to the root's own member, so a component that stores it shares the record
  // with the root. If the member is still null after filling, the component had no fresh record to
  // lend either, and the restore stops with the record's name in the error.
  FillSaveGaps(member, fresh);
  if (!member) throw std::logic_error("no record to restore " + std::string(Record::kSaveName) + " from");
  return member;
}

}  // namespace

// Unlike Restore, this does not test root: the caller must pass a valid one. Each assignment
// copies the pointer and not the record, so later changes by a component show through the root.
void SaveRoot::NewGame(EntityScene* scene, const std::shared_ptr<SaveInfo>& root) {
  root->PlayerSaveInfo = scene->AddComponent<PlayerInfoComponent>()->PlayerSaveInfo;
  root->WorldComponentSaveInfo = scene->AddComponent<WorldComponent>()->WorldComponentSaveInfo;
  root->GameStatsComponentSaveInfo = scene->AddComponent<GameStatsComponent>()->GameStatsComponentSaveInfo;
  root->AdComponentSaveInfo = scene->AddComponent<AdComponent>()->AdComponentSaveInfo;
  root->SideBarAdComponentSaveInfo = scene->AddComponent<SideBarAdComponent>()->SideBarAdComponentSaveInfo;
  root->SideBarMessageComponentSaveInfo =
      scene->AddComponent<SideBarMessageComponent>()->SideBarMessageComponentSaveInfo;
  root->FlyingObjectComponentSaveInfo = scene->AddComponent<FlyingObjectComponent>()->FlyingObjectComponentSaveInfo;
  root->InGameStoreComponentSaveInfo = scene->AddComponent<InGameStoreComponent>()->InGameStoreComponentSaveInfo;
  auto* timeCycle = scene->AddComponent<TimeCycleComponent>();
  root->TimeCycleComponentSaveInfo = timeCycle->TimeCycleComponentSaveInfo;
  // A new game has no stored countdown to resume, so the day timer is started by hand. The
  // DailyMidnightCycleComponent must already exist here, as a child that comes with
  // TimeCycleComponent.
  DailyMidnightCycleComponentSystem::StartAction(timeCycle->GetComponent<DailyMidnightCycleComponent>());
  root->RateComponentSaveInfo = scene->AddComponent<RateComponent>()->RateComponentSaveInfo;
  root->GemTradeAdItemSaveInfo =
      scene->AddComponent<GemTradeAdItem, std::int32_t>(kGemTradeAdItemId)->GemTradeAdItemSaveInfo;
}

// The order differs from NewGame: the day cycle comes last, because restoring it can end the day
// at once, and by then the other components are in place.
void SaveRoot::Restore(EntityScene* scene, const std::shared_ptr<SaveInfo>& root) {
  if (!root) throw std::invalid_argument("no save to restore");

  // 1. The player.
  auto* player = scene->AddComponent<PlayerInfoComponent>();
  // Loaded reads the component's fresh record before the assignment replaces it, so the same
  // member can stand on both sides. The assignment must precede DeserializeSaveInfo, which is
  // given only the component and no record.
  player->PlayerSaveInfo = Loaded(root->PlayerSaveInfo, player->PlayerSaveInfo);
  PlayerInfoComponentSystem::DeserializeSaveInfo(player);

  // 2. The worlds with their lines, producers, boards and research.
  auto* worlds = scene->AddComponent<WorldComponent>();
  WorldComponentSystem::DeserializeSaveInfo(worlds, Loaded(root->WorldComponentSaveInfo, worlds->WorldComponentSaveInfo));

  // 3. Tutorial and first-time flags.
  auto* stats = scene->AddComponent<GameStatsComponent>();
  stats->GameStatsComponentSaveInfo = Loaded(root->GameStatsComponentSaveInfo, stats->GameStatsComponentSaveInfo);
  GameStatsComponentSystem::DeserializeSaveInfo(stats);

  // 4. Ads: the removal flags, the interstitial feature, its loop.
  auto* ads = scene->AddComponent<AdComponent>();
  AdComponentSystem::RestoreFrom(ads, Loaded(root->AdComponentSaveInfo, ads->AdComponentSaveInfo));

  // 5, 6. Side-bar ads and messages (their running countdowns resume at start-up).
  auto* sideBarAds = scene->AddComponent<SideBarAdComponent>();
  SideBarAdComponentSystem::DeserializeSaveInfo(
      sideBarAds, Loaded(root->SideBarAdComponentSaveInfo, sideBarAds->SideBarAdComponentSaveInfo));
  auto* messages = scene->AddComponent<SideBarMessageComponent>();
  SideBarMessageComponentSystem::DeserializeSaveInfo(
      messages, Loaded(root->SideBarMessageComponentSaveInfo, messages->SideBarMessageComponentSaveInfo));

  // 7. The store: its sub-records and features; the timed ad removal and the profit boost go on or end.
  auto* store = scene->AddComponent<InGameStoreComponent>();
  store->InGameStoreComponentSaveInfo = Loaded(root->InGameStoreComponentSaveInfo, store->InGameStoreComponentSaveInfo);
  InGameStoreComponentSystem::DeserializeSaveInfo(store);

  // 8. The rate prompt.
  auto* rate = scene->AddComponent<RateComponent>();
  RateComponentSystem::RestoreFrom(rate, Loaded(root->RateComponentSaveInfo, rate->RateComponentSaveInfo));

  // 9. Flying objects (the reappear timer starts when the feature is active).
  auto* flying = scene->AddComponent<FlyingObjectComponent>();
  FlyingObjectComponentSystem::DeserializeSaveInfo(
      flying, Loaded(root->FlyingObjectComponentSaveInfo, flying->FlyingObjectComponentSaveInfo));

  // 10. The gem-for-ad item.
  auto* gemItem = scene->AddComponent<GemTradeAdItem, std::int32_t>(kGemTradeAdItemId);
  gemItem->GemTradeAdItemSaveInfo = Loaded(root->GemTradeAdItemSaveInfo, gemItem->GemTradeAdItemSaveInfo);
  // Takes the nested record out of the item's record, so it has to follow the assignment above;
  // earlier it would bind the feature to the new-game record.
  RestoreNested(gemItem->featureComponent, gemItem->GemTradeAdItemSaveInfo->WrapFeatureComponentSaveInfo);
  GemTradeAdItemSystem::DeserializeSaveInfo(gemItem);

  // 11. The day cycle: a countdown that ran out ends the day now, else it goes on.
  auto* timeCycle = scene->AddComponent<TimeCycleComponent>();
  timeCycle->TimeCycleComponentSaveInfo = Loaded(root->TimeCycleComponentSaveInfo, timeCycle->TimeCycleComponentSaveInfo);
  auto* daily = timeCycle->GetComponent<DailyMidnightCycleComponent>();
  // The records are nested three deep: time cycle, daily cycle, timer. Each step reads from the
  // record set just before it, so these lines cannot be swapped, and the daily cycle is
  // deserialized only once its timer has its record.
  daily->DailyMidnightCycleComponentSaveInfo = timeCycle->TimeCycleComponentSaveInfo->DailyMidnightCycleComponentSaveInfo;
  RestoreNested(daily->actionTimer, daily->DailyMidnightCycleComponentSaveInfo->WrapRepeatedRestTimerSaveInfo);
  DailyMidnightCycleComponentSystem::DeserializeSaveInfo(daily);
}

// Does nothing for a null scene or one without a player.
void SaveRoot::StampLoginTime(EntityScene* scene) {
  if (auto* player = scene ? scene->GetComponent<PlayerInfoComponent>() : nullptr)
    PlayerInfoComponentSystem::SaveLastLoginTime(player);
}

void SaveRoot::Install() {
  // Installed() is bound by reference, so the assignments change the installed set itself and need
  // no further call.
  SaveRootOperations& ops = SaveRootOperations::Installed();
  ops.newGame = &SaveRoot::NewGame;
  ops.restore = &SaveRoot::Restore;
  ops.stampLoginTime = &SaveRoot::StampLoginTime;
}

}  // namespace Velloran
