/*
 * Keeps the panel's root switched off and manages its single research row. ShowWindow and Refresh
 * do no more than hide the root, while RefreshScrollItem gets the row, sets its visibility and has
 * it drawn for the given research.
 */
#include "windows/es_research_item_addition_option.h"

#include "model/research_component.h"
#include "model/world.h"
#include "ui/ui_component.h"

namespace Velloran {

void ESResearchItemAdditionOptionSystem::ShowWindow(ESResearchItemAdditionOption* self, Entity*) { Refresh(self); }

void ESResearchItemAdditionOptionSystem::Refresh(ESResearchItemAdditionOption* self) {
  Engine::SceneObject* root = self->View() ? self->View()->uiTransform.Get() : nullptr;
  if (root != nullptr && root->ActiveSelf()) root->SetActive(false);
}

Scroll_ItemResearchInfo* ESResearchItemAdditionOptionSystem::ScrollItem(ESResearchItemAdditionOption* self) {
  // A living row is reused; one that has been disposed resolves to null and is built again below.
  if (Scroll_ItemResearchInfo* item = self->scrollItem.Get()) return item;
  Engine::SceneObject* root = self->View() ? self->View()->uiTransform.Get() : nullptr;
  Engine::Transform* node = root ? UIFindHelper::FindDeepChild(root, kItemPath) : nullptr;
  if (node == nullptr) return nullptr;
  Scroll_ItemResearchInfo* item = self->AddChild<Scroll_ItemResearchInfo>()->BindTrans(node->Owner());
  self->scrollItem = EntityRef<Scroll_ItemResearchInfo>(item);
  return item;
}

void ESResearchItemAdditionOptionSystem::RefreshScrollItem(ESResearchItemAdditionOption* self, bool show,
                                                            ResearchItem* research) {
  Scroll_ItemResearchInfo* item = research ? ScrollItem(self) : nullptr;
  if (item == nullptr) return;
  const World* world = ResearchItemSystem::GetWorld(research);
  const ResearchComponent* researchComponent = world ? WorldSystem::GetResearchComponent(world) : nullptr;
  // A missing world or research component counts as the option being off. The row is then hidden
  // but still receives the research below.
  const bool visible = show && researchComponent != nullptr && ResearchComponentSystem::IsAddOptionActive(researchComponent);
  if (Engine::SceneObject* node = item->View()->uiTransform.Get(); node != nullptr && node->ActiveSelf() != visible)
    node->SetActive(visible);
  // Set before the redraw, since RefreshGemPattern is handed just the row and must find the
  // research through it.
  item->research = EntityRef<ResearchItem>(research);
  Scroll_ItemResearchInfoSystem::RefreshGemPattern(item);
}

}  // namespace Velloran
