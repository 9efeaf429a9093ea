#pragma once
// The widget kit's table: each sub-view widget family with its view binding
// table, by family name (what the template lint resolves widget nodes with),
// and the kit's own template of each family ("ES_AdBtn" for ESAdBtn), which
// the lint checks against the family's table.
#include <span>

#include "platform/template_lint.h"

namespace Velloran {

std::span<const Engine::ViewBindings> WidgetKitTables();
std::span<const Engine::TemplateView> WidgetKitTemplates();

}  // namespace Velloran
