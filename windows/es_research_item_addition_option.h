#pragma once
// ESResearchItemAdditionOption: the addition-option panel of the research window. It holds one
// research row ("bg/Item_ResearchInfo") drawn in the gem pattern; the window keeps the panel
// hidden.
#include <span>

#include "framework/entity.h"
#include "model/research_item.h"
#include "ui/view_binding.h"
#include "windows/scroll_item_research_info.h"

namespace Velloran {

class ESResearchItemAdditionOptionViewComponent final
    : public ViewComponentOf<ESResearchItemAdditionOptionViewComponent> {
 public:
  // The row below "bg" is bound by BindTrans, not through the table.
  static constexpr std::span<const Engine::BindingRow> kRows{};
};

class ESResearchItemAdditionOption final : public Entity {
 public:
  using ViewComponentType = ESResearchItemAdditionOptionViewComponent;
  EntityRef<Scroll_ItemResearchInfo> scrollItem;  // the row, a child made on first use

  ESResearchItemAdditionOptionViewComponent* View() const {
    return GetComponent<ESResearchItemAdditionOptionViewComponent>();
  }
};

class ESResearchItemAdditionOptionSystem {
 public:
  static constexpr const char* kItemPath = "bg/Item_ResearchInfo";

  static void RegisterUIEvent(ESResearchItemAdditionOption*) {}
  // Refresh, whatever the context.
  static void ShowWindow(ESResearchItemAdditionOption* self, Entity* contextData);
  // Hides the panel.
  static void Refresh(ESResearchItemAdditionOption* self);
  // The row, made as a child and bound to kItemPath on first use; null without that node.
  static Scroll_ItemResearchInfo* ScrollItem(ESResearchItemAdditionOption* self);
  // The row shown exactly when `show` and the item's research has its addition option switched
  // on; the row then shows `research` in the gem pattern. Nothing without an item.
  static void RefreshScrollItem(ESResearchItemAdditionOption* self, bool show, ResearchItem* research);
};

}  // namespace Velloran
