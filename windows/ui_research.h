#pragma once
// UIResearch: the research window. It lists the items offered on one of the current world's two
// research pages, one row per item, and switches pages with its two tabs. It always opens on
// page One. A page the world's research does not have is shown as an empty list. The
// addition-option panel stays hidden.
#include <map>
#include <memory>

#include "framework/entity.h"
#include "model/research_component.h"
#include "model/world.h"
#include "ui/es_close_widgets.h"
#include "ui/es_toggle_group.h"
#include "ui/loop_vertical_scroll_view.h"
#include "ui/scroll_view_helper.h"
#include "ui/view_binding.h"
#include "ui/window_event_handler.h"
#include "windows/es_research_item_addition_option.h"
#include "windows/scroll_item_research_info.h"

namespace Velloran {

class UIResearchViewComponent final : public ViewComponentOf<UIResearchViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESBlackBGClose", "ES_BlackBGClose", "ESBlackBGClose"},
      {"ESCloseBtn1", "Bg2/ES_CloseBtn1", "ESCloseBtn1"},
      {"ESToggleGroup", "Bg2/ES_ToggleGroup", "ESToggleGroup"},
      {"E_LoopVerticalScrollViewLoopVerticalScrollView", "Bg2/Page/E_LoopVerticalScrollView",
       "LoopVerticalScrollView"},
      {"E_TitleText", "Bg2/E_Title", "Label"},
      {"ESResearchItemAdditionOption", "Bg2/ES_ResearchItemAdditionOption", "ESResearchItemAdditionOption"},
  };
  Velloran::ESBlackBGClose* ESBlackBGClose() { return Widget<Velloran::ESBlackBGClose>(0); }
  Velloran::ESCloseBtn1* ESCloseBtn1() { return Widget<Velloran::ESCloseBtn1>(1); }
  Velloran::ESToggleGroup* ESToggleGroup() { return Widget<Velloran::ESToggleGroup>(2); }
  LoopVerticalScrollView* E_LoopVerticalScrollViewLoopVerticalScrollView() {
    return Element<LoopVerticalScrollView>(3);
  }
  Engine::Label* E_TitleText() { return Element<Engine::Label>(4); }
  Velloran::ESResearchItemAdditionOption* ESResearchItemAdditionOption() {
    return Widget<Velloran::ESResearchItemAdditionOption>(5);
  }
};

class UIResearch final : public Entity {
 public:
  using ViewComponentType = UIResearchViewComponent;
  ScrollViewHelper::Items<Scroll_ItemResearchInfo> scrollItemResearchInfos;  // row index -> row entity
  EntityRef<World> world;  // the world shown; none while hidden
  ResearchPageType currentPageType = ResearchPageType::One;
  bool isShow = false;

  UIResearchViewComponent* View() const { return GetComponent<UIResearchViewComponent>(); }
};

class UIResearchSystem {
 public:
  // The background and close button hide the window; the tabs publish their page; the list
  // renders its rows with RenderCell.
  static void RegisterUIEvent(UIResearch* self);
  // The current world, the left tab on, page One filled; `isShow` set.
  static void ShowWindow(UIResearch* self, Entity* contextData);
  // Every row entity disposed, every cell back in its pool, no world.
  static void HideWindow(UIResearch* self);
  // Rebuilds the list from the current page's offer; a missing page gives an empty list.
  static void RefreshItems(UIResearch* self);
  static void RenderCell(UIResearch* self, int index, Engine::SceneObject& cell);
  // The window world's page of `currentPageType`; null without a world or such a page.
  static ResearchPage* GetCurrentPage(const UIResearch* self);
  static void RefreshPage(UIResearch* self, ResearchPageType pageType);
};

class UIResearchEventHandler final : public SystemWindowEventHandler<UIResearch, UIResearchSystem> {};

}  // namespace Velloran
