#pragma once
// The world-space panel widgets of the kitchen (the unlock, upgrade, availability, reset and
// research panels), as far as the 3D views host them: each is an entity, child of its panel
// view, with a view component over its "ES_" node; RegisterUIEvent, ShowWindow (with the model
// entity the panel stands for), Refresh and HideWindow. Their own content and rules come with
// the widgets' own work; until then a refresh only counts.
#include "framework/entity.h"
#include "platform/template_lint.h"
#include "ui/view_binding.h"

namespace Velloran {

// The view component of panel widget W: its own node.
template <class W>
class ESPanelViewComponent final : public ViewComponentOf<ESPanelViewComponent<W>> {
 public:
  static constexpr Engine::BindingRow kRows[] = {{"Root", "", "RectTransform"}};
};

class ESPanel : public Entity {
 public:
  EntityRef<Entity> data;  // the model entity of the last ShowWindow (none for the research button)
  bool registered = false;
  bool shown = false;
  int refreshCount = 0;  // refreshes since the widget was made
};

class ESPanelSystem {
 public:
  static void RegisterUIEvent(ESPanel* self) { self->registered = true; }
  static void ShowWindow(ESPanel* self, Entity* contextData) {
    self->data = EntityRef<Entity>(contextData);
    self->shown = true;
  }
  static void HideWindow(ESPanel* self) { self->shown = false; }
  static void Refresh(ESPanel* self) { ++self->refreshCount; }
};

#define VELLORAN_ES_PANEL(Name)                                 \
  class Name final : public ESPanel {                           \
   public:                                                      \
    using ViewComponentType = ESPanelViewComponent<Name>;       \
  }

// The world reset panel (data: the world).
VELLORAN_ES_PANEL(ESWorldResetInfo);
// The research button on the tablecloth (no data).
VELLORAN_ES_PANEL(ESResearchBtn);
// The paid unlock panel of a production line (data: the line).
VELLORAN_ES_PANEL(ESProductionLineUnlockInfo);
// The unlock panel of a producer (data: the producer).
VELLORAN_ES_PANEL(ESProducerUnlockInfo);
// The upgrade panel of a producer (data: the producer).
VELLORAN_ES_PANEL(ESProducerUpgradeInfo);
// The unlock panel of a cutting board (data: the board).
VELLORAN_ES_PANEL(ESCuttingBoardUnlockInfo);

#undef VELLORAN_ES_PANEL

}  // namespace Velloran
