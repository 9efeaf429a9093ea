#include "platform/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/particle_effect.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui_controls.h"
#include "platform/visual.h"

namespace Engine {

namespace {

// The draw list being built. Items are written in place over the list's earlier items, so that a
// list rebuilt every frame reuses its memory (strings included) once warm.
class Items {
 public:
  explicit Items(std::vector<DrawItem>& out) : out_(out) {}
  // A default item at the end; it is part of the list only once committed.
  DrawItem& Next() {
    if (count_ == out_.size()) {
      DrawItem& fresh = out_.emplace_back();
      fresh.text = Spare();
      fresh.spriteKey = Spare();
    }
    DrawItem& item = out_[count_];
    std::string key = std::move(item.spriteKey);
    std::string text = std::move(item.text);
    key.clear();
    text.clear();
    item = DrawItem{};
    item.spriteKey = std::move(key);
    item.text = std::move(text);
    return item;
  }
  void Commit() { ++count_; }
  // The strings of the items past the end are kept for the next longer list.
  void Finish() {
    for (std::size_t i = count_; i < out_.size(); ++i) {
      spare_.push_back(std::move(out_[i].text));
      spare_.push_back(std::move(out_[i].spriteKey));
    }
    out_.resize(count_);
  }

 private:
  std::string Spare() {
    if (spare_.empty()) return {};
    std::string s = std::move(spare_.back());
    spare_.pop_back();
    s.clear();
    return s;
  }
  static inline thread_local std::vector<std::string> spare_;
  std::vector<DrawItem>& out_;
  std::size_t count_ = 0;
};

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

void WalkCanvas(const SceneObject& o, const Canvas& canvas, float alpha, bool clipped, Rect clip, Items& out) {
  if (!o.ActiveSelf()) return;
  const RectTransform* rt = RectTransform::Of(o);
  unsigned kinds = 0;
  for (const auto& b : o.Behaviours()) {
    if (!b->Enabled()) continue;
    kinds |= b->UiKinds();
    if ((b->UiKinds() & Behaviour::kUiGroup) != 0) alpha *= static_cast<const CanvasGroup&>(*b).alpha;
  }
  // Only masks and graphics need the corners (containers are many, and the corners cost a walk
  // up the hierarchy).
  Vector3 corners[4];
  if (rt != nullptr && (kinds & (Behaviour::kUiMask | Behaviour::kUiGraphic)) != 0) rt->GetWorldCorners(corners);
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
      DrawItem& item = out.Next();
      item.color = g.color;
      item.color.a *= alpha;
      if (item.color.a <= 0.0f) continue;
      if (clipped) {
        const Rect visible = Intersect(clip, ScreenBounds(canvas, corners));
        if (visible.width <= 0.0f || visible.height <= 0.0f) continue;
      }
      item.object = o.Ref();
      for (int i = 0; i < 4; ++i) item.screenQuad[i] = canvas.WorldToScreen(corners[i]);
      const float rectHeight = rt->Size().y;
      item.pixelScale = rectHeight > 0.0f ? Magnitude(item.screenQuad[1] - item.screenQuad[0]) / rectHeight : canvas.ScaleFactor();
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
      out.Commit();
    }
  }
  for (const SceneObject* c : o.Children()) WalkCanvas(*c, canvas, alpha, clipped, clip, out);
}

struct VisualEntry {
  const Visual* visual;
  float depth;
  std::size_t order;  // scene order, which breaks ties
  Vector3 centre;     // world
  bool flat;          // a quad or a disc: ordered against boxes by its plane
  Vector3 normal;     // a flat shape's plane through `centre`, pointing to the camera's side
  Vector2 lo, hi;     // screen bounds (everything when a corner is behind the eye)
};

// A flat shape's plane and a shape's centre: 1 when the centre is on the camera's side, -1 on
// the far side, 0 in the plane.
int SideOf(const VisualEntry& flat, const VisualEntry& other) {
  const float d = Dot(flat.normal, other.centre - flat.centre);
  constexpr float kInPlane = 1e-4f;
  return d > kInPlane ? 1 : d < -kInPlane ? -1 : 0;
}

bool Overlap(const VisualEntry& a, const VisualEntry& b) {
  return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y;
}

// Whether `a` must be painted before `b`: only shapes that overlap on the screen are ordered. A
// box and a flat shape by the flat one's plane (a box standing on a floor that reaches nearer
// than the box is drawn after the floor, a box beyond a backdrop before it); otherwise the
// farther centre first.
bool MustPrecede(const VisualEntry& a, const VisualEntry& b) {
  if (!Overlap(a, b)) return false;
  if (a.flat != b.flat) {
    const int side = a.flat ? SideOf(a, b) : SideOf(b, a);
    if (side != 0) return a.flat ? side > 0 : side < 0;
  }
  return a.depth > b.depth;
}

