#include "platform/draw_list.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <typeinfo>
#include <unordered_map>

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
// list rebuilt every frame reuses its memory once warm.
class Items {
 public:
  explicit Items(std::vector<DrawItem>& out) : out_(out) {}
  // A default item at the end; it is part of the list only once committed.
  DrawItem& Next() {
    if (count_ == out_.size()) return out_.emplace_back();
    DrawItem& item = out_[count_];
    item = DrawItem{};
    return item;
  }
  void Commit() { ++count_; }
  void Finish() { out_.resize(count_); }

 private:
  std::vector<DrawItem>& out_;
  std::size_t count_ = 0;
};

// A point's way from an object's local space to the world: one level per object from a root down,
// each as Transform::TransformPoint applies it (the same operations in the same order, so the
// same results) with its values read once per build instead of up the hierarchy for every point.
class Chain {
 public:
  void Clear() { levels_.clear(); }
  std::size_t Depth() const { return levels_.size(); }
  void Push(Vector3 position, Quaternion rotation, Vector3 scale) {
    levels_.push_back({position, rotation, scale, rotation == Quaternion{} && scale == Vector3::One()});
  }
  void Push(const Transform& t) { Push(t.LocalPosition(), t.LocalRotation(), t.LocalScale()); }
  void Pop() { levels_.pop_back(); }
  void Truncate(std::size_t depth) { levels_.resize(depth); }
  // A point in the local space of the object `depth` levels down (0: the world).
  Vector3 ToWorld(Vector3 p, std::size_t depth) const {
    for (std::size_t i = depth; i-- > 0;) {
      const Level& l = levels_[i];
      // An identity rotation and a unit scale leave the point as it is.
      p = l.plain ? p + l.position : l.rotation * Scale(l.scale, p) + l.position;
    }
    return p;
  }
  Vector3 ToWorld(Vector3 p) const { return ToWorld(p, levels_.size()); }

 private:
  struct Level {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    bool plain;
  };
  std::vector<Level> levels_;
};

// Camera::WorldToScreenPoint with the camera's world placement and lens read once: the same
// arithmetic, so the same results.
class CameraView {
 public:
  explicit CameraView(const Camera& c)
      : camera_(&c),
        inverse_(c.GetTransform().Rotation().Inverse()),
        eye_(c.GetTransform().Position()),
        orthographic_(c.projection == Projection::Orthographic),
        height_(c.ViewHeightAt(1.0f)),
        tan_(height_ * 0.5f),
        aspect_(static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height())),
        width_(static_cast<float>(Screen::Width())),
        screenHeight_(static_cast<float>(Screen::Height())) {}
  const Camera& Get() const { return *camera_; }
  Vector3 Eye() const { return eye_; }
  Vector3 WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = inverse_ * (world - eye_);
    // Perspective: the view's height at depth z is 2 z tan(fov / 2), and height_ is 2 tan(fov / 2).
    const float halfH = 0.5f * (orthographic_ ? height_ : 2.0f * v.z * tan_);
    const float halfW = halfH * aspect_;
    float nx = 0.0f;
    float ny = 0.0f;
    if (halfH != 0.0f && std::isfinite(halfH)) {
      nx = v.x / halfW;
      ny = v.y / halfH;
    }
    return {(nx + 1.0f) * 0.5f * width_, (ny + 1.0f) * 0.5f * screenHeight_, v.z};
  }

 private:
  const Camera* camera_;
  Quaternion inverse_;
  Vector3 eye_;
  bool orthographic_;
  float height_;
  float tan_;
  float aspect_;
  float width_;
  float screenHeight_;
};

