/*
 * Adds the UI toolkit's rows to the end of the caller's type table: the window manager's awake
 * system, then the widget views, then two widgets that get system rows but no view rows here.
 * Nothing checks for rows already present, so a second call on the same table would append them
 * again.
 */
#include "ui/ui_catalogue.h"

#include "framework/event_system.h"
#include "ui/es_close_btn2.h"
#include "ui/es_close_widgets.h"
#include "ui/es_kit_buttons.h"
#include "ui/es_progress_bar_with_item.h"
#include "ui/es_reward_item1.h"
#include "ui/es_star_bar.h"
#include "ui/es_time_img.h"
#include "ui/es_toggle_group.h"
#include "ui/simple_widgets.h"
#include "ui/ui_component.h"
#include "ui/view_binding.h"
#include "ui/widget_level_up_progress_image.h"
#include "ui/widget_show_3d_view_component.h"

namespace Velloran {

void AppendUITypes(TypeTable& types) {
  // The window manager.
  types.push_back(SystemRow<UIComponentAwakeSystem>());
  // The widget kit: the simple families, then those with behaviour of their own.
  AppendSimpleWidgetTypes(types);
  AppendWidgetViewTypes<ESBlackBGCloseViewComponent>(types);
  AppendWidgetViewTypes<ESCloseBtn1ViewComponent>(types);
  AppendWidgetViewTypes<ESCloseBtn2ViewComponent>(types);
  AppendWidgetViewTypes<ESNoThanksBtnViewComponent>(types);
  AppendWidgetViewTypes<ESMessageNoThanksBtnViewComponent>(types);
  AppendWidgetViewTypes<ESAdCountBtn1ViewComponent>(types);
  AppendWidgetViewTypes<ESGemGrayBtnViewComponent>(types);
  AppendWidgetViewTypes<ESToggleGroupViewComponent>(types);
  AppendWidgetViewTypes<ESStarBarViewComponent>(types);
  // AppendWidgetViewTypes is given only the view class, so the widget's own destroy system is
  // listed separately.
  types.push_back(SystemRow<ESStarBarDestroySystem>());
  AppendWidgetViewTypes<ESProgressBarWithItemViewComponent>(types);
  AppendWidgetViewTypes<ESRewardItem1ViewComponent>(types);
  types.push_back(SystemRow<ESRewardItem1AwakeSystem>());
  types.push_back(SystemRow<ESRewardItem1DestroySystem>());
  AppendWidgetViewTypes<ESTimeImgViewComponent>(types);
  // UI behaviours: the two widget types that nothing creates.
  types.push_back(SystemRow<WidgetLevelUpProgressImageAwakeSystem>());
  // Each system type is its own row; an awake row does not bring the destroy system with it.
  types.push_back(SystemRow<WidgetLevelUpProgressImageDestroySystem>());
  types.push_back(SystemRow<WidgetShow3DViewComponentAwakeSystem>());
  types.push_back(SystemRow<WidgetShow3DViewComponentDestroySystem>());
}

}  // namespace Velloran
