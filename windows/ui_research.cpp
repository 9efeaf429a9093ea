/*
 * Fills the research window with one row per item on offer and switches between pages. ShowWindow
 * fixes the current world and page One, and RefreshItems rebuilds the list from the page that
 * GetCurrentPage finds. The scroll view then calls back into RenderCell, which joins a row entity
 * to a cell. HideWindow drops the rows, cells and world again.
 */
#include "windows/ui_research.h"


namespace Velloran {
namespace {

const std::vector<ResearchItem*>& OfferOf(const ResearchPage* page) {
  // Static because the function returns a reference; a local empty vector would be gone before the
  // caller read it.
  static const std::vector<ResearchItem*> kNone;
  return page != nullptr ? page->researchToUnlockList : kNone;
}

}  // namespace

void UIResearchSystem::RegisterUIEvent(UIResearch* self) {
  UIResearchViewComponent* view = self->View();
  ESBlackBGCloseSystem::RegisterUIEvent(view->ESBlackBGClose());
  ESCloseBtn1System::RegisterUIEvent(view->ESCloseBtn1());
  ESToggleGroupSystem::RegisterUIEvent(view->ESToggleGroup());
  if (LoopVerticalScrollView* list = view->E_LoopVerticalScrollViewLoopVerticalScrollView()) {
    const EntityRef<UIResearch> window(self);
    list->SetRenderCellAction([window](int index, Engine::SceneObject& cell) {
      if (UIResearch* w = window.Get()) RenderCell(w, index, cell);
    });
  }
}

void UIResearchSystem::ShowWindow(UIResearch* self, Entity*) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  const WorldComponent* worlds = scene ? scene->GetComponent<WorldComponent>() : nullptr;
  self->world = EntityRef<World>(worlds ? WorldComponentSystem::GetCurrent(worlds) : nullptr);
  UIResearchViewComponent* view = self->View();
  ESBlackBGCloseSystem::ShowWindow(view->ESBlackBGClose(), self->Parent());
  ESCloseBtn1System::ShowWindow(view->ESCloseBtn1(), self->Parent());
  self->currentPageType = ResearchPageType::One;
  ESToggleGroupSystem::ShowWindow(view->ESToggleGroup(), nullptr);
  // Set again after the toggle group is shown, so the list below is built for page One even if
  // showing the tabs changed the page.
  self->currentPageType = ResearchPageType::One;
  RefreshItems(self);
  self->isShow = true;
}

void UIResearchSystem::HideWindow(UIResearch* self) {
  ScrollViewHelper::RemoveUIScrollItems(self->scrollItemResearchInfos);
  if (LoopVerticalScrollView* list = self->View()->E_LoopVerticalScrollViewLoopVerticalScrollView())
    list->ClearCells();
  self->world = {};
  self->isShow = false;
}

void UIResearchSystem::RefreshItems(UIResearch* self) {
  ResearchPage* page = GetCurrentPage(self);
  // The offer is brought up to date before it is counted, since the count fixes the number of
  // rows.
  if (page != nullptr) ResearchPageSystem::PopulateToUnlockList(page);
  LoopVerticalScrollView* list = self->View()->E_LoopVerticalScrollViewLoopVerticalScrollView();
  if (list == nullptr) return;
  list->ClearCells();
  const int count = static_cast<int>(OfferOf(page).size());
  // Row entities must exist before SetVisible, because RenderCell looks them up by index and skips
  // a cell that has none.
  ScrollViewHelper::AddUIScrollItems(*self, self->scrollItemResearchInfos, count);
  ScrollViewHelper::SetVisible(*list, true, count);
  ESResearchItemAdditionOptionSystem::Refresh(self->View()->ESResearchItemAdditionOption());
}

void UIResearchSystem::RenderCell(UIResearch* self, int index, Engine::SceneObject& cell) {
  // Guards against a cell drawn while no rows exist, or for an index outside the present offer.
  if (!self->scrollItemResearchInfos) return;
  auto it = self->scrollItemResearchInfos->find(index);
  if (it == self->scrollItemResearchInfos->end() || it->second == nullptr) return;
  Scroll_ItemResearchInfo* row = it->second->BindTrans(cell);
  Scroll_ItemResearchInfoSystem::RegisterUIEvent(row);
  // The offer is fetched anew for each cell and the index points into it, so the list and the page
  // must agree on order and size.
  Scroll_ItemResearchInfoSystem::RefreshInScrollView(row, index, OfferOf(GetCurrentPage(self)));
}

// Each missing link, from world to research to page, gives null, which OfferOf turns into an empty
// list.
ResearchPage* UIResearchSystem::GetCurrentPage(const UIResearch* self) {
  const World* w = self->world.Get();
  const ResearchComponent* research = w ? WorldSystem::GetResearchComponent(w) : nullptr;
  return research ? ResearchComponentSystem::GetPage(research, self->currentPageType) : nullptr;
}

void UIResearchSystem::RefreshPage(UIResearch* self, ResearchPageType pageType) {
  // The page type must change first, as RefreshItems reads it through GetCurrentPage.
  self->currentPageType = pageType;
  RefreshItems(self);
}

}  // namespace Velloran
