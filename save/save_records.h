/*
 * Declares the save tree as plain structs, each pairing its fields and defaults with a list of
 * member pointers that generic code walks. Building a SaveInfo runs SaveNew for its children,
 * which run it for theirs, so a new root comes with a tree of default records; inside SaveNewBare
 * the same initialisers give null, and the decoder fills the members in. The order in each
 * SaveMembers list is the layout of the file, so entries must keep their places and a new one goes
 * at the end.
 */
#pragma once
// The 40 save record types: every value the game keeps across a restart, as one
// tree under SaveInfo. Records are shared, not copied: the live component that
// owns a record and the parent record (or list) that holds it refer to one object.
// Members are in wire order; their defaults are the constructor defaults.
//
// Index
//   1. Shared leaf records       WrapUnlock .. WrapProgressRewardInfo
//   2. Store and daily cycle     RemoveAd .. GemTradeAdItem
//   3. Advertising               AdInterstitial .. FlyingObjectComponent
//   4. First-time flags          GameStatsComponent
//   5. Worlds                    CuttingBoard .. WorldComponent
//   6. The player and the root   PlayerSaveInfo, SaveInfo
//   7. ForEachSaveRecordType
//
// Types are defined leaves first, since a member default builds its record.
// Record members are spelled Velloran::T where the member itself is named T.
#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>

#include "save/save_member.h"

namespace Velloran {

// ============================================================================
// 1. Shared leaf records
// ============================================================================

struct WrapUnlockComponentSaveInfo {
  // A world, a production line and a producer each hold a record of this type, and each starts
  // locked.
  bool isUnlock = false;

  // The name goes into messages, such as the one SaveList throws when a null list of this type is
  // read; the SaveRecord concept requires it.
  static constexpr std::string_view kSaveName = "WrapUnlockComponentSaveInfo";
  // Static, so that kSaveMemberCount can take the tuple's size from the return type without an
  // object; here the size is 1.
  static constexpr auto SaveMembers() {
    using R = WrapUnlockComponentSaveInfo;
    return std::tuple{SaveMember{"isUnlock", &R::isUnlock}};
  }
};

// The four values take 16 bytes through SaveReader, 4 each.
struct WrapLevelComponentSaveInfo {
  float exp = 0.0f;
  // Starts at 1, so the number of level-ups is level - 1: level 3 means two of them.
  std::int32_t level = 1;
  // Stored, not derived from level: a decoded record gets the file's value, and 100 holds only for
  // a new one.
  float totalExp = 100.0f;
  // Saved with each record, so a changed default reaches new records only; an existing save brings
  // back its own ceiling unless the owner overwrites it.
  std::int32_t maxLevel = 100;

  static constexpr std::string_view kSaveName = "WrapLevelComponentSaveInfo";
  static constexpr auto SaveMembers() {
    using R = WrapLevelComponentSaveInfo;
    return std::tuple{SaveMember{"exp", &R::exp}, SaveMember{"level", &R::level},
                      SaveMember{"totalExp", &R::totalExp}, SaveMember{"maxLevel", &R::maxLevel}};
  }
};

// Stars gained every `interval` level-ups.
struct WrapStarComponentSaveInfo {
  std::int32_t star = 0;
  // The ceiling is 0 until the owner sets it, and the record itself does not hold star within it.
  std::int32_t maxStar = 0;
  // Starts at 1 while its neighbours start at 0, so a zeroed record is not the same as a new one.
  std::int32_t starProgress = 1;
  // 0 in a new record, so it must be set before anything divides by it.
  std::int32_t interval = 0;

  static constexpr std::string_view kSaveName = "WrapStarComponentSaveInfo";
  static constexpr auto SaveMembers() {
    using R = WrapStarComponentSaveInfo;
    // Four int32 values in a row: nothing in the bytes tells them apart, so swapping two entries
    // would still decode without an error and put the values into the wrong fields.
    return std::tuple{SaveMember{"star", &R::star}, SaveMember{"maxStar", &R::maxStar},
                      SaveMember{"starProgress", &R::starProgress}, SaveMember{"interval", &R::interval}};
  }
};

// How often the thing was reset, and the ceiling.
struct WrapResetComponentSaveInfo {
  std::int32_t reset = 0;
  // 0 in a new record, so a test of reset < maxReset lets nothing through until the owner fills in
  // the ceiling.
  std::int32_t maxReset = 0;

  static constexpr std::string_view kSaveName = "WrapResetComponentSaveInfo";
  // Both a producer and a world hold this type, so a member added here changes the bytes of both.
  static constexpr auto SaveMembers() {
    using R = WrapResetComponentSaveInfo;
    return std::tuple{SaveMember{"reset", &R::reset}, SaveMember{"maxReset", &R::maxReset}};
  }
};

// A feature's configuration id and whether it has been switched on.
struct WrapFeatureComponentSaveInfo {
  std::int32_t configId = 0;
  // Off in a new record, so a feature starts closed until its owner switches it on.
  bool active = false;

  static constexpr std::string_view kSaveName = "WrapFeatureComponentSaveInfo";
  // The store, rate, gem-for-ad, interstitial, side-bar, flying-object and research records hold
  // this type, so a change to this list alters the file in all of those places.
  static constexpr auto SaveMembers() {
    using R = WrapFeatureComponentSaveInfo;
    return std::tuple{SaveMember{"configId", &R::configId}, SaveMember{"active", &R::active}};
  }
};

// Keeps a countdown as a length and as an end instant: with the clock at 1000000, a restTime of
// 60000 and a finishTime of 1060000 describe the same one. The length alone cannot show how much
// time passed while the game was closed; the instant can.
struct WrapRepeatedRestTimerSaveInfo {
  std::int64_t restTime = 0;    // ms left
  std::int64_t finishTime = 0;  // ms since 1970 UTC, the phone's clock, when the countdown ends
  // Tells a timer that is not running from one that has reached 0, since both times are 0 in a new
  // record.
  bool hasTimer = false;        // a countdown is running

