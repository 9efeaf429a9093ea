#pragma once
// What a player sees of a kit widget inside a panel: whether its main node is shown, and the
// text of its label.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene_object.h"
#include "ui/simple_widgets.h"

namespace testsupport {

inline bool Shown(Velloran::SimpleWidgetBase* widget) {
  Engine::SceneObject* node = widget->BaseView()->NodeAt(widget->Family().main[0]);
  return node != nullptr && node->ActiveSelf();
}

inline std::string Text(Velloran::SimpleWidgetBase* widget) {
  Engine::Label* label = Velloran::SimpleWidgetSystem::Label(widget, 0);
  return label != nullptr ? label->text : std::string("<no label>");
}

inline bool NodeShown(Engine::Behaviour* element) { return element != nullptr && element->Owner().ActiveSelf(); }

}  // namespace testsupport

namespace testsupport {

// A click on the widget's button (its listeners, as a tap delivers them).
inline void Click(Velloran::SimpleWidgetBase* widget) {
  Engine::Button* button =
      widget->BaseView()->ButtonAt(static_cast<std::size_t>(widget->Family().button));
  ASSERT_NE(button, nullptr) << widget->Family().name;
  button->onClick.Invoke();
}

}  // namespace testsupport
