#pragma once
// Monetisation's entity classes.
namespace Velloran {

class AdInterstitialLoopComponent;
class AdInterstitialLoopIdleSpeedUpComponent;
class FlyingObject;
class FlyingObjectComponent;
class ProfitBoostComponent;
class RemoveAllAdsForDaysComponent;
class SideBarAd;
class SideBarMessage;
class SideBarMessageComponent;

}  // namespace Velloran
