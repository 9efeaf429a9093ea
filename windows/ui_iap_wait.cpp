/*
 * Carries a purchase dialog from start to close. PurchaseAndShowUIIAPWait records the product,
 * opens the window and suspends until OnClose sends Wait_UIIAPWaitHide. In between, the close
 * button appears either when RunCloseDelay runs out or when a result method calls ShowConfirm. The
 * cancellationToken shared by window and coroutine settles which of the two applies.
 */
#include "windows/ui_iap_wait.h"

#include "framework/object_wait.h"
#include "framework/timer.h"
#include "monetisation/iap_wrapper.h"
#include "ui/ui_component.h"

namespace Velloran {
namespace {

void SetText(Engine::Label* label, const char* text) {
  if (label != nullptr) label->text = text;
}

// Compares with ActiveSelf first, so a button already in the wanted state gets no second SetActive
// call.
void SetShown(Engine::Button* button, bool active) {
  if (button != nullptr && button->Owner().ActiveSelf() != active) button->Owner().SetActive(active);
}

void ShowCloseButton(UIIAPWait* self, const char* label) {
  SetText(self->View()->E_CloseTextText(), label);
  SetShown(self->View()->E_CloseButtonButton(), true);
}

// Takes both arguments by value so that they live in the coroutine across the wait. The window is
// looked up again afterwards because it may be gone by then.
ET::ETTask RunCloseDelay(EntityRef<UIIAPWait> window, std::shared_ptr<ET::ETCancellationToken> token) {
  co_await TimerComponent::Instance()->WaitAsync(UIIAPWait::kCloseDelayMs, token.get());
  UIIAPWait* self = window.Get();
  // If DelayClose runs again after 3000 ms, the first delay is due at 5000 and the second at 8000;
  // the token comparison tells the first that it has been replaced.
  if (self == nullptr || token->IsDispose() || self->cancellationToken != token) co_return;
  ShowCloseButton(self, "Close");
}

}  // namespace

void UIIAPWaitSystem::RegisterUIEvent(UIIAPWait* self) {
  Engine::Button* close = self->View()->E_CloseButtonButton();
  if (close == nullptr) return;
  // Captures a reference to look up, not self, so a click after the dialog is gone does nothing.
  close->onClick.AddListener([window = EntityRef<UIIAPWait>(self)] {
    if (UIIAPWait* w = window.Get()) OnClose(w);
  });
}

void UIIAPWaitSystem::ShowWindow(UIIAPWait* self, Entity*) {
  SetText(self->View()->E_DescText(), "Please wait...");
  SetShown(self->View()->E_CloseButtonButton(), false);
  DelayClose(self);
}

void UIIAPWaitSystem::DelayClose(UIIAPWait* self) {
  // The old token is cancelled while the window still holds it; the next line drops that handle.
  if (self->cancellationToken) self->cancellationToken->Cancel();
  self->cancellationToken = std::make_shared<ET::ETCancellationToken>();
  RunCloseDelay(EntityRef<UIIAPWait>(self), self->cancellationToken).Forget();
}

void UIIAPWaitSystem::ShowConfirm(UIIAPWait* self) {
  // Without this, a delay still running would later change "Confirm" to "Close".
  if (self->cancellationToken) self->cancellationToken->Cancel();
  ShowCloseButton(self, "Confirm");
}

void UIIAPWaitSystem::OnPurchaseSuccess(UIIAPWait* self) {
  self->isSuccess = true;
  SetText(self->View()->E_DescText(), "Purchase successful");
  ShowConfirm(self);
}

void UIIAPWaitSystem::OnPurchaseFail(UIIAPWait* self) {
  self->isSuccess = false;
  SetText(self->View()->E_DescText(), "Purchase failed");
  ShowConfirm(self);
}

void UIIAPWaitSystem::OnPurchasePending(UIIAPWait* self) {
  SetText(self->View()->E_DescText(),
          "Transaction submitted and waiting for processing, the reward will be get a few minutes after payment");
  ShowConfirm(self);
}

void UIIAPWaitSystem::OnPurchaseRestoreResult(UIIAPWait* self, bool result) {
  self->isSuccess = result;
  SetText(self->View()->E_DescText(), result ? "Restore purchase successful" : "Restore purchase failed");
  ShowConfirm(self);
}

void UIIAPWaitSystem::OnClose(UIIAPWait* self) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  // A late answer for the product finds the hidden dialog waiting for nothing.
  if (auto* product = scene->GetComponent<UIIAPWaitProduct>()) product->productId.clear();
  UIComponentSystem::HideWindow<UIIAPWait>(scene->GetComponent<UIComponent>());
  // Sent last, so the purchase coroutine resumes after the product is cleared and the window told
  // to hide.
  if (auto* wait = scene->GetComponent<ObjectWait>())
    ObjectWaitSystem::Notify(wait, Wait_UIIAPWaitHide{WaitTypeError::Success});
}

UIIAPWait* UIIAPWaitSystem::WaitingFor(EntityScene* scene, std::string_view productId) {
  if (scene == nullptr) return nullptr;
  auto* window = UIComponentSystem::GetWindow<UIIAPWait>(scene->GetComponent<UIComponent>());
  auto* product = scene->GetComponent<UIIAPWaitProduct>();
  if (window == nullptr || product == nullptr || product->productId != productId) return nullptr;
  return window;
}

ET::ETTask UIIAPWaitHelper::PurchaseAndShowUIIAPWait(Entity* self, std::string productId) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  auto* product = scene->GetComponent<UIIAPWaitProduct>();
  if (product == nullptr) product = scene->AddComponent<UIIAPWaitProduct>();
  // Recorded before Purchase is called, so an answer can be matched from the start. The component
  // is reused, so a new purchase overwrites the former id.
  product->productId = productId;
  UIComponentSystem::ShowWindow<UIIAPWait>(scene->GetComponent<UIComponent>(), self).Forget();
  IAPWrapper::Purchase(productId);
  co_await ObjectWaitSystem::Wait<Wait_UIIAPWaitHide>(scene->GetComponent<ObjectWait>());
}

}  // namespace Velloran
