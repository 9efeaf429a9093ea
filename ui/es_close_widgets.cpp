/*
 * Gives close and decline widgets their shared behaviour: TakeWindow stores the id of the window
 * being shown, and the listener added by HideOnClick reads that id when the click comes. The two
 * decline buttons build on this and start a fade each time they are shown. ESNoThanksBtn also
 * passes CountDecline as the step to run after hiding.
 */
#include "ui/es_close_widgets.h"

#include "framework/root.h"
#include "monetisation/ad_component.h"
#include "ui/ui_component.h"
#include "ui/ui_tween_helper.h"

namespace Velloran {

namespace {

// Any link of the chain may be absent; the decline then goes uncounted and the click has still
// hidden the window.
void CountDecline(WindowCloseWidget*) {
  AdComponent* ads = AdComponentSystem::Get();
  AdInterstitialComponent* interstitial = ads ? AdComponentSystem::GetAdInterstitial(ads) : nullptr;
  if (interstitial != nullptr && interstitial->noThanksAdInterCounterComponent != nullptr)
    AdInterstitialCounterComponentSystem::Add(interstitial->noThanksAdInterCounterComponent);
}

}  // namespace

void CloseWidgetSystem::TakeWindow(WindowCloseWidget* self, Entity* contextData) {
  if (auto* window = dynamic_cast<UIWindow*>(contextData)) self->windowId = window->windowId;
}

void CloseWidgetSystem::HideOnClick(WindowCloseWidget* self, Engine::Button* button,
                                    void (*after)(WindowCloseWidget*)) {
  if (button == nullptr) return;
  button->onClick.AddListener([widget = EntityRef<WindowCloseWidget>(self), after] {
    WindowCloseWidget* w = widget.Get();
    if (w == nullptr || w->windowId.IsEmpty()) return;
    EntityScene* scene = Root::RootScene();
    UIComponentSystem::HideWindow(scene ? scene->GetComponent<UIComponent>() : nullptr, w->windowId);
    // Hiding the window may dispose the widget, so the reference is resolved again; if it is gone,
    // `after` is skipped.
    if (after != nullptr && (w = widget.Get()) != nullptr) after(w);
  });
}

void ESNoThanksBtnSystem::ShowWindow(ESNoThanksBtn* self, Entity* contextData) {
  CloseWidgetSystem::TakeWindow(self, contextData);
  // The fade is started and not awaited, so ShowWindow returns while the button is still inert.
  UITweenHelper::FadeNoInteractiveButton(self->View()->E_ButtonButton(), kDeclineFadeWaitMs).Forget();
}

// Meant to run once per bound button: a second call adds a second listener, and one click could
// then count two declines.
void ESNoThanksBtnSystem::RegisterUIEvent(ESNoThanksBtn* self) {
  CloseWidgetSystem::HideOnClick(self, self->View()->E_ButtonButton(), &CountDecline);
}

void ESMessageNoThanksBtnSystem::ShowWindow(ESMessageNoThanksBtn* self, Entity* contextData) {
  CloseWidgetSystem::TakeWindow(self, contextData);
  UITweenHelper::FadeNoInteractiveButton(self->View()->E_ButtonButton(), kDeclineFadeWaitMs).Forget();
}

void ESMessageNoThanksBtnSystem::SetText(ESMessageNoThanksBtn* self, std::string_view text) {
  if (Engine::Label* label = self->View()->E_TextText()) label->text.assign(text);
}

}  // namespace Velloran