VisualEntry MakeVisualEntry(const Visual& v, const Camera& camera, float depth, std::size_t order) {
  const Transform& t = v.GetTransform();
  VisualEntry e{&v, depth, order, t.Position(), v.shape != VisualShape::Box, {}, {}, {}};
  // The shape's local bounding box (a flat one's rectangle) on the screen.
  const Vector3 h = v.shape == VisualShape::Disc ? Vector3{v.size.x, 0.0f, v.size.x} * 0.5f
                    : v.shape == VisualShape::Quad ? Vector3{v.size.x, v.size.y, 0.0f} * 0.5f
                                                   : v.size * 0.5f;
  constexpr float kFar = 1e9f;
  e.lo = {kFar, kFar};
  e.hi = {-kFar, -kFar};
  for (int i = 0; i < 8; ++i) {
    const Vector3 p = camera.WorldToScreenPoint(
        t.TransformPoint({(i & 1) != 0 ? h.x : -h.x, (i & 2) != 0 ? h.y : -h.y, (i & 4) != 0 ? h.z : -h.z}));
    if (p.z < camera.nearClip) {
      e.lo = {-kFar, -kFar};
      e.hi = {kFar, kFar};
      break;
    }
    e.lo = {std::min(e.lo.x, p.x), std::min(e.lo.y, p.y)};
    e.hi = {std::max(e.hi.x, p.x), std::max(e.hi.y, p.y)};
  }
  if (!e.flat) return e;
  const Vector3 o = t.TransformPoint({0, 0, 0});
  const Vector3 second = v.shape == VisualShape::Quad ? Vector3{0, 1, 0} : Vector3{0, 0, 1};
  e.normal = Cross(t.TransformPoint({1, 0, 0}) - o, t.TransformPoint(second) - o);
  const Vector3 toCamera =
      camera.projection == Projection::Orthographic ? -camera.Forward() : camera.GetTransform().Position() - e.centre;
  if (Dot(e.normal, toCamera) < 0.0f) e.normal = -e.normal;
  return e;
}

