/*
 * Forwards purchase results to the purchase-wait window, and ad, gem and money changes to the
 * store window. Each handler finds its window at the moment of the event and drops the event when
 * there is none, so nothing is queued for a window opened later. No handler awaits anything, so
 * each finishes within the call that starts it.
 */
#include "windows/store_window_event_handlers.h"

#include "ui/ui_component.h"
#include "windows/ui_iap_wait.h"
#include "windows/ui_in_game_store.h"

namespace Velloran {

ET::ETTask PurchaseFailventUIIAPWait::Run(EntityScene* scene, IAPPurchaseFailEvent a) {
  // The lookup takes the purchase id, so the result goes only to a window that WaitingFor returns
  // for that purchase.
  if (UIIAPWait* window = UIIAPWaitSystem::WaitingFor(scene, a.id)) UIIAPWaitSystem::OnPurchaseFail(window);
  // Without a co_return this function would not be a coroutine and would end without returning its
  // task.
  co_return;
}

ET::ETTask PurchasePendingEventUIIAPWait::Run(EntityScene* scene, IAPPurchasePendingEvent a) {
  if (UIIAPWait* window = UIIAPWaitSystem::WaitingFor(scene, a.id)) UIIAPWaitSystem::OnPurchasePending(window);
  co_return;
}

ET::ETTask PurchaseRestoreResultEventUIIAPWait::Run(EntityScene* scene, IAPPurchaseRestoreResultEvent a) {
  // A restore is matched by window type alone, not by a purchase id; the handler passes on just
  // its result.
  if (auto* window = UIComponentSystem::GetWindow<UIIAPWait>(scene->GetComponent<UIComponent>()))
    UIIAPWaitSystem::OnPurchaseRestoreResult(window, a.result);
  co_return;
}

ET::ETTask PurchaseSuccessEventUIIAPWait::Run(EntityScene* scene, IAPPurchaseSuccessEvent a) {
  if (UIIAPWait* window = UIIAPWaitSystem::WaitingFor(scene, a.id)) UIIAPWaitSystem::OnPurchaseSuccess(window);
  co_return;
}

ET::ETTask EnableAdEventUIInGameStore::Run(EntityScene* scene, EnableAdEvent) {
  if (UIInGameStore* store = UIInGameStoreSystem::Get(scene)) UIInGameStoreSystem::Refresh(store);
  co_return;
}

ET::ETTask GemRefreshEventUIInGameStoreRefresh::Run(EntityScene* scene, GemRefreshEvent) {
  // Only the gem part of the currency bar is redrawn; the store's entries stay untouched.
  if (UIInGameStore* store = UIInGameStoreSystem::Get(scene))
    ESCurrencyBarSystem::RefreshDiamond(store->View()->ESCurrencyBar());
  co_return;
}

ET::ETTask GemTradeAdItemDailyTimesRefreshEventUIInGameStore::Run(EntityScene* scene,
                                                                  GemTradeAdItemDailyTimesRefreshEvent) {
  if (UIInGameStore* store = UIInGameStoreSystem::Get(scene))
    ESGemTradeAdItemSystem::Refresh(store->View()->ESGemTradeAdItem());
  co_return;
}

ET::ETTask MoneyRefreshEventUIInGameStore::Run(EntityScene* scene, MoneyRefreshEvent) {
  if (UIInGameStore* store = UIInGameStoreSystem::Get(scene))
    ESCurrencyBarSystem::RefreshMoney(store->View()->ESCurrencyBar());
  co_return;
}

ET::ETTask RemoveAdEventUIInGameStore::Run(EntityScene* scene, RemoveAdEvent) {
  if (UIInGameStore* store = UIInGameStoreSystem::Get(scene)) UIInGameStoreSystem::Refresh(store);
  co_return;
}

}  // namespace Velloran
