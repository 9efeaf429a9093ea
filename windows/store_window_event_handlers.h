#pragma once
// Handlers of the store and purchase-wait windows.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "model/model_events.h"
#include "monetisation/monetisation_events.h"

namespace Velloran {

// Tells the purchase-wait window that the purchase failed.
class PurchaseFailventUIIAPWait final : public AEvent<IAPPurchaseFailEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, IAPPurchaseFailEvent a) override;
};

// Tells the purchase-wait window that the purchase is pending.
class PurchasePendingEventUIIAPWait final : public AEvent<IAPPurchasePendingEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, IAPPurchasePendingEvent a) override;
};

// Tells the purchase-wait window the result of a restore.
class PurchaseRestoreResultEventUIIAPWait final : public AEvent<IAPPurchaseRestoreResultEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, IAPPurchaseRestoreResultEvent a) override;
};

// Tells the purchase-wait window that the purchase succeeded.
class PurchaseSuccessEventUIIAPWait final : public AEvent<IAPPurchaseSuccessEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, IAPPurchaseSuccessEvent a) override;
};

// Refreshes the store window.
class EnableAdEventUIInGameStore final : public AEvent<EnableAdEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, EnableAdEvent a) override;
};

// Refreshes the gems of the store's currency bar.
class GemRefreshEventUIInGameStoreRefresh final : public AEvent<GemRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, GemRefreshEvent a) override;
};

// Refreshes the store's gems-for-ad entry.
class GemTradeAdItemDailyTimesRefreshEventUIInGameStore final : public AEvent<GemTradeAdItemDailyTimesRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, GemTradeAdItemDailyTimesRefreshEvent a) override;
};

// Refreshes the money of the store's currency bar.
class MoneyRefreshEventUIInGameStore final : public AEvent<MoneyRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, MoneyRefreshEvent a) override;
};

// Refreshes the store window.
class RemoveAdEventUIInGameStore final : public AEvent<RemoveAdEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, RemoveAdEvent a) override;
};

}  // namespace Velloran
