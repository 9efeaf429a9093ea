/*
 * Finds the template nodes that views bind to, either by a table of paths or by child index. A
 * mismatch between template and code raises a runtime_error naming the node path and the view, so
 * callers receive usable nodes and need no null checks of their own.
 */
#include "view/scene_binding.h"

#include <stdexcept>

#include "platform/template_format.h"

namespace Velloran {

namespace {

// The node's path from its root, without the leading '/'.
std::string PathOf(const Engine::SceneObject& node) {
  std::string path = node.Path();
  return !path.empty() && path.front() == '/' ? path.substr(1) : path;
}

}  // namespace

// The result has one entry per row in row order, which lets callers index it by row position. The
// first bad row throws, so no partial list is returned.
std::vector<Engine::SceneObject*> SceneBinding::Resolve(Engine::SceneObject* node,
                                                        std::span<const Engine::BindingRow> rows,
                                                        std::string_view view) {
  if (node == nullptr || node->IsDestroyed()) throw std::runtime_error("missing object: " + std::string(view) + " without a node");
  std::vector<Engine::SceneObject*> nodes;
  nodes.reserve(rows.size());
  const Engine::TemplateReaders& readers = Engine::TemplateReaders::Global();
  for (const Engine::BindingRow& row : rows) {
    Engine::SceneObject* target = row.path.empty() ? node : Engine::FindDeepChild(*node, row.path);
    // An empty path binds the node itself. A kind with no registered probe is not checked, so for
    // it the node only has to exist.
    const Engine::ElementProbe* probe = target != nullptr ? readers.FindKind(row.kind) : nullptr;
    if (target == nullptr || (probe != nullptr && !(*probe)(*target))) {
      throw std::runtime_error("missing object: " + PathOf(*node) + "/" + std::string(row.path) + " (" +
                               std::string(view) + "." + std::string(row.getter) + ")");
    }
    nodes.push_back(target);
  }
  return nodes;
}

Engine::SceneObject& SceneBinding::ChildAt(Engine::SceneObject* node, std::size_t index, std::string_view view) {
  if (node == nullptr || node->IsDestroyed()) throw std::runtime_error("missing object: " + std::string(view) + " without a node");
  // Guards the indexing below: with 3 children, index 2 is the last one accepted and index 3
  // throws.
  if (index >= node->ChildCount()) {
    throw std::runtime_error("missing object: " + PathOf(*node) + " holds " + std::to_string(node->ChildCount()) +
                             " children, " + std::string(view) + " needs child " + std::to_string(index));
  }
  return *node->Children()[index];
}

}  // namespace Velloran
