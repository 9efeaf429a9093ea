#pragma once
// HudServices: what the kitchen's views ask of the main HUD, which ranks above
// them. The views never include the HUD's headers; each hook is a
// std::function that the windows layer installs once the HUD exists. An empty
// hook answers as if the HUD were absent: inactive, a value of 1, no target,
// nothing refreshed.
//
//   HudServices::Install(services);   // the windows' wiring
//   HudServices::Reset();             // back to the absent answers (tests)
//
// Hooks run synchronously inside the view's call and keep no pointers.
#include <functional>

#include "platform/math.h"

namespace Engine {
class Transform;
}

namespace Velloran {

struct HudServices {
  // The HUD's temporary-chef side-bar offer works.
  std::function<bool()> isTempChefWorking;
  // The HUD's speed-up flying object runs, and its value (else 0).
  std::function<bool()> isSpeedUpRunning;
  std::function<double()> speedUpValue;
  // UIMainSystem.RefreshNextProducerBtn.
  std::function<void()> refreshNextProducerBtn;
  // Where the coins of a sale and the gems of a sale or a star fly to.
  std::function<Engine::Transform*()> moneyFlyTarget;
  std::function<Engine::Transform*()> gemFlyTarget;
  // UIMainSystem.FlyMoneyToReward (from a world position) and FlyGemToReward.
  std::function<void(Engine::Vector3 start, int number)> flyMoneyToReward;
  std::function<void(Engine::Vector3 start, int number, bool isWorldStartPos)> flyGemToReward;
  // UIUpgradeSystem.Refresh on the upgrade window when it is loaded.
  std::function<void()> refreshUpgrade;
  // ESSideBarAdSystem.Refresh of the HUD's temporary-chef offer.
  std::function<void()> refreshTempChefOffer;

  static const HudServices& Get();
  static void Install(HudServices services);
  static void Reset();

  // Answers of the installed hooks, or the absent answers.
  static bool IsTempChefWorking();
  static bool IsSpeedUpRunning();
  static double SpeedUpValue();
  static void RefreshNextProducerBtn();
  static Engine::Transform* MoneyFlyTarget();
  static Engine::Transform* GemFlyTarget();
  static void FlyMoneyToReward(Engine::Vector3 start, int number);
  static void FlyGemToReward(Engine::Vector3 start, int number, bool isWorldStartPos);
  static void RefreshUpgrade();
  static void RefreshTempChefOffer();
};

}  // namespace Velloran
