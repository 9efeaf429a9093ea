// The game catalogue: every class that the event system scans, in one
// explicit order.
//
// Index
//   1. Systems and marked classes: each layer's Append...Types, in its
//      <layer>_catalogue.cpp (called from GameCatalogue at the end)
//   2. Event types with their handlers, in run order
//      2.1 Framework events (5)
//      2.2 Production model events (28)
//      2.3 Monetisation events (30)
//      2.4 View and UI events (19)
//   3. Timer handlers, by id
//
// Two things in this order are behaviour: the relative order of one event's
// handlers, which Publish and PublishAsync run in it, and the order of the
// classes carrying one mark, which GetTypes returns. Every event type has a
// row of its own (no marks) followed by the rows of its handlers, so each
// event's run order reads here as one entry. A handler class is listed once,
// under the one event it handles; its body lives with its subsystem and is
// filled there without touching this file.
#include "app/core/catalogue.h"

#include <type_traits>

#include "framework/event_system.h"
#include "config/config_catalogue.h"
#include "save/save_catalogue.h"
#include "framework/framework_catalogue.h"
#include "framework/framework_events.h"
#include "framework/numeric_watcher.h"
#include "framework/startup.h"
#include "framework/timer_invoke_type.h"
#include "model/accumulate_second_component.h"
#include "model/chef.h"
#include "model/daily_midnight_cycle_component.h"
#include "model/model_catalogue.h"
#include "model/model_events.h"
#include "model/producer_manufacture_component.h"
#include "model/production_line.h"
#include "model/research_event_handlers.h"
#include "model/world_event_handlers.h"
#include "model/wrap_cool_down_component.h"
#include "monetisation/ad_event_handlers.h"
#include "monetisation/ad_interstitial_loop_component.h"
#include "monetisation/ad_interstitial_loop_idle_speed_up_component.h"
#include "monetisation/flying_object.h"
#include "monetisation/flying_object_component.h"
#include "monetisation/flying_object_event_handlers.h"
#include "monetisation/monetisation_catalogue.h"
#include "monetisation/monetisation_events.h"
#include "monetisation/profit_boost_component.h"
#include "monetisation/rate_event_handlers.h"
#include "monetisation/remove_ad_event_handlers.h"
#include "monetisation/remove_all_ads_for_days_component.h"
#include "monetisation/side_bar_ad.h"
#include "monetisation/side_bar_ad_event_handlers.h"
#include "monetisation/side_bar_message_component.h"
#include "monetisation/side_bar_message_event_handlers.h"
#include "monetisation/store_event_handlers.h"
#include "save/save_io_component.h"
#include "ui/ad_interstitial_gate_event_handlers.h"
#include "windows/es_flying_object.h"
#include "view/es_production_line_available_info.h"
#include "windows/es_side_bar_ad.h"
#include "ui/es_time_img.h"
#include "windows/store_entry_event_handlers.h"
#include "ui/ui_catalogue.h"
#include "ui/ui_events.h"
#include "windows/ad_offer_window_event_handlers.h"
#include "windows/producer_window_event_handlers.h"
#include "windows/research_window_event_handlers.h"
#include "windows/store_window_event_handlers.h"
#include "windows/system_window_event_handlers.h"
#include "windows/ui_main_event_handlers.h"
#include "windows/windows_catalogue.h"
#include "view/cooking_pot_view_event_handlers.h"
#include "view/cutting_board_view_event_handlers.h"
#include "view/input_event_handlers.h"
#include "view/producer_view_event_handlers.h"
#include "view/production_line_view_event_handlers.h"
#include "view/view_catalogue.h"
#include "view/view_events.h"
#include "view/world_view_event_handlers.h"

