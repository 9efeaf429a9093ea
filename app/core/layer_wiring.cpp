/*
 * Fills the function slots of the model, the ad and offer code and the views with calls into the
 * HUD, the windows and the view components. InstallLayerServices builds the sets of hooks and
 * installs them, and ResetLayerServices empties the same slots again. The lambdas capture nothing
 * and look up their window, view or component on each call, so they hold no pointer that could
 * outlive its object. Where a lookup finds nothing, the hook does nothing or returns a neutral
 * answer.
 */
#include "app/core/layer_wiring.h"

#include "framework/root.h"
#include "model/model_services.h"
#include "model/numerical_calculation_component.h"
#include "model/producer.h"
#include "monetisation/ad_component.h"
#include "monetisation/ad_view_component.h"
#include "monetisation/ad_view_services.h"
#include "monetisation/flying_object.h"
#include "monetisation/profit_boost_component.h"
#include "monetisation/side_bar_ad_component.h"
#include "monetisation/side_bar_offer_support.h"
#include "monetisation/time_wrap_component.h"
#include "ui/ad_interstitial_view_component.h"
#include "ui/ui_component.h"
#include "view/cooking_pot_view.h"
#include "view/cutting_board_view.h"
#include "view/flying_object_view.h"
#include "view/hud_services.h"
#include "view/producer_view.h"
#include "windows/ui_ad_not_ready.h"
#include "windows/ui_main.h"
#include "windows/ui_upgrade.h"

