#pragma once
// Monetisation's events: ads, store, purchases, offers, the flying object and the
// rate prompt. Reference fields are checked handles to live entities of the tree.
#include <cstdint>
#include <string>

#include "framework/entity.h"
#include "monetisation/flying_object.h"
#include "monetisation/side_bar_ad.h"
#include "monetisation/side_bar_message.h"

namespace Velloran {

// The interstitial pacing asks for an interstitial.
struct AdInterstitialShowEvent {};

// Advertisements were removed (for a time or for good).
struct RemoveAdEvent {};

// Advertisements are enabled again.
struct EnableAdEvent {};

// The store feature switched on.
struct InGameStoreFeatureActiveEvent {};

// The no-ads offer feature switched on.
struct NoAdFeatureActiveEvent {};

// The gems-for-ad item switched on.
struct GemTradeAdItemFeatureActiveEvent {};

// The gems-for-ad item's reward was claimed.
struct GemTradeAdItemClaimRewardEvent {};

// The gems-for-ad item's daily count changed.
struct GemTradeAdItemDailyTimesRefreshEvent {};

// A gem pack was bought.
struct GemTradePurchaseItemPurchaseSuccessEvent {
  std::int32_t configId = 0;  // configuration id of the gem pack bought
};

// A bought profit boost starts.
struct ProfitBoostStartActionEvent {};

// A profit boost ended.
struct ProfitBoostStopActionEvent {};

// Removing ads for days was bought.
struct RemoveAllAdsForDaysPurchaseEvent {};

// Removing ads for good was bought.
struct RemoveAllAdsPermanentlyPurchaseEvent {};

// The purchase service reports a bought product.
struct IAPPurchaseSuccessEvent {
  std::string id;  // the product id bought
};

// The purchase service reports a failed purchase.
struct IAPPurchaseFailEvent {
  std::string id;  // the product id
};

// The purchase service reports a pending purchase.
struct IAPPurchasePendingEvent {
  std::string id;  // the product id
};

// The purchase service reports the result of a restore.
struct IAPPurchaseRestoreResultEvent {
  bool result = false;  // whether restoring succeeded
};

// The purchase views should refresh.
struct IAPRefreshPurchaseViewEvent {};

// A flying object's feature switched on.
struct FlyingObjectFeatureActivateEvent {
  EntityRef<FlyingObject> data;  // the flying object switched on
};

// A flying object's bonus starts.
struct FlyingObjectActionStartEvent {
  EntityRef<FlyingObject> data;  // the object whose bonus starts
};

// A flying object's bonus ended.
struct FlyingObjectActionStopEvent {
  EntityRef<FlyingObject> data;  // the object whose bonus ended
};

// A flying object's daily count was reset.
struct FlyingObjectDailyTimesResetEvent {
  EntityRef<FlyingObject> data;  // the object whose daily count was reset
};

// A flying object may show again.
struct FlyingObjectReappearFinishEvent {
  EntityRef<FlyingObject> data;  // the object that may show again
};

// A side-bar offer switched on.
struct SideBarFeatureActivateEvent {
  EntityRef<SideBarAd> data;  // the side-bar offer activated
};

// A side-bar offer's boost starts.
struct SideBarAdActionStartEvent {
  EntityRef<SideBarAd> data;  // the offer whose boost starts
};

// A side-bar offer's boost ended.
struct SideBarAdActionStopEvent {
  EntityRef<SideBarAd> data;  // the offer whose boost ended
};

// A side-bar offer may show again.
struct SideBarAdReappearFinishEvent {
  EntityRef<SideBarAd> data;  // the offer that may show again
};

// A side-bar offer's daily count was reset.
struct SideBarAdDailyTimesResetEvent {
  EntityRef<SideBarAd> data;  // the offer whose daily count was reset
};

// A side-bar message shows again.
struct SideBarMessageReappearFinishEvent {
  EntityRef<SideBarMessage> data;  // the message that shows again
};

// The rate prompt's feature switched on while the player has not rated.
struct RateFeatureActivateEvent {};

}  // namespace Velloran