  static constexpr std::string_view kSaveName = "WrapRepeatedRestTimerSaveInfo";
  // The values take 17 bytes through SaveReader, 8 + 8 + 1, while the struct in memory is larger
  // because of padding, so its sizeof says nothing about the file.
  static constexpr auto SaveMembers() {
    using R = WrapRepeatedRestTimerSaveInfo;
    return std::tuple{SaveMember{"restTime", &R::restTime}, SaveMember{"finishTime", &R::finishTime},
                      SaveMember{"hasTimer", &R::hasTimer}};
  }
};

// Uses left today, and the daily allowance.
struct WrapDailyTimesSaveInfo {
  // Counts down, while reset in WrapResetComponentSaveInfo counts up: 0 means none left, so a new
  // record allows no use until its owner fills it.
  std::int32_t times = 0;
  std::int32_t maxTimes = 0;

  static constexpr std::string_view kSaveName = "WrapDailyTimesSaveInfo";
  static constexpr auto SaveMembers() {
    using R = WrapDailyTimesSaveInfo;
    return std::tuple{SaveMember{"times", &R::times}, SaveMember{"maxTimes", &R::maxTimes}};
  }
};

// Never part of the tree: its owner keeps it in memory only.
struct WrapProgressComponentSaveInfo {
  std::int32_t progress = 0;
  // Equal to progress in a new record, so progress >= endProgress already holds before the owner
  // sets a goal.
  std::int32_t endProgress = 0;

  // Although no record under SaveInfo refers to it, this is a full record type with a name and a
  // member list, and it counts among the 40.
  static constexpr std::string_view kSaveName = "WrapProgressComponentSaveInfo";
  static constexpr auto SaveMembers() {
    using R = WrapProgressComponentSaveInfo;
    return std::tuple{SaveMember{"progress", &R::progress}, SaveMember{"endProgress", &R::endProgress}};
  }
};

// Never part of the tree: its owner keeps it in memory only.
struct WrapProgressRewardInfoSaveInfo {
  // Tells the entries of a WrapProgressRewardComponentSaveInfo apart; nothing in the list keeps
  // two entries from having the same id.
  std::int32_t configId = 0;
  bool hasClaimed = false;

  static constexpr std::string_view kSaveName = "WrapProgressRewardInfoSaveInfo";
  static constexpr auto SaveMembers() {
    using R = WrapProgressRewardInfoSaveInfo;
    return std::tuple{SaveMember{"configId", &R::configId}, SaveMember{"hasClaimed", &R::hasClaimed}};
  }
};

// Never part of the tree: its owner keeps it in memory only.
struct WrapProgressRewardComponentSaveInfo {
  std::int32_t configId = 0;
  // The final s keeps the field's name distinct from its element type, so no Velloran:: is needed.
  // Code that may meet a null list asks IsNull first, because Items, Count and a range-for throw
  // on one.
  SaveList<WrapProgressRewardInfoSaveInfo> WrapProgressRewardInfoSaveInfos;

  static constexpr std::string_view kSaveName = "WrapProgressRewardComponentSaveInfo";
  static constexpr auto SaveMembers() {
    using R = WrapProgressRewardComponentSaveInfo;
    return std::tuple{SaveMember{"configId", &R::configId},
                      SaveMember{"WrapProgressRewardInfoSaveInfos", &R::WrapProgressRewardInfoSaveInfos}};
  }
};

// ============================================================================
// 2. Store and daily cycle
// ============================================================================

// The timed removal of ads; its rest timer lets a timed removal end after a restart.
struct RemoveAdComponentSaveInfo {
  // The member has the name of its type and hides it inside the struct, so the plain name would no
  // longer mean the type; hence Velloran:: here and in SaveNew.
  std::shared_ptr<Velloran::WrapRepeatedRestTimerSaveInfo> WrapRepeatedRestTimerSaveInfo =
      SaveNew<Velloran::WrapRepeatedRestTimerSaveInfo>();

  static constexpr std::string_view kSaveName = "RemoveAdComponentSaveInfo";
  static constexpr auto SaveMembers() {
    using R = RemoveAdComponentSaveInfo;
    return std::tuple{SaveMember{"WrapRepeatedRestTimerSaveInfo", &R::WrapRepeatedRestTimerSaveInfo}};
  }
};

// Has no fields, yet it holds a place in InGameStoreComponentSaveInfo: taking that member out
// would shift the ones after it.
struct GemTradeComponentSaveInfo {
  static constexpr std::string_view kSaveName = "GemTradeComponentSaveInfo";
  // An empty tuple still satisfies SaveRecord and makes kSaveMemberCount 0; such a record is not
  // the same as a null reference.
  static constexpr auto SaveMembers() { return std::tuple{}; }
};

// Empty like GemTradeComponentSaveInfo but a type of its own, so either can gain members without
// changing the other.
struct TimeWrapComponentSaveInfo {
  static constexpr std::string_view kSaveName = "TimeWrapComponentSaveInfo";
  static constexpr auto SaveMembers() { return std::tuple{}; }
};

// A profit boost bought with gems; its rest timer keeps a running boost across a restart.
struct ProfitBoostComponentSaveInfo {
  // A separate timer from the one in RemoveAdComponentSaveInfo: each SaveNew call makes a new
  // record, so the boost and the ad removal can end at different times.
  std::shared_ptr<Velloran::WrapRepeatedRestTimerSaveInfo> WrapRepeatedRestTimerSaveInfo =
      SaveNew<Velloran::WrapRepeatedRestTimerSaveInfo>();

