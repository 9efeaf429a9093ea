/*
 * Handles the answer to the rating question. Yes and no both record hasRate and hide the window,
 * while yes also asks the ad view for the rate prompt in between.
 */
#include "windows/ui_rate.h"

#include "model/player_info_component.h"
#include "monetisation/ad_view_component.h"
#include "ui/ui_component.h"

namespace Velloran {
namespace {

// Without a scene or player nothing is recorded, but the callers still close the window.
void MarkRated(UIRate* self) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  if (auto* player = scene ? scene->GetComponent<PlayerInfoComponent>() : nullptr)
    PlayerInfoComponentSystem::SetHasRate(player, true);
}

void Bind(UIRate* self, Engine::Button* button, void (*handler)(UIRate*)) {
  if (button == nullptr) return;
  // The handler is a plain function pointer and the window a reference, so the listener keeps no
  // raw window pointer.
  button->onClick.AddListener([window = EntityRef<UIRate>(self), handler] {
    if (UIRate* w = window.Get()) handler(w);
  });
}

}  // namespace

void UIRateSystem::RegisterUIEvent(UIRate* self) {
  Bind(self, self->View()->E_YesButtonButton(), &OnYes);
  Bind(self, self->View()->E_NoButtonButton(), &OnNo);
}

void UIRateSystem::OnYes(UIRate* self) {
  MarkRated(self);
  // The answer is already recorded here, so a missing ad view skips the prompt alone.
  if (AdViewComponent* ads = AdViewComponentSystem::Get()) AdViewComponentSystem::ShowRate(ads);
  OnClose(self);
}

void UIRateSystem::OnNo(UIRate* self) {
  MarkRated(self);
  OnClose(self);
}

void UIRateSystem::OnClose(UIRate* self) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  if (UIComponent* ui = scene ? scene->GetComponent<UIComponent>() : nullptr)
    UIComponentSystem::HideWindow<UIRate>(ui);
}

}  // namespace Velloran
