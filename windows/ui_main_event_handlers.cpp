/*
 * Turns game, ad and store events into refreshes of the main HUD and of the world's research view.
 * A handler looks the HUD up afresh when its event arrives, leaves it alone if it is not loaded
 * yet, and calls the refresh functions of UIMainSystem or of a single widget. Those functions
 * mostly receive just the HUD or widget, not the event's values. Offer events share
 * WithOfferWidget, plain lists of refreshes share RefreshHud, and the profit-boost pair shares
 * BoostCountDown. No handler keeps state or suspends between its steps, so the order written is
 * the order run.
 */
#include "windows/ui_main_event_handlers.h"

#include "model/world.h"
#include "monetisation/flying_object.h"
#include "monetisation/in_game_store_component.h"
#include "monetisation/profit_boost_component.h"
#include "monetisation/side_bar_ad.h"
#include "monetisation/side_bar_message.h"
#include "model/wrap_repeated_rest_timer.h"
#include "ui/ui_component.h"
#include "view/ui_util.h"
#include "view/world_view.h"
#include "windows/hud_support.h"
#include "windows/ui_main.h"
#include "windows/ui_offline_revenue.h"

namespace Velloran {
namespace {

// The HUD once loaded (shown or hidden), else null: every handler then does nothing to it.
UIMain* Hud(EntityScene* scene) { return UIMainSystem::Get(scene); }

// Works on the view of the current world and needs no HUD, so callers run it outside their HUD
// check. A world without a view is skipped.
void RefreshResearchView() {
  if (WorldView* view = WorldViewSystem::Of(hud::CurrentWorld())) WorldViewSystem::RefreshResearch3DView(view);
}

// Runs f(hud, offer widget) for the offer's type.
template <class F>
void WithOfferWidget(EntityScene* scene, const EntityRef<SideBarAd>& data, F&& f) {
  // The event holds a reference, not the offer itself, so the offer may be gone by now; it is
  // resolved once and checked together with the HUD before f runs.
  UIMain* hud = Hud(scene);
  SideBarAd* offer = data.Get();
  if (hud == nullptr || offer == nullptr) return;
  // The offer's config id doubles as the widget type: id 2 gives the speed offer's widget, while
  // an id outside 1 to 3 makes OfferWidget throw std::out_of_range before f is called.
  f(hud, UIMainSystem::OfferWidget(hud, SideBarAdSystem::ConfigId(offer)));
}

// A handler whose whole effect is the refreshes Fs of a loaded HUD, in order.
template <void (*... Fs)(UIMain*)>
ET::ETTask RefreshHud(EntityScene* scene) {
  // The comma fold calls Fs from left to right on the one HUD found here, so the order of the
  // template arguments is the order of the refreshes.
  if (UIMain* hud = Hud(scene)) (Fs(hud), ...);
  // Makes this function the coroutine. Handlers that return RefreshHud's task are ordinary
  // functions and must not use co_return themselves.
  co_return;
}

// Null while the HUD is not loaded, so both profit-boost handlers need just one check for HUD and
// widget.
ESTimeImg* BoostCountDown(EntityScene* scene) {
  UIMain* hud = Hud(scene);
  return hud ? hud->View()->EVProfitBoostCountDown() : nullptr;
}

}  // namespace

// Start and stop also refresh the income, after the widget and its timer are updated; the three
// offer handlers after them touch the widget alone.
ET::ETTask SideBarAdActionStartEventUIMainRefresh::Run(EntityScene* scene, SideBarAdActionStartEvent a) {
  WithOfferWidget(scene, a.data, [](UIMain* hud, ESSideBarAd* widget) {
    ESSideBarAdSystem::Refresh(widget);
    ESSideBarAdSystem::StartTimer(widget);
    UIMainSystem::RefreshPerSecondTotalIncome(hud);
  });
  co_return;
}

ET::ETTask SideBarAdActionStopEventUIMainRefresh::Run(EntityScene* scene, SideBarAdActionStopEvent a) {
  WithOfferWidget(scene, a.data, [](UIMain* hud, ESSideBarAd* widget) {
    ESSideBarAdSystem::Refresh(widget);
    ESSideBarAdSystem::FinishTimer(widget);
    UIMainSystem::RefreshPerSecondTotalIncome(hud);
  });
  co_return;
}

ET::ETTask SideBarAdDailyTimesResetEventUIMainRefresh::Run(EntityScene* scene, SideBarAdDailyTimesResetEvent a) {
  WithOfferWidget(scene, a.data, [](UIMain*, ESSideBarAd* widget) { ESSideBarAdSystem::Refresh(widget); });
  co_return;
}

ET::ETTask SideBarAdReappearFinishEventUIMainRefresh::Run(EntityScene* scene, SideBarAdReappearFinishEvent a) {
  WithOfferWidget(scene, a.data, [](UIMain*, ESSideBarAd* widget) { ESSideBarAdSystem::Refresh(widget); });
  co_return;
}

ET::ETTask SideBarFeatureActivateEventUIMainRefresh::Run(EntityScene* scene, SideBarFeatureActivateEvent a) {
  WithOfferWidget(scene, a.data, [](UIMain*, ESSideBarAd* widget) { ESSideBarAdSystem::Refresh(widget); });
  co_return;
}

// Runs the same pair as RemoveAdEvent: the refreshes are not told which event occurred, so both
// directions can share them.
ET::ETTask EnableAdAllEventUIMainRefresh::Run(EntityScene* scene, EnableAdEvent) {
  return RefreshHud<&UIMainSystem::RefreshNoAd, &UIMainSystem::RefreshStoreAdGem>(scene);
}

ET::ETTask FlyingObjectActionStartEventUIMainRefresh::Run(EntityScene* scene, FlyingObjectActionStartEvent a) {
  UIMain* hud = Hud(scene);
  FlyingObject* object = a.data.Get();
  // Config id 1 is the one kind that drives the countdown; an object with id 2, for example,
  // changes neither the countdown nor the income.
  if (hud == nullptr || object == nullptr || FlyingObjectSystem::ConfigId(object) != 1) co_return;
  ESFlyingObjectSystem::StartTimer(hud->View()->EVFlyingObject());
  UIMainSystem::RefreshPerSecondTotalIncome(hud);
}

ET::ETTask RemoveAdEventUIMainRefresh::Run(EntityScene* scene, RemoveAdEvent) {
  return RefreshHud<&UIMainSystem::RefreshNoAd, &UIMainSystem::RefreshStoreAdGem>(scene);
}

ET::ETTask GemRefreshEventEventUIMainRefresh::Run(EntityScene* scene, GemRefreshEvent) {
  // Comes before the HUD check so that the research view follows a gem change even when no HUD is
  // loaded.
  RefreshResearchView();
  if (UIMain* hud = Hud(scene)) ESCurrencyBarSystem::RefreshDiamond(hud->View()->ESCurrencyBar());
  co_return;
}

// The coins start at the money label of the offline revenue window and end at the currency bar's
// target image, so both windows must be obtainable. If either window or either end point is
// absent, no coins fly.
ET::ETTask GetOfflineMoneyRefreshEventFlayMoney::Run(EntityScene* scene, GetOfflineMoneyRefreshEvent) {
  UIMain* hud = Hud(scene);
  UIComponent* ui = scene ? scene->GetComponent<UIComponent>() : nullptr;
  UIOfflineRevenue* revenue = ui ? UIComponentSystem::GetWindow<UIOfflineRevenue>(ui) : nullptr;
  if (hud == nullptr || revenue == nullptr) co_return;
  ESMoneyText* label = revenue->View()->ESMoneyText();
  // A missing label becomes a null start point, which the check below handles together with a
  // missing target.
  Engine::SceneObject* from = label ? label->View()->uiTransform.Get() : nullptr;
  Engine::Image* to = hud->View()->ESCurrencyBar()->View()->E_FlyMoneyTransImage();
  if (from == nullptr || to == nullptr) co_return;
  // The final argument is fixed at 10 and does not depend on the revenue collected.
  UIUtil::FlyMoney(scene, from->GetTransform().Position(), to->GetTransform().Position(), 10);
}

ET::ETTask MoneyRefreshEventEventUIMainRefresh::Run(EntityScene* scene, MoneyRefreshEvent) {
  RefreshResearchView();
  if (UIMain* hud = Hud(scene)) {
    ESCurrencyBarSystem::RefreshMoney(hud->View()->ESCurrencyBar());
    UIMainSystem::RefreshPerSecondTotalIncome(hud);
    UIMainSystem::RefreshNewProductionLineUnlock(hud);
  }
  co_return;
}

ET::ETTask GemTradeAdItemActiveEventUIMainRefresh::Run(EntityScene* scene, GemTradeAdItemFeatureActiveEvent) {
  return RefreshHud<&UIMainSystem::RefreshStoreAdGem>(scene);
}

ET::ETTask InGameStoreFeatureActiveEventUIMainRefresh::Run(EntityScene* scene, InGameStoreFeatureActiveEvent) {
  return RefreshHud<&UIMainSystem::RefreshStore>(scene);
}

ET::ETTask NoAdFeatureActiveEventUIMainRefresh::Run(EntityScene* scene, NoAdFeatureActiveEvent) {
  return RefreshHud<&UIMainSystem::RefreshNoAd>(scene);
}

ET::ETTask ResearchFeatureActivateEventUIMainRefresh::Run(EntityScene*, ResearchFeatureActivateEvent) {
  RefreshResearchView();
  co_return;
}

ET::ETTask ResearchUpgradeEventUIMainRefresh::Run(EntityScene* scene, ResearchUpgradeEvent) {
  if (UIMain* hud = Hud(scene)) UIMainSystem::RefreshPerSecondTotalIncome(hud);
  RefreshResearchView();
  co_return;
}

ET::ETTask TouchFingerMoveEventUIMainRefresh::Run(EntityScene*, TouchFingerMoveEvent) { co_return; }

ET::ETTask TouchMoveEndPosEventPreBtnRefresh::Run(EntityScene* scene, TouchMoveTargetPosEvent a) {
  // The event's position decides the line: with unlocked lines at x 200 and 320, a target at x 250
  // selects the first, 50 away against 70.
  if (UIMain* hud = Hud(scene)) UIMainSystem::RefreshCurrentProductionLine(hud, a.data);
  co_return;
}

ET::ETTask ProducerLevelUpEventUIMainRefresh::Run(EntityScene* scene, ProducerLevelUpEvent) {
  return RefreshHud<&UIMainSystem::RefreshPerSecondTotalIncome>(scene);
}

ET::ETTask ProducerChefUnlockEventUIMainIncomeRefresh::Run(EntityScene* scene, ProducerChefUnlockEvent) {
  return RefreshHud<&UIMainSystem::RefreshPerSecondTotalIncome>(scene);
}

ET::ETTask ProducerResetUpEventUIMainRefresh::Run(EntityScene* scene, ProducerResetEvent) {
  return RefreshHud<&UIMainSystem::RefreshPerSecondTotalIncome>(scene);
}

ET::ETTask ProducerStarEventUIMainRefresh::Run(EntityScene* scene, ProducerStarEvent) {
  return RefreshHud<&UIMainSystem::RefreshWorldProgress>(scene);
}

ET::ETTask ProducerUnlockEventUIMainRefresh::Run(EntityScene* scene, ProducerUnlockEvent) {
  return RefreshHud<&UIMainSystem::RefreshPerSecondTotalIncome>(scene);
}

// The HUD check covers the view refresh too. The view is that of the world carried by the event,
// not one looked up as the current world.
ET::ETTask ShowWorldEventUIMainRefresh::Run(EntityScene* scene, ShowWorldEvent a) {
  UIMain* hud = Hud(scene);
  if (hud == nullptr) co_return;
  UIMainSystem::RefreshSaleMoney(hud);
  UIMainSystem::RefreshPerSecondTotalIncome(hud);
  if (WorldView* view = WorldViewSystem::Of(a.data.Get())) WorldViewSystem::Refresh(view);
}

ET::ETTask WorldProgressEventUIMainRefresh::Run(EntityScene* scene, WorldProgressEvent) {
  return RefreshHud<&UIMainSystem::RefreshWorldProgress>(scene);
}

ET::ETTask WorldProgressFeatureActiveEventUIMainRefresh::Run(EntityScene* scene, WorldProgressFeatureActiveEvent) {
  return RefreshHud<&UIMainSystem::RefreshWorldProgress>(scene);
}

ET::ETTask WorldProgressRewardEventUIMainRefresh::Run(EntityScene* scene, WorldProgressRewardEvent) {
  if (UIMain* hud = Hud(scene)) (void)hud->View()->ESCurrencyBar()->View()->E_GemBgImage();
  co_return;
}

ET::ETTask WorldResetEventUIMainRefresh::Run(EntityScene* scene, WorldResetEvent) {
  return RefreshHud<&UIMainSystem::RefreshWorldProgress>(scene);
}

ET::ETTask WorldSaleMoneyRefreshEventUIMainRefresh::Run(EntityScene* scene, WorldSaleMoneyRefreshEvent) {
  return RefreshHud<&UIMainSystem::RefreshSaleMoney>(scene);
}

ET::ETTask WorldUnlockEventUIMainRefresh::Run(EntityScene* scene, WorldUnlockEvent) {
  return RefreshHud<&UIMainSystem::RefreshSwitchWorldButton, &UIMainSystem::RefreshNextNewWorldGuide>(scene);
}

// The remaining time is read from the store's boost component rather than from the event, so the
// boost's actionTimer must exist when the event is published; otherwise the countdown is left as
// it was.
ET::ETTask ProfitBoostStartActionEventUIMainRefresh::Run(EntityScene* scene, ProfitBoostStartActionEvent) {
  ESTimeImg* countDown = BoostCountDown(scene);
  const InGameStoreComponent* store = InGameStoreComponentSystem::Instance();
  const auto* boost = store ? store->GetComponent<ProfitBoostComponent>() : nullptr;
  if (countDown == nullptr || boost == nullptr || boost->actionTimer == nullptr) co_return;
  ESTimeImgSystem::Start(countDown, boost->actionTimer->restTime);
  // Follows Start so that the display is redrawn from the newly started countdown.
  ESTimeImgSystem::RefreshTime(countDown);
}

ET::ETTask ProfitBoostStopActionEventUIMainRefresh::Run(EntityScene* scene, ProfitBoostStopActionEvent) {
  ESTimeImg* countDown = BoostCountDown(scene);
  if (countDown == nullptr) co_return;
  // The countdown may have no live timer, in which case there is nothing to stop, but the display
  // is still redrawn.
  if (WrapRepeatedRestTimer* timer = countDown->timer.Get()) WrapRepeatedRestTimerSystem::Stop(timer);
  ESTimeImgSystem::RefreshTime(countDown);
}

// Inside this namespace the bare name SideBarMessage means the namespace, so the model type needs
// its Velloran qualifier. The message's config id selects the icon, and one outside 1 to 5 makes
// MessageWidget throw std::out_of_range.
ET::ETTask AdRelated::SideBarMessage::SideBarMessageReappearFinishEventUIMainRefresh::Run(
    EntityScene* scene, SideBarMessageReappearFinishEvent a) {
  UIMain* hud = Hud(scene);
  Velloran::SideBarMessage* message = a.data.Get();
  if (hud == nullptr || message == nullptr) co_return;
  ESSideBarMessageSystem::Active(UIMainSystem::MessageWidget(hud, SideBarMessageSystem::ConfigId(message)));
}

}  // namespace Velloran
