/*
 * Gathers the binding tables of the widget kit, the panels, the HUD widgets and the windows into
 * one list, and gives out two lists that pair a template name with a view name. The two kinds of
 * list meet only through strings: the second column of a template row repeats the name handed to
 * BindingsOf. "UI_Chef", for example, leads to "UIChefViewComponent", and that name leads to the
 * table of the class UIChefViewComponent. The compiler doesn't compare these strings, so a renamed
 * view has to be changed in both places.
 */
#include "windows/view_tables.h"

#include <iterator>
#include <vector>

#include "ui/widget_kit.h"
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

// The panel families of the windows, by family name, and their own templates.
constexpr Engine::ViewBindings kWindowWidgetTables[] = {
    BindingsOf<ESUpgradeChefUnlockViewComponent>("ESUpgradeChefUnlock"),
    BindingsOf<ESProducerUpgradeViewComponent>("ESProducerUpgrade"),
    BindingsOf<Scroll_ItemResearchInfoViewComponent>("Scroll_ItemResearchInfo"),
    BindingsOf<ESResearchItemAdditionOptionViewComponent>("ESResearchItemAdditionOption"),
    BindingsOf<ESGemTradePurchaseItemViewComponent>("ESGemTradePurchaseItem"),
    BindingsOf<ESTimeWrapPurchaseItemViewComponent>("ESTimeWrapPurchaseItem"),
    BindingsOf<ESProfitBoostPurchaseItemViewComponent>("ESProfitBoostPurchaseItem"),
    BindingsOf<ESRemoveAdForDaysViewComponent>("ESRemoveAdForDays"),
    BindingsOf<ESPermanentlyAdRemoveViewComponent>("ESPermanentlyAdRemove"),
    BindingsOf<ESGemTradeAdItemViewComponent>("ESGemTradeAdItem"),
};
// Template names can't be worked out from family names by dropping the underscore:
// "Item_ResearchInfo" belongs to "Scroll_ItemResearchInfo", so each pair is written out. Three
// families with a table above, ESRemoveAdForDays, ESPermanentlyAdRemove and ESGemTradeAdItem, have
// no row here.
constexpr Engine::TemplateView kWindowWidgetViews[] = {
    {"ES_UpgradeChefUnlock", "ESUpgradeChefUnlock"},
    {"ES_ProducerUpgrade", "ESProducerUpgrade"},
    {"Item_ResearchInfo", "Scroll_ItemResearchInfo"},
    {"ES_ResearchItemAdditionOption", "ESResearchItemAdditionOption"},
    {"ES_GemTradePurchaseItem", "ESGemTradePurchaseItem"},
    {"ES_TimeWrapPurchaseItem", "ESTimeWrapPurchaseItem"},
    {"ES_ProfitBoostPurchaseItem", "ESProfitBoostPurchaseItem"},
};

// The window views by view name.
constexpr Engine::ViewBindings kWindowTables[] = {
    BindingsOf<UIAdInterstitialTipViewComponent>("UIAdInterstitialTipViewComponent"),
    BindingsOf<UIAdNotReadyViewComponent>("UIAdNotReadyViewComponent"),
    BindingsOf<UIChefViewComponent>("UIChefViewComponent"),
    BindingsOf<UIFlyingObjectViewComponent>("UIFlyingObjectViewComponent"),
    BindingsOf<UIIAPWaitViewComponent>("UIIAPWaitViewComponent"),
    BindingsOf<UIInGameStoreViewComponent>("UIInGameStoreViewComponent"),
    BindingsOf<UILoadingViewComponent>("UILoadingViewComponent"),
    BindingsOf<UIMainViewComponent>("UIMainViewComponent"),
    BindingsOf<UINewProducerUnlockViewComponent>("UINewProducerUnlockViewComponent"),
    BindingsOf<UIOfflineRevenueViewComponent>("UIOfflineRevenueViewComponent"),
    BindingsOf<UIProducerResetViewComponent>("UIProducerResetViewComponent"),
    BindingsOf<UIRateViewComponent>("UIRateViewComponent"),
    BindingsOf<UIResearchViewComponent>("UIResearchViewComponent"),
    BindingsOf<UIRewardViewComponent>("UIRewardViewComponent"),
    BindingsOf<UISettingViewComponent>("UISettingViewComponent"),
    BindingsOf<UISideBarAdViewComponent>("UISideBarAdViewComponent"),
    BindingsOf<UISideBarMessageViewComponent>("UISideBarMessageViewComponent"),
    BindingsOf<UIUpgradeViewComponent>("UIUpgradeViewComponent"),
};

// Every registered window's template with its view (checked where shipped).
constexpr Engine::TemplateView kWindowViews[] = {
    {"UI_AdInterstitialTip", "UIAdInterstitialTipViewComponent"},
    {"UI_AdNotReady", "UIAdNotReadyViewComponent"},
    {"UI_Chef", "UIChefViewComponent"},
    {"UI_FlyingObject", "UIFlyingObjectViewComponent"},
    {"UI_IAPWait", "UIIAPWaitViewComponent"},
    {"UI_InGameStore", "UIInGameStoreViewComponent"},
    {"UI_Loading", "UILoadingViewComponent"},
    {"UI_Main", "UIMainViewComponent"},
    {"UI_NewProducerUnlock", "UINewProducerUnlockViewComponent"},
    {"UI_OfflineRevenue", "UIOfflineRevenueViewComponent"},
    {"UI_ProducerReset", "UIProducerResetViewComponent"},
    {"UI_Rate", "UIRateViewComponent"},
    {"UI_Research", "UIResearchViewComponent"},
    {"UI_Reward", "UIRewardViewComponent"},
    {"UI_Setting", "UISettingViewComponent"},
    {"UI_SideBarAd", "UISideBarAdViewComponent"},
    {"UI_SideBarMessage", "UISideBarMessageViewComponent"},
    {"UI_Upgrade", "UIUpgradeViewComponent"},
};

}  // namespace

// The joined list is built by the lambda on the first call and kept in a function-local static, so
// later calls return a span over the same elements. Spans held by callers stay valid because the
// vector is const and is never resized after that first call.
std::span<const Engine::ViewBindings> ViewBindingTables() {
  static const std::vector<Engine::ViewBindings> all = [] {
    // WidgetKitTables() is called once for begin and once for end, so both calls must return a
    // view of the same storage; a container returned by value would give iterators of two
    // different objects.
    std::vector<Engine::ViewBindings> v(WidgetKitTables().begin(), WidgetKitTables().end());
    v.insert(v.end(), std::begin(kWindowWidgetTables), std::end(kWindowWidgetTables));
    // The HUD tables go between the panel families and the window views. The two calls need the
    // same stable storage as those for the widget kit.
    v.insert(v.end(), HudWidgetTables().begin(), HudWidgetTables().end());
    v.insert(v.end(), std::begin(kWindowTables), std::end(kWindowTables));
    return v;
  }();
  return all;
}
// The span covers the constexpr array itself, so its length follows the rows and it stays valid
// for the whole run.
std::span<const Engine::TemplateView> WindowTemplateViews() {
  return kWindowViews;
}
std::span<const Engine::TemplateView> WindowWidgetTemplateViews() {
  return kWindowWidgetViews;
}

}  // namespace Velloran