namespace Velloran {
namespace {

// The row of event type E, then one row per handler, in run order.
template <class E, class... H>
void AddEvent(TypeTable& t) {
  // The fold over && is true for an empty pack, so an event without handlers, such as
  // AppPauseEvent, passes. A handler put under the wrong event stops the build here.
  // std::is_base_of needs a complete type, so the header of a new handler has to be included
  // above; a forward declaration is not enough.
  static_assert((std::is_base_of_v<AEvent<E>, H> && ...), "a handler is listed under the event it handles");
  // The event's own row goes in before those of its handlers. The comma fold below pushes strictly
  // from left to right, so the order of the template arguments becomes the order of the rows, and
  // with it the run order. An event with two handlers gives three rows: event, first handler,
  // second handler.
  t.push_back(TypeRow<E>());
  (t.push_back(EventRow<H>()), ...);
}

// Files one handler class under one id. Unlike AddEvent it pushes no separate type row, so one
// call adds exactly one row.
template <class T>
void AddTimer(TypeTable& t, std::int32_t id) {
  // This checks the base class only. The id is an ordinary run-time number, so a class paired with
  // another timer's id would still compile. Keep each pair in AddTimers in step with the code that
  // starts the timer.
  static_assert(std::is_base_of_v<AInvokeHandler<TimerCallback>, T>, "timer handlers are ATimer<Owner>");
  t.push_back(InvokeRow<T>(id));
}

// ---------------------------------------------------------------------------
// 2.1 Framework events (5)
// ---------------------------------------------------------------------------

void AddFrameworkEvents(TypeTable& t) {
  // A new handler for a listed event becomes a further argument of that event's one AddEvent call,
  // at the position where it should run. A second AddEvent call for the same event would push the
  // event's own row twice.
  AddEvent<CodeLoadCompleteEvent, CodeLoadCompleteOpenLogo>(t);
  AddEvent<AppFocusEvent, AppFocusEventOfflineIncomeShow>(t);
  // With no handler in the list, this call pushes the type row alone, which keeps the event type
  // in the table. A first handler would follow as the second template argument.
  AddEvent<AppPauseEvent>(t);
  AddEvent<TimeScaleRefreshEvent, TimeScaleRefreshEventRefreshView>(t);
  // Event and handler are matched by type, not by name: the handler has to derive from
  // AEvent<NumericChange>, whatever the two are called.
  AddEvent<NumericChange, NumericChangeEventNotifyWatcher>(t);
}

// ---------------------------------------------------------------------------
// 2.2 Production model events (28)
// ---------------------------------------------------------------------------

void AddModelEvents(TypeTable& t) {
  // Eight handlers, so nine rows. The in-game store handler runs first and the cutting board
  // handler last. The last one is written with Event:: because it is declared in that nested
  // scope, while the other seven are named without a qualifier.
  AddEvent<MoneyRefreshEvent,
           MoneyRefreshEventUIInGameStore,
           MoneyRefreshEventEventUIMainRefresh,
           MoneyRefreshEventUIResearchViewRefresh,
           MoneyRefreshEventUIUpgradeRefresh,
           MoneyRefreshEventWorldViewRefresh,
           MoneyRefreshEventProducerViewRefresh,
           MoneyRefreshEventProductionLineViewRefresh,
           Event::MoneyRefreshEventCuttingBoardViewRefresh>(t);
  // The third handler says Diamond in its name, yet it handles GemRefreshEvent: the static_assert
  // in AddEvent would reject it otherwise. A search for GemRefreshEvent handlers by name prefix
  // alone misses it.
  AddEvent<GemRefreshEvent,
           GemRefreshEventUIInGameStoreRefresh,
           GemRefreshEventEventUIMainRefresh,
           DiamondRefreshEventUIProducerResetRefresh,
           GemRefreshEventUIResearchViewRefresh,
           GemRefreshEventProducerViewRefresh,
           GemRefreshEventProductionLineViewRefresh,
           Event::GemRefreshEventCuttingBoardViewRefresh>(t);
  AddEvent<DailyMidnightCycleEvent,
           DailyMidnightCycleEventGemTradeAdItemReset,
           DailyMidnightCycleEventFlyingObjectReset,
           DailyMidnightCycleEventSideBarAdReset>(t);
  AddEvent<LoadWorldsEvent, LoadWorldsEventCreateWorldView>(t);
  AddEvent<EnterWorldEvent, EnterWorldEventStartWorldView>(t);
  AddEvent<ShowWorldEvent, ShowWorldEventUIMainRefresh>(t);
  AddEvent<WorldUnlockEvent, WorldUnlockEventUIMainRefresh>(t);
  // The main screen handler runs before the world view handler, so the world view must not be
  // expected to be refreshed already when the main screen one runs.
  AddEvent<WorldResetEvent, WorldResetEventUIMainRefresh, WorldResetEventWorldViewRefresh>(t);
  AddEvent<WorldSaleMoneyRefreshEvent, WorldSaleMoneyRefreshEventUIMainRefresh>(t);
  AddEvent<WorldProgressFeatureActiveEvent, WorldProgressFeatureActiveEventUIMainRefresh>(t);
  AddEvent<WorldProgressEvent, WorldProgressEventUIMainRefresh>(t);
  AddEvent<WorldProgressRewardEvent, WorldProgressRewardEventUIMainRefresh>(t);
  AddEvent<ProductionLineUnlockEvent, ProductionLineUnlockEventProductionLineViewRefresh>(t);
  AddEvent<ProductionLineAvailableEvent, ProductionLineAvailableEventProductionLineViewRefresh>(t);
  // The longest entry: 18 handlers, 19 rows. The ten from ProducerUnlockEventInGameStore to
  // ProducerUnlockEventWorldProgress come before ProducerUnlockEventUIMainRefresh, so the main
  // screen handler finds whatever those ten have changed. ProducerUnlockEventStartingManufacture
  // likewise follows the producer view handler and precedes the production line one. Moving an
  // entry changes what every handler between its old and new place finds.
  AddEvent<ProducerUnlockEvent,
           ProducerUnlockEventInGameStore,
           ProducerUnlockEventGemTradeAdItem,
           ProducerUnlockEventAdFeature,
           ProducerUnlockEventFlyingObjectFeature,
           ProducerUnlockEventSideBarFeature,
           ProducerUnlockEventSideBarMessageFeature,
           ProducerUnlockEventRateFeature,
           ProducerUnlockEventResearchFeature,
           ProducerUnlockEventWorldFeature,
           ProducerUnlockEventWorldProgress,
           ProducerUnlockEventUIMainRefresh,
           ProducerUnlockEventUINewProducerUnlockShow,
           ProducerUnlockEventWorldViewRefresh,
           ProducerUnlockEventCheckTempChef,
           ProducerUnlockEventFoodIngredientUnlock,
           ProducerUnlockEventProducerViewRefresh,
           ProducerUnlockEventStartingManufacture,
           ProducerUnlockEventProductionLineViewRefresh>(t);
  // The first nine handlers follow the same order as the first nine of ProducerUnlockEvent, so a
  // change of order in one entry is worth comparing with the other. World progress has no handler
  // here; it is reached through the unlock and star events.
  AddEvent<ProducerLevelUpEvent,
           ProducerLevelUpEventInGameStore,
           ProducerLevelUpEventGemTradeAdItem,
           ProducerLevelUpEventAdFeature,
           ProducerLevelUpEventFlyingObjectFeature,
           ProducerLevelUpEventSideBarFeature,
           ProducerLevelUpEventSideBarMessageFeature,
           ProducerLevelUpEventRateFeature,
           ProducerLevelUpEventResearchFeature,
           ProducerLevelUpEventWorldFeature,
           ProducerLevelUpEventUIMainRefresh,
           ProducerLevelUpEventWorldViewRefresh,
           ProducerLevelUpEventProducerViewRefresh>(t);
  // World progress is handled first, so the two refresh handlers after it run with that work
  // already started.
  AddEvent<ProducerStarEvent,
           ProducerStarEventWorldProgress,
           ProducerStarEventUIMainRefresh,
           ProducerStarEventProducerViewRefresh>(t);
  // The first handler is spelled ProducerResetUpEvent, but its event is ProducerResetEvent, the
  // same as for the second.
  AddEvent<ProducerResetEvent, ProducerResetUpEventUIMainRefresh, ProducerResetEventProducerViewRefresh>(t);
  AddEvent<ProducerReplaceItemEvent, ProducerReplaceItemEventProducerViewRefresh>(t);
  // Two handlers here concern the main screen, and they are not neighbours: the manufacture view
  // handler runs between them and the income one closes the entry. Merging the two would shift one
  // of them across the manufacture view handler.
  AddEvent<ProducerChefUnlockEvent,
           ProducerChefUnlockEventUIMainRefresh,
           ProducerChefUnlockEventManufactureViewRefresh,
           ProducerChefUnlockEventUIMainIncomeRefresh>(t);
  AddEvent<ProducerAndCuttingBoardStartProducingEvent, ProducerAndCuttingBoardStartProducingEventViewRefresh>(t);
  // Start, stop, once and finish are four event types with a handler class each, since a handler
  // class is bound to one event by its base. Code shared by the four has to live outside the
  // handlers.
  AddEvent<ProducerManufactureStartEvent, ProducerManufactureStartEventHandle>(t);
  AddEvent<ProducerManufactureStopEvent, ProducerManufactureStopEventHandle>(t);
  AddEvent<ProducerManufactureOnceEvent, ProducerManufactureOnceEventHandle>(t);
  AddEvent<ProducerManufactureFinishEvent, ProducerManufactureFinishEventHandle>(t);
  AddEvent<CuttingBoardUnlockEvent, Event::CuttingBoardUnlockEventCuttingBoardViewRefresh>(t);
  AddEvent<ResearchFeatureActivateEvent, ResearchFeatureActivateEventUIMainRefresh>(t);
  AddEvent<ResearchUpgradeEvent, ResearchUpgradeEventUIMainRefresh, ResearchUpgradeEventUIResearchRefresh>(t);
}

// ---------------------------------------------------------------------------
// 2.3 Monetisation events (30)
// ---------------------------------------------------------------------------

void AddMonetisationEvents(TypeTable& t) {
  AddEvent<AdInterstitialShowEvent, AdInterstitialShowEventRefresh>(t);
  // RemoveAdEvent and EnableAdEvent list their five handlers in matching order: interstitial,
  // in-game store, main screen, producer view, production line view. The interstitial handler
  // leads in both, so the four refreshes come after it. Keep the two entries parallel when a place
  // that reacts to ads is added, or it will follow only one of the two changes.
  AddEvent<RemoveAdEvent,
           RemoveAdEventAdInterStop,
           RemoveAdEventUIInGameStore,
           RemoveAdEventUIMainRefresh,
           RemoveAdEventProducerViewRefresh,
           RemoveAdEventProductionLineViewRefresh>(t);
  AddEvent<EnableAdEvent,
           EnableAdEventAdInterStart,
           EnableAdEventUIInGameStore,
           EnableAdAllEventUIMainRefresh,
           EnableAdEventProducerViewRefresh,
           EnableAdEventProductionLineViewRefresh>(t);
  AddEvent<InGameStoreFeatureActiveEvent, InGameStoreFeatureActiveEventUIMainRefresh>(t);
  AddEvent<NoAdFeatureActiveEvent, NoAdFeatureActiveEventUIMainRefresh>(t);
  // The handler's name leaves out the word Feature that its event has; the pairing holds by type
  // all the same.
  AddEvent<GemTradeAdItemFeatureActiveEvent, GemTradeAdItemActiveEventUIMainRefresh>(t);
  AddEvent<GemTradeAdItemClaimRewardEvent>(t);
  AddEvent<GemTradeAdItemDailyTimesRefreshEvent, GemTradeAdItemDailyTimesRefreshEventUIInGameStore>(t);
  AddEvent<GemTradePurchaseItemPurchaseSuccessEvent, GemTradePurchaseItemPurchaseSuccessEventHandleUIRewardInfo>(t);
  AddEvent<ProfitBoostStartActionEvent, ProfitBoostStartActionEventUIMainRefresh>(t);
  AddEvent<ProfitBoostStopActionEvent, ProfitBoostStopActionEventUIMainRefresh>(t);
  AddEvent<RemoveAllAdsForDaysPurchaseEvent, RemoveAllAdsForDaysPurchaseEventHandleUIRewardInfo>(t);
  AddEvent<RemoveAllAdsPermanentlyPurchaseEvent, RemoveAllAdsPermanentlyPurchaseEventHandleUIRewardInfo>(t);
  // The gem trade and remove-ad handlers run before the waiting window's handler, so that window
  // hears of the success last. The fail, pending and restore events below go to the waiting window
  // alone.
  AddEvent<IAPPurchaseSuccessEvent,
           IAPPurchaseSuccessEventGemTrade,
           IAPPurchaseSuccessEventRemoveAd,
           PurchaseSuccessEventUIIAPWait>(t);
  // The class name is spelled Failvent, so a search for "FailEvent" finds the event but not this
  // handler.
  AddEvent<IAPPurchaseFailEvent, PurchaseFailventUIIAPWait>(t);
  AddEvent<IAPPurchasePendingEvent, PurchasePendingEventUIIAPWait>(t);
  AddEvent<IAPPurchaseRestoreResultEvent, PurchaseRestoreResultEventUIIAPWait>(t);
  AddEvent<IAPRefreshPurchaseViewEvent>(t);
  AddEvent<FlyingObjectFeatureActivateEvent>(t);
  // The start event reaches the main screen and then the producer view, while the stop event below
  // reaches the producer view only. A main screen change made on start is therefore not undone by
  // a handler of the stop event.
  AddEvent<FlyingObjectActionStartEvent,
           FlyingObjectActionStartEventUIMainRefresh,
           FlyingObjectActionStartEventProducerViewRefresh>(t);
  AddEvent<FlyingObjectActionStopEvent, FlyingObjectActionStopEventProducerViewRefresh>(t);
  // This event and the next have no handlers, so each adds one row only.
  AddEvent<FlyingObjectDailyTimesResetEvent>(t);
  AddEvent<FlyingObjectReappearFinishEvent>(t);
  AddEvent<SideBarFeatureActivateEvent, SideBarFeatureActivateEventUIMainRefresh>(t);
  // The temp chef handler comes last, after both refresh handlers. SideBarAdActionStopEvent keeps
  // the same three places in the same order, so each start handler has a stop handler at the same
  // position.
  AddEvent<SideBarAdActionStartEvent,
           SideBarAdActionStartEventUIMainRefresh,
           SideBarAdActionStartEventProducerViewRefresh,
           SideBarAdActionStartEventTempChefWorkStart>(t);
  AddEvent<SideBarAdActionStopEvent,
           SideBarAdActionStopEventUIMainRefresh,
           SideBarAdActionStopEventProducerViewRefresh,
           SideBarAdActionStopEventTempChefWorkStop>(t);
  AddEvent<SideBarAdReappearFinishEvent, SideBarAdReappearFinishEventUIMainRefresh>(t);
  AddEvent<SideBarAdDailyTimesResetEvent, SideBarAdDailyTimesResetEventUIMainRefresh>(t);
  // This handler sits in the nested scope AdRelated::SideBarMessage, hence the long name; the
  // event itself is named directly.
  AddEvent<SideBarMessageReappearFinishEvent,
           AdRelated::SideBarMessage::SideBarMessageReappearFinishEventUIMainRefresh>(t);
  AddEvent<RateFeatureActivateEvent, RateFeatureActivateEventUIRateShow>(t);
}

// ---------------------------------------------------------------------------
// 2.4 View and UI events (19)
// ---------------------------------------------------------------------------

void AddViewAndUIEvents(TypeTable& t) {
  // Showing, hiding and closing a window are three event types, and each has its own interstitial
  // handler class. A rule meant for all three has to be applied in three handlers.
  AddEvent<ShowWindowEvent, ShowWindowEventEventAdInterstitialShow>(t);
  AddEvent<HideWindowEvent, HideWindowEventAdInterstitialShow>(t);
  AddEvent<CloseWindowEvent, CloseWindowEventAdInterstitialShow>(t);
  // Only the finger-down event has two handlers in this section; the interstitial one runs before
  // the cutting board one.
  AddEvent<TouchFingerDownEvent,
           TouchFingerDownEventAdInterstitialRefresh,
           TouchFingerDownEventCuttingBoardViewRefresh>(t);
  AddEvent<TouchFingerMoveEvent, TouchFingerMoveEventUIMainRefresh>(t);
  AddEvent<TouchFingerUpEvent, TouchFingerUpEventPhysicsRefresh>(t);
  // The event is called TouchMoveTargetPos and its handler TouchMoveEndPos; both names mean the
  // same event type here.
  AddEvent<TouchMoveTargetPosEvent, TouchMoveEndPosEventPreBtnRefresh>(t);
  AddEvent<PutFoodIntoProducerEvent, PutFoodIntoProducerEventViewRefresh>(t);
  AddEvent<CuttingBoardOnSaleEvent, CuttingBoardOnSaleEventUIMainFlyMoney>(t);
  AddEvent<CuttingBoardOnSaleGetGemEvent, CuttingBoardOnSaleGetGemEventUIMainFlyGem>(t);
  // The handler is spelled FlayMoney, unlike the FlyMoney handlers of the two money events that
  // follow.
  AddEvent<GetOfflineMoneyRefreshEvent, GetOfflineMoneyRefreshEventFlayMoney>(t);
  AddEvent<GetFlyingObjectFreeMoneyRefreshEvent, GetFlyingObjectFreeMoneyRefreshEventFlyMoney>(t);
  AddEvent<GetSidebarMessageMoneyRefreshEvent, GetSidebarMessageMoneyRefreshEventFlyMoney>(t);
  AddEvent<GetSidebarMessageGemRefreshEvent, GetSidebarMessageGemRefreshEventFlyDiamond>(t);
  AddEvent<CloseUINewProducerUnlockEvent, CloseUINewProducerUnlockEventProducerViewRefresh>(t);
  AddEvent<EnterGameLoadCuttingBoardEvent, EnterGameLoadCuttingBoardEventWorldRefresh>(t);
  AddEvent<ResearchToggleValueChangeEvent, ResearchToggleValueChangeEventUIResearchRefresh>(t);
  AddEvent<ResearchUpgradeSuccessEvent, ResearchUpgradeSuccessEventProducerViewRefresh>(t);
  AddEvent<OnSoundValueChangeEvent, OnSoundValueChangeEventProducerSoundRefresh>(t);
}

// ---------------------------------------------------------------------------
// 3. Timer handlers, by id
// ---------------------------------------------------------------------------

void AddTimers(TypeTable& t) {
  // Each of the 20 calls uses an id constant of its own, so no constant is shared by two handler
  // classes. A new timer needs a new TimerInvokeType constant as well as a line here.
  AddTimer<SaveFileTimer>(t, TimerInvokeType::SaveFile);
  AddTimer<DailyMidnightCycleTimer>(t, TimerInvokeType::DailyMidnightCycle);
  AddTimer<AdInterstitialSpawnTimer>(t, TimerInvokeType::AdInterstitialLoopSpawn);
  // Several ids are not spelled like their class: this one, StoreProfitBoostAction, CoolDown and
  // ChefOnceAgain are examples. When tracing a timer, start from the id and read the class off its
  // line here.
  AddTimer<AdInterstitialLoopIdleSpeedUpComponentTimer>(t, TimerInvokeType::AdInterstitialLoopSpeedUp);
  AddTimer<RemoveAllAdsForDaysActionTimer>(t, TimerInvokeType::RemoveAllAdsForDaysAction);
  AddTimer<ProfitBoostComponentActionTimer>(t, TimerInvokeType::StoreProfitBoostAction);
  AddTimer<AccumulateSecondTimer>(t, TimerInvokeType::AccumulateSecond);
  AddTimer<ProductionLineAvailableTimer>(t, TimerInvokeType::ProductionLineAvailable);
  AddTimer<WrapCoolDownComponentTimer>(t, TimerInvokeType::CoolDown);
  AddTimer<ProductionOnceTimer>(t, TimerInvokeType::ProductionOnce);
  AddTimer<ChefOnceTimer>(t, TimerInvokeType::ChefOnceAgain);
  AddTimer<SideBarMessageComponentReappearTimer>(t, TimerInvokeType::SideBarMessageReappear);
  AddTimer<FlyingObjectStartTimer>(t, TimerInvokeType::FlyingObjectStart);
  AddTimer<FlyingObjectComponentReappearTimer>(t, TimerInvokeType::FlyingObjectReappear);
  // The handler is a class nested in ESFlyingObjectSystem, so its owner has to be named too.
  AddTimer<ESFlyingObjectSystem::ESFlyingObjectTimer>(t, TimerInvokeType::ESFlyingObject);
  AddTimer<ESTimeImgTimer>(t, TimerInvokeType::ESTimeImg);
  AddTimer<ESSideBarAdTimer>(t, TimerInvokeType::ESSideBarAd);
  AddTimer<SideBarAdStartTimer>(t, TimerInvokeType::SideBarAdStart);
  AddTimer<SideBarAdReappearTimer>(t, TimerInvokeType::SideBarAdReappear);
  AddTimer<ESProductionLineAvailableInfoTimer>(t, TimerInvokeType::ESProductionLineAvailable);
}

}  // namespace

// Builds the table from nothing and keeps no copy. GameApp gives CodeLoader the address of this
// function, not a finished table, so no rows exist until the function is called.
TypeTable GameCatalogue() {
  TypeTable t;
  // Capacity only, not a limit: beyond 512 rows the table still grows, at the price of a
  // reallocation. The event sections add 9, 106, 70 and 39 rows and the timers 20, together 244,
  // which leaves room for 268 rows from the layers.
  t.reserve(512);
  // 1. Systems and marked classes, by layer.
  AppendFrameworkTypes(t);
  // For a mark carried by classes of several layers, this sequence of calls decides whose classes
  // come first: framework first, windows last. Swapping two calls therefore changes what GetTypes
  // returns, even when no layer's own list is touched.
  AppendConfigTypes(t);
  AppendSaveTypes(t);
  AppendModelTypes(t);
  AppendMonetisationTypes(t);
  AppendViewTypes(t);
  AppendUITypes(t);
  AppendWindowsTypes(t);
  // 2. Event types with their handlers.
  AddFrameworkEvents(t);
  // Each event has its whole handler list inside one AddEvent call, so the sequence of these four
  // sections does not affect the run order of any event. Only the order inside a call does.
  AddModelEvents(t);
  AddMonetisationEvents(t);
  AddViewAndUIEvents(t);
  // 3. Timer handlers.
  AddTimers(t);
  return t;
}

}  // namespace Velloran
