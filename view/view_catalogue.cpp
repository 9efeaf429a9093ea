/*
 * Adds the view's system rows to a type table owned by the caller. Lifecycle systems are pushed
 * one by one through SystemRow, while the widget components go through AppendWidgetViewTypes, one
 * call per component type. Rows land behind whatever the table already holds, in the order of the
 * statements. Nothing here checks for duplicates, so the function is meant to run once per table.
 */
#include "view/view_catalogue.h"

#include "framework/event_system.h"
#include "view/audio_view_component.h"
#include "view/beginner_guide_finger_view.h"
#include "view/camera_view_component.h"
#include "view/cooking_pot_view.h"
#include "view/cutting_board_view.h"
#include "view/es_panel.h"
#include "view/es_production_line_available_info.h"
#include "view/flying_object_view.h"
#include "view/input_view_component.h"
#include "view/physics_view_component.h"
#include "view/producer_view.h"
#include "view/world_view.h"
#include "view/wrap_canvas.h"

namespace Velloran {

void AppendViewTypes(TypeTable& types) {
  // Sound, haptics, coin effects and guide fingers.
  types.push_back(SystemRow<AudioViewComponentAwakeSystem>());
  types.push_back(SystemRow<BeginnerGuideFingerViewDestroySystem>());
  // The canvas wrapper.
  types.push_back(SystemRow<WrapCanvasAwakeSystem>());
  // Touch input and camera panning.
  types.push_back(SystemRow<InputViewComponentAwakeSystem>());
  // Input has a row for deserialising besides the one for waking, unlike the other components
  // listed here.
  types.push_back(SystemRow<InputViewComponentDeserializeSystem>());
  types.push_back(SystemRow<CameraViewComponentAwakeSystem>());
  types.push_back(SystemRow<SceneObjectComponentAwakeSystem>());
  types.push_back(SystemRow<SceneObjectComponentDestroySystem>());
  // The world views and the world-space panels' widgets.
  types.push_back(SystemRow<WorldViewAwakeSystem>());
  types.push_back(SystemRow<WorldViewDestroySystem>());
  // CuttingBoardView has only a destroy row in this list, where WorldView has an awake row too.
  types.push_back(SystemRow<CuttingBoardViewDestroySystem>());
  // The producer and pot views.
  types.push_back(SystemRow<ProducerViewUpdateSystem>());
  types.push_back(SystemRow<ProducerViewDestroySystem>());
  // The manufacture view has its own update and destroy rows, separate from those of ProducerView
  // above.
  types.push_back(SystemRow<ProducerManufactureComponentViewUpdateSystem>());
  types.push_back(SystemRow<ProducerManufactureComponentViewDestroySystem>());
  // The flying object.
  types.push_back(SystemRow<FlyingObjectViewUpdateSystem>());
  types.push_back(SystemRow<FlyingObjectViewDestroySystem>());
  AppendWidgetViewTypes<ESWorldResetInfoViewComponent>(types);
  AppendWidgetViewTypes<ESResearchBtnViewComponent>(types);
  AppendWidgetViewTypes<ESProductionLineUnlockInfoViewComponent>(types);
  AppendWidgetViewTypes<ESProductionLineAvailableInfoViewComponent>(types);
  // This is the one widget with an extra awake system named here, kept directly behind its own
  // widget rows.
  types.push_back(SystemRow<ESProductionLineAvailableInfoAwakeSystem>());
  AppendWidgetViewTypes<ESProducerUnlockInfoViewComponent>(types);
  AppendWidgetViewTypes<ESProducerUpgradeInfoViewComponent>(types);
  AppendWidgetViewTypes<ESCuttingBoardUnlockInfoViewComponent>(types);
}

}  // namespace Velloran
