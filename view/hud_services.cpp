/*
 * Keeps one process-wide set of HUD callbacks and answers the views through it. Install replaces
 * the whole set and Reset puts an empty one back, so hooks from separate installs are not merged.
 * Questions go through Ask, which supplies a fallback, while commands test their hook and do
 * nothing when it is empty.
 */
#include "view/hud_services.h"

#include <utility>

namespace Velloran {
namespace {

HudServices& Installed() {
  static HudServices services;
  return services;
}

// R is deduced from the fallback, so passing false or 0.0 fixes the result type. The pointer
// getters name R themselves, because nullptr would deduce std::nullptr_t.
template <class R, class F>
R Ask(const F& hook, R absent) {
  return hook ? hook() : absent;
}

}  // namespace

const HudServices& HudServices::Get() {
  return Installed();
}
void HudServices::Install(HudServices services) {
  Installed() = std::move(services);
}
void HudServices::Reset() {
  Installed() = HudServices{};
}

bool HudServices::IsTempChefWorking() {
  return Ask(Get().isTempChefWorking, false);
}
bool HudServices::IsSpeedUpRunning() {
  return Ask(Get().isSpeedUpRunning, false);
}
double HudServices::SpeedUpValue() {
  return Ask(Get().speedUpValue, 0.0);
}
void HudServices::RefreshNextProducerBtn() {
  if (Get().refreshNextProducerBtn) Get().refreshNextProducerBtn();
}
Engine::Transform* HudServices::MoneyFlyTarget() {
  return Ask<Engine::Transform*>(Get().moneyFlyTarget, nullptr);
}
Engine::Transform* HudServices::GemFlyTarget() {
  return Ask<Engine::Transform*>(Get().gemFlyTarget, nullptr);
}
void HudServices::FlyMoneyToReward(Engine::Vector3 start, int number) {
  if (Get().flyMoneyToReward) Get().flyMoneyToReward(start, number);
}
void HudServices::FlyGemToReward(Engine::Vector3 start, int number, bool isWorldStartPos) {
  if (Get().flyGemToReward) Get().flyGemToReward(start, number, isWorldStartPos);
}
void HudServices::RefreshUpgrade() {
  if (Get().refreshUpgrade) Get().refreshUpgrade();
}
void HudServices::RefreshTempChefOffer() {
  if (Get().refreshTempChefOffer) Get().refreshTempChefOffer();
}

}  // namespace Velloran
