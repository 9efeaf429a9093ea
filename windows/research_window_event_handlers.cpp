/*
 * Keeps the research window in step with currency, page and upgrade events. Its handlers share one
 * lookup and do nothing when that yields no window. Currency events also require the window to be
 * shown, whereas page and upgrade events require its world to be set.
 */
#include "windows/research_window_event_handlers.h"

#include "ui/ui_component.h"
#include "windows/ui_research.h"

namespace Velloran {
namespace {

// Returns null for a null scene, a scene without a UI component or a window that is not found, so
// callers need a single null test.
UIResearch* ResearchWindow(EntityScene* scene) {
  UIComponent* ui = scene ? scene->GetComponent<UIComponent>() : nullptr;
  return ui ? UIComponentSystem::GetWindow<UIResearch>(ui) : nullptr;
}

}  // namespace

ET::ETTask GemRefreshEventUIResearchViewRefresh::Run(EntityScene* scene, GemRefreshEvent) {
  UIResearch* window = ResearchWindow(scene);
  if (window != nullptr && window->isShow) UIResearchSystem::RefreshItems(window);
  co_return;
}

ET::ETTask MoneyRefreshEventUIResearchViewRefresh::Run(EntityScene* scene, MoneyRefreshEvent) {
  UIResearch* window = ResearchWindow(scene);
  if (window != nullptr && window->isShow) UIResearchSystem::RefreshItems(window);
  co_return;
}

ET::ETTask ResearchToggleValueChangeEventUIResearchRefresh::Run(EntityScene* scene,
                                                                 ResearchToggleValueChangeEvent a) {
  UIResearch* window = ResearchWindow(scene);
  if (window != nullptr && window->world.Get() != nullptr) UIResearchSystem::RefreshPage(window, a.data);
  co_return;
}

ET::ETTask ResearchUpgradeEventUIResearchRefresh::Run(EntityScene* scene, ResearchUpgradeEvent) {
  UIResearch* window = ResearchWindow(scene);
  if (window != nullptr && window->world.Get() != nullptr) UIResearchSystem::RefreshItems(window);
  co_return;
}

}  // namespace Velloran
