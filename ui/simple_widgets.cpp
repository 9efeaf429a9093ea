/*
 * Carries out the widget operations by reading a family's row at run time and following its
 * indexes to scene elements. The calls arrive through SimpleWidgetBase, whose virtuals supply the
 * row and the view, so the family type is no longer needed here. Where a label sits inside a
 * nested widget, a table of function pointers turns the stored family number back into a type.
 */
#include "ui/simple_widgets.h"

#include <stdexcept>
#include <utility>

namespace Velloran {

namespace {

using NestedMaker = SimpleWidgetBase* (*)(SimpleWidgetView&, std::size_t row);

template <std::size_t I>
SimpleWidgetBase* MakeNested(SimpleWidgetView& view, std::size_t row) {
  return view.WidgetAt<SimpleWidget<static_cast<SimpleFamilyId>(I)>>(row);
}

template <std::size_t... I>
constexpr std::array<NestedMaker, sizeof...(I)> NestedMakers(std::index_sequence<I...>) {
  return {&MakeNested<I>...};
}
// Indexed by SimpleFamilyId: entry 18 creates or fetches through WidgetAt with the ESMoneyText
// type. The order must stay that of the enum.
constexpr auto kNestedMakers = NestedMakers(std::make_index_sequence<kSimpleFamilyCount>());

template <std::size_t... I>
void AppendTypes(TypeTable& types, std::index_sequence<I...>) {
  (AppendWidgetViewTypes<SimpleWidgetViewOf<static_cast<SimpleFamilyId>(I)>>(types), ...);
}

// Entry i repeats the name and rows of family i; the source table is constexpr, so it is ready
// before this initializer runs.
const std::array<Engine::ViewBindings, kSimpleFamilyCount> kBindings = [] {
  std::array<Engine::ViewBindings, kSimpleFamilyCount> b{};
  for (std::size_t i = 0; i < kSimpleFamilyCount; ++i)
    b[i] = {kSimpleFamilies[i].name, kSimpleFamilies[i].rows};
  return b;
}();

}  // namespace

Engine::SceneObject* SimpleWidgetView::NodeAt(std::int8_t row) {
  // Tested before the cast, since -2 would become a huge index. kNoRow has no such test, so
  // callers must filter it out first.
  if (row == kRootNode) {
    return HasRoot() ? uiTransform.Get() : nullptr;
  }
  const auto r = static_cast<std::size_t>(row);
  const std::string_view kind = Rows()[r].kind;
  Engine::Behaviour* element = nullptr;
  if (kind == "Button") {
    element = Element<Engine::Button>(r);
  } else if (kind == "Image") {
    element = Element<Engine::Image>(r);
  } else if (kind == "Label") {
    element = Element<Engine::Label>(r);
  } else {
    // Rows of a nested widget kind end here, so such a row cannot serve as a main node.
    throw std::logic_error("no node getter for element kind " + std::string(kind));
  }
  return element != nullptr ? &element->Owner() : nullptr;
}

void SimpleWidgetSystem::SetViewActive(SimpleWidgetBase* self, bool active) {
  SimpleWidgetView* view = self->BaseView();
  for (std::int8_t row : self->Family().main) {
    if (row == kNoRow) continue;
    Engine::SceneObject* node = view->NodeAt(row);
    if (node != nullptr && node->ActiveSelf() != active) node->SetActive(active);
  }
}

void SimpleWidgetSystem::AddListener(SimpleWidgetBase* self, std::function<void()> action) {
  const std::int8_t row = self->Family().button;
  if (row == kNoRow) throw std::logic_error(std::string(self->Family().name) + " has no button");
  if (Engine::Button* button = self->BaseView()->ButtonAt(static_cast<std::size_t>(row)))
    button->onClick.AddListener(std::move(action));
}

void SimpleWidgetSystem::RemoveAllListeners(SimpleWidgetBase* self) {
  const std::int8_t row = self->Family().button;
  if (row == kNoRow) throw std::logic_error(std::string(self->Family().name) + " has no button");
  if (Engine::Button* button = self->BaseView()->ButtonAt(static_cast<std::size_t>(row)))
    button->onClick.RemoveAllListeners();
}

Engine::Label* SimpleWidgetSystem::Label(SimpleWidgetBase* self, int slot) {
  const SimpleTextSlot& text = self->Family().text[static_cast<std::size_t>(slot)];
  if (text.row == kNoRow)
    throw std::logic_error(std::string(self->Family().name) + " has no label " + std::to_string(slot));
  SimpleWidgetView* view = self->BaseView();
  const auto row = static_cast<std::size_t>(text.row);
  if (text.nested < 0) return view->LabelAt(row);
  // For ESMoneyUnlockBtn, slot 0 is row 2 with nested 18: the maker returns the ESMoneyText in row
  // 2, and the recursion takes its row 0 label. That slot has nested -1, so it ends there.
  SimpleWidgetBase* nested = kNestedMakers[static_cast<std::size_t>(text.nested)](*view, row);
  return nested != nullptr ? Label(nested, 0) : nullptr;
}

std::span<const Engine::ViewBindings> SimpleFamilyBindings() {
  return kBindings;
}

void AppendSimpleWidgetTypes(TypeTable& types) {
  AppendTypes(types, std::make_index_sequence<kSimpleFamilyCount>());
}

}  // namespace Velloran
