#include "platform/draw_list.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui_controls.h"

namespace Engine {

namespace {

struct CanvasEntry {
  const SceneObject* root;
  const Canvas* canvas;
  int order;
  float distance;
};

void FindCanvases(const SceneObject& o, std::vector<CanvasEntry>& out) {
  if (!o.ActiveSelf()) return;
  for (const auto& b : o.Behaviours()) {
    if ((b->UiKinds() & Behaviour::kUiCanvas) != 0 && b->Enabled()) {
      const auto& c = static_cast<const Canvas&>(*b);
      float distance = 0.0f;
      if (c.Mode() == CanvasMode::World && c.GetCamera() != nullptr) {
        distance = Distance(c.GetCamera()->GetTransform().Position(), o.GetTransform().Position());
      }
      out.push_back({&o, &c, static_cast<int>(out.size()), distance});
      return;
    }
  }
  for (const SceneObject* c : o.Children()) FindCanvases(*c, out);
}

Rect ScreenBounds(const Canvas& canvas, const Vector3 (&corners)[4]) {
  Vector2 lo = canvas.WorldToScreen(corners[0]);
  Vector2 hi = lo;
  for (const Vector3& c : corners) {
    const Vector2 s = canvas.WorldToScreen(c);
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.XMin(), b.XMin());
  const float y0 = std::max(a.YMin(), b.YMin());
  const float x1 = std::min(a.XMax(), b.XMax());
  const float y1 = std::min(a.YMax(), b.YMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void WalkCanvas(const SceneObject& o, const Canvas& canvas, float alpha, bool clipped, Rect clip, std::vector<DrawItem>& out) {
  if (!o.ActiveSelf()) return;
  const RectTransform* rt = RectTransform::Of(o);
  for (const auto& b : o.Behaviours()) {
    if ((b->UiKinds() & Behaviour::kUiGroup) != 0 && b->Enabled()) alpha *= static_cast<const CanvasGroup&>(*b).alpha;
  }
  Vector3 corners[4];
  if (rt != nullptr) rt->GetWorldCorners(corners);
  for (const auto& b : o.Behaviours()) {
    if ((b->UiKinds() & Behaviour::kUiMask) != 0 && b->Enabled() && rt != nullptr) {
      const Rect bounds = ScreenBounds(canvas, corners);
      clip = clipped ? Intersect(clip, bounds) : bounds;
      clipped = true;
    }
  }
  if (clipped && (clip.width <= 0.0f || clip.height <= 0.0f)) return;
  if (rt != nullptr) {
    for (const auto& b : o.Behaviours()) {
      if ((b->UiKinds() & Behaviour::kUiGraphic) == 0 || !b->Enabled()) continue;
      const auto& g = static_cast<const Graphic&>(*b);
      DrawItem item;
      item.color = g.color;
      item.color.a *= alpha;
      if (item.color.a <= 0.0f) continue;
      if (clipped) {
        const Rect visible = Intersect(clip, ScreenBounds(canvas, corners));
        if (visible.width <= 0.0f || visible.height <= 0.0f) continue;
      }
      item.object = o.Ref();
      for (int i = 0; i < 4; ++i) item.screenQuad[i] = canvas.WorldToScreen(corners[i]);
      if (canvas.Mode() == CanvasMode::World) {
        item.worldSpace = true;
        for (int i = 0; i < 4; ++i) item.worldQuad[i] = corners[i];
        item.camera = canvas.GetCamera();
      }
      item.clipped = clipped;
      item.clipRect = clipped ? clip : Rect{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
      if (const auto* image = dynamic_cast<const Image*>(&g)) {
        item.kind = DrawKind::Image;
        item.spriteKey = image->SpriteKey();
        item.imageType = image->type;
        item.fillMethod = image->fillMethod;
        item.fillOrigin = image->fillOrigin;
        item.fillAmount = image->FillAmount();
      } else if (const auto* label = dynamic_cast<const Label*>(&g)) {
        item.kind = DrawKind::Label;
        item.text = label->text;
        item.fontSize = label->fontSize;
        item.alignment = label->alignment;
      }
      out.push_back(std::move(item));
    }
  }
  for (const SceneObject* c : o.Children()) WalkCanvas(*c, canvas, alpha, clipped, clip, out);
}

}  // namespace

void BuildDrawList(std::vector<DrawItem>& out) {
  out.clear();
  std::vector<CanvasEntry> canvases;
  SceneGraph::Instance().ForEachSceneInOrder([&](const Scene& s) {
    for (const SceneObject* r : s.RootObjects()) FindCanvases(*r, canvases);
  });
  std::stable_sort(canvases.begin(), canvases.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
    const bool aw = a.canvas->Mode() == CanvasMode::World;
    const bool bw = b.canvas->Mode() == CanvasMode::World;
    if (aw != bw) return aw;
    if (aw) return a.distance > b.distance;
    return a.canvas->sortingOrder < b.canvas->sortingOrder;
  });
  for (const CanvasEntry& c : canvases) WalkCanvas(*c.root, *c.canvas, 1.0f, false, Rect{}, out);
}

}  // namespace Engine
