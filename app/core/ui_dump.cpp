/*
 * Turns the window manager's state into text without changing it. UiDump gathers the windows that
 * are still alive, sorts them by their place under the layer roots and writes a line for each; for
 * a visible window DumpLabels then walks the object tree.
 */
#include "app/core/ui_dump.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "framework/root.h"
#include "platform/ui_graphics.h"
#include "ui/ui_component.h"

namespace Velloran {
namespace {

constexpr const char* kLayerNames[] = {"Under", "Normal", "Fixed", "PopUp", "Other"};

// An inactive node ends its whole branch, while a disabled label only loses its own line and its
// children are still visited. The window's own name is left out of paths: a "Text" under "Bar"
// prints as "Bar/Text".
void DumpLabels(Engine::SceneObject& node, const std::string& path, std::ostringstream& out) {
  if (!node.ActiveInHierarchy()) return;
  if (const Engine::Label* label = node.GetBehaviour<Engine::Label>(); label && label->Enabled())
    out << "  label " << (path.empty() ? node.Name() : path) << ": " << label->text << '\n';
  for (Engine::SceneObject* child : node.Children())
    DumpLabels(*child, path.empty() ? child->Name() : path + "/" + child->Name(), out);
}

// The window's place in drawing: its layer root's index, then its sibling
// index there; windows outside the layer roots come last.
std::pair<std::size_t, std::size_t> DrawOrder(const UIComponent* ui, const UIWindow* window) {
  const Engine::SceneObject* o = window->UISceneObject.Get();
  const Engine::Transform* roots[] = {ui->UnderRoot(), ui->NormalRoot(), ui->FixedRoot(), ui->PopUpRoot(),
                                      ui->OtherRoot()};
  // Only a direct child of a layer root matches; a window nested deeper gets {5, 0} and sorts
  // last.
  if (o != nullptr && o->Parent() != nullptr)
    for (std::size_t i = 0; i < std::size(roots); ++i)
      if (roots[i] && &roots[i]->Owner() == o->Parent()) return {i, o->SiblingIndex()};
  return {std::size(roots), 0};
}

}  // namespace

std::string UiDump() {
  EntityScene* scene = Root::RootScene();
  const UIComponent* ui = scene ? scene->GetComponent<UIComponent>() : nullptr;
  if (ui == nullptr) return {};
  std::vector<UIWindow*> windows;
  for (const EntityRef<UIWindow>& ref : ui->allWindows.Values())
    if (UIWindow* w = ref.Get()) windows.push_back(w);
  // Windows outside the layer roots compare equal, so the stable sort keeps them in the order of
  // allWindows.
  std::stable_sort(windows.begin(), windows.end(), [ui](const UIWindow* a, const UIWindow* b) {
    return DrawOrder(ui, a) < DrawOrder(ui, b);
  });
  std::ostringstream out;
  for (UIWindow* w : windows) {
    const bool visible = UIComponentSystem::IsWindowInVisible(ui, w->windowId);
    const auto layer = static_cast<std::size_t>(w->WindowType);
    // "loading" wins over "visible" in the printed word, yet the labels below depend on visibility
    // alone.
    out << "window " << w->windowId.Name() << ' '
        << (layer < std::size(kLayerNames) ? kLayerNames[layer] : "?") << ' '
        << (w->IsLoading ? "loading"
            : visible    ? "visible"
                         : "hidden")
        << '\n';
    if (visible)
      if (Engine::SceneObject* o = w->UISceneObject.Get()) DumpLabels(*o, "", out);
  }
  return out.str();
}

}  // namespace Velloran
