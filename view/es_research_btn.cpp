/*
 * Drives the button that opens the research window, along with its red-dot badge. A refresh looks
 * up the current world's research component and hides the button if there is none or it is
 * inactive, otherwise it shows the button and the count. A click goes through the root scene's UI
 * component and uses nothing of the panel.
 */
#include <string>

#include "framework/root.h"
#include "model/research_component.h"
#include "model/world.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "ui/ui_component.h"
#include "ui/window_id.h"
#include "view/es_panel.h"
#include "view/es_panel_support.h"

namespace Velloran {

namespace {

template <class E>
void Show(E* element, bool active) {
  // A widget missing from the view is skipped, so the rest of the refresh still runs.
  if (element != nullptr) ESPanelSupport::SetActive(&element->Owner(), active);
}

}  // namespace

void ESResearchBtnSystem::RegisterUIEvent(ESResearchBtn* self) {
  ESPanelSupport::OnClick(self, self->View()->E_ResearchButtonButton(), &OnResearch);
}

void ESResearchBtnSystem::ShowWindow(ESResearchBtn* self, Entity*) { Refresh(self); }

void ESResearchBtnSystem::Refresh(ESResearchBtn* self) {
  ESResearchBtnViewComponent* view = self->View();
  Engine::SceneObject* root = ESPanelSupport::Root(view);
  if (root == nullptr) return;
  WorldComponent* worlds = WorldComponentSystem::Instance();
  World* world = worlds != nullptr ? WorldComponentSystem::GetCurrent(worlds) : nullptr;
  const ResearchComponent* research = world != nullptr ? WorldSystem::GetResearchComponent(world) : nullptr;
  if (research == nullptr || !ResearchComponentSystem::IsActive(research)) {
    ESPanelSupport::SetActive(root, false);
    return;
  }
  ESPanelSupport::SetActive(root, true);
  const std::int32_t n = ResearchComponentSystem::GetTotalRedDotCount(research);
  Show(view->E_ResearchRedDotImageImage(), n > 0);
  // At zero the badge is hidden and its label keeps the old number, which is rewritten before it
  // matters again.
  if (n <= 0) return;
  if (Engine::Label* label = view->E_ResearchRedDotTextText()) label->text = std::to_string(n);
}

void ESResearchBtnSystem::OnResearch(ESResearchBtn*) {
  EntityScene* scene = Root::RootScene();
  UIComponent* ui = scene != nullptr ? scene->GetComponent<UIComponent>() : nullptr;
  // The window opens asynchronously and nothing here waits for it.
  if (ui != nullptr) UIComponentSystem::ShowWindow(ui, UIWindowIds::UIResearch).Forget();
}

}  // namespace Velloran
