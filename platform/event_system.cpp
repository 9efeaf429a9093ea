#include "platform/event_system.h"

#include <algorithm>

#include "platform/scene.h"

namespace Engine {

namespace {

void Walk(const SceneObject& o, Vector2 point, int& drawIndex, std::vector<RaycastResult>& out) {
  if (!o.ActiveSelf()) return;
  for (const auto& b : o.Behaviours()) {
    auto* e = dynamic_cast<RectElement*>(b.get());
    if (e == nullptr || !e->Enabled()) continue;
    const int index = drawIndex++;
    if (e->raycastTarget && e->screenRect.Contains(point)) out.push_back({o.Ref(), e, index});
  }
  for (const SceneObject* c : o.Children()) Walk(*c, point, drawIndex, out);
}

}  // namespace

void EventSystem::RaycastAll(Vector2 point, std::vector<RaycastResult>& out) const {
  out.clear();
  const SceneGraph& graph = SceneGraph::Instance();
  int drawIndex = 0;
  graph.ForEachSceneInOrder([&](const Scene& s) {
    for (const SceneObject* r : s.RootObjects()) Walk(*r, point, drawIndex, out);
  });
  std::reverse(out.begin(), out.end());
}

bool EventSystem::IsPointerOverElement(Vector2 point) const {
  std::vector<RaycastResult> hits;
  RaycastAll(point, hits);
  return !hits.empty();
}

}  // namespace Engine