// Canvas::WorldToScreen with the canvas's camera read once.
class CanvasView {
 public:
  explicit CanvasView(const Canvas& canvas) : canvas_(canvas) {
    if (canvas.Mode() != CanvasMode::Overlay && canvas.GetCamera() != nullptr) camera_.emplace(*canvas.GetCamera());
  }
  const Canvas& Get() const { return canvas_; }
  Vector2 WorldToScreen(Vector3 world) const {
    if (!camera_) return {world.x, world.y};
    const Vector3 s = camera_->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

 private:
  const Canvas& canvas_;
  std::optional<CameraView> camera_;
};

// What a behaviour is to the draw list.
enum class Role : unsigned char { Other, Image, Label, Visual, Particles, Camera };

// By the behaviour's run-time class, looked up once per class: a cast for every behaviour of every
// object costs more than the rest of the walk.
Role RoleOf(const Behaviour& b) {
  static thread_local std::unordered_map<const std::type_info*, Role> known;  // grows only with new classes
  const std::type_info* type = &typeid(b);
  const auto found = known.find(type);
  if (found != known.end()) return found->second;
  const Role role = dynamic_cast<const Image*>(&b) != nullptr            ? Role::Image
                    : dynamic_cast<const Label*>(&b) != nullptr          ? Role::Label
                    : dynamic_cast<const Visual*>(&b) != nullptr         ? Role::Visual
                    : dynamic_cast<const ParticleEffect*>(&b) != nullptr ? Role::Particles
                    : dynamic_cast<const Camera*>(&b) != nullptr         ? Role::Camera
                                                                         : Role::Other;
  known.emplace(type, role);
  return role;
}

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

Rect ScreenBounds(const CanvasView& canvas, const Vector3 (&corners)[4]) {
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

// The rectangle values an object's children are laid out in: its size and pivot (none for an
// object without a RectTransform), as RectTransform::Size and EffectivePivot give them.
struct ParentRect {
  Vector2 size;
  Vector2 pivot;
};

struct CanvasWalk {
  const CanvasView& canvas;
  Chain& chain;
  Items& out;
  Rect screen;
};

// `parent`: the rectangle of o's parent; the chain ends at o's parent.
void WalkCanvas(const SceneObject& o, ParentRect parent, float alpha, bool clipped, Rect clip, CanvasWalk& walk) {
  if (!o.ActiveSelf()) return;
  const Transform& t = o.GetTransform();
  const RectTransform* rt = RectTransform::Of(o);
  // The object's level and its rectangle, as Transform::LocalPosition and RectTransform::Size
  // give them, from the parent's rectangle carried down.
  ParentRect own{};
  if (rt == nullptr) {
    walk.chain.Push(t);
  } else if (rt->DrivingCanvas() != nullptr) {
    walk.chain.Push(t);
    own = {rt->Size(), rt->EffectivePivot()};
  } else {
    const Vector2 position = rt->PlaceIn(parent.size, parent.pivot).position;
    walk.chain.Push({position.x, position.y, rt->LocalZ()}, t.LocalRotation(), t.LocalScale());
    own = {Scale(rt->AnchorMax() - rt->AnchorMin(), parent.size) + rt->SizeDelta(), rt->EffectivePivot()};
  }
  unsigned kinds = 0;
  for (const auto& b : o.Behaviours()) {
    if (!b->Enabled()) continue;
    kinds |= b->UiKinds();
    if ((b->UiKinds() & Behaviour::kUiGroup) != 0) alpha *= static_cast<const CanvasGroup&>(*b).alpha;
  }
  const CanvasView& canvas = walk.canvas;
  // Only masks and graphics need the corners.
  Vector3 corners[4];
  if (rt != nullptr && (kinds & (Behaviour::kUiMask | Behaviour::kUiGraphic)) != 0) {
    const Vector2 low = -Scale(own.pivot, own.size);
    const Rect r{low.x, low.y, own.size.x, own.size.y};
    corners[0] = walk.chain.ToWorld({r.XMin(), r.YMin(), 0.0f});
    corners[1] = walk.chain.ToWorld({r.XMin(), r.YMax(), 0.0f});
    corners[2] = walk.chain.ToWorld({r.XMax(), r.YMax(), 0.0f});
    corners[3] = walk.chain.ToWorld({r.XMax(), r.YMin(), 0.0f});
  }
  if (rt != nullptr && (kinds & Behaviour::kUiMask) != 0) {
    for (const auto& b : o.Behaviours()) {
      if ((b->UiKinds() & Behaviour::kUiMask) != 0 && b->Enabled()) {
        const Rect bounds = ScreenBounds(canvas, corners);
        clip = clipped ? Intersect(clip, bounds) : bounds;
        clipped = true;
      }
    }
  }
  if (clipped && (clip.width <= 0.0f || clip.height <= 0.0f)) {
    walk.chain.Pop();
    return;
  }
  if (rt != nullptr && (kinds & Behaviour::kUiGraphic) != 0) {
    for (const auto& b : o.Behaviours()) {
      if ((b->UiKinds() & Behaviour::kUiGraphic) == 0 || !b->Enabled()) continue;
      const auto& g = static_cast<const Graphic&>(*b);
      DrawItem& item = walk.out.Next();
      item.color = g.color;
      item.color.a *= alpha;
      if (item.color.a <= 0.0f) continue;
      if (clipped) {
        const Rect visible = Intersect(clip, ScreenBounds(canvas, corners));
        if (visible.width <= 0.0f || visible.height <= 0.0f) continue;
      }
      item.object = o.Ref();
      for (int i = 0; i < 4; ++i) item.screenQuad[i] = canvas.WorldToScreen(corners[i]);
      const float rectHeight = own.size.y;
      item.pixelScale =
          rectHeight > 0.0f ? Magnitude(item.screenQuad[1] - item.screenQuad[0]) / rectHeight : canvas.Get().ScaleFactor();
      if (canvas.Get().Mode() == CanvasMode::World) {
        item.worldSpace = true;
        for (int i = 0; i < 4; ++i) item.worldQuad[i] = corners[i];
        item.camera = canvas.Get().GetCamera();
      }
      item.clipped = clipped;
      item.clipRect = clipped ? clip : walk.screen;
      const Role role = RoleOf(g);
      if (role == Role::Image) {
        const auto* image = static_cast<const Image*>(&g);
        item.kind = DrawKind::Image;
        item.spriteKey = image->SpriteKey();
        item.imageType = image->type;
        item.fillMethod = image->fillMethod;
        item.fillOrigin = image->fillOrigin;
        item.fillAmount = image->FillAmount();
      } else if (role == Role::Label) {
        const auto* label = static_cast<const Label*>(&g);
        item.kind = DrawKind::Label;
        item.text = label->text;
        item.fontSize = label->fontSize;
        item.alignment = label->alignment;
      }
      walk.out.Commit();
    }
  }
  for (const SceneObject* c : o.Children()) WalkCanvas(*c, own, alpha, clipped, clip, walk);
  walk.chain.Pop();
}

// Walks a canvas from its root, the chain set up for the root's ancestors.
void WalkCanvasRoot(const SceneObject& root, const Canvas& canvas, Chain& chain, Items& out, Rect screen) {
  static thread_local std::vector<const SceneObject*> ancestors;  // reused: no allocation once warm
  ancestors.clear();
  for (const SceneObject* p = root.Parent(); p != nullptr; p = p->Parent()) ancestors.push_back(p);
  chain.Clear();
  for (std::size_t i = ancestors.size(); i-- > 0;) chain.Push(ancestors[i]->GetTransform());
  ParentRect parent{};
  if (const RectTransform* p = root.Parent() != nullptr ? RectTransform::Of(*root.Parent()) : nullptr)
    parent = {p->Size(), p->EffectivePivot()};
  const CanvasView view(canvas);
  CanvasWalk walk{view, chain, out, screen};
  WalkCanvas(root, parent, 1.0f, false, Rect{}, walk);
}

struct VisualEntry {
  const Visual* visual;
  float depth;
  std::size_t order;  // scene order, which breaks ties
  Vector3 centre;     // world
  bool flat;          // a quad or a disc: ordered against boxes by its plane
  Vector3 normal;     // a flat shape's plane through `centre`, pointing to the camera's side
  Vector2 lo, hi;     // screen bounds (everything when a corner is behind the eye)
  std::size_t faces;  // the first of its faces in the build's faces
  int faceCount;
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

// A visual in world space, gathered before the main camera is known.
struct PlacedVisual {
  const Visual* visual;
  Vector3 centre;
  Vector3 box[8];        // the shape's local bounding box (a flat one's rectangle)
  Vector3 origin, u, v;  // a flat shape's plane: the local origin and the ends of its axes
  std::size_t faces;     // the first of its faces in the build's faces
  int faceCount;
};

// `chain` ends at the visual's object.
PlacedVisual PlaceVisual(const Visual& v, const Chain& chain, Vector3 centre) {
  PlacedVisual p{&v, centre, {}, {}, {}, {}, 0, 0};
  const Vector3 h = v.shape == VisualShape::Disc ? Vector3{v.size.x, 0.0f, v.size.x} * 0.5f
                    : v.shape == VisualShape::Quad ? Vector3{v.size.x, v.size.y, 0.0f} * 0.5f
                                                   : v.size * 0.5f;
  for (int i = 0; i < 8; ++i)
    p.box[i] = chain.ToWorld({(i & 1) != 0 ? h.x : -h.x, (i & 2) != 0 ? h.y : -h.y, (i & 4) != 0 ? h.z : -h.z});
  if (v.shape == VisualShape::Box) return p;
  p.origin = chain.ToWorld({0, 0, 0});
  p.u = chain.ToWorld({1, 0, 0});
  p.v = chain.ToWorld(v.shape == VisualShape::Quad ? Vector3{0, 1, 0} : Vector3{0, 0, 1});
  return p;
}

VisualEntry MakeVisualEntry(const PlacedVisual& placed, const CameraView& camera, float depth, std::size_t order) {
  const Visual& v = *placed.visual;
  const Camera& cam = camera.Get();
  VisualEntry e{&v, depth, order, placed.centre, v.shape != VisualShape::Box, {}, {}, {}, placed.faces, placed.faceCount};
  // The bounding box on the screen.
  constexpr float kFar = 1e9f;
  e.lo = {kFar, kFar};
  e.hi = {-kFar, -kFar};
  for (const Vector3& corner : placed.box) {
    const Vector3 p = camera.WorldToScreenPoint(corner);
    if (p.z < cam.nearClip) {
      e.lo = {-kFar, -kFar};
      e.hi = {kFar, kFar};
      break;
    }
    e.lo = {std::min(e.lo.x, p.x), std::min(e.lo.y, p.y)};
    e.hi = {std::max(e.hi.x, p.x), std::max(e.hi.y, p.y)};
  }
  if (!e.flat) return e;
  e.normal = Cross(placed.u - placed.origin, placed.v - placed.origin);
  const Vector3 toCamera = cam.projection == Projection::Orthographic ? -cam.Forward() : camera.Eye() - e.centre;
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

// The faces of a visual in world space, in no particular order; `chain` ends at its object.
int VisualFaces(const Visual& v, const Chain& chain, Face* faces) {
  const Vector3 h = v.size * 0.5f;
  auto at = [&chain](float x, float y, float z) { return chain.ToWorld({x, y, z}); };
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
  // c[i]: the corner at x1 (bit 0), y1 (bit 1), z1 (bit 2).
  Vector3 c[8];
  for (int i = 0; i < 8; ++i) c[i] = at((i & 1) != 0 ? h.x : -h.x, (i & 2) != 0 ? h.y : -h.y, (i & 4) != 0 ? h.z : -h.z);
  faces[0] = {{c[0], c[2], c[3], c[1]}, 4};  // -z
  faces[1] = {{c[5], c[7], c[6], c[4]}, 4};  // +z
  faces[2] = {{c[4], c[6], c[2], c[0]}, 4};  // -x
  faces[3] = {{c[1], c[3], c[7], c[5]}, 4};  // +x
  faces[4] = {{c[2], c[6], c[7], c[3]}, 4};  // +y
  faces[5] = {{c[4], c[0], c[1], c[5]}, 4};  // -y
  return 6;
}

Vector3 FaceCentre(const Face& f) { return (f.corners[0] + f.corners[1] + f.corners[2] + f.corners[3]) * 0.25f; }

void AppendVisual(const VisualEntry& e, const Face* faces, const CameraView& camera, Vector3 forward, Items& out) {
  const Visual& v = *e.visual;
  const Camera& cam = camera.Get();
  const Vector3 eye = camera.Eye();
  const Vector3 light = Vector3{0.3f, 1.0f, -0.5f} / Magnitude(Vector3{0.3f, 1.0f, -0.5f});
  struct Shown {
    int face;
    float depth;
  };
  Shown shown[8];
  int shownCount = 0;
  for (int i = 0; i < e.faceCount; ++i) {
    const Face& f = faces[i];
    const Vector3 normal = Cross(f.corners[1] - f.corners[0], f.corners[3] - f.corners[0]);
    const Vector3 view = cam.projection == Projection::Orthographic ? forward : FaceCentre(f) - eye;
    // A box shows the faces that look at the camera; a flat shape shows either side.
    if (v.shape == VisualShape::Box && Dot(normal, view) >= 0.0f) continue;
    shown[shownCount++] = {i, camera.WorldToScreenPoint(FaceCentre(f)).z};
  }
  // Far to near, keeping the face order among equals (an insertion sort: stable, no buffer).
  for (int i = 1; i < shownCount; ++i)
    for (int j = i; j > 0 && shown[j - 1].depth < shown[j].depth; --j) std::swap(shown[j - 1], shown[j]);
  const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  for (int s = 0; s < shownCount; ++s) {
    const Face& f = faces[shown[s].face];
    DrawItem& item = out.Next();
    bool visible = true;
    for (int i = 0; i < 4; ++i) {
      const Vector3 p = camera.WorldToScreenPoint(f.corners[i]);
      if (p.z < cam.nearClip || p.z > cam.farClip) visible = false;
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
    item.camera = &cam;
    item.depth = e.depth;
    item.color = {v.color.r * shade, v.color.g * shade, v.color.b * shade, v.color.a};
    item.clipRect = screen;
    out.Commit();
  }
  if (v.label.empty()) return;
  const Vector3 c = camera.WorldToScreenPoint(e.centre);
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
  label.camera = &cam;
  label.depth = e.depth;
  label.color = {0.1f, 0.1f, 0.1f, 1.0f};
  label.text = v.label;
  label.fontSize = v.labelPixels;
  label.clipRect = screen;
  out.Commit();
}

// What the walk over the active objects gathers: the visuals with their faces, the playing
// particle effects, and what Camera::Main chooses from (the enabled cameras and camera canvases).
struct SceneWalk {
  // The chain holds levels for the first objects of `path` (those a visual has needed so far).
  Chain& chain;
  std::vector<const SceneObject*>& path;
  std::vector<PlacedVisual>& visuals;
  std::vector<Face>& faces;
  std::vector<const ParticleEffect*>& particles;
  std::vector<const Camera*>& cameras;
  std::vector<const Canvas*>& cameraCanvases;
};

void CollectFrom(const SceneObject& o, SceneWalk& w) {
  if (!o.ActiveSelf()) return;
  w.path.push_back(&o);
  for (const auto& b : o.Behaviours()) {
    if (b->UiKinds() != 0) {  // a UI class: neither an effect, a visual nor a camera
      if ((b->UiKinds() & Behaviour::kUiCanvas) != 0 && b->Enabled() &&
          static_cast<const Canvas&>(*b).Mode() == CanvasMode::Camera)
        w.cameraCanvases.push_back(static_cast<const Canvas*>(b.get()));
      continue;
    }
    const Role role = RoleOf(*b);
    if (role == Role::Particles) {
      const auto* p = static_cast<const ParticleEffect*>(b.get());
      if (p->Enabled() && p->IsPlaying()) w.particles.push_back(p);
      continue;
    }
    if (role == Role::Camera) {
      if (b->Enabled()) w.cameras.push_back(static_cast<const Camera*>(b.get()));
      continue;
    }
    if (role != Role::Visual) continue;
    const auto* v = static_cast<const Visual*>(b.get());
    if (!v->Enabled() || v->color.a <= 0.0f) continue;
    while (w.chain.Depth() < w.path.size()) w.chain.Push(w.path[w.chain.Depth()]->GetTransform());
    PlacedVisual placed = PlaceVisual(*v, w.chain, w.chain.ToWorld(o.GetTransform().LocalPosition(), w.chain.Depth() - 1));
    Face faces[8];
    placed.faces = w.faces.size();
    placed.faceCount = VisualFaces(*v, w.chain, faces);
    w.faces.insert(w.faces.end(), faces, faces + placed.faceCount);
    w.visuals.push_back(placed);
  }
  for (const SceneObject* c : o.Children()) CollectFrom(*c, w);
  w.path.pop_back();
  if (w.chain.Depth() > w.path.size()) w.chain.Truncate(w.path.size());
}

// The visuals in front of `camera`, far to near.
void SortedVisuals(const std::vector<PlacedVisual>& placed, const CameraView& camera, std::vector<VisualEntry>& visuals) {
  visuals.clear();
  for (const PlacedVisual& p : placed) {
    const float depth = camera.WorldToScreenPoint(p.centre).z;
    if (depth < camera.Get().nearClip || depth > camera.Get().farClip) continue;
    visuals.push_back(MakeVisualEntry(p, camera, depth, visuals.size()));
  }
  SortVisuals(visuals);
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
  // Reused: no allocation once warm.
  static thread_local Chain chain;
  static thread_local std::vector<const SceneObject*> path;
  static thread_local std::vector<PlacedVisual> placed;
  static thread_local std::vector<VisualEntry> visuals;
  static thread_local std::vector<Face> faces;
  static thread_local std::vector<const ParticleEffect*> particles;
  static thread_local std::vector<const Camera*> cameras;
  static thread_local std::vector<const Canvas*> cameraCanvases;
  static thread_local std::vector<CanvasEntry> canvases;
  chain.Clear();
  path.clear();
  placed.clear();
  faces.clear();
  particles.clear();
  cameras.clear();
  cameraCanvases.clear();
  // One walk over the active objects; the main camera is known at its end.
  SceneWalk walk{chain, path, placed, faces, particles, cameras, cameraCanvases};
  SceneGraph::Instance().ForEachSceneInOrder([&](const Scene& s) {
    for (const SceneObject* r : s.RootObjects()) CollectFrom(*r, walk);
  });
  const Camera* camera = Camera::PickMain(cameras, cameraCanvases);
  if (camera != nullptr) {
    const CameraView view(*camera);
    SortedVisuals(placed, view, visuals);
    const Vector3 forward = camera->Forward();
    for (const VisualEntry& e : visuals) AppendVisual(e, faces.data() + e.faces, view, forward, items);
  }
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
  const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  for (const CanvasEntry& c : canvases) WalkCanvasRoot(*c.root, *c.canvas, chain, items, screen);
  AppendParticles(camera, particles, items);
  items.Finish();
}

}  // namespace Engine