  static constexpr std::string_view kSaveName = "ProfitBoostComponentSaveInfo";
  static constexpr auto SaveMembers() {
    using R = ProfitBoostComponentSaveInfo;
    return std::tuple{SaveMember{"WrapRepeatedRestTimerSaveInfo", &R::WrapRepeatedRestTimerSaveInfo}};
  }
};

// A default store record brings eight records with it: its six children, and one timer each below
// the ad removal and the profit boost.
struct InGameStoreComponentSaveInfo {
  std::shared_ptr<Velloran::RemoveAdComponentSaveInfo> RemoveAdComponentSaveInfo =
      SaveNew<Velloran::RemoveAdComponentSaveInfo>();
  std::shared_ptr<Velloran::GemTradeComponentSaveInfo> GemTradeComponentSaveInfo =
      SaveNew<Velloran::GemTradeComponentSaveInfo>();
  std::shared_ptr<Velloran::TimeWrapComponentSaveInfo> TimeWrapComponentSaveInfo =
      SaveNew<Velloran::TimeWrapComponentSaveInfo>();
  std::shared_ptr<Velloran::ProfitBoostComponentSaveInfo> ProfitBoostComponentSaveInfo =
      SaveNew<Velloran::ProfitBoostComponentSaveInfo>();
  // The store feature switch.
  std::shared_ptr<Velloran::WrapFeatureComponentSaveInfo> WrapFeatureComponentSaveInfo =
      SaveNew<Velloran::WrapFeatureComponentSaveInfo>();
  // The no-ads offer's feature switch.
  std::shared_ptr<Velloran::WrapFeatureComponentSaveInfo> noAdFeatureComponentSaveInfo =
      SaveNew<Velloran::WrapFeatureComponentSaveInfo>();

  static constexpr std::string_view kSaveName = "InGameStoreComponentSaveInfo";
  // The last two entries have the same type, so only their places tell them apart in the file;
  // swapping them would exchange the store's switch and the no-ads switch in existing saves.
  static constexpr auto SaveMembers() {
    using R = InGameStoreComponentSaveInfo;
    return std::tuple{SaveMember{"RemoveAdComponentSaveInfo", &R::RemoveAdComponentSaveInfo},
                      SaveMember{"GemTradeComponentSaveInfo", &R::GemTradeComponentSaveInfo},
                      SaveMember{"TimeWrapComponentSaveInfo", &R::TimeWrapComponentSaveInfo},
                      SaveMember{"ProfitBoostComponentSaveInfo", &R::ProfitBoostComponentSaveInfo},
                      SaveMember{"WrapFeatureComponentSaveInfo", &R::WrapFeatureComponentSaveInfo},
                      SaveMember{"noAdFeatureComponentSaveInfo", &R::noAdFeatureComponentSaveInfo}};
  }
};

// The end instant is stored in UTC though the midnight is local: at UTC+2, midnight falls at 22:00
// UTC of the day before.
struct DailyMidnightCycleComponentSaveInfo {
  // The countdown to the next local midnight.
  std::shared_ptr<Velloran::WrapRepeatedRestTimerSaveInfo> WrapRepeatedRestTimerSaveInfo =
      SaveNew<Velloran::WrapRepeatedRestTimerSaveInfo>();

  static constexpr std::string_view kSaveName = "DailyMidnightCycleComponentSaveInfo";
  static constexpr auto SaveMembers() {
    using R = DailyMidnightCycleComponentSaveInfo;
    return std::tuple{SaveMember{"WrapRepeatedRestTimerSaveInfo", &R::WrapRepeatedRestTimerSaveInfo}};
  }
};

// The midnight countdown lies two references down from here. Either can be null in a record made
// by SaveNewBare, so check both unless the record is known to be complete.
struct TimeCycleComponentSaveInfo {
  std::shared_ptr<Velloran::DailyMidnightCycleComponentSaveInfo> DailyMidnightCycleComponentSaveInfo =
      SaveNew<Velloran::DailyMidnightCycleComponentSaveInfo>();

  static constexpr std::string_view kSaveName = "TimeCycleComponentSaveInfo";
  static constexpr auto SaveMembers() {
    using R = TimeCycleComponentSaveInfo;
    return std::tuple{
        SaveMember{"DailyMidnightCycleComponentSaveInfo", &R::DailyMidnightCycleComponentSaveInfo}};
  }
};

// Holds only the feature switch; whether the player has answered is hasRate in PlayerSaveInfo, so
// resetting one leaves the other as it is.
struct RateComponentSaveInfo {
  std::shared_ptr<Velloran::WrapFeatureComponentSaveInfo> WrapFeatureComponentSaveInfo =
      SaveNew<Velloran::WrapFeatureComponentSaveInfo>();

  static constexpr std::string_view kSaveName = "RateComponentSaveInfo";
  static constexpr auto SaveMembers() {
    using R = RateComponentSaveInfo;
    return std::tuple{SaveMember{"WrapFeatureComponentSaveInfo", &R::WrapFeatureComponentSaveInfo}};
  }
};

// The gem-for-ad offer. Its record member comes first.
struct GemTradeAdItemSaveInfo {
  // In the other records that have a configId, the id leads. Moving this member to match them
  // would change the order of the saved bytes.
  std::shared_ptr<Velloran::WrapFeatureComponentSaveInfo> WrapFeatureComponentSaveInfo =
      SaveNew<Velloran::WrapFeatureComponentSaveInfo>();
  std::int32_t configId = 0;
  // Counts what is left, not what was claimed, so 0 means used up; a new record starts there and
  // needs its owner to fill it.
  std::int32_t claimedRewardTimes = 0;  // claims left today

