/*
 * Finds the graphics under a screen point by walking the scene trees and carrying the ray down
 * into each object's local space. WalkScene looks for canvases, WalkCanvas turns the screen point
 * into a ray local to the canvas root, and WalkUi tests each node and recurses with size, pivot
 * and blocking state. One Walk record is shared by the whole query, and its hits are sorted at the
 * end.
 */
#include "platform/ui_raycast.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"

namespace Engine {

namespace {

// WalkCanvas sets canvas, world and rayLength anew for each canvas, while drawIndex runs on across
// canvases and scenes, so it can break ties between them.
struct Walk {
  Vector2 screen;
  const SceneObject* skip;
  std::vector<RaycastResult>* out;
  const Canvas* canvas = nullptr;
  bool world = false;
  float rayLength = 1.0f;
  int drawIndex = 0;
};

// The point where a local ray meets the local z = 0 plane.
bool HitPlane(const Ray& ray, Vector3& point, float& t) {
  // A ray almost parallel to the plane has no usable meeting point, and the division below would
  // blow up.
  if (std::fabs(ray.direction.z) < 1e-12f) return false;
  t = -ray.origin.z / ray.direction.z;
  if (t < 0.0f) return false;
  point = ray.At(t);
  return true;
}

// The local origin is the pivot: size 200 by 100 with pivot (0.5, 0.5) gives a rectangle from
// (-100, -50) to (100, 50).
Rect RectOf(Vector2 size, Vector2 pivot) { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

void WalkUi(const SceneObject& node, const Ray& ray, Vector2 size, Vector2 pivot, bool blocking, Walk& w) {
  if (&node == w.skip) return;
  const Rect rect = RectOf(size, pivot);
  Vector3 point{};
  float t = 0.0f;
  const bool onPlane = HitPlane(ray, point, t);
  const bool inside = onPlane && rect.Contains({point.x, point.y});
  unsigned kinds = 0;
  for (const auto& b : node.Behaviours()) {
    if (b->Enabled()) kinds |= b->UiKinds();
  }
  // Leaving here drops the mask's own graphics and its whole subtree. The skipped graphics take no
  // draw index, which is harmless because only the order of indices matters.
  if ((kinds & Behaviour::kUiMask) != 0 && !inside) return;
  if ((kinds & Behaviour::kUiGroup) != 0) {
    for (const auto& b : node.Behaviours()) {
      // blocking is passed by value, so clearing it affects this node and its descendants but not
      // its siblings.
      if ((b->UiKinds() & Behaviour::kUiGroup) != 0 && b->Enabled() && !static_cast<const CanvasGroup&>(*b).blocksRaycasts) {
        blocking = false;
      }
    }
  }
  if ((kinds & Behaviour::kUiGraphic) != 0) {
    for (const auto& b : node.Behaviours()) {
      if ((b->UiKinds() & Behaviour::kUiGraphic) == 0 || !b->Enabled()) continue;
      // The index is taken before the hit tests, so it follows walk order whether or not the
      // graphic is hit.
      const int index = w.drawIndex++;
      auto& g = static_cast<Graphic&>(*b);
      if (!blocking || !g.raycastTarget || !inside) continue;
      // The direction is never renormalised on the way down, so t is still the parameter of the
      // canvas's ray. With t = 50 and a ray direction of length 2, the distance is 100.
      w.out->push_back({node.Ref(), &g, w.canvas, index, w.world, t * w.rayLength, node.GetTransform().TransformPoint(point)});
    }
  }
  for (const SceneObject* c : node.Children()) {
    if (!c->ActiveSelf()) continue;
    const Transform& ct = c->GetTransform();
    const RectTransform* crt = RectTransform::Of(*c);
    Vector3 position;
    Vector2 childSize{};
    Vector2 childPivot{};
    if (crt != nullptr) {
      const RectTransform::Placement p = crt->PlaceIn(size, pivot);
      position = {p.position.x, p.position.y, crt->LocalZ()};
      childSize = p.size;
      childPivot = crt->EffectivePivot();
    } else {
      // Without a RectTransform the child keeps zero size and pivot, and its own children are
      // placed against those.
      position = ct.LocalPosition();
    }
    const Quaternion rotation = ct.LocalRotation();
    const Vector3 scale = ct.LocalScale();
    // Position, rotation and scale are undone in that order, the reverse of how they apply to a
    // point. Only the origin is shifted, since a direction has no position.
    Ray local{ray.origin - position, ray.direction};
    // Most UI objects are neither rotated nor scaled.
    if (!(rotation == Quaternion::Identity())) {
      const Quaternion inverse = rotation.Inverse();
      local = {inverse * local.origin, inverse * local.direction};
    }
    if (!(scale == Vector3::One())) local = {SafeDivide(local.origin, scale), SafeDivide(local.direction, scale)};
    WalkUi(*c, local, childSize, childPivot, blocking, w);
  }
}

void WalkCanvas(const SceneObject& root, const Canvas& canvas, Walk& w) {
  Ray ray;
  if (!canvas.ScreenRay(w.screen, ray)) return;
  const Transform& t = root.GetTransform();
  const Vector3 origin = t.InverseTransformPoint(ray.origin);
  // Subtracting two transformed points cancels the translation and keeps the root's scale in the
  // direction.
  const Vector3 direction = t.InverseTransformPoint(ray.origin + ray.direction) - origin;
  const RectTransform* rt = RectTransform::Of(root);
  w.canvas = &canvas;
  w.world = canvas.Mode() == CanvasMode::World;
  w.rayLength = Magnitude(ray.direction);
  const Vector2 size = rt != nullptr ? rt->Size() : Vector2{};
  const Vector2 pivot = rt != nullptr ? rt->EffectivePivot() : Vector2{};
  WalkUi(root, {origin, direction}, size, pivot, true, w);
}

void WalkScene(const SceneObject& o, Walk& w) {
  if (!o.ActiveSelf() || &o == w.skip) return;
  for (const auto& b : o.Behaviours()) {
    if ((b->UiKinds() & Behaviour::kUiCanvas) != 0 && b->Enabled()) {
      WalkCanvas(o, static_cast<const Canvas&>(*b), w);
      // A canvas nested below this one is walked by WalkUi as an ordinary node, so its graphics
      // are reported under the outer canvas.
      return;
    }
  }
  for (const SceneObject* c : o.Children()) WalkScene(*c, w);
}

bool TopmostFirst(const RaycastResult& a, const RaycastResult& b) {
  if (a.worldSpace != b.worldSpace) return !a.worldSpace;
  if (!a.worldSpace) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder > b.canvas->sortingOrder;
  } else if (a.distance != b.distance) {
    return a.distance < b.distance;
  }
  // Each result has its own index, so no two compare equal and the unstable std::sort still gives
  // a fixed order.
  return a.drawIndex > b.drawIndex;
}

}  // namespace

void RaycastUi(Vector2 screen, std::vector<RaycastResult>& out, const SceneObject* skip) {
  out.clear();
  Walk w{screen, skip, &out};
  SceneGraph::Instance().ForEachSceneInOrder([&](const Scene& s) {
    for (const SceneObject* r : s.RootObjects()) WalkScene(*r, w);
  });
  std::sort(out.begin(), out.end(), TopmostFirst);
}

bool ScreenPointToLocalPoint(const SceneObject& object, Vector2 screen, Vector2& local) {
  const Canvas* canvas = Canvas::Of(object);
  const RectTransform* rt = RectTransform::Of(object);
  if (canvas == nullptr || rt == nullptr) return false;
  Ray ray;
  if (!canvas->ScreenRay(screen, ray)) return false;
  Vector3 world;
  // The object's rectangle is not tested here, so a point outside it also succeeds.
  if (!IntersectRectPlane(*rt, ray, world)) return false;
  const Vector3 p = object.GetTransform().InverseTransformPoint(world);
  local = {p.x, p.y};
  return true;
}

}  // namespace Engine
