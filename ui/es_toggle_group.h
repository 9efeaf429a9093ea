#pragma once
// ESToggleGroup: the two page tabs of the research window. The title of the tab that is on is
// white, the other takes `color`; turning a tab on publishes ResearchToggleValueChangeEvent with
// its page (left One, right Two).
#include "framework/entity.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "ui/view_binding.h"

namespace Velloran {

class ESToggleGroupViewComponent final : public ViewComponentOf<ESToggleGroupViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"E_LeftToggleToggle", "E_LeftToggle", "Toggle"},
      {"E_RightToggleToggle", "E_RightToggle", "Toggle"},
      {"E_LeftTitleText", "E_LeftToggle/Background/Checkmark/E_LeftTitle", "Label"},
      {"E_RightTitleText", "E_RightToggle/Background/Checkmark/E_RightTitle", "Label"},
  };
  Engine::Toggle* E_LeftToggleToggle() { return Element<Engine::Toggle>(0); }
  Engine::Toggle* E_RightToggleToggle() { return Element<Engine::Toggle>(1); }
  Engine::Label* E_LeftTitleText() { return Element<Engine::Label>(2); }
  Engine::Label* E_RightTitleText() { return Element<Engine::Label>(3); }
};

class ESToggleGroup final : public Entity {
 public:
  using ViewComponentType = ESToggleGroupViewComponent;
  Engine::Color color{};  // the title colour of the tab that is off (set by RegisterUIEvent)

  ESToggleGroupViewComponent* View() const { return GetComponent<ESToggleGroupViewComponent>(); }
};

class ESToggleGroupSystem {
 public:
  static constexpr Engine::Color kOffColor{77.0f / 255.0f, 21.0f / 255.0f, 23.0f / 255.0f, 1.0f};
  // Each toggle's value change runs LeftPage / RightPage; `color` = kOffColor.
  static void RegisterUIEvent(ESToggleGroup* self);
  // Left on, right off (the change notices run the pages).
  static void ShowWindow(ESToggleGroup* self, Entity* contextData);
  static void LeftPage(ESToggleGroup* self, bool isOn);
  static void RightPage(ESToggleGroup* self, bool isOn);
};

}  // namespace Velloran
