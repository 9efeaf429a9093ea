#pragma once
// Binding of the kitchen's 3D views to the nodes of a world template instance. Each 3D view has
// one table of (field, node path, element kind) that drives both its binding and the lint; an
// empty path is the view's own node, any other path follows the rule of view binding
// (FindDeepChild). Container views bind their children by position: child i of a template node
// belongs to the i-th child of the model collection.
//
//   const auto nodes = SceneBinding::Resolve(node, ProductionLineView::kRows, "ProductionLineView");
//   self->childObjTransform = nodes[1]->Ref();
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene_object.h"
#include "platform/template_lint.h"

namespace Velloran {

struct SceneBinding {
  // The node of every row of `rows` under `node`, in row order. Throws std::runtime_error
  // "missing object: <node path>/<row path> (<view>.<field>)" for the first row without a node
  // or whose node carries no element of the row's kind (a kind the game's readers do not know
  // is not checked), and "missing object: <view> without a node" for a null or destroyed node.
  static std::vector<Engine::SceneObject*> Resolve(Engine::SceneObject* node, std::span<const Engine::BindingRow> rows,
                                                   std::string_view view);
  // Child `index` of `node`; throws std::runtime_error "missing object: <node path> holds <n>
  // children, <view> needs child <index>".
  static Engine::SceneObject& ChildAt(Engine::SceneObject* node, std::size_t index, std::string_view view);
};

}  // namespace Velloran
