/*
 * Counts declined offers and credits money or gems for the ad-offer windows, going through the
 * components' own functions instead of writing their fields.
 */
#include "windows/ad_offer_support.h"

#include "model/model_support.h"
#include "model/player_info_component.h"
#include "monetisation/ad_component.h"

namespace Velloran {

void CountOfferDecline() {
  AdComponent* ads = AdComponentSystem::Get();
  AdInterstitialComponent* interstitial = ads ? AdComponentSystem::GetAdInterstitial(ads) : nullptr;
  if (interstitial != nullptr && interstitial->noThanksAdInterCounterComponent != nullptr)
    AdInterstitialCounterComponentSystem::Add(interstitial->noThanksAdInterCounterComponent);
}

void AddOfferMoney(double amount) {
  PlayerInfoComponent* wallet = PlayerInfoComponentSystem::Wallet();
  // The setter takes the new total, not a difference.
  PlayerInfoComponentSystem::SetMoney(wallet, wallet->money + amount);
}

void AddOfferGems(std::int64_t amount) {
  PlayerInfoComponent* wallet = PlayerInfoComponentSystem::Wallet();
  // The sum is held at its limits before narrowing, so 2147483600 plus 100 gives 2147483647 and
  // does not wrap to a negative balance.
  PlayerInfoComponentSystem::SetGem(wallet, SaturateToInt32(SaturatingAdd(wallet->gem, amount)));
}

}  // namespace Velloran
