#include "ui/ui_catalogue.h"

#include "framework/event_system.h"
#include "ui/es_close_btn2.h"
#include "ui/ui_component.h"
#include "ui/view_binding.h"
#include "ui/widget_level_up_progress_image.h"
#include "ui/widget_show_3d_view_component.h"

namespace Velloran {

void AppendUITypes(TypeTable& types) {
  // The window manager.
  types.push_back(SystemRow<UIComponentAwakeSystem>());
  // The widget kit.
  AppendWidgetViewTypes<ESCloseBtn2ViewComponent>(types);
  // UI behaviours: the two widget types that nothing creates.
  types.push_back(SystemRow<WidgetLevelUpProgressImageAwakeSystem>());
  types.push_back(SystemRow<WidgetLevelUpProgressImageDestroySystem>());
  types.push_back(SystemRow<WidgetShow3DViewComponentAwakeSystem>());
  types.push_back(SystemRow<WidgetShow3DViewComponentDestroySystem>());
}

}  // namespace Velloran
