/*
 * Holds the game's short name and builds advertisement and analytics names from it. Each public
 * name function appends its own suffix to a shared prefix, and the prefix reads the short name
 * through the current GameVarSettings instance. Nothing is cached, so a changed short name shows
 * in the next name built. A missing instance or an empty name is logged but doesn't stop the
 * build.
 */
#include "framework/game_var_settings.h"

#include "framework/log.h"

namespace Velloran {

namespace {
constexpr const char* kMissingName = "没有配置产品缩写名";
}  // namespace

void GameVarSettings::Init(const std::string& shortenedName) {
  // Guards the instance pointer as well as the name. The flag belongs to the object, so a second
  // GameVarSettings that is initialised would take over as Instance.
  if (_isInit) return;
  _isInit = true;
  instance_ = this;
  _gameShortenedName = shortenedName;
}

const std::string& GameVarSettings::GameShortenedName() const {
  if (_gameShortenedName.empty()) LogPrinter::Error(kMissingName);
  return _gameShortenedName;
}

void GameVarSettings::SetGameShortenedName(const std::string& name) {
  // Stored before the check, so an empty name replaces the old one and is also reported.
  _gameShortenedName = name;
  if (_gameShortenedName.empty()) LogPrinter::Error(kMissingName);
}

namespace {

// Both name families get the short name here. Without an instance it logs and returns an empty
// string; otherwise GameShortenedName does the empty check, so one call logs at most once.
std::string ShortName() {
  const GameVarSettings* settings = GameVarSettings::Instance();
  if (settings == nullptr) {
    LogPrinter::Error(kMissingName);
    return {};
  }
  return settings->GameShortenedName();
}

// The suffix brings its own separator; nothing is inserted. With the short name "ab", "_7" gives
// "ab_Ad_Rv_7".
std::string AdName(const char* suffix) {
  return AdType::AdRewardFormat() + suffix;
}
std::string EventName(const char* suffix) {
  return DesignEventType::DesignEventFormat() + suffix;
}

}  // namespace

std::string AdType::AdRewardFormat() {
  return ShortName() + "_Ad_Rv";
}
std::string AdType::DoubleSpeedReward() {
  return AdName("_7");
}
std::string AdType::DoubleIncomeReward() {
  return AdName("_8");
}
std::string AdType::ResearchUpgradeReward() {
  return AdName("_9");
}
std::string AdType::OfflineRevenueReward() {
  // The numbers are not consecutive: 9 is followed by 12, so a suffix can't be worked out from a
  // function's position.
  return AdName("_12");
}
std::string AdType::ProducerResetReward() {
  return AdName("_14");
}
std::string AdType::GemTradeAdItemReward() {
  return AdName("_16");
}
std::string AdType::ESGemTradeAdItemReward() {
  return AdName("_17");
}
std::string AdType::ProductionLineAvailableAdSkipReward() {
  return AdName("_18");
}
std::string AdType::CuttingBoardUnlockReward() {
  return AdName("_19");
}
std::string AdType::ChefUnlockReward() {
  return AdName("_20");
}
std::string AdType::TempChefReward() {
  return AdName("_21");
}
std::string AdType::HoneySeasoningReward() {
  return AdName("_22");
}
std::string AdType::SuperShovelReward() {
  return AdName("_23");
}
std::string AdType::ALargeMoneyReward() {
  return AdName("_24");
}
std::string AdType::ASmallMoneyReward() {
  return AdName("_25");
}
std::string AdType::ADiamondReward() {
  return AdName("_26");
}
std::string AdType::FreeMoney() {
  return AdName("_27");
}
std::string AdType::SpeedUpCooking() {
  return AdName("_28");
}

std::string DesignEventType::DesignEventFormat() {
  // With the short name "ab" this gives "ab_Event", and ProducerLevelUp then returns "ab_Event_1".
  return ShortName() + "_Event";
}
std::string DesignEventType::ProducerLevelUp() {
  return EventName("_1");
}
std::string DesignEventType::ProducerReset() {
  return EventName("_2");
}
std::string DesignEventType::ProducerUnlock() {
  return EventName("3");
}
std::string DesignEventType::ProductionLineUnlock() {
  return EventName("_4");
}

}  // namespace Velloran
