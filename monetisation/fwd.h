/*
 * Forward declarations let a header hold pointers or references to these entities without
 * including their definitions; code that touches their members still needs the class's own header.
 */
#pragma once
// Monetisation's entity classes.
namespace Velloran {

class AdInterstitialLoopComponent;
class AdInterstitialLoopIdleSpeedUpComponent;
class FlyingObject;
class FlyingObjectComponent;
class GemTradeAdItem;
class GemTradeComponent;
class GemTradePurchaseItem;
class IAPWrapper;
class InGameStoreComponent;
class ProfitBoostComponent;
class ProfitBoostPurchaseItem;
class RemoveAdComponent;
class RemoveAllAdsForDaysComponent;
class RemoveAllAdsPermanentlyComponent;
class SideBarAd;
class SideBarMessage;
class SideBarMessageComponent;
class TimeWrapComponent;
class TimeWrapPurchaseItem;

}  // namespace Velloran
