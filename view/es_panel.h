#pragma once
// The world-space panel widgets of the kitchen as their hosts see them: each is an entity, child
// of its panel view, with a view component over its "ES_" node and a system class (`SystemType`)
// with RegisterUIEvent, ShowWindow (with the model entity the panel stands for), Refresh and,
// where it has one, HideWindow. ESPanelSystem forwards to the widget's own system, so a host
// names only the widget.
#include "framework/entity.h"
#include "platform/template_lint.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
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

// The research button on the tablecloth (no data): it opens the research window and shows, on
// its red dot, how many offered research steps the player can pay now.
class ESResearchBtnViewComponent final : public ViewComponentOf<ESResearchBtnViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"E_ResearchButtonButton", "E_ResearchButton", "Button"},
      {"E_ResearchButtonImage", "E_ResearchButton", "Image"},
      {"E_ResearchRedDotImageImage", "E_ResearchButton/E_ResearchRedDotImage", "Image"},
      {"E_ResearchRedDotTextText", "E_ResearchButton/E_ResearchRedDotImage/E_ResearchRedDotText", "Label"},
  };
  Engine::Button* E_ResearchButtonButton() { return Element<Engine::Button>(0); }
  Engine::Image* E_ResearchRedDotImageImage() { return Element<Engine::Image>(2); }
  Engine::Label* E_ResearchRedDotTextText() { return Element<Engine::Label>(3); }
};

class ESResearchBtnSystem;

class ESResearchBtn final : public Entity {
 public:
  using ViewComponentType = ESResearchBtnViewComponent;
  using SystemType = ESResearchBtnSystem;
  ViewComponentType* View() const { return GetComponent<ViewComponentType>(); }
};

class ESResearchBtnSystem {
 public:
  // Button click -> OnResearch.
  static void RegisterUIEvent(ESResearchBtn* self);
  // Refresh (no context).
  static void ShowWindow(ESResearchBtn* self, Entity* contextData);
  static void HideWindow(ESResearchBtn*) {}
  // The current world's research inactive: the node hidden. Otherwise the node shown, and the red
  // dot shown with n = GetTotalRedDotCount in decimal when n > 0, hidden otherwise.
  static void Refresh(ESResearchBtn* self);
  // Shows the research window (no context).
  static void OnResearch(ESResearchBtn* self);
};

}  // namespace Velloran

// The panels themselves, so that a host names them through this header.
#include "view/es_production_line_available_info.h"
#include "view/es_producer_upgrade_info.h"
#include "view/es_unlock_panels.h"