  static constexpr std::string_view kSaveName = "GemTradeAdItemSaveInfo";
  static constexpr auto SaveMembers() {
    using R = GemTradeAdItemSaveInfo;
    return std::tuple{SaveMember{"WrapFeatureComponentSaveInfo", &R::WrapFeatureComponentSaveInfo},
                      SaveMember{"configId", &R::configId},
                      SaveMember{"claimedRewardTimes", &R::claimedRewardTimes}};
  }
};

// ============================================================================
// 3. Advertising
// ============================================================================

struct AdInterstitialComponentSaveInfo {
  // A copy of the interstitial feature's state, kept by the interstitial component itself.
  std::shared_ptr<Velloran::WrapFeatureComponentSaveInfo> WrapFeatureComponentSaveInfo =
      SaveNew<Velloran::WrapFeatureComponentSaveInfo>();

  static constexpr std::string_view kSaveName = "AdInterstitialComponentSaveInfo";
  // In the tree this record hangs only below AdComponentSaveInfo, whose reference starts null, so
  // a new tree has none until the owner links one.
  static constexpr auto SaveMembers() {
    using R = AdInterstitialComponentSaveInfo;
    return std::tuple{SaveMember{"WrapFeatureComponentSaveInfo", &R::WrapFeatureComponentSaveInfo}};
  }
};

struct AdComponentSaveInfo {
  // Says only that a timed removal is on; its countdown is in RemoveAdComponentSaveInfo, so the
  // two have to be changed together.
  bool isRemoveAll = false;             // ads are removed for some days
  // Independent of isRemoveAll: nothing in the record keeps the two in step, so code deciding
  // whether ads are off has to look at both.
  bool isRemoveAllPermanently = false;  // ads are removed for good
  // The one record member whose default is null; its owner links it on awake.
  std::shared_ptr<Velloran::AdInterstitialComponentSaveInfo> AdInterstitialComponentSaveInfo;

  static constexpr std::string_view kSaveName = "AdComponentSaveInfo";
  // The last entry can lead to null even in a newly built tree, so whatever walks the members has
  // to accept a null record before following the pointer.
  static constexpr auto SaveMembers() {
    using R = AdComponentSaveInfo;
    return std::tuple{SaveMember{"isRemoveAll", &R::isRemoveAll},
                      SaveMember{"isRemoveAllPermanently", &R::isRemoveAllPermanently},
                      SaveMember{"AdInterstitialComponentSaveInfo", &R::AdInterstitialComponentSaveInfo}};
  }
};

// Each entry gets its own switch, countdown and daily count from SaveNew, so using one side-bar ad
// leaves the allowance of the others alone.
struct SideBarAdSaveInfo {
  std::int32_t configId = 0;  // the side-bar ad's id (its type)
  std::shared_ptr<Velloran::WrapFeatureComponentSaveInfo> WrapFeatureComponentSaveInfo =
      SaveNew<Velloran::WrapFeatureComponentSaveInfo>();
  // The running boost's countdown.
  std::shared_ptr<Velloran::WrapRepeatedRestTimerSaveInfo> WrapRepeatedRestTimerSaveInfo =
      SaveNew<Velloran::WrapRepeatedRestTimerSaveInfo>();
  std::shared_ptr<Velloran::WrapDailyTimesSaveInfo> WrapDailyTimesSaveInfo =
      SaveNew<Velloran::WrapDailyTimesSaveInfo>();
  // Starts as std::nullopt, not as an empty string, so test it before reading the text; SaveReader
  // returns nullopt for a length prefix of -1.
  SaveString adRewardEvent;  // the ad placement name of the reward

  static constexpr std::string_view kSaveName = "SideBarAdSaveInfo";
  static constexpr auto SaveMembers() {
    using R = SideBarAdSaveInfo;
    return std::tuple{SaveMember{"configId", &R::configId},
                      SaveMember{"WrapFeatureComponentSaveInfo", &R::WrapFeatureComponentSaveInfo},
                      SaveMember{"WrapRepeatedRestTimerSaveInfo", &R::WrapRepeatedRestTimerSaveInfo},
                      SaveMember{"WrapDailyTimesSaveInfo", &R::WrapDailyTimesSaveInfo},
                      SaveMember{"adRewardEvent", &R::adRewardEvent}};
  }
};

struct SideBarAdComponentSaveInfo {
  // The list holds shared references, and a live component may hold the same entry. Change an
  // entry in place: putting a new object into the list leaves the other holder with a record that
  // is no longer saved.
  SaveList<SideBarAdSaveInfo> SideBarAdSaveInfos;

  static constexpr std::string_view kSaveName = "SideBarAdComponentSaveInfo";
  static constexpr auto SaveMembers() {
    using R = SideBarAdComponentSaveInfo;
    return std::tuple{SaveMember{"SideBarAdSaveInfos", &R::SideBarAdSaveInfos}};
  }
};

// Has the same fields in the same order as SideBarAdSaveInfo but is a separate type, so a member
// added to one does not reach the other.
struct SideBarMessageSaveInfo {
  std::int32_t configId = 0;  // the side-bar message's id (its type)
  std::shared_ptr<Velloran::WrapFeatureComponentSaveInfo> WrapFeatureComponentSaveInfo =
      SaveNew<Velloran::WrapFeatureComponentSaveInfo>();
  std::shared_ptr<Velloran::WrapRepeatedRestTimerSaveInfo> WrapRepeatedRestTimerSaveInfo =
      SaveNew<Velloran::WrapRepeatedRestTimerSaveInfo>();
  std::shared_ptr<Velloran::WrapDailyTimesSaveInfo> WrapDailyTimesSaveInfo =
      SaveNew<Velloran::WrapDailyTimesSaveInfo>();
  SaveString adRewardEvent;  // the ad placement name of the reward

