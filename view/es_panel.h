#pragma once
// The world-space panel widgets of the kitchen as their hosts see them: each is an entity, child
// of its panel view, with a view component over its "ES_" node and a system class (`SystemType`)
// with RegisterUIEvent, ShowWindow (with the model entity the panel stands for), Refresh and,
// where it has one, HideWindow. ESPanelSystem forwards to the widget's own system, so a host
// names only the widget.
//
// The research button's own content comes with the HUD widgets; until then its refresh counts.
#include "framework/entity.h"
#include "platform/template_lint.h"
#include "ui/view_binding.h"

namespace Velloran {

class ESPanelSystem {
 public:
  template <class W>
  static void RegisterUIEvent(W* self) {
    W::SystemType::RegisterUIEvent(self);
  }
  template <class W>
  static void ShowWindow(W* self, Entity* contextData) {
    W::SystemType::ShowWindow(self, contextData);
  }
  template <class W>
  static void Refresh(W* self) {
    W::SystemType::Refresh(self);
  }
  template <class W>
  static void HideWindow(W* self) {
    W::SystemType::HideWindow(self);
  }
};

// The research button on the tablecloth (no data).
class ESResearchBtnViewComponent final : public ViewComponentOf<ESResearchBtnViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {{"Root", "", "RectTransform"}};
};

class ESResearchBtnSystem;

class ESResearchBtn final : public Entity {
 public:
  using ViewComponentType = ESResearchBtnViewComponent;
  using SystemType = ESResearchBtnSystem;
  bool registered = false;
  bool shown = false;
  int refreshCount = 0;  // refreshes since the widget was made
};

class ESResearchBtnSystem {
 public:
  static void RegisterUIEvent(ESResearchBtn* self) { self->registered = true; }
  static void ShowWindow(ESResearchBtn* self, Entity*) { self->shown = true; }
  static void HideWindow(ESResearchBtn* self) { self->shown = false; }
  static void Refresh(ESResearchBtn* self) { ++self->refreshCount; }
};

}  // namespace Velloran

// The panels themselves, so that a host names them through this header.
#include "view/es_production_line_available_info.h"
#include "view/es_producer_upgrade_info.h"
#include "view/es_unlock_panels.h"
