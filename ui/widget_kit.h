#pragma once
// The widget kit's table: each sub-view widget family with its view binding
// table, by family name (what the template lint resolves widget nodes with).
#include <span>

#include "platform/template_lint.h"

namespace Velloran {

std::span<const Engine::ViewBindings> WidgetKitTables();

}  // namespace Velloran
