/*
 * Stacks child rectangles as rows inside a layout's own rectangle. Enabled layouts keep themselves
 * in one process-wide list, which RebuildAll works through, while ForceRebuildLayoutImmediate
 * walks a subtree instead. Both pair layouts with their depth and share one rebuild step, because
 * an inner layout's fitted height is a row height of the outer one.
 */
#include "platform/vertical_layout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/rect_transform.h"
#include "platform/scene_object.h"

namespace Engine {

namespace {

// Never deleted, so layouts disabled during static destruction still find the list.
std::vector<VerticalLayout*>& Registered() {
  static std::vector<VerticalLayout*>* list = new std::vector<VerticalLayout*>();
  return *list;
}

int Depth(const SceneObject& o) {
  int d = 0;
  for (const SceneObject* p = o.Parent(); p != nullptr; p = p->Parent()) ++d;
  return d;
}

void Collect(SceneObject& o, int depth, std::vector<std::pair<int, VerticalLayout*>>& out) {
  // An inactive object hides its whole subtree from the walk.
  if (!o.ActiveSelf()) return;
  for (const auto& b : o.Behaviours()) {
    if (auto* l = dynamic_cast<VerticalLayout*>(b.get()); l != nullptr && l->Enabled()) out.push_back({depth, l});
  }
  for (SceneObject* c : o.Children()) Collect(*c, depth + 1, out);
}

void RebuildDeepestFirst(std::vector<std::pair<int, VerticalLayout*>>& layouts) {
  // Larger depths come first; the stable sort keeps equal depths in the order they were collected.
  std::stable_sort(layouts.begin(), layouts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& [depth, layout] : layouts) {
    // A layout that throws is logged and the remaining ones are still rebuilt.
    try {
      layout->Rebuild();
    } catch (const std::exception& e) {
      Console::Error("VerticalLayout.Rebuild on " + layout->Owner().Path() + ": " + e.what());
    }
  }
}

}  // namespace

void VerticalLayout::OnEnable() { Registered().push_back(this); }
void VerticalLayout::OnDisable() { std::erase(Registered(), this); }

void VerticalLayout::Rebuild() {
  RectTransform* self = RectTransform::Of(Owner());
  if (self == nullptr) return;
  std::size_t rows = 0;
  float total = 0.0f;
  for (SceneObject* c : Owner().Children()) {
    const RectTransform* rt = RectTransform::Of(*c);
    if (rt == nullptr || !c->ActiveSelf()) continue;
    total += rt->SizeDelta().y;
    ++rows;
  }
  // The guard also keeps the unsigned `rows - 1` from wrapping when there are no rows.
  if (rows > 1) total += spacing * static_cast<float>(rows - 1);
  preferredHeight_ = padding.top + total + padding.bottom;
  if (fitHeight) self->SetSize({self->Size().x, preferredHeight_});

  const Vector2 size = self->Size();
  const int column = static_cast<int>(childAlignment) % 3;
  const int line = static_cast<int>(childAlignment) / 3;
  // Computed after any fitting, which makes it about zero. Rows of 20 and 30 with spacing 5 and
  // padding 10 above and below prefer 75; in an unfitted height of 100, 25 is free and middle rows
  // start at 10 + 12.5 = 22.5.
  const float freeHeight = size.y - preferredHeight_;
  float top = padding.top + (line == 0 ? 0.0f : line == 1 ? freeHeight * 0.5f : freeHeight);
  const float innerWidth = size.x - padding.left - padding.right;
  for (SceneObject* c : Owner().Children()) {
    RectTransform* rt = RectTransform::Of(*c);
    if (rt == nullptr || !c->ActiveSelf()) continue;
    // Rows sit on the top-left anchor, so their height is their size delta.
    rt->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    float width = rt->SizeDelta().x;
    const float height = rt->SizeDelta().y;
    if (controlChildWidth) width = innerWidth;
    rt->SetSizeDelta({width, height});
    const float freeWidth = innerWidth - width;
    const float left = padding.left + (column == 0 ? 0.0f : column == 1 ? freeWidth * 0.5f : freeWidth);
    const Vector2 pivot = rt->Pivot();
    // Y grows upwards from the top anchor, hence the minus. With top 10, height 20 and pivot 0.5
    // the result is -20.
    rt->SetAnchoredPosition({left + pivot.x * width, -(top + (1.0f - pivot.y) * height)});
    top += height + spacing;
  }
}

void VerticalLayout::ForceRebuildLayoutImmediate(RectTransform& root) {
  std::vector<std::pair<int, VerticalLayout*>> layouts;
  Collect(root.Owner(), 0, layouts);
  RebuildDeepestFirst(layouts);
}

void VerticalLayout::RebuildAll() {
  std::vector<std::pair<int, VerticalLayout*>> layouts;
  for (VerticalLayout* l : Registered()) layouts.push_back({Depth(l->Owner()), l});
  RebuildDeepestFirst(layouts);
}

}  // namespace Engine