// Far to near by centre, then each shape moved back to the first shape it must precede, provided
// none of those it passes must precede it. Not a full ordering (the constraints need not be
// transitive), but right for a floor or a backdrop among boxes; no allocation.
void SortVisuals(std::vector<VisualEntry>& visuals) {
  // std::sort with the scene order as the tie-break: stable without stable_sort's buffer.
  std::sort(visuals.begin(), visuals.end(), [](const VisualEntry& a, const VisualEntry& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
  for (std::size_t i = 1; i < visuals.size(); ++i) {
    std::size_t to = i;
    for (std::size_t k = i; k-- > 0;) {
      if (MustPrecede(visuals[k], visuals[i])) break;
      if (MustPrecede(visuals[i], visuals[k])) to = k;
    }
    if (to != i) std::rotate(visuals.begin() + static_cast<std::ptrdiff_t>(to), visuals.begin() + static_cast<std::ptrdiff_t>(i),
                             visuals.begin() + static_cast<std::ptrdiff_t>(i) + 1);
  }
}

struct Face {
  Vector3 corners[4];
  int count;  // 4, or 3 for a triangle (its last corner repeated)
};

// The faces of a visual in world space, in no particular order.
int VisualFaces(const Visual& v, Face (&faces)[8]) {
  const Transform& t = v.GetTransform();
  const Vector3 h = v.size * 0.5f;
  auto at = [&t](float x, float y, float z) { return t.TransformPoint({x, y, z}); };
  switch (v.shape) {
    case VisualShape::Quad:
      faces[0] = {{at(-h.x, -h.y, 0), at(-h.x, h.y, 0), at(h.x, h.y, 0), at(h.x, -h.y, 0)}, 4};
      return 1;
    case VisualShape::Disc: {
      // Eight fans of two sixteenths each, round the centre.
      constexpr int kSegments = 16;
      Vector3 rim[kSegments + 1];
      for (int i = 0; i <= kSegments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i % kSegments) / kSegments;
        rim[i] = at(h.x * std::cos(a), 0.0f, h.x * std::sin(a));
      }
      const Vector3 centre = at(0, 0, 0);
      for (int k = 0; k < kSegments / 2; ++k) faces[k] = {{centre, rim[2 * k], rim[2 * k + 1], rim[2 * k + 2]}, 4};
      return kSegments / 2;
    }
    case VisualShape::Box:
      break;
  }
  const float x0 = -h.x, x1 = h.x, y0 = -h.y, y1 = h.y, z0 = -h.z, z1 = h.z;
  faces[0] = {{at(x0, y0, z0), at(x0, y1, z0), at(x1, y1, z0), at(x1, y0, z0)}, 4};  // -z
  faces[1] = {{at(x1, y0, z1), at(x1, y1, z1), at(x0, y1, z1), at(x0, y0, z1)}, 4};  // +z
  faces[2] = {{at(x0, y0, z1), at(x0, y1, z1), at(x0, y1, z0), at(x0, y0, z0)}, 4};  // -x
  faces[3] = {{at(x1, y0, z0), at(x1, y1, z0), at(x1, y1, z1), at(x1, y0, z1)}, 4};  // +x
  faces[4] = {{at(x0, y1, z0), at(x0, y1, z1), at(x1, y1, z1), at(x1, y1, z0)}, 4};  // +y
  faces[5] = {{at(x0, y0, z1), at(x0, y0, z0), at(x1, y0, z0), at(x1, y0, z1)}, 4};  // -y
  return 6;
}

Vector3 FaceCentre(const Face& f) { return (f.corners[0] + f.corners[1] + f.corners[2] + f.corners[3]) * 0.25f; }

void AppendVisual(const Visual& v, const Camera& camera, float depth, Items& out) {
  Face faces[8];
  const int count = VisualFaces(v, faces);
  const Vector3 eye = camera.GetTransform().Position();
  const Vector3 forward = camera.Forward();
  const Vector3 light = Vector3{0.3f, 1.0f, -0.5f} / Magnitude(Vector3{0.3f, 1.0f, -0.5f});
  struct Shown {
    int face;
    float depth;
  };
  Shown shown[8];
  int shownCount = 0;
  for (int i = 0; i < count; ++i) {
    const Face& f = faces[i];
    const Vector3 normal = Cross(f.corners[1] - f.corners[0], f.corners[3] - f.corners[0]);
    const Vector3 view = camera.projection == Projection::Orthographic ? forward : FaceCentre(f) - eye;
    // A box shows the faces that look at the camera; a flat shape shows either side.
    if (v.shape == VisualShape::Box && Dot(normal, view) >= 0.0f) continue;
    shown[shownCount++] = {i, camera.WorldToScreenPoint(FaceCentre(f)).z};
  }
  // Far to near, keeping the face order among equals (an insertion sort: stable, no buffer).
  for (int i = 1; i < shownCount; ++i)
    for (int j = i; j > 0 && shown[j - 1].depth < shown[j].depth; --j) std::swap(shown[j - 1], shown[j]);
  for (int s = 0; s < shownCount; ++s) {
    const Face& f = faces[shown[s].face];
    DrawItem& item = out.Next();
    bool visible = true;
    for (int i = 0; i < 4; ++i) {
      const Vector3 p = camera.WorldToScreenPoint(f.corners[i]);
      if (p.z < camera.nearClip || p.z > camera.farClip) visible = false;
      item.screenQuad[i] = {p.x, p.y};
      item.worldQuad[i] = f.corners[i];
    }
    if (!visible) continue;
    Vector3 normal = Cross(f.corners[1] - f.corners[0], f.corners[3] - f.corners[0]);
    const float length = Magnitude(normal);
    if (length > 0.0f) normal = normal / length;
    const float shade = 0.55f + 0.45f * std::fabs(Dot(normal, light));
    item.object = v.Owner().Ref();
    item.kind = DrawKind::Shape;
    item.worldSpace = true;
    item.camera = &camera;
    item.depth = depth;
    item.color = {v.color.r * shade, v.color.g * shade, v.color.b * shade, v.color.a};
    item.clipRect = {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    out.Commit();
  }
  if (v.label.empty()) return;
  const Vector3 c = camera.WorldToScreenPoint(v.GetTransform().Position());
  const float halfW = v.labelPixels * 0.5f * static_cast<float>(v.label.size());
  const float halfH = v.labelPixels * 0.75f;
  DrawItem& label = out.Next();
  label.object = v.Owner().Ref();
  label.kind = DrawKind::Label;
  label.screenQuad[0] = {c.x - halfW, c.y - halfH};
  label.screenQuad[1] = {c.x - halfW, c.y + halfH};
  label.screenQuad[2] = {c.x + halfW, c.y + halfH};
  label.screenQuad[3] = {c.x + halfW, c.y - halfH};
  label.worldSpace = true;
  label.camera = &camera;
  label.depth = depth;
  label.color = {0.1f, 0.1f, 0.1f, 1.0f};
  label.text = v.label;
  label.fontSize = v.labelPixels;
  label.clipRect = {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  out.Commit();
}

// One walk over the active objects: the visuals in front of the main camera (far to near) and the
// playing particle effects (drawn after the canvases).
void CollectVisualsAndParticles(const Camera* camera, std::vector<VisualEntry>& visuals,
                                std::vector<const ParticleEffect*>& particles) {
  visuals.clear();
  particles.clear();
  SceneGraph::Instance().ForEachActiveObject([&](const SceneObject& o) {
    for (const auto& b : o.Behaviours()) {
      if (const auto* p = dynamic_cast<const ParticleEffect*>(b.get())) {
        if (p->Enabled() && p->IsPlaying()) particles.push_back(p);
        continue;
      }
      const auto* v = dynamic_cast<const Visual*>(b.get());
      if (camera == nullptr || v == nullptr || !v->Enabled() || v->color.a <= 0.0f) continue;
      const float depth = camera->WorldToScreenPoint(o.GetTransform().Position()).z;
      if (depth < camera->nearClip || depth > camera->farClip) continue;
      visuals.push_back(MakeVisualEntry(*v, *camera, depth, visuals.size()));
    }
  });
  SortVisuals(visuals);
}

void AppendVisuals(const Camera* camera, const std::vector<VisualEntry>& visuals, Items& out) {
  if (camera == nullptr) return;
  for (const VisualEntry& e : visuals) AppendVisual(*e.visual, *camera, e.depth, out);
}

// ShownScreenCentre through `camera` as the main camera.
bool ShownCentre(const SceneObject& object, const Camera* camera, Vector2& out) {
  if (const RectTransform* rt = RectTransform::Of(object)) {
    const Canvas* canvas = Canvas::Of(object);
    if (canvas == nullptr) return false;
    if (canvas->Mode() == CanvasMode::World && canvas->GetCamera() == nullptr) return false;
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    out = (canvas->WorldToScreen(corners[0]) + canvas->WorldToScreen(corners[2])) * 0.5f;
    return true;
  }
  if (camera == nullptr) return false;
  const Vector3 p = camera->WorldToScreenPoint(object.GetTransform().Position());
  if (p.z < camera->nearClip) return false;
  out = {p.x, p.y};
  return true;
}

// A playing particle effect as a ring of dots round its object's shown centre, widening over each
// cycle and fading out, on top of everything else.
void AppendParticles(const Camera* camera, const std::vector<const ParticleEffect*>& particles, Items& out) {
  for (const ParticleEffect* p : particles) {
    const SceneObject& o = p->Owner();
    Vector2 centre;
    if (!ShownCentre(o, camera, centre)) continue;
    const float progress = static_cast<float>(p->CycleProgress());
    constexpr int kDots = 8;
    const float radius = 12.0f + 48.0f * progress;
    const float half = 4.0f;
    for (int i = 0; i < kDots; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kDots;
      const Vector2 d = centre + Vector2{radius * std::cos(a), radius * std::sin(a)};
      DrawItem& item = out.Next();
      item.object = o.Ref();
      item.kind = DrawKind::Shape;
      item.screenQuad[0] = {d.x - half, d.y - half};
      item.screenQuad[1] = {d.x - half, d.y + half};
      item.screenQuad[2] = {d.x + half, d.y + half};
      item.screenQuad[3] = {d.x + half, d.y - half};
      item.color = {1.0f, 0.82f, 0.2f, 1.0f - 0.7f * progress};
      item.clipRect = {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
      out.Commit();
    }
  }
}

}  // namespace

bool ShownScreenCentre(const SceneObject& object, Vector2& out) { return ShownCentre(object, Camera::Main(), out); }

void BuildDrawList(std::vector<DrawItem>& out) {
  Items items(out);
  static thread_local std::vector<VisualEntry> visuals;  // reused: no allocation once warm
  static thread_local std::vector<const ParticleEffect*> particles;
  const Camera* camera = Camera::Main();  // found once: the search walks the scene
  CollectVisualsAndParticles(camera, visuals, particles);
  AppendVisuals(camera, visuals, items);
  static thread_local std::vector<CanvasEntry> canvases;  // reused: no allocation once warm
  canvases.clear();
  SceneGraph::Instance().ForEachSceneInOrder([&](const Scene& s) {
    for (const SceneObject* r : s.RootObjects()) FindCanvases(*r, canvases);
  });
  // The scene order breaks ties: stable without stable_sort's buffer.
  std::sort(canvases.begin(), canvases.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
    const bool aw = a.canvas->Mode() == CanvasMode::World;
    const bool bw = b.canvas->Mode() == CanvasMode::World;
    if (aw != bw) return aw;
    if (aw && a.distance != b.distance) return a.distance > b.distance;
    if (!aw && a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.order < b.order;
  });
  for (const CanvasEntry& c : canvases) WalkCanvas(*c.root, *c.canvas, 1.0f, false, Rect{}, items);
  AppendParticles(camera, particles, items);
  items.Finish();
}

}  // namespace Engine
