/*
 * Joins the two tab toggles to one shared routine that recolours the tab's title and, for a tab
 * that turned on, publishes its page in the widget's domain scene. RegisterUIEvent has to run
 * before ShowWindow, because its listeners are what turn a toggle's change into a page.
 */
#include "ui/es_toggle_group.h"

#include "config/config_enums.h"
#include "framework/event_system.h"
#include "ui/widget_events.h"

namespace Velloran {

namespace {

constexpr Engine::Color kOnColor{1.0f, 1.0f, 1.0f, 1.0f};

void Page(ESToggleGroup* self, Engine::Label* title, bool isOn, ResearchPageType page) {
  if (title != nullptr) title->color = isOn ? kOnColor : self->color;
  // A tab that turns off stops here, so a switch from one tab to the other sends the page of the
  // new tab only.
  if (!isOn) return;
  EntityEventSystem::Instance()->Publish(EntitySceneHelper::DomainScene(self),
                                         ResearchToggleValueChangeEvent{page});
}

}  // namespace

void ESToggleGroupSystem::RegisterUIEvent(ESToggleGroup* self) {
  self->color = kOffColor;
  // The listeners hold an entity reference instead of the raw pointer, and a notice that finds it
  // empty does nothing.
  const EntityRef<ESToggleGroup> ref(self);
  if (Engine::Toggle* left = self->View()->E_LeftToggleToggle())
    left->onValueChanged.AddListener([ref](bool isOn) {
      if (ESToggleGroup* w = ref.Get()) LeftPage(w, isOn);
    });
  if (Engine::Toggle* right = self->View()->E_RightToggleToggle())
    right->onValueChanged.AddListener([ref](bool isOn) {
      if (ESToggleGroup* w = ref.Get()) RightPage(w, isOn);
    });
}

void ESToggleGroupSystem::ShowWindow(ESToggleGroup* self, Entity*) {
  if (Engine::Toggle* left = self->View()->E_LeftToggleToggle()) left->SetIsOn(true);
  if (Engine::Toggle* right = self->View()->E_RightToggleToggle()) right->SetIsOn(false);
}

void ESToggleGroupSystem::LeftPage(ESToggleGroup* self, bool isOn) {
  Page(self, self->View()->E_LeftTitleText(), isOn, ResearchPageType::One);
}

void ESToggleGroupSystem::RightPage(ESToggleGroup* self, bool isOn) {
  Page(self, self->View()->E_RightTitleText(), isOn, ResearchPageType::Two);
}

}  // namespace Velloran