  static constexpr std::string_view kSaveName = "SideBarMessageSaveInfo";
  static constexpr auto SaveMembers() {
    using R = SideBarMessageSaveInfo;
    return std::tuple{SaveMember{"configId", &R::configId},
                      SaveMember{"WrapFeatureComponentSaveInfo", &R::WrapFeatureComponentSaveInfo},
                      SaveMember{"WrapRepeatedRestTimerSaveInfo", &R::WrapRepeatedRestTimerSaveInfo},
                      SaveMember{"WrapDailyTimesSaveInfo", &R::WrapDailyTimesSaveInfo},
                      SaveMember{"adRewardEvent", &R::adRewardEvent}};
  }
};

struct SideBarMessageComponentSaveInfo {
  // Add goes through Items and throws once the list is null. SetNull also drops the entries, and
  // only assigning another list ends the null state.
  SaveList<SideBarMessageSaveInfo> SideBarMessageSaveInfos;

  static constexpr std::string_view kSaveName = "SideBarMessageComponentSaveInfo";
  static constexpr auto SaveMembers() {
    using R = SideBarMessageComponentSaveInfo;
    return std::tuple{SaveMember{"SideBarMessageSaveInfos", &R::SideBarMessageSaveInfos}};
  }
};

// Has no switch and no daily count of its own, unlike a side-bar ad: those are in
// FlyingObjectComponentSaveInfo and hold for all flying objects together.
struct FlyingObjectSaveInfo {
  std::int32_t configId = 0;  // the flying object's id (its type)
  // The running speed-up's countdown.
  std::shared_ptr<Velloran::WrapRepeatedRestTimerSaveInfo> WrapRepeatedRestTimerSaveInfo =
      SaveNew<Velloran::WrapRepeatedRestTimerSaveInfo>();
  SaveString adRewardEvent;  // the ad placement name of the reward

  static constexpr std::string_view kSaveName = "FlyingObjectSaveInfo";
  static constexpr auto SaveMembers() {
    using R = FlyingObjectSaveInfo;
    return std::tuple{SaveMember{"configId", &R::configId},
                      SaveMember{"WrapRepeatedRestTimerSaveInfo", &R::WrapRepeatedRestTimerSaveInfo},
                      SaveMember{"adRewardEvent", &R::adRewardEvent}};
  }
};

struct FlyingObjectComponentSaveInfo {
  // The list leads the record, so the two records after it have no fixed offset; they are reached
  // by reading through the entries.
  SaveList<FlyingObjectSaveInfo> FlyingObjectSaveInfos;
  // The flying-object feature switch.
  std::shared_ptr<Velloran::WrapFeatureComponentSaveInfo> WrapFeatureComponentSaveInfo =
      SaveNew<Velloran::WrapFeatureComponentSaveInfo>();
  // Appearances left today.
  std::shared_ptr<Velloran::WrapDailyTimesSaveInfo> WrapDailyTimesSaveInfo =
      SaveNew<Velloran::WrapDailyTimesSaveInfo>();

  static constexpr std::string_view kSaveName = "FlyingObjectComponentSaveInfo";
  static constexpr auto SaveMembers() {
    using R = FlyingObjectComponentSaveInfo;
    return std::tuple{SaveMember{"FlyingObjectSaveInfos", &R::FlyingObjectSaveInfos},
                      SaveMember{"WrapFeatureComponentSaveInfo", &R::WrapFeatureComponentSaveInfo},
                      SaveMember{"WrapDailyTimesSaveInfo", &R::WrapDailyTimesSaveInfo}};
  }
};

// ============================================================================
// 4. First-time flags (they drive the beginner guide)
// ============================================================================

struct GameStatsComponentSaveInfo {
  // For the flags that start false, false means not yet, which is the state of a new game.
  bool hasGotMoney = false;
  bool hasGotGem = false;
  bool hasWorldProgress = false;
  bool hasClickSaleBtn = false;
  bool hasClickProducerUpgrade = false;
  bool hasClickProducerTakeOut = false;
  bool hasPutFoodIntoProducer = false;
  bool hasSecondPutFoodIntoProducer = false;
  // Runs opposite to the other flags: setting the whole record to false would make a new player
  // look like a returning one.
  bool isFirstTimeEnterGame = true;  // cleared after the first entry into the game
  bool hasClickChefBtn = false;
  bool hasHoldOnPot = false;

  static constexpr std::string_view kSaveName = "GameStatsComponentSaveInfo";
  // Eleven bools, one byte each, told apart by position alone. A flag put in the middle would
  // shift those after it, so a new one follows hasHoldOnPot.
  static constexpr auto SaveMembers() {
    using R = GameStatsComponentSaveInfo;
    return std::tuple{SaveMember{"hasGotMoney", &R::hasGotMoney},
                      SaveMember{"hasGotGem", &R::hasGotGem},
                      SaveMember{"hasWorldProgress", &R::hasWorldProgress},
                      SaveMember{"hasClickSaleBtn", &R::hasClickSaleBtn},
                      SaveMember{"hasClickProducerUpgrade", &R::hasClickProducerUpgrade},
                      SaveMember{"hasClickProducerTakeOut", &R::hasClickProducerTakeOut},
                      SaveMember{"hasPutFoodIntoProducer", &R::hasPutFoodIntoProducer},
                      SaveMember{"hasSecondPutFoodIntoProducer", &R::hasSecondPutFoodIntoProducer},
                      SaveMember{"isFirstTimeEnterGame", &R::isFirstTimeEnterGame},
                      SaveMember{"hasClickChefBtn", &R::hasClickChefBtn},
                      SaveMember{"hasHoldOnPot", &R::hasHoldOnPot}};
  }
};

// ============================================================================
// 5. Worlds
// ============================================================================

// A board's unlock state is its isunlock; its own unlock component is not saved.
struct CuttingBoardSaveInfo {
  std::int32_t configId = 0;
  // Spelled with a small u, unlike isUnlock in WrapUnlockComponentSaveInfo.
  bool isunlock = false;

