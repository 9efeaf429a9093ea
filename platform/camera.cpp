/*
 * Maps between screen pixels, depths and world points for a camera, and picks the camera that
 * shows the 3D scene. ViewHeightAt gives the view's world height at a depth and Aspect turns it
 * into a width; the two point conversions rest on both. Rays start from ScreenToWorldPoint at the
 * near plane, and the rectangle queries intersect those rays. The screen size is read afresh on
 * each call, so a result holds only until the screen is resized.
 */
#include "platform/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace Engine {

namespace {
constexpr float kPi = 3.14159265358979f;
float Aspect() { return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()); }

}  // namespace

const Camera* Camera::PickMain(const std::vector<const Camera*>& cameras,
                               const std::vector<const Canvas*>& cameraCanvases) {
  for (const Camera* camera : cameras)
    if (std::none_of(cameraCanvases.begin(), cameraCanvases.end(), [camera](const Canvas* c) { return c->GetCamera() == camera; }))
      return camera;
  return nullptr;
}

Camera* Camera::Main() {
  // Reused: no allocation once warm.
  static thread_local std::vector<const Canvas*> cameraCanvases;
  static thread_local std::vector<const Camera*> cameras;
  // The lists outlive the call, so pointers from the previous walk must go before new ones are
  // gathered.
  cameraCanvases.clear();
  cameras.clear();
  SceneGraph::Instance().ForEachActiveObject([&](const SceneObject& o) {
    for (const auto& b : o.Behaviours()) {
      if (!b->Enabled()) continue;
      // The kind flag is what makes the static_cast valid; canvases in other modes are dropped
      // here and never tried as cameras.
      if ((b->UiKinds() & Behaviour::kUiCanvas) != 0) {
        const auto& c = static_cast<const Canvas&>(*b);
        if (c.Mode() == CanvasMode::Camera) cameraCanvases.push_back(&c);
      } else if (const auto* camera = dynamic_cast<const Camera*>(b.get())) {
        cameras.push_back(camera);
      }
    }
  });
  return const_cast<Camera*>(PickMain(cameras, cameraCanvases));
}

// Copies the stored orthographic size, not the one a canvas may be imposing on `other`; the canvas
// link stays with its own camera.
void Camera::CopySettingsFrom(const Camera& other) {
  projection = other.projection;
  fieldOfView = other.fieldOfView;
  nearClip = other.nearClip;
  farClip = other.farClip;
  orthographicSize_ = other.orthographicSize_;
}

// The link is checked on each read, so disabling the canvas brings the stored size back at once. A
// canvas 1920 units high gives 1920 * 0.01 * 0.5 = 9.6.
float Camera::OrthographicSize() const {
  if (const Canvas* c = sizeDriver_.Get(); c != nullptr && c->IsActiveAndEnabled() && c->DrivesCamera(*this)) {
    return c->CanvasSize().y * kUiWorldUnitsPerCanvasUnit * 0.5f;
  }
  return orthographicSize_;
}

Vector3 Camera::Forward() const { return GetTransform().Rotation() * Vector3{0.0f, 0.0f, 1.0f}; }

// Perspective height grows with depth: 60 degrees at depth 10 gives 2 * 10 * tan(30) = 11.55. A
// negative depth gives a negative height.
float Camera::ViewHeightAt(float depth) const {
  if (projection == Projection::Orthographic) return 2.0f * OrthographicSize();
  return 2.0f * depth * std::tan(fieldOfView * 0.5f * kPi / 180.0f);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Transform& t = GetTransform();
  const Vector3 v = t.Rotation().Inverse() * (world - t.Position());
  const float halfH = 0.5f * ViewHeightAt(projection == Projection::Orthographic ? 1.0f : v.z);
  const float halfW = halfH * Aspect();
  float nx = 0.0f;
  float ny = 0.0f;
  // At depth 0 a perspective view has no height; the point then lands on the screen's centre
  // instead of dividing by zero.
  if (halfH != 0.0f && std::isfinite(halfH)) {
    nx = v.x / halfW;
    ny = v.y / halfH;
  }
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  return {(nx + 1.0f) * 0.5f * w, (ny + 1.0f) * 0.5f * h, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const float nx = 2.0f * screen.x / static_cast<float>(Screen::Width()) - 1.0f;
  const float ny = 2.0f * screen.y / static_cast<float>(Screen::Height()) - 1.0f;
  const float halfH = 0.5f * ViewHeightAt(projection == Projection::Orthographic ? 1.0f : screen.z);
  // The depth runs along the forward axis, not along the ray, so equal depths form a plane facing
  // the camera.
  const Vector3 local{nx * halfH * Aspect(), ny * halfH, screen.z};
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClip});
  if (projection == Projection::Orthographic) return {nearPoint, Forward()};
  const Vector3 dir = nearPoint - GetTransform().Position();
  const float len = Magnitude(dir);
  // With nearClip 0 the near point is the camera's own position and has no direction, hence the
  // fallback.
  return {nearPoint, len > 0.0f ? dir / len : Forward()};
}

bool IntersectRectPlane(const RectTransform& rect, const Ray& ray, Vector3& world) {
  const Transform& t = rect.GetTransform();
  const Vector3 normal = t.Rotation() * Vector3{0.0f, 0.0f, 1.0f};
  const float denom = Dot(normal, ray.direction);
  // Scaling the tolerance by the direction's length makes the test depend on the angle alone. On
  // failure `world` is left untouched.
  if (std::fabs(denom) < 1e-6f * Magnitude(ray.direction)) return false;
  const float dist = Dot(normal, t.Position() - ray.origin) / denom;
  if (dist < 0.0f) return false;
  world = ray.At(dist);
  return true;
}

bool Camera::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, Vector3& world) const {
  return IntersectRectPlane(rect, ScreenPointToRay(screen), world);
}

bool Camera::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local) const {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, world)) return false;
  // The point lies in the rectangle's plane, so its local z is about zero and can be dropped.
  const Vector3 p = rect.GetTransform().InverseTransformPoint(world);
  local = {p.x, p.y};
  return true;
}

}  // namespace Engine
