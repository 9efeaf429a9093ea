/*
 * Turns purchase notices into a "purchased" mark on the matching entry of the open store. Each
 * handler looks the store up when its event arrives and does nothing when the lookup finds none. A
 * gem pack has to be searched for by its config id, while the two remove-ads entries are single
 * widgets of the store's view.
 */
#include "windows/store_entry_event_handlers.h"

#include "monetisation/gem_trade_component.h"
#include "windows/ui_in_game_store.h"

namespace Velloran {

ET::ETTask GemTradePurchaseItemPurchaseSuccessEventHandleUIRewardInfo::Run(
    EntityScene* scene, GemTradePurchaseItemPurchaseSuccessEvent a) {
  UIInGameStore* store = UIInGameStoreSystem::Get(scene);
  if (store == nullptr) co_return;
  for (const EntityRef<ESGemTradePurchaseItem>& ref : store->esGemTradePurchaseItemList) {
    ESGemTradePurchaseItem* entry = ref.Get();
    const GemTradePurchaseItem* pack = entry != nullptr ? entry->data.Get() : nullptr;
    // An entry that is gone or has no live pack is skipped. The first match ends the search, so
    // one event marks at most one entry.
    if (pack == nullptr || pack->configId != a.configId) continue;
    ESGemTradePurchaseItemSystem::PurchaseSuccess(entry);
    co_return;
  }
}

ET::ETTask RemoveAllAdsForDaysPurchaseEventHandleUIRewardInfo::Run(EntityScene* scene,
                                                                   RemoveAllAdsForDaysPurchaseEvent) {
  if (UIInGameStore* store = UIInGameStoreSystem::Get(scene))
    ESRemoveAdForDaysSystem::PurchaseSuccess(store->View()->ESRemoveAdForDays());
  co_return;
}

ET::ETTask RemoveAllAdsPermanentlyPurchaseEventHandleUIRewardInfo::Run(EntityScene* scene,
                                                                       RemoveAllAdsPermanentlyPurchaseEvent) {
  if (UIInGameStore* store = UIInGameStoreSystem::Get(scene))
    ESPermanentlyAdRemoveSystem::PurchaseSuccess(store->View()->ESPermanentlyAdRemove());
  co_return;
}

}  // namespace Velloran
