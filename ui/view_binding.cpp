/*
 * Resolves a row's path to a node and empties the view's cache; Element and Widget call HasRoot
 * first, so FindNode starts from a live root.
 */
#include "ui/view_binding.h"

#include "framework/log.h"
#include "ui/ui_component.h"

namespace Velloran {

bool ViewComponent::HasRoot() const {
  if (uiTransform.IsAlive()) return true;
  LogPrinter::Error("uiTransform is null.");
  return false;
}

Engine::SceneObject* ViewComponent::FindNode(std::size_t row) const {
  Engine::SceneObject* root = uiTransform.Get();
  const std::string_view path = rows_[row].path;
  if (path.empty()) return root;
  Engine::Transform* found = UIFindHelper::FindDeepChild(root, path);
  return found ? &found->Owner() : nullptr;
}

void ViewComponent::DestroyWidget() {
  for (Slot& slot : cache_) {
    if (Entity* widget = slot.widget.Get()) widget->Dispose();
    // The slot is emptied but not removed, so row numbers remain valid indexes into the cache.
    slot = Slot{};
  }
  uiTransform.Reset();
}

}  // namespace Velloran
