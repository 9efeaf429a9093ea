/*
 * Keeps the player's money, gems and settings equal in the live component and its save record.
 * Setters write both copies; those for money and gems also inform the game stats and publish a
 * refresh event. Cost validates a price and then charges through these setters. Awake fills in a
 * new player's values, and DeserializeSaveInfo replaces them with those of a loaded record. A
 * record must be linked before any setter runs, or Record throws.
 */
#include "model/player_info_component.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "config/l10n.h"
#include "framework/log.h"
#include "framework/root.h"
#include "framework/time_info.h"
#include "model/game_stats_component.h"
#include "model/model_events.h"
#include "model/model_support.h"
#include "model/save_restore.h"

namespace Velloran {

namespace {

Velloran::PlayerSaveInfo& Record(PlayerInfoComponent* self) {
  return RecordOf(self->PlayerSaveInfo, "PlayerInfoComponent");
}

// Null without a root scene or stats component; the setters then skip the stats check.
GameStatsComponent* Stats() {
  EntityScene* scene = Root::RootScene();
  return scene ? scene->GetComponent<GameStatsComponent>() : nullptr;
}

bool IsValidPrice(const CurrencyInfo& price) {
  switch (RequireEnumMember(price.currencyType, "CurrencyInfo.currencyType")) {
    case CurrencyType::Money:
      return std::isfinite(price.moneyValue) && price.moneyValue >= 0.0;
    case CurrencyType::Gem:
      return price.gemValue >= 0;
    // None carries no amount, so there is nothing to check.
    case CurrencyType::None:
      return true;
  }
  return false;
}

}  // namespace

PlayerInfoComponent* PlayerInfoComponentSystem::Wallet() {
  EntityScene* scene = Root::RootScene();
  auto* wallet = scene ? scene->GetComponent<PlayerInfoComponent>() : nullptr;
  if (wallet == nullptr) throw std::logic_error("the root scene has no PlayerInfoComponent");
  return wallet;
}

bool PlayerInfoComponentSystem::SetMoney(PlayerInfoComponent* self, double value) {
  // Refused before anything is touched, so the old balance stays and no event goes out.
  if (!std::isfinite(value)) {
    LogPrinter::Error(Format("money refused, not a finite number: {0}", value));
    return false;
  }
  // Fetched before any field changes, so a missing record throws with the component still
  // unchanged.
  Velloran::PlayerSaveInfo& record = Record(self);
  const double rounded = std::nearbyint(value);
  self->money = std::max(0.0, rounded);
  if (GameStatsComponent* stats = Stats()) GameStatsComponentSystem::CheckMoney(stats, self->money);
  // Stored before publishing, so a handler reading the component or the record finds the new
  // balance.
  record.money = self->money;
  // Carries the rounded value from before the floor at zero: for -3.2, money is 0 and the event
  // holds -3.
  PublishOn(self, MoneyRefreshEvent{rounded});
  return true;
}

void PlayerInfoComponentSystem::SetGem(PlayerInfoComponent* self, std::int32_t value) {
  Velloran::PlayerSaveInfo& record = Record(self);
  self->gem = std::max<std::int32_t>(0, value);
  if (GameStatsComponent* stats = Stats()) GameStatsComponentSystem::CheckGem(stats, self->gem);
  record.gem = self->gem;
  PublishOn(self, GemRefreshEvent{value});
}

void PlayerInfoComponentSystem::SetLanguageType(PlayerInfoComponent* self, std::int32_t value) {
  Record(self).languageType = value;
  self->languageType = value;
}

void PlayerInfoComponentSystem::SetHasRate(PlayerInfoComponent* self, bool value) {
  Record(self).hasRate = value;
  self->hasRate = value;
}

void PlayerInfoComponentSystem::SetMusicOn(PlayerInfoComponent* self, bool value) {
  Record(self).MusicOn = value;
  self->MusicOn = value;
}

void PlayerInfoComponentSystem::SetSoundOn(PlayerInfoComponent* self, bool value) {
  Record(self).SoundOn = value;
  self->SoundOn = value;
}

void PlayerInfoComponentSystem::SetVibrationOn(PlayerInfoComponent* self, bool value) {
  Record(self).VibrationOn = value;
  self->VibrationOn = value;
}

void PlayerInfoComponentSystem::SaveLastLoginTime(PlayerInfoComponent* self) {
  // The clock is read once so that both copies hold the same second.
  const std::int64_t now = TimeHelper::ClientNowSeconds();
  Record(self).lastLoginTime = now;
  self->lastLoginTime = now;
}

bool PlayerInfoComponentSystem::CanCost(const PlayerInfoComponent* self, const CurrencyInfo& price) {
  if (!IsValidPrice(price)) return false;
  switch (price.currencyType) {
    case CurrencyType::Gem:
      return self->gem >= price.gemValue;
    case CurrencyType::Money:
      // A balance equal to the price is enough.
      return !(self->money < price.moneyValue);
    case CurrencyType::None:
      return true;
  }
  return false;
}

bool PlayerInfoComponentSystem::Cost(PlayerInfoComponent* self, const CurrencyInfo& price) {
  if (!IsValidPrice(price)) {
    LogPrinter::Error(Format("price refused: type {0}, money {1}, gems {2}", EnumToString(price.currencyType),
                             price.moneyValue, price.gemValue));
    return false;
  }
  switch (price.currencyType) {
    case CurrencyType::Gem:
      if (self->gem < price.gemValue) return false;
      // Cannot overflow or go negative, since the gem price is at least 0 and no larger than the
      // balance.
      SetGem(self, self->gem - price.gemValue);
      return true;
    case CurrencyType::Money:
      if (!(self->money >= price.moneyValue)) return false;
      // SetMoney rounds the remainder: 10 minus a price of 2.5 leaves 7.5, stored as 8.
      return SetMoney(self, self->money - price.moneyValue);
    case CurrencyType::None:
      return false;
  }
  return false;
}

// Fields are assigned directly instead of through the setters, so loading publishes no refresh
// events and triggers no stats checks.
void PlayerInfoComponentSystem::DeserializeSaveInfo(PlayerInfoComponent* self) {
  Velloran::PlayerSaveInfo& record = Record(self);
  const RestoredRecord loaded{nullptr, Velloran::PlayerSaveInfo::kSaveName};
  // Passed through HoldRestored with bounds from 0 to the largest double, then written back so
  // that the record matches the component.
  self->money = record.money = HoldRestored(loaded, "money", record.money, 0.0, std::numeric_limits<double>::max());
  self->gem = record.gem = HoldRestored(loaded, "gem", record.gem, 0, std::numeric_limits<std::int32_t>::max());
  self->languageType = record.languageType;
  self->hasRate = record.hasRate;
  self->MusicOn = record.MusicOn;
  self->SoundOn = record.SoundOn;
  self->VibrationOn = record.VibrationOn;
  self->lastLoginTime = record.lastLoginTime;
}

// Overwrites the balances and login time even in a record that is already linked, so a loaded
// record has to be linked after this has run.
void PlayerInfoComponentAwakeSystem::Awake(PlayerInfoComponent* self) {
  if (!self->PlayerSaveInfo) self->PlayerSaveInfo = std::make_shared<PlayerSaveInfo>();
  Velloran::PlayerSaveInfo& record = *self->PlayerSaveInfo;
  self->money = record.money =
      std::max(0.0, static_cast<double>(ConfigTables().TbCommonConfig()->OriginMoney));
  self->gem = record.gem = 0;
  self->languageType = record.languageType = static_cast<std::int32_t>(LanguageType::En);
  self->hasRate = record.hasRate = false;
  // Starting at the present moment gives a new player no absence to be paid for.
  self->lastLoginTime = record.lastLoginTime = TimeHelper::ClientNowSeconds();
}

}  // namespace Velloran
