#pragma once
// The view binding tables of the windows and of the widget kit, as the
// template lint reads them: every family's table, and the view of each
// registered window's template.
#include <span>

#include "platform/template_lint.h"

namespace Velloran {

// The widget kit's families (ui/widget_kit.h), the windows' panel families, then the windows'
// views.
std::span<const Engine::ViewBindings> ViewBindingTables();
std::span<const Engine::TemplateView> WindowTemplateViews();
// The panel families' own templates ("ES_ProducerUpgrade" for ESProducerUpgrade).
std::span<const Engine::TemplateView> WindowWidgetTemplateViews();

}  // namespace Velloran