  static constexpr std::string_view kSaveName = "CuttingBoardSaveInfo";
  static constexpr auto SaveMembers() {
    using R = CuttingBoardSaveInfo;
    return std::tuple{SaveMember{"configId", &R::configId}, SaveMember{"isunlock", &R::isunlock}};
  }
};

// Keeps progress in two places, the isunlock of each board and the id of the last one. Nothing
// here ties them together, so an unlock has to update both.
struct CuttingBoardComponentSaveInfo {
  SaveList<CuttingBoardSaveInfo> CuttingBoardSaveInfos;
  // An id to compare with configId, not an index into the list; 0 in a new record.
  std::int32_t latestUnlockConfigId = 0;  // id of the board unlocked last

  static constexpr std::string_view kSaveName = "CuttingBoardComponentSaveInfo";
  static constexpr auto SaveMembers() {
    using R = CuttingBoardComponentSaveInfo;
    return std::tuple{SaveMember{"CuttingBoardSaveInfos", &R::CuttingBoardSaveInfos},
                      SaveMember{"latestUnlockConfigId", &R::latestUnlockConfigId}};
  }
};

// No bool says whether the item is researched, as the level does that job: a new item is at level
// 1 by the default of WrapLevelComponentSaveInfo, and one level-up brings it to 2.
struct ResearchItemSaveInfo {
  std::int32_t configId = 0;
  // The item's level; level 2 means researched.
  std::shared_ptr<Velloran::WrapLevelComponentSaveInfo> WrapLevelComponentSaveInfo =
      SaveNew<Velloran::WrapLevelComponentSaveInfo>();

  static constexpr std::string_view kSaveName = "ResearchItemSaveInfo";
  static constexpr auto SaveMembers() {
    using R = ResearchItemSaveInfo;
    return std::tuple{SaveMember{"configId", &R::configId},
                      SaveMember{"WrapLevelComponentSaveInfo", &R::WrapLevelComponentSaveInfo}};
  }
};

struct ResearchPageSaveInfo {
  std::int32_t configId = 0;
  // At throws std::out_of_range for an index past the end, but an element may itself be null, so a
  // valid index does not promise a record.
  SaveList<ResearchItemSaveInfo> ResearchItemSaveInfos;

  static constexpr std::string_view kSaveName = "ResearchPageSaveInfo";
  static constexpr auto SaveMembers() {
    using R = ResearchPageSaveInfo;
    return std::tuple{SaveMember{"configId", &R::configId},
                      SaveMember{"ResearchItemSaveInfos", &R::ResearchItemSaveInfos}};
  }
};

// The component, its page and each item on the page carry a configId of their own; they are stored
// separately, and none is derived from another here.
struct ResearchComponentSaveInfo {
  std::int32_t configId = 0;
  // The research feature switch.
  std::shared_ptr<Velloran::WrapFeatureComponentSaveInfo> WrapFeatureComponentSaveInfo =
      SaveNew<Velloran::WrapFeatureComponentSaveInfo>();
  // One reference and not a list, so the save has room for a single research page per world.
  std::shared_ptr<Velloran::ResearchPageSaveInfo> ResearchPageSaveInfo =
      SaveNew<Velloran::ResearchPageSaveInfo>();

  static constexpr std::string_view kSaveName = "ResearchComponentSaveInfo";
  static constexpr auto SaveMembers() {
    using R = ResearchComponentSaveInfo;
    return std::tuple{SaveMember{"configId", &R::configId},
                      SaveMember{"WrapFeatureComponentSaveInfo", &R::WrapFeatureComponentSaveInfo},
                      SaveMember{"ResearchPageSaveInfo", &R::ResearchPageSaveInfo}};
  }
};

// A default producer brings four child records of its own, so ten producers in a line add 50
// records to the tree.
struct ProducerSaveInfo {
  std::int32_t configId = 0;
  std::shared_ptr<Velloran::WrapUnlockComponentSaveInfo> WrapUnlockComponentSaveInfo =
      SaveNew<Velloran::WrapUnlockComponentSaveInfo>();
  std::shared_ptr<Velloran::WrapLevelComponentSaveInfo> WrapLevelComponentSaveInfo =
      SaveNew<Velloran::WrapLevelComponentSaveInfo>();
  // Counts this producer's resets only; the world has another record of this type with its own
  // count and ceiling.
  std::shared_ptr<Velloran::WrapResetComponentSaveInfo> WrapResetComponentSaveInfo =
      SaveNew<Velloran::WrapResetComponentSaveInfo>();
  // Saved between two record members; moving it up beside configId would change the layout of the
  // file.
  bool chefIsunlock = false;  // the producer's chef is unlocked
  // The stars follow from level-ups but are stored, not recomputed on reading, so code that
  // changes the level has to bring this record up to date as well.
  std::shared_ptr<Velloran::WrapStarComponentSaveInfo> WrapStarComponentSaveInfo =
      SaveNew<Velloran::WrapStarComponentSaveInfo>();

  static constexpr std::string_view kSaveName = "ProducerSaveInfo";
  static constexpr auto SaveMembers() {
    using R = ProducerSaveInfo;
    return std::tuple{SaveMember{"configId", &R::configId},
                      SaveMember{"WrapUnlockComponentSaveInfo", &R::WrapUnlockComponentSaveInfo},
                      SaveMember{"WrapLevelComponentSaveInfo", &R::WrapLevelComponentSaveInfo},
                      SaveMember{"WrapResetComponentSaveInfo", &R::WrapResetComponentSaveInfo},
                      SaveMember{"chefIsunlock", &R::chefIsunlock},
                      SaveMember{"WrapStarComponentSaveInfo", &R::WrapStarComponentSaveInfo}};
  }
};

struct ProductionLineSaveInfo {
  std::int32_t configId = 0;
  std::shared_ptr<Velloran::WrapUnlockComponentSaveInfo> WrapUnlockComponentSaveInfo =
      SaveNew<Velloran::WrapUnlockComponentSaveInfo>();
  // Empty in a new line: a loop over it does nothing until the owner has added the producers.
  SaveList<ProducerSaveInfo> ProducerSaveInfos;
  // A separate value from isUnlock in the unlock record above. Both are saved, so setting only one
  // would bring the line back after a restart with the two disagreeing.
  bool isAvailable = false;  // set when the line is unlocked

