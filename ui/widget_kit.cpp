#include "ui/widget_kit.h"

#include "ui/es_close_btn2.h"

namespace Velloran {
namespace {

constexpr Engine::ViewBindings kFamilies[] = {
    BindingsOf<ESCloseBtn2ViewComponent>("ESCloseBtn2"),
};

}  // namespace

std::span<const Engine::ViewBindings> WidgetKitTables() {
  return kFamilies;
}

}  // namespace Velloran
