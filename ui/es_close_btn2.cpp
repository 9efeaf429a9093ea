/*
 * Ties a close button to one window: ShowWindow stores the window's id and the click listener
 * reads it at click time, so a later ShowWindow retargets a listener that was already added.
 */
#include "ui/es_close_btn2.h"

#include "framework/root.h"
#include "ui/ui_component.h"

namespace Velloran {

void ESCloseBtn2System::ShowWindow(ESCloseBtn2* self, Entity* contextData) {
  if (auto* window = dynamic_cast<UIWindow*>(contextData)) self->windowId = window->windowId;
}

void ESCloseBtn2System::RegisterUIEvent(ESCloseBtn2* self) {
  Engine::Button* button = self->View()->E_CloseButtonButton();
  if (button == nullptr) return;
  // The listener can outlive the widget, so it holds an EntityRef and does nothing once that
  // resolves to null.
  button->onClick.AddListener([widget = EntityRef<ESCloseBtn2>(self)] {
    ESCloseBtn2* w = widget.Get();
    if (w == nullptr || w->windowId.IsEmpty()) return;
    EntityScene* scene = Root::RootScene();
    UIComponentSystem::HideWindow(scene ? scene->GetComponent<UIComponent>() : nullptr, w->windowId);
  });
}

}  // namespace Velloran
