#include "app/core/layer_wiring.h"

#include "model/model_services.h"
#include "model/numerical_calculation_component.h"
#include "model/producer.h"
#include "monetisation/ad_component.h"
#include "monetisation/ad_view_component.h"
#include "monetisation/flying_object.h"
#include "monetisation/profit_boost_component.h"
#include "monetisation/side_bar_ad_component.h"
#include "monetisation/side_bar_offer_support.h"
#include "monetisation/time_wrap_component.h"
#include "model/cutting_board.h"
#include "view/cooking_pot_view.h"
#include "view/cutting_board_view.h"
#include "view/hud_services.h"
#include "view/producer_view.h"

namespace Velloran {
namespace {
double TotalIncomePerSecond() { return NumericalCalculationComponentProducerSystem::GetTotalIncomeInSecond(); }
}  // namespace

void InstallLayerServices() {
  ModelServices services;
  services.doubleIncomeFactor = [] { return static_cast<double>(SideBarAdComponentSystem::GetDoubleIncomeFactor()); };
  services.profitBoostFactor = [] { return static_cast<double>(ProfitBoostComponentSystem::GetFactor()); };
  services.showProducerUnlockInterstitial = [](Producer* producer) {
    AdComponentSystem::ShowInterstitialOnProducerUnlock(EntitySceneHelper::DomainScene(producer));
  };
  services.startFrying = [](Producer* producer) {
    if (ProducerView* view = ProducerViewSystem::Of(producer)) {
      if (Engine::SceneObject* warning = view->warningTransform.Get()) warning->SetActive(false);
      ProducerViewSystem::PlayFrySound(view);
    }
  };
  services.stopFrying = [](Producer* producer) {
    if (ProducerView* view = ProducerViewSystem::Of(producer)) ProducerViewSystem::StopFrySound(view);
  };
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
  services.boardIsDragging = [](CuttingBoard* board) {
    const CuttingBoardView* view = CuttingBoardViewSystem::Of(board);
    return view != nullptr && view->isDragging;
  };
  ModelServices::Install(std::move(services));

  OfferRewardedAd::Set([](const std::string& placement, std::function<void()> onSuccess) {
    if (AdViewComponent* view = AdViewComponentSystem::Get())
      AdViewComponentSystem::ShowRewarded(view, placement, std::move(onSuccess), {}, true);
  });
  TimeWrapComponentSystem::SetIncomeSource(&TotalIncomePerSecond);
  FlyingObjectSystem::SetIncomePerSecondSource(&TotalIncomePerSecond);
}

void ResetLayerServices() {
  ModelServices::Reset();
  HudServices::Reset();
  OfferRewardedAd::Set({});
  TimeWrapComponentSystem::SetIncomeSource({});
  FlyingObjectSystem::SetIncomePerSecondSource({});
}

}  // namespace Velloran
