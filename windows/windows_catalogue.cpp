/*
 * Builds the windows' part of the type table by appending rows to a table that the caller owns. A
 * window gives a handler row, keyed by its template, followed by the rows of its view; panels and
 * list rows have no handler and give view rows only. Two systems are pushed by name as well. Rows
 * land in call order, so moving a line here moves its rows in the table.
 */
#include "windows/windows_catalogue.h"

#include <string>

#include "framework/event_system.h"
#include "ui/view_binding.h"
#include "windows/es_gem_store_entries.h"
#include "windows/es_gem_trade_purchase_item.h"
#include "windows/es_producer_upgrade.h"
#include "windows/ui_ad_interstitial_tip.h"
#include "windows/ui_ad_not_ready.h"
#include "windows/ui_flying_object.h"
#include "windows/ui_side_bar_ad.h"
#include "windows/ui_side_bar_message.h"
#include "windows/es_upgrade_chef_unlock.h"
#include "windows/ui_chef.h"
#include "windows/hud_widgets.h"
#include "windows/ui_iap_wait.h"
#include "windows/ui_in_game_store.h"
#include "windows/ui_loading.h"
#include "windows/ui_main.h"
#include "windows/ui_new_producer_unlock.h"
#include "windows/ui_offline_revenue.h"
#include "windows/ui_producer_reset.h"
#include "windows/ui_rate.h"
#include "windows/ui_research.h"
#include "windows/ui_reward.h"
#include "windows/ui_setting.h"
#include "windows/ui_upgrade.h"

namespace Velloran {
namespace {

// The handler row of window W with its template key, and the systems of its view.
template <class H, class W>
void AddWindow(TypeTable& t) {
  // Neither H nor W can be deduced from the argument, so callers name both, handler first. The
  // template key is looked up through the id of W, which keeps template names out of the calls
  // below.
  t.push_back(WindowHandlerRow<H, W>(std::string(UIWindowIds::TemplateKeyOf(WindowIdOf<W>()))));
  // W must declare a nested ViewComponentType; the view's rows follow directly after the handler's
  // row.
  AppendWindowViewTypes<typename W::ViewComponentType>(t);
}

}  // namespace

// Only appends: rows already in the table stay in front, and a second call on the same table would
// add every row again.
void AppendWindowsTypes(TypeTable& t) {
  AddWindow<UIAdInterstitialTipEventHandler, UIAdInterstitialTip>(t);
  AddWindow<UIAdNotReadyEventHandler, UIAdNotReady>(t);
  AddWindow<UIChefEventHandler, UIChef>(t);
  AddWindow<UIFlyingObjectEventHandler, UIFlyingObject>(t);
  AddWindow<UIIAPWaitEventHandler, UIIAPWait>(t);
  AddWindow<UIInGameStoreEventHandler, UIInGameStore>(t);
  AddWindow<UILoadingEventHandler, UILoading>(t);
  AddWindow<UIMainEventHandler, UIMain>(t);
  // The HUD widgets' rows sit between those of UIMain and UINewProducerUnlock.
  AppendHudWidgetTypes(t);
  AddWindow<UINewProducerUnlockEventHandler, UINewProducerUnlock>(t);
  AddWindow<UIOfflineRevenueEventHandler, UIOfflineRevenue>(t);
  AddWindow<UIProducerResetEventHandler, UIProducerReset>(t);
  AddWindow<UIRateEventHandler, UIRate>(t);
  AddWindow<UIResearchEventHandler, UIResearch>(t);
  AddWindow<UIRewardEventHandler, UIReward>(t);
  AddWindow<UISettingEventHandler, UISetting>(t);
  AddWindow<UISideBarAdEventHandler, UISideBarAd>(t);
  AddWindow<UISideBarMessageEventHandler, UISideBarMessage>(t);
  AddWindow<UIUpgradeEventHandler, UIUpgrade>(t);
  // The panels of the producer windows.
  AppendWidgetViewTypes<ESUpgradeChefUnlockViewComponent>(t);
  AppendWidgetViewTypes<ESProducerUpgradeViewComponent>(t);
  // The rows of the research list.
  AppendWidgetViewTypes<Scroll_ItemResearchInfoViewComponent>(t);
  AppendWidgetViewTypes<ESResearchItemAdditionOptionViewComponent>(t);
  // Pushed as a single system row, after the view rows of both research families.
  t.push_back(SystemRow<Scroll_ItemResearchInfoDestroySystem>());
  // The store's offers.
  AppendWidgetViewTypes<ESGemTradePurchaseItemViewComponent>(t);
  AppendWidgetViewTypes<ESTimeWrapPurchaseItemViewComponent>(t);
  AppendWidgetViewTypes<ESProfitBoostPurchaseItemViewComponent>(t);
  AppendWidgetViewTypes<ESRemoveAdForDaysViewComponent>(t);
  // This system's row directly follows the rows of its own view, ahead of the two remaining
  // offers.
  t.push_back(SystemRow<ESRemoveAdForDaysUpdateSystem>());
  AppendWidgetViewTypes<ESPermanentlyAdRemoveViewComponent>(t);
  AppendWidgetViewTypes<ESGemTradeAdItemViewComponent>(t);
}

}  // namespace Velloran
