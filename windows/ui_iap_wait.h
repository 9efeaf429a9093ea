#pragma once
// UIIAPWait: the dialog shown while a real-money purchase runs. It says
// "Please wait..." until the purchase service answers for the product it waits
// for, then shows the answer with a "Confirm" button; without an answer a
// "Close" button appears after 5000 ms. Its close ends the wait
// Wait_UIIAPWaitHide. UIIAPWaitHelper starts a purchase behind it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "ui/view_binding.h"
#include "ui/window_event_handler.h"

namespace Velloran {

class UIIAPWaitViewComponent final : public ViewComponentOf<UIIAPWaitViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"E_DescText", "E_Desc", "Label"},
      {"E_CloseButtonButton", "E_CloseButton", "Button"},
      {"E_CloseButtonImage", "E_CloseButton", "Image"},
      {"E_CloseTextText", "E_CloseButton/E_CloseText", "Label"},
  };
  Engine::Label* E_DescText() { return Element<Engine::Label>(0); }
  Engine::Button* E_CloseButtonButton() { return Element<Engine::Button>(1); }
  Engine::Image* E_CloseButtonImage() { return Element<Engine::Image>(2); }
  Engine::Label* E_CloseTextText() { return Element<Engine::Label>(3); }
};

class UIIAPWait final : public Entity {
 public:
  using ViewComponentType = UIIAPWaitViewComponent;
  static constexpr std::int64_t kCloseDelayMs = 5000;  // real-time ms until "Close" without an answer
  std::shared_ptr<ET::ETCancellationToken> cancellationToken;  // of the running close delay
  bool isSuccess = false;                                      // the last result

  UIIAPWaitViewComponent* View() const { return GetComponent<UIIAPWaitViewComponent>(); }
};

// The product the dialog waits for, kept on the scene by the helper: a
// purchase result is shown only when its product id is this one.
class UIIAPWaitProduct final : public Entity {
 public:
  std::string productId;
};

class UIIAPWaitSystem {
 public:
  // The close button's click runs OnClose.
  static void RegisterUIEvent(UIIAPWait* self);
  // "Please wait...", the close button hidden, then DelayClose.
  static void ShowWindow(UIIAPWait* self, Entity* contextData);
  // Replaces the running delay by a new one of kCloseDelayMs; unless cancelled
  // meanwhile it ends by showing the button labelled "Close".
  static void DelayClose(UIIAPWait* self);
  // Cancels the delay and shows the button labelled "Confirm".
  static void ShowConfirm(UIIAPWait* self);
  static void OnPurchaseSuccess(UIIAPWait* self);
  static void OnPurchaseFail(UIIAPWait* self);
  static void OnPurchasePending(UIIAPWait* self);
  static void OnPurchaseRestoreResult(UIIAPWait* self, bool result);
  // Hides the dialog, then ends the wait Wait_UIIAPWaitHide with 0.
  static void OnClose(UIIAPWait* self);
  // The loaded dialog of `scene` when it waits for `productId`; null otherwise.
  static UIIAPWait* WaitingFor(EntityScene* scene, std::string_view productId);
};

class UIIAPWaitHelper {
 public:
  // Shows the dialog (not awaited) with `self` as context, records `productId`
  // as the product it waits for, asks the purchase service for it, and
  // completes when the dialog is closed.
  static ET::ETTask PurchaseAndShowUIIAPWait(Entity* self, std::string productId);
  // The same for a real-money store entry E, whose success flag belongs to this purchase: clears
  // E::isPurchaseSuccess, marks E::isPurchaseWaiting until the dialog is closed, then yields the
  // entry (none when it went meanwhile). While a purchase of the entry waits it starts nothing and
  // yields none at once.
  template <class E>
  static ET::ETTaskT<EntityRef<E>> PurchaseForEntry(E* self, std::string productId) {
    if (self->isPurchaseWaiting) co_return EntityRef<E>();
    const EntityRef<E> entry(self);
    self->isPurchaseSuccess = false;
    self->isPurchaseWaiting = true;
    co_await PurchaseAndShowUIIAPWait(self, std::move(productId));
    if (E* e = entry.Get()) e->isPurchaseWaiting = false;
    co_return entry;
  }
  // A success for entry E counts only while its purchase waits (a late answer changes nothing).
  template <class E>
  static void MarkSuccess(E* self) {
    if (self->isPurchaseWaiting) self->isPurchaseSuccess = true;
  }
};

class UIIAPWaitEventHandler final : public SystemWindowEventHandler<UIIAPWait, UIIAPWaitSystem> {};

}  // namespace Velloran
