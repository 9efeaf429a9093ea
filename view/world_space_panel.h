#pragma once
// The world-space panel recipe that every 3D panel view of the kitchen follows over its template
// node, waiting for nothing:
//   1. keep the node;
//   2. a WrapCanvas child entity of the panel view over the node's "3DCanvas" (main camera);
//   3. the widget entity W as a child of the panel view;
//   4. W's view component over the node at the widget row's path;
//   5. W's RegisterUIEvent;
//   6. W's ShowWindow with the model entity the panel stands for (or none).
// A panel view's table is {canvas row "3DCanvas", widget row "3DCanvas/.../ES_..."}; the table
// is resolved before anything is made, so a node that is missing makes nothing.
#include <span>
#include <string_view>

#include "framework/entity.h"
#include "platform/scene_object.h"
#include "platform/template_lint.h"
#include "view/es_panel.h"
#include "view/scene_binding.h"
#include "view/wrap_canvas.h"

namespace Velloran {

struct WorldSpacePanel {
  // Returns the widget; throws as SceneBinding::Resolve for a node the table misses.
  template <class W>
  static W* Load(Entity* panel, Engine::SceneObjectRef& templateObjTransform, Engine::SceneObject* node,
                 std::span<const Engine::BindingRow> rows, std::string_view view, Entity* model) {
    const auto nodes = SceneBinding::Resolve(node, rows, view);
    templateObjTransform = node->Ref();
    panel->AddChild<WrapCanvas, Engine::SceneObject*>(node);
    W* widget = panel->AddChild<W>();
    widget->template AddComponent<typename W::ViewComponentType, Engine::SceneObjectRef>(nodes.back()->Ref());
    ESPanelSystem::RegisterUIEvent(widget);
    ESPanelSystem::ShowWindow(widget, model);
    return widget;
  }
};

}  // namespace Velloran
