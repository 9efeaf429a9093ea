/*
 * Sells time-wrap and profit-boost items for gems. ShowWindow fills an entry's texts from its
 * item, and a click runs OnPurchaseItem, which buys the item, opens the reward popup and waits for
 * it. If the item cannot be bought, the click leads to the in-game store window instead. The
 * entries do not set their own data here, so it has to be in place before ShowWindow, which
 * otherwise draws nothing.
 */
#include "windows/es_gem_store_entries.h"

#include "config/research_store_records.h"
#include "model/reward.h"
#include "monetisation/profit_boost_component.h"
#include "monetisation/time_wrap_component.h"
#include "monetisation/store_reward.h"
#include "ui/time_format.h"
#include "ui/ui_component.h"
#include "windows/ui_reward.h"

namespace Velloran {
namespace {

// A null entity, scene or component all end as null, so callers need a single check.
UIComponent* UIOf(Entity* self) {
  EntityScene* scene = self ? EntitySceneHelper::DomainScene(self) : nullptr;
  return scene ? scene->GetComponent<UIComponent>() : nullptr;
}

}  // namespace

void ESTimeWrapPurchaseItemSystem::RegisterUIEvent(ESTimeWrapPurchaseItem* self) {
  const EntityRef<ESTimeWrapPurchaseItem> entry(self);
  ESGemBtnSystem::AddListener(self->View()->ESGemBtn(), [entry] {
    if (ESTimeWrapPurchaseItem* e = entry.Get()) OnPurchaseItem(e).Forget();
  });
}

void ESTimeWrapPurchaseItemSystem::ShowWindow(ESTimeWrapPurchaseItem* self, Entity*) {
  TimeWrapPurchaseItem* item = self->data.Get();
  if (item == nullptr) return;
  ESTimeWrapPurchaseItemViewComponent* view = self->View();
  const DocTimeWrap& doc = TimeWrapPurchaseItemSystem::DocData(item);
  ESMoneyTextSystem::SetText(view->ESMoneyText(), TimeWrapPurchaseItemSystem::GetRewardValue(item));
  // The reward's first integer is passed unscaled, unlike the profit-boost value, which is divided
  // by 1000.
  ESTimeTextSystem::SetText(view->ESTimeText(), ETimeFormatType::Two,
                            static_cast<double>(StoreReward::FirstIntValue(doc.RewardId)));
  ESGemBtnSystem::SetText(view->ESGemBtn(), static_cast<double>(doc.Price));
}

ET::ETTask ESTimeWrapPurchaseItemSystem::OnPurchaseItem(ESTimeWrapPurchaseItem* self) {
  TimeWrapPurchaseItem* item = self->data.Get();
  if (item == nullptr) co_return;
  if (!TimeWrapPurchaseItemSystem::CanPurchase(item)) {
    UIInGameStoreSystemHelper::ToGem(self);
    co_return;
  }
  // Copied out before the purchase, so the item is not read again after it.
  const std::int32_t rewardId = TimeWrapPurchaseItemSystem::DocData(item).RewardId;
  // A purchase that fails ends here, so no popup announces a reward.
  if (!TimeWrapPurchaseItemSystem::Purchase(item)) co_return;
  // This reward is made for the popup alone, so it is disposed below once the wait is over; the
  // reference covers the case that it is already gone by then.
  const EntityRef<Reward> reward(RewardFactory::NewChild(self, rewardId));
  co_await UIRewardSystem::ShowAndWait(self, reward.Get());
  // The popup has let go of the reward by now, however its wait ended.
  if (Reward* r = reward.Get()) r->Dispose();
}

void ESProfitBoostPurchaseItemSystem::RegisterUIEvent(ESProfitBoostPurchaseItem* self) {
  const EntityRef<ESProfitBoostPurchaseItem> entry(self);
  ESGemBtnSystem::AddListener(self->View()->ESGemBtn(), [entry] {
    if (ESProfitBoostPurchaseItem* e = entry.Get()) OnPurchaseItem(e).Forget();
  });
}

void ESProfitBoostPurchaseItemSystem::ShowWindow(ESProfitBoostPurchaseItem* self, Entity*) {
  ProfitBoostPurchaseItem* item = self->data.Get();
  if (item == nullptr) return;
  ESProfitBoostPurchaseItemViewComponent* view = self->View();
  ESGemBtnSystem::SetText(view->ESGemBtn(), static_cast<double>(ProfitBoostPurchaseItemSystem::DocData(item).Price));
  // Dividing by 1000.0 keeps the fraction, so a value of 1500 is passed as 1.5.
  ESTimeTextSystem::SetText(view->ESTimeText(), ETimeFormatType::Two,
                            ProfitBoostPurchaseItemSystem::GetRewardValue(item) / 1000.0);
}

ET::ETTask ESProfitBoostPurchaseItemSystem::OnPurchaseItem(ESProfitBoostPurchaseItem* self) {
  ProfitBoostPurchaseItem* item = self->data.Get();
  if (item == nullptr) co_return;
  if (!ProfitBoostPurchaseItemSystem::CanPurchase(item)) {
    UIInGameStoreSystemHelper::ToGem(self);
    co_return;
  }
  if (!ProfitBoostPurchaseItemSystem::Purchase(item)) co_return;
  // The reward belongs to the item and is not made per purchase as in the time-wrap entry, so it
  // is not disposed after the popup.
  const EntityRef<Reward> reward(item->reward);
  co_await UIRewardSystem::ShowAndWait(self, reward.Get());
}

void UIInGameStoreSystemHelper::ToMoney(Entity* self) {
  // Asks for the store window on every call, without the test that ToGem makes first.
  if (UIComponent* ui = UIOf(self)) UIComponentSystem::ShowWindow(ui, UIWindowIds::UIInGameStore).Forget();
}

void UIInGameStoreSystemHelper::ToGem(Entity* self) {
  UIComponent* ui = UIOf(self);
  // When IsWindowInVisible is true for the store window, the call ends without showing it again.
  if (ui == nullptr || UIComponentSystem::IsWindowInVisible(ui, UIWindowIds::UIInGameStore)) return;
  UIComponentSystem::ShowWindow(ui, UIWindowIds::UIInGameStore).Forget();
}

}  // namespace Velloran
