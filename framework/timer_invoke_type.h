/*
 * Holds the numbers that callers pass as `type` when arming a timer and that RunAction gives to
 * Invoke to choose the handler.
 */
#pragma once
// The timer ids: each is bound to one ATimer<T> handler class in the catalogue.
#include <cstdint>

namespace Velloran {

// Each id needs its own number, since Invoke is given nothing else to tell handlers apart. Waits
// carry type 0, which lies below the range and so cannot match an id here.
struct TimerInvokeType {
  static constexpr std::int32_t SaveFile = 100;
  static constexpr std::int32_t DailyMidnightCycle = 200;
  static constexpr std::int32_t AdInterstitialLoopSpawn = 1001;
  static constexpr std::int32_t AdInterstitialLoopSpeedUp = 1002;
  static constexpr std::int32_t RemoveAllAdsForDaysAction = 1101;
  static constexpr std::int32_t StoreProfitBoostAction = 1102;
  static constexpr std::int32_t AccumulateSecond = 1227;
  static constexpr std::int32_t ProductionLineAvailable = 1228;
  static constexpr std::int32_t CoolDown = 1229;
  static constexpr std::int32_t ProductionOnce = 1230;
  static constexpr std::int32_t ChefOnceAgain = 1240;
  static constexpr std::int32_t SideBarMessageReappear = 1241;
  static constexpr std::int32_t FlyingObjectStart = 1242;
  static constexpr std::int32_t FlyingObjectReappear = 1243;
  static constexpr std::int32_t ESFlyingObject = 1244;
  static constexpr std::int32_t ESTimeImg = 1330;
  static constexpr std::int32_t ESSideBarAd = 1331;
  static constexpr std::int32_t SideBarAdStart = 1337;
  static constexpr std::int32_t SideBarAdReappear = 1338;
  static constexpr std::int32_t ESProductionLineAvailable = 1339;

  // UniqueIdAttribute(100, 10000): every id lies in this range.
  static constexpr std::int32_t Min = 100;
  // Nothing here checks the range, so a new id has to be kept within it by hand; SaveFile sits
  // exactly on Min.
  static constexpr std::int32_t Max = 10000;
};

}  // namespace Velloran
