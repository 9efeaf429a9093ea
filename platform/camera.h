#pragma once
// Cameras: a behaviour that views the scene from its object's world position and rotation,
// looking along the object's +z with +y up, over the whole screen (Engine::Screen).
//
// Screen points are pixels with the origin at the lower-left corner; a screen point's z is the
// depth in world units along the camera's forward axis. The aspect is the screen's width over
// its height at the time of the call.
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace Engine {

class Canvas;
class RectTransform;

enum class Projection { Perspective, Orthographic };

class Camera : public Behaviour {
 public:
  Camera() = default;
  explicit Camera(Projection kind) : projection(kind) {}

  // The scene's main camera, the one that shows the 3D scene: the first enabled camera on an
  // object active in a loaded scene, in scene order (depth first), that no enabled camera canvas
  // renders through; nullptr when there is none. Walks the scene: callers keep the result.
  static Camera* Main();
  // Main's rule over gathered lists: the first of `cameras` (enabled, on active objects, in scene
  // order) that drives none of `cameraCanvases` (the enabled camera-mode canvases).
  static const Camera* PickMain(const std::vector<const Camera*>& cameras,
                                const std::vector<const Canvas*>& cameraCanvases);
  // Takes `other`'s projection, field of view, clip planes and orthographic size.
  void CopySettingsFrom(const Camera& other);

  Projection projection = Projection::Perspective;
  float fieldOfView = 60.0f;  // degrees, vertical
  float nearClip = 0.3f;      // world units
  float farClip = 1000.0f;

  // Half the view's height in world units. A camera that renders a canvas takes the size the
  // canvas needs (see canvas.h); setting it then has no effect while that canvas is enabled.
  float OrthographicSize() const;
  void SetOrthographicSize(float size) { orthographicSize_ = size; }

  Vector3 Forward() const;
  // x, y in pixels; z the depth along the forward axis (negative behind the camera).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The world point seen at screen point (x, y) at depth z.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // From the near plane through the screen point; the direction has unit length.
  Ray ScreenPointToRay(Vector2 screen) const;
  // The world point on the plane of `rect` under `screen`, false when the ray runs parallel to
  // the plane or meets it behind the camera.
  bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, Vector3& world) const;
  // The same point in `rect`'s local space (the pivot at the origin).
  bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local) const;
  // World units of the view's height at `depth` along the forward axis.
  float ViewHeightAt(float depth) const;

 private:
  friend class Canvas;
  float orthographicSize_ = 5.0f;
  BehaviourRef<Canvas> sizeDriver_;
};

// The world point on a rectangle's plane for a ray (what both the raycast and the cameras use):
// false when the ray runs parallel to the plane or meets it behind the origin.
bool IntersectRectPlane(const RectTransform& rect, const Ray& ray, Vector3& world);

}  // namespace Engine
