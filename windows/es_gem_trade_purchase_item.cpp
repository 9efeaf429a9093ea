/*
 * Fills a gem pack's store entry from its model and runs its purchase. Showing the entry and
 * finishing a purchase both lead to Refresh, which picks between the discount widget and the plain
 * label. A tap goes through OnPurchaseItem, which waits for the purchase helper, then lets
 * ShowReward act on isPurchaseSuccess and redraws the entry. PurchaseSuccess reports to the same
 * helper, so the flag joins the two paths.
 */
#include "windows/es_gem_trade_purchase_item.h"

#include "config/research_store_records.h"
#include "framework/asset_container.h"
#include "model/reward.h"
#include "monetisation/gem_trade_component.h"
#include "platform/asset_store.h"
#include "ui/ui_component.h"
#include "windows/ui_iap_wait.h"
#include "windows/ui_reward.h"

namespace Velloran {
namespace {

void SetShown(Engine::Behaviour* element, bool active) {
  if (element != nullptr && element->Owner().ActiveSelf() != active) element->Owner().SetActive(active);
}

}  // namespace

void ESGemTradePurchaseItemSystem::RegisterUIEvent(ESGemTradePurchaseItem* self) {
  const EntityRef<ESGemTradePurchaseItem> entry(self);
  // The listener keeps an EntityRef instead of the raw pointer, so a tap that arrives after the
  // entry is disposed finds null and does nothing.
  ESRealCurrencyBtnSystem::AddListener(self->View()->ESRealCurrencyBtn(), [entry] {
    if (ESGemTradePurchaseItem* e = entry.Get()) OnPurchaseItem(e).Forget();
  });
}

void ESGemTradePurchaseItemSystem::ShowWindow(ESGemTradePurchaseItem* self, Entity*) {
  Refresh(self);
}

void ESGemTradePurchaseItemSystem::Refresh(ESGemTradePurchaseItem* self) {
  GemTradePurchaseItem* pack = self->data.Get();
  if (pack == nullptr) return;
  ESGemTradePurchaseItemViewComponent* view = self->View();
  ESDiscountDoubleText* discount = view->ESDiscountDoubleText();
  Engine::Label* plain = view->E_RewardText();
  const std::int32_t origin = GemTradePurchaseItemSystem::GetOriginRewardValue(pack);
  // Each branch sets both widgets, so a redraw after isFirstPurchase has changed leaves no amount
  // from the other branch on screen.
  if (pack->isFirstPurchase) {
    ESDiscountDoubleTextSystem::SetViewActive(discount, true);
    ESDiscountDoubleTextSystem::SetDoubleText(discount, GemTradePurchaseItemSystem::GetFirstTimeRewardValue(pack));
    ESDiscountDoubleTextSystem::SetOriginText(discount, origin);
    SetShown(plain, false);
  } else {
    ESDiscountDoubleTextSystem::SetViewActive(discount, false);
    SetShown(plain, true);
    if (plain != nullptr) plain->text = std::to_string(origin);
  }
  const Reward* reward = pack->reward;
  // Only the first reward info supplies the picture. With no reward, an empty list or a dead
  // reference the image keeps the sprite it had.
  if (Engine::Image* image = view->E_ImageImage(); image != nullptr && reward != nullptr && !reward->childList.empty()) {
    if (const RewardInfo* info = reward->childList.front().Get()) {
      auto* assets = EntitySceneHelper::DomainScene(self)->GetComponent<AssetContainerComponent>();
      auto sprite = AssetContainerComponentSystem::LoadAsset<Engine::SpriteAsset>(
          assets, std::string(RewardInfoSystem::DocData(info).Img1Path));
      image->SetSprite(sprite.get());
    }
  }
  ESRealCurrencyBtnSystem::SetText(view->ESRealCurrencyBtn(), GemTradePurchaseItemSystem::DocData(pack).Price);
}

ET::ETTask ESGemTradePurchaseItemSystem::OnPurchaseItem(ESGemTradePurchaseItem* self) {
  GemTradePurchaseItem* pack = self->data.Get();
  if (pack == nullptr) co_return;
  // The entry can be disposed during the wait, so after the co_await only the returned reference
  // is used, not `self` or `pack`.
  const EntityRef<ESGemTradePurchaseItem> entry =
      co_await UIIAPWaitHelper::PurchaseForEntry(self, std::string(GemTradePurchaseItemSystem::DocData(pack).ProductId));
  ESGemTradePurchaseItem* e = entry.Get();
  if (e == nullptr) co_return;
  ShowReward(e);
  Refresh(e);
}

void ESGemTradePurchaseItemSystem::ShowReward(ESGemTradePurchaseItem* self) {
  if (!self->isPurchaseSuccess) return;
  // Cleared before the checks below, so one success leads to at most one popup, even when the pack
  // or the UI is gone.
  self->isPurchaseSuccess = false;
  GemTradePurchaseItem* pack = self->data.Get();
  UIComponent* ui = EntitySceneHelper::DomainScene(self)->GetComponent<UIComponent>();
  if (pack == nullptr || ui == nullptr) return;
  UIComponentSystem::ShowWindow<UIReward>(ui, pack->reward).Forget();
}

void ESGemTradePurchaseItemSystem::PurchaseSuccess(ESGemTradePurchaseItem* self) {
  UIIAPWaitHelper::MarkSuccess(self);
}

}  // namespace Velloran
