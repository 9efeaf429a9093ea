#pragma once
// Canvases: the root of a tree of UI elements, and the scaler that sizes it to the screen.
//
// Units.
// - Canvas units: the units of every RectTransform under a canvas (sizes, anchored positions).
//   They are reference pixels: the scaler maps the reference resolution (1080 x 1920 by
//   default) to the screen by width, by height or a blend of the two (matchWidthOrHeight 0, 1 or
//   between, blended in log space), so one canvas unit is ScaleFactor() screen pixels.
// - UI world units: a camera canvas (the window root) stands in front of its orthographic camera
//   at one UI world unit per 100 canvas units (kUiWorldUnitsPerCanvasUnit); the camera's
//   orthographic size follows, so the canvas fills the screen. At the reference resolution the
//   screen is 10.8 x 19.2 UI world units: a point in the unit circle is up to 100 canvas units
//   (a tenth of the screen's width) from its centre. World positions of UI elements, and the
//   points a camera maps onto a rectangle's plane, are in these units.
// - An overlay canvas (no camera) takes screen pixels as its world units.
// - A world canvas is placed by its object's transform like any 3D object; its event camera
//   maps the pointer onto it.
//
// A canvas root places itself: its rectangle is the screen in canvas units, centred on its
// camera's view (pivot 0.5, 0.5); its own rotation is kept, so its camera should look along +z
// unrotated. Every value follows Engine::Screen's size at once.
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace Engine {

class Camera;

enum class CanvasMode { Overlay, Camera, World };

inline constexpr float kUiWorldUnitsPerCanvasUnit = 0.01f;

class Canvas : public Behaviour {
 public:
  Canvas() { uiKinds_ |= kUiCanvas; }
  explicit Canvas(CanvasMode mode) : mode_(mode) { uiKinds_ |= kUiCanvas; }
  Canvas(const Canvas&) = default;

  // The nearest canvas at or above `object` (its Canvas enabled or not), or nullptr.
  static Canvas* Of(const SceneObject& object);

  CanvasMode Mode() const { return mode_; }
  void SetMode(CanvasMode mode);
  // The render camera of a camera canvas, the event camera of a world canvas (nullptr: none; a
  // camera canvas without one works as an overlay, a world canvas without one is never hit).
  Camera* GetCamera() const;
  void SetCamera(Camera* camera);
  bool DrivesCamera(const Camera& camera) const;

  // Order among screen canvases: a higher order draws later and is hit first.
  int sortingOrder = 0;
  // Distance of a camera canvas in front of its camera, in UI world units.
  float planeDistance = 100.0f;
  // The scaler.
  Vector2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;

  // Screen pixels per canvas unit (1 for a world canvas).
  float ScaleFactor() const;
  // A screen canvas's size in canvas units (the screen over the scale factor); a world canvas's
  // rectangle size.
  Vector2 CanvasSize() const;
  // The world ray under a screen point; false when there is no camera to cast it (world canvas).
  bool ScreenRay(Vector2 screen, Ray& ray) const;
  // The screen point of a world point as this canvas's camera (or the overlay) sees it.
  Vector2 WorldToScreen(Vector3 world) const;

  // For RectTransform: the placement of a screen canvas's root in its parent.
  Vector3 RootLocalPosition() const;
  Vector3 RootLocalScale() const;

 protected:
  void OnAttached() override;

 private:
  Vector3 RootWorldPosition() const;
  float RootWorldScale() const;
  void BindCamera();

  CanvasMode mode_ = CanvasMode::Camera;
  BehaviourRef<Camera> camera_;
};

}  // namespace Engine
