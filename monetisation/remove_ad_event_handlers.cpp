/*
 * Hands the product id of a successful purchase to the store's remove-ads component, and does
 * nothing while either is absent.
 */
#include "monetisation/remove_ad_event_handlers.h"

#include "monetisation/in_game_store_component.h"
#include "monetisation/remove_ad_component.h"

namespace Velloran {

ET::ETTask IAPPurchaseSuccessEventRemoveAd::Run(EntityScene*, IAPPurchaseSuccessEvent a) {
  InGameStoreComponent* store = InGameStoreComponentSystem::Instance();
  RemoveAdComponent* removeAd = store != nullptr ? store->GetComponent<RemoveAdComponent>() : nullptr;
  // The result is dropped: an id that matches neither offer grants nothing.
  if (removeAd != nullptr) RemoveAdComponentSystem::OnPurchaseSuccess(removeAd, a.id);
  return ET::ETTask::FromCompleted();
}

}  // namespace Velloran