  static constexpr std::string_view kSaveName = "ProductionLineSaveInfo";
  static constexpr auto SaveMembers() {
    using R = ProductionLineSaveInfo;
    return std::tuple{SaveMember{"configId", &R::configId},
                      SaveMember{"WrapUnlockComponentSaveInfo", &R::WrapUnlockComponentSaveInfo},
                      SaveMember{"ProducerSaveInfos", &R::ProducerSaveInfos},
                      SaveMember{"isAvailable", &R::isAvailable}};
  }
};

struct ProductionLineComponentSaveInfo {
  SaveList<ProductionLineSaveInfo> ProductionLineSaveInfos;
  // Each world has its own record of this type, so this is the latest line within that world, not
  // in the whole game.
  std::int32_t latestUnlockConfigId = 0;  // id of the production line unlocked last

  static constexpr std::string_view kSaveName = "ProductionLineComponentSaveInfo";
  static constexpr auto SaveMembers() {
    using R = ProductionLineComponentSaveInfo;
    return std::tuple{SaveMember{"ProductionLineSaveInfos", &R::ProductionLineSaveInfos},
                      SaveMember{"latestUnlockConfigId", &R::latestUnlockConfigId}};
  }
};

// A default world brings seven records with it, its five children and the switch and page below
// the research record; the lists among them are empty.
struct WorldSaveInfo {
  std::int32_t configId = 0;
  std::shared_ptr<Velloran::WrapUnlockComponentSaveInfo> WrapUnlockComponentSaveInfo =
      SaveNew<Velloran::WrapUnlockComponentSaveInfo>();
  std::shared_ptr<Velloran::ProductionLineComponentSaveInfo> ProductionLineComponentSaveInfo =
      SaveNew<Velloran::ProductionLineComponentSaveInfo>();
  std::shared_ptr<Velloran::CuttingBoardComponentSaveInfo> CuttingBoardComponentSaveInfo =
      SaveNew<Velloran::CuttingBoardComponentSaveInfo>();
  std::shared_ptr<Velloran::ResearchComponentSaveInfo> ResearchComponentSaveInfo =
      SaveNew<Velloran::ResearchComponentSaveInfo>();
  // The world's paid reset and its income multiplier. Appended: files of the older
  // five-member form leave it null.
  std::shared_ptr<Velloran::WrapResetComponentSaveInfo> WrapResetComponentSaveInfo =
      SaveNew<Velloran::WrapResetComponentSaveInfo>();

  static constexpr std::string_view kSaveName = "WorldSaveInfo";
  // The list has six entries, and a five-member file ends before the last. That works only because
  // the added entry is at the end; code that uses the world's reset has to expect null.
  static constexpr auto SaveMembers() {
    using R = WorldSaveInfo;
    return std::tuple{SaveMember{"configId", &R::configId},
                      SaveMember{"WrapUnlockComponentSaveInfo", &R::WrapUnlockComponentSaveInfo},
                      SaveMember{"ProductionLineComponentSaveInfo", &R::ProductionLineComponentSaveInfo},
                      SaveMember{"CuttingBoardComponentSaveInfo", &R::CuttingBoardComponentSaveInfo},
                      SaveMember{"ResearchComponentSaveInfo", &R::ResearchComponentSaveInfo},
                      SaveMember{"WrapResetComponentSaveInfo", &R::WrapResetComponentSaveInfo}};
  }
};

struct WorldComponentSaveInfo {
  // Order carries meaning here, so sorting the list or taking an entry out would put the later
  // worlds at the wrong places for code that goes by index.
  SaveList<WorldSaveInfo> WorldSaveInfos;  // one per world, in table order
  // Still takes 4 bytes in the file and counts as a member, so dropping it would change the member
  // count from 2 to 1.
  std::int32_t latestUnlockConfigId = 0;   // written by nothing; 0 in a new game

  static constexpr std::string_view kSaveName = "WorldComponentSaveInfo";
  static constexpr auto SaveMembers() {
    using R = WorldComponentSaveInfo;
    return std::tuple{SaveMember{"WorldSaveInfos", &R::WorldSaveInfos},
                      SaveMember{"latestUnlockConfigId", &R::latestUnlockConfigId}};
  }
};

// ============================================================================
// 6. The player and the root
// ============================================================================

struct PlayerSaveInfo {
  // A double reaches far beyond 64-bit integers, but whole amounts are exact only up to 2 to the
  // power 53, about 9.0e15; above that, adding 1 may change nothing.
  double money = 0.0;
  // Holds at most 2147483647. Signed overflow is undefined in C++, so check the sum before adding
  // a large amount.
  std::int32_t gem = 0;
  // SaveFixedValue admits no enum types, so the language is stored as an int32. A file can hold
  // any number here, not just the three listed.
  std::int32_t languageType = 0;  // a LanguageType value: 1 Cn, 2 En, 0 unset
  bool hasRate = false;           // the player has answered the rate prompt
  // This switch and the two after it start true, so a zero-filled record would turn music, sound
  // and vibration off.
  bool MusicOn = true;
  bool SoundOn = true;
  bool VibrationOn = true;
  // In seconds, while finishTime in WrapRepeatedRestTimerSaveInfo is in milliseconds: 1700000000
  // here is the instant 1700000000000 there, so convert before comparing.
  std::int64_t lastLoginTime = 0;  // s since 1970 UTC, stamped before every write of the file

