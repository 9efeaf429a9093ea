#include "ui/ui_catalogue.h"

#include "framework/event_system.h"
#include "ui/widget_level_up_progress_image.h"
#include "ui/widget_show_3d_view_component.h"

namespace Velloran {

void AppendUITypes(TypeTable& types) {
  // UI behaviours: the two widget types that nothing creates.
  types.push_back(SystemRow<WidgetLevelUpProgressImageAwakeSystem>());
  types.push_back(SystemRow<WidgetLevelUpProgressImageDestroySystem>());
  types.push_back(SystemRow<WidgetShow3DViewComponentAwakeSystem>());
  types.push_back(SystemRow<WidgetShow3DViewComponentDestroySystem>());
}

}  // namespace Velloran
