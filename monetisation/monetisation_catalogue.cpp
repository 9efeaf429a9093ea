/*
 * Fills a type table with the awake and destroy systems of monetisation, grouped by store,
 * advertising and side-bar features. The single function appends one row per listed class to the
 * table its caller owns, leaving earlier rows as they are. It keeps no state and does not look for
 * duplicates, so a second call on the same table would append every row again.
 */
#include "monetisation/monetisation_catalogue.h"

#include "framework/event_system.h"
#include "monetisation/gem_trade_ad_item.h"
#include "monetisation/gem_trade_component.h"
#include "monetisation/in_game_store_component.h"
#include "monetisation/profit_boost_component.h"
#include "monetisation/remove_ad_component.h"
#include "monetisation/remove_all_ads_for_days_component.h"
#include "monetisation/time_wrap_component.h"
#include "monetisation/ad_component.h"
#include "monetisation/ad_interstitial_loop_component.h"
#include "monetisation/ad_interstitial_loop_idle_speed_up_component.h"
#include "monetisation/ad_view_component.h"
#include "monetisation/rate_component.h"
#include "monetisation/flying_object.h"
#include "monetisation/flying_object_component.h"
#include "monetisation/side_bar_ad.h"
#include "monetisation/side_bar_ad_component.h"
#include "monetisation/side_bar_message.h"
#include "monetisation/side_bar_message_component.h"

namespace Velloran {

void AppendMonetisationTypes(TypeTable& types) {
  // Store: remove-ads offers, gem packs, time warps, profit boost, gems for ads.
  types.push_back(SystemRow<InGameStoreComponentAwakeSystem>());
  // Including a system's header does not list it; each class needs its own push_back. Within a
  // family the component's system comes before those of the items it holds.
  types.push_back(SystemRow<RemoveAdComponentAwakeSystem>());
  types.push_back(SystemRow<RemoveAllAdsForDaysComponentAwakeSystem>());
  types.push_back(SystemRow<RemoveAllAdsPermanentlyComponentAwakeSystem>());
  types.push_back(SystemRow<GemTradeComponentAwakeSystem>());
  // Item systems may take arguments in Awake, as ProfitBoostPurchaseItemAwakeSystem does with its
  // configuration id. Their rows are still written like the others, because SystemRow is given the
  // class alone.
  types.push_back(SystemRow<GemTradePurchaseItemAwakeSystem>());
  types.push_back(SystemRow<TimeWrapComponentAwakeSystem>());
  types.push_back(SystemRow<TimeWrapPurchaseItemAwakeSystem>());
  types.push_back(SystemRow<ProfitBoostComponentAwakeSystem>());
  types.push_back(SystemRow<ProfitBoostPurchaseItemAwakeSystem>());
  types.push_back(SystemRow<GemTradeAdItemAwakeSystem>());
  // Ad state, interstitial pacing, the ad bridge and the rate prompt.
  types.push_back(SystemRow<AdComponentAwakeSystem>());
  types.push_back(SystemRow<AdInterstitialComponentAwakeSystem>());
  types.push_back(SystemRow<AdInterstitialCounterComponentAwakeSystem>());
  types.push_back(SystemRow<AdInterstitialLoopComponentAwakeSystem>());
  types.push_back(SystemRow<AdInterstitialLoopIdleSpeedUpComponentAwakeSystem>());
  types.push_back(SystemRow<AdViewComponentAwakeSystem>());
  // The ad view is the one type here with two rows, one for its creation and one for its
  // destruction.
  types.push_back(SystemRow<AdViewComponentDestroySystem>());
  types.push_back(SystemRow<RateComponentAwakeSystem>());
  // Side-bar ads, side-bar messages and the flying bonus object.
  types.push_back(SystemRow<SideBarAdComponentAwakeSystem>());
  types.push_back(SystemRow<SideBarAdAwakeSystem>());
  types.push_back(SystemRow<SideBarMessageComponentAwakeSystem>());
  types.push_back(SystemRow<SideBarMessageAwakeSystem>());
  types.push_back(SystemRow<FlyingObjectComponentAwakeSystem>());
  types.push_back(SystemRow<FlyingObjectAwakeSystem>());
}

}  // namespace Velloran
