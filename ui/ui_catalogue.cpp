#include "ui/ui_catalogue.h"

#include "framework/event_system.h"
#include "ui/es_close_btn2.h"
#include "ui/ui_component.h"
#include "ui/view_binding.h"

namespace Velloran {

void AppendUITypes(TypeTable& types) {
  // The window manager.
  types.push_back(SystemRow<UIComponentAwakeSystem>());
  // The widget kit.
  AppendWidgetViewTypes<ESCloseBtn2ViewComponent>(types);
}

}  // namespace Velloran
