/*
 * Sizes a UI root to the screen, places it before its camera and maps points between the two.
 * ScaleFactor sets CanvasSize, which in turn sets the root's scale under a perspective camera and
 * the view size of an orthographic one. Root placement is worked out in world space, then
 * converted to the parent's space. A camera canvas with no camera takes the overlay path
 * throughout.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/rect_transform.h"
#include "platform/screen.h"

namespace Engine {

namespace {
constexpr float kOverlayRayStart = -100000.0f;
}

Canvas* Canvas::Of(const SceneObject& object) {
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    for (const auto& b : o->Behaviours())
      if ((b->UiKinds() & kUiCanvas) != 0) return static_cast<Canvas*>(b.get());
  }
  return nullptr;
}

// A camera set before attachment is linked only here, because BindCamera does nothing until the
// canvas is attached.
void Canvas::OnAttached() {
  if (RectTransform* rt = RectTransform::Of(Owner())) rt->canvas_ = this;
  BindCamera();
}

void Canvas::SetMode(CanvasMode mode) {
  mode_ = mode;
  BindCamera();
}

Camera* Canvas::GetCamera() const { return camera_.Get(); }

void Canvas::SetCamera(Camera* camera) {
  camera_ = BehaviourRef<Camera>(camera);
  BindCamera();
}

// Mode, camera and attachment can be settled in any order, so each change calls this. A camera
// left behind keeps its link, but DrivesCamera then answers false for it. When canvases share a
// camera, the last one bound is its driver.
void Canvas::BindCamera() {
  Camera* c = camera_.Get();
  if (c != nullptr && mode_ == CanvasMode::Camera && IsAttached()) c->sizeDriver_ = BehaviourRef<Canvas>(this);
}

bool Canvas::DrivesCamera(const Camera& camera) const {
  return mode_ == CanvasMode::Camera && camera_.Get() == &camera && camera.projection == Projection::Orthographic;
}

float Canvas::ScaleFactor() const {
  if (mode_ == CanvasMode::World) return 1.0f;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // A reference side that is not positive becomes 1, which keeps the division and the logarithm
  // defined.
  const float refW = referenceResolution.x > 0.0f ? referenceResolution.x : 1.0f;
  const float refH = referenceResolution.y > 0.0f ? referenceResolution.y : 1.0f;
  const float logW = std::log2(static_cast<float>(Screen::Width()) / refW);
  const float logH = std::log2(static_cast<float>(Screen::Height()) / refH);
  // Blending logarithms makes doubling and halving cancel out: width ratio 2 and height ratio 0.5
  // at match 0.5 give (1 - 1) / 2 = 0, a factor of 1.
  return std::exp2(logW + (logH - logW) * match);
}

Vector2 Canvas::CanvasSize() const {
  if (mode_ == CanvasMode::World) {
    const RectTransform* rt = RectTransform::Of(Owner());
    return rt != nullptr ? rt->SizeDelta() : Vector2{};
  }
  const float s = ScaleFactor();
  return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

Vector3 Canvas::RootWorldPosition() const {
  const Camera* c = camera_.Get();
  if (mode_ == CanvasMode::Camera && c != nullptr) {
    const Transform& t = c->GetTransform();
    return t.Position() + t.Rotation() * Vector3{0.0f, 0.0f, planeDistance};
  }
  return {static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f, 0.0f};
}

float Canvas::RootWorldScale() const {
  const Camera* c = camera_.Get();
  if (mode_ == CanvasMode::Camera && c != nullptr) {
    if (c->projection == Projection::Orthographic) return kUiWorldUnitsPerCanvasUnit;
    const float h = CanvasSize().y;
    // Fits the canvas height to the view at planeDistance: 60 degrees at 100 is 115.47 high, so
    // 1920 units need a scale of about 0.06.
    return h > 0.0f ? c->ViewHeightAt(planeDistance) / h : kUiWorldUnitsPerCanvasUnit;
  }
  return ScaleFactor();
}

Vector3 Canvas::RootLocalPosition() const {
  const Vector3 world = RootWorldPosition();
  const SceneObject* parent = Owner().Parent();
  return parent != nullptr ? parent->GetTransform().InverseTransformPoint(world) : world;
}

// Dividing by the parent's overall scale cancels it, so the root keeps its intended world size
// under a scaled parent.
Vector3 Canvas::RootLocalScale() const {
  const float s = RootWorldScale();
  const SceneObject* parent = Owner().Parent();
  const Vector3 world{s, s, s};
  return parent != nullptr ? SafeDivide(world, parent->GetTransform().LossyScale()) : world;
}

bool Canvas::ScreenRay(Vector2 screen, Ray& ray) const {
  const Camera* c = camera_.Get();
  if (mode_ == CanvasMode::World) {
    // Only a world canvas needs its camera active; a camera canvas below casts through its camera
    // even when that is disabled.
    if (c == nullptr || !c->IsActiveAndEnabled()) return false;
    ray = c->ScreenPointToRay(screen);
    return true;
  }
  if (mode_ == CanvasMode::Camera && c != nullptr) {
    ray = c->ScreenPointToRay(screen);
    return true;
  }
  // Overlay world units are pixels, so the ray runs straight along +z from far in front of the
  // elements.
  ray = {{screen.x, screen.y, kOverlayRayStart}, {0.0f, 0.0f, 1.0f}};
  return true;
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
  const Camera* c = camera_.Get();
  if (mode_ != CanvasMode::Overlay && c != nullptr) {
    const Vector3 s = c->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  return {world.x, world.y};
}

}  // namespace Engine