  static constexpr std::string_view kSaveName = "PlayerSaveInfo";
  // The values take 28 bytes: 8 for money, 4 each for gem and languageType, 1 for each of the four
  // bools and 8 for lastLoginTime.
  static constexpr auto SaveMembers() {
    using R = PlayerSaveInfo;
    return std::tuple{SaveMember{"money", &R::money},
                      SaveMember{"gem", &R::gem},
                      SaveMember{"languageType", &R::languageType},
                      SaveMember{"hasRate", &R::hasRate},
                      SaveMember{"MusicOn", &R::MusicOn},
                      SaveMember{"SoundOn", &R::SoundOn},
                      SaveMember{"VibrationOn", &R::VibrationOn},
                      SaveMember{"lastLoginTime", &R::lastLoginTime}};
  }
};

// The root record: the whole save file is one encoded SaveInfo.
struct SaveInfo {
  // A default root has a new object in each of its eleven members; a root from SaveNewBare has
  // eleven nulls for the decoder to replace.
  std::shared_ptr<Velloran::PlayerSaveInfo> PlayerSaveInfo = SaveNew<Velloran::PlayerSaveInfo>();
  // The list inside starts empty, so a default root has this record but no worlds until they are
  // added.
  std::shared_ptr<Velloran::WorldComponentSaveInfo> WorldComponentSaveInfo =
      SaveNew<Velloran::WorldComponentSaveInfo>();
  std::shared_ptr<Velloran::GameStatsComponentSaveInfo> GameStatsComponentSaveInfo =
      SaveNew<Velloran::GameStatsComponentSaveInfo>();
  std::shared_ptr<Velloran::AdComponentSaveInfo> AdComponentSaveInfo =
      SaveNew<Velloran::AdComponentSaveInfo>();
  std::shared_ptr<Velloran::SideBarAdComponentSaveInfo> SideBarAdComponentSaveInfo =
      SaveNew<Velloran::SideBarAdComponentSaveInfo>();
  std::shared_ptr<Velloran::SideBarMessageComponentSaveInfo> SideBarMessageComponentSaveInfo =
      SaveNew<Velloran::SideBarMessageComponentSaveInfo>();
  std::shared_ptr<Velloran::InGameStoreComponentSaveInfo> InGameStoreComponentSaveInfo =
      SaveNew<Velloran::InGameStoreComponentSaveInfo>();
  std::shared_ptr<Velloran::TimeCycleComponentSaveInfo> TimeCycleComponentSaveInfo =
      SaveNew<Velloran::TimeCycleComponentSaveInfo>();
  std::shared_ptr<Velloran::RateComponentSaveInfo> RateComponentSaveInfo =
      SaveNew<Velloran::RateComponentSaveInfo>();
  std::shared_ptr<Velloran::FlyingObjectComponentSaveInfo> FlyingObjectComponentSaveInfo =
      SaveNew<Velloran::FlyingObjectComponentSaveInfo>();
  // Not the GemTradeComponentSaveInfo below the store, which has no members; the claims left for
  // the ad offer are counted here.
  std::shared_ptr<Velloran::GemTradeAdItemSaveInfo> GemTradeAdItemSaveInfo =
      SaveNew<Velloran::GemTradeAdItemSaveInfo>();

  static constexpr std::string_view kSaveName = "SaveInfo";
  // The parts have no fixed offsets, since lists and texts inside them vary in length: each is
  // reached by decoding the ones before it. A new part therefore goes after
  // GemTradeAdItemSaveInfo, and code that reads it has to accept null from files written before it
  // existed.
  static constexpr auto SaveMembers() {
    using R = SaveInfo;
    return std::tuple{SaveMember{"PlayerSaveInfo", &R::PlayerSaveInfo},
                      SaveMember{"WorldComponentSaveInfo", &R::WorldComponentSaveInfo},
                      SaveMember{"GameStatsComponentSaveInfo", &R::GameStatsComponentSaveInfo},
                      SaveMember{"AdComponentSaveInfo", &R::AdComponentSaveInfo},
                      SaveMember{"SideBarAdComponentSaveInfo", &R::SideBarAdComponentSaveInfo},
                      SaveMember{"SideBarMessageComponentSaveInfo", &R::SideBarMessageComponentSaveInfo},
                      SaveMember{"InGameStoreComponentSaveInfo", &R::InGameStoreComponentSaveInfo},
                      SaveMember{"TimeCycleComponentSaveInfo", &R::TimeCycleComponentSaveInfo},
                      SaveMember{"RateComponentSaveInfo", &R::RateComponentSaveInfo},
                      SaveMember{"FlyingObjectComponentSaveInfo", &R::FlyingObjectComponentSaveInfo},
                      SaveMember{"GemTradeAdItemSaveInfo", &R::GemTradeAdItemSaveInfo}};
  }
};

// ============================================================================
// 7. ForEachSaveRecordType
// ============================================================================

// Calls f.template operator()<R>() for each of the 40 record types, in table order.
template <class F>
void ForEachSaveRecordType(F&& f) {
// Becomes one call for each type named in VELLORAN_SAVE_RECORD_TYPES. The word template is needed
// because the type of f depends on F, and without it the < would be read as less-than. f is not
// forwarded, since it is used again for the next type.
#define VELLORAN_VISIT_SAVE_RECORD(T) f.template operator()<T>();
  VELLORAN_SAVE_RECORD_TYPES(VELLORAN_VISIT_SAVE_RECORD)
#undef VELLORAN_VISIT_SAVE_RECORD
}

}  // namespace Velloran