namespace Velloran {
namespace {
double TotalIncomePerSecond() { return NumericalCalculationComponentProducerSystem::GetTotalIncomeInSecond(); }

UIMain* Hud() { return UIMainSystem::Get(Root::RootScene()); }

// Follows HUD, currency bar and image in turn and returns null as soon as one is missing, so
// callers must be ready for no target. The flag picks the gem image when true and the money image
// when false.
Engine::Transform* FlyTarget(bool gem) {
  UIMain* hud = Hud();
  ESCurrencyBar* bar = hud ? hud->View()->ESCurrencyBar() : nullptr;
  Engine::Image* image = bar ? (gem ? bar->View()->E_FlyGemTransImage() : bar->View()->E_FlyMoneyTransImage()) : nullptr;
  return image ? &image->Owner().GetTransform() : nullptr;
}

// The HUD's readers and refreshes for the views; each does nothing, or answers "inactive", until
// the HUD is loaded.
HudServices HudHooks() {
  HudServices hooks;
  hooks.isTempChefWorking = [] { return UIMainSystem::IsTempChefWorking(Root::RootScene()); };
  hooks.isSpeedUpRunning = [] { return UIMainSystem::IsSpeedUpRunning(Root::RootScene()); };
  hooks.speedUpValue = [] { return UIMainSystem::SpeedUpValue(Root::RootScene()); };
  hooks.refreshNextProducerBtn = [] {
    if (UIMain* hud = Hud()) UIMainSystem::RefreshNextProducerBtn(hud);
  };
  hooks.moneyFlyTarget = [] { return FlyTarget(false); };
  hooks.gemFlyTarget = [] { return FlyTarget(true); };
  hooks.flyMoneyToReward = [](Engine::Vector3 start, int number) {
    if (UIMain* hud = Hud()) UIMainSystem::FlyMoneyToReward(hud, start, number);
  };
  hooks.flyGemToReward = [](Engine::Vector3 start, int number, bool isWorldStartPos) {
    if (UIMain* hud = Hud()) UIMainSystem::FlyGemToReward(hud, start, number, isWorldStartPos);
  };
  // The upgrade window is separate from the HUD, so it is reached through the UIComponent. With no
  // root scene, no UIComponent or no such window there is nothing to refresh.
  hooks.refreshUpgrade = [] {
    EntityScene* scene = Root::RootScene();
    UIComponent* ui = scene != nullptr ? scene->GetComponent<UIComponent>() : nullptr;
    if (auto* window = ui != nullptr ? UIComponentSystem::GetWindow<UIUpgrade>(ui) : nullptr) UIUpgradeSystem::Refresh(window);
  };
  hooks.refreshTempChefOffer = [] {
    if (UIMain* hud = Hud()) ESSideBarAdSystem::Refresh(hud->View()->EVSideBarAdTempChef());
  };
  return hooks;
}
}  // namespace

void InstallLayerServices() {
  ModelServices services;
  services.isTempChefWorking = [] { return UIMainSystem::IsTempChefWorking(Root::RootScene()); };
  services.doubleIncomeFactor = [] { return static_cast<double>(SideBarAdComponentSystem::GetDoubleIncomeFactor()); };
  services.profitBoostFactor = [] { return static_cast<double>(ProfitBoostComponentSystem::GetFactor()); };
  // The scene comes from the producer itself, not from Root as in the hooks above.
  services.showProducerUnlockInterstitial = [](Producer* producer) {
    AdComponentSystem::ShowInterstitialOnProducerUnlock(EntitySceneHelper::DomainScene(producer));
  };
  // The warning object is checked apart from the view, so the sound still starts when the warning
  // is gone. Without a view neither happens.
  services.startFrying = [](Producer* producer) {
    if (ProducerView* view = ProducerViewSystem::Of(producer)) {
      if (Engine::SceneObject* warning = view->warningTransform.Get()) warning->SetActive(false);
      ProducerViewSystem::PlayFrySound(view);
    }
  };
  services.stopFrying = [](Producer* producer) {
    if (ProducerView* view = ProducerViewSystem::Of(producer)) ProducerViewSystem::StopFrySound(view);
  };
  // CheckTakeOut runs only for a view that is already waiting for the take-out; in other states
  // the call is ignored.
  services.checkTakeOut = [](Producer* producer) {
    ProducerView* view = ProducerViewSystem::Of(producer);
    if (view != nullptr && view->isWaitTakeOut) ProducerViewSystem::CheckTakeOut(view, true);
  };
  services.startPotAnimation = [](Producer* producer) {
    if (ProducerManufactureComponentView* pot = ProducerManufactureComponentViewSystem::Of(producer))
      ProducerManufactureComponentViewSystem::StartAnimation(pot);
  };
  services.autoOnSale = [](CuttingBoard* board) {
    if (CuttingBoardView* view = CuttingBoardViewSystem::Of(board)) CuttingBoardViewSystem::AutoOnSale(view);
  };
  services.boardHasView = [](CuttingBoard* board) { return CuttingBoardViewSystem::Of(board) != nullptr; };
  // False means either "not dragged" or "no view"; boardHasView is what tells the two apart.
  services.boardIsDragging = [](CuttingBoard* board) {
    const CuttingBoardView* view = CuttingBoardViewSystem::Of(board);
    return view != nullptr && view->isDragging;
  };
  // Installing moves the filled set away, so a new slot has to be assigned above this line to take
  // effect.
  ModelServices::Install(std::move(services));
  HudServices::Install(HudHooks());

  // Without an ad view the request is dropped: onSuccess is not called and the caller is not told.
  OfferRewardedAd::Set([](const std::string& placement, std::function<void()> onSuccess) {
    if (AdViewComponent* view = AdViewComponentSystem::Get())
      AdViewComponentSystem::ShowRewarded(view, placement, std::move(onSuccess), {}, true);
  });
  TimeWrapComponentSystem::SetIncomeSource(&TotalIncomePerSecond);
  FlyingObjectSystem::SetIncomePerSecondSource(&TotalIncomePerSecond);
  // Starts from a copy of the installed set and changes two slots, so whatever else is installed
  // there survives. Installing a fresh AdViewServices would wipe the rest.
  AdViewServices ads = AdViewServices::Get();
  ads.attachInterstitialGate = [](AdViewComponent* view) { view->AddComponent<AdInterstitialViewComponent>(); };
  ads.showAdNotReady = &UIAdNotReadySystem::Show;
  AdViewServices::Install(std::move(ads));
  InstallFlyingObjectViews();
}

// Mirrors InstallLayerServices: a hook added there needs its counterpart here. The model and HUD
// services are reset whole, while the ad view set is again copied, changed in two slots and put
// back.
void ResetLayerServices() {
  ModelServices::Reset();
  HudServices::Reset();
  OfferRewardedAd::Set({});
  TimeWrapComponentSystem::SetIncomeSource({});
  FlyingObjectSystem::SetIncomePerSecondSource({});
  AdViewServices ads = AdViewServices::Get();
  ads.attachInterstitialGate = {};
  ads.showAdNotReady = {};
  AdViewServices::Install(std::move(ads));
  UninstallFlyingObjectViews();
}

}  // namespace Velloran
