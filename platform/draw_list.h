#pragma once
// The draw list: every visible graphic, in draw order, with what a renderer needs. Built on
// request (the desktop front each frame, tests); building it changes nothing.
//
// The list holds views of the scene's own texts and pointers to its cameras: it is valid while
// the scene stays as it was when it was built.
//
// Draw order: the 3D visuals (platform/visual.h) through the main camera first, the farthest
// first, where shapes overlap on the screen a box on the camera's side of a quad's or disc's plane
// after it and one beyond it before it (each as its faces that look at the camera, far to near,
// then its label); then world canvases, the farthest from its camera first; then screen canvases by
// sorting order, lower first; within a canvas, depth first (a parent before its children,
// children in order). A graphic is visible when it is enabled and active in the hierarchy under
// an enabled canvas, its colour's alpha times its canvas groups' alpha is above 0, and its
// viewport masks leave some of the screen to draw on. Last, each playing particle effect as a ring
// of eight dots round its object's shown centre (ShownScreenCentre), widening over each cycle.
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/scene_object.h"
#include "platform/ui_graphics.h"

namespace Engine {

class Camera;

enum class DrawKind { Image, Label, Shape };

struct DrawItem {
  SceneObjectRef object;
  DrawKind kind = DrawKind::Image;
  // Corners in screen pixels: lower-left, upper-left, upper-right, lower-right (a shape's face:
  // its corners in order round the face).
  Vector2 screenQuad[4]{};
  // World canvases and shapes: the corners in world units and the camera that sees them.
  bool worldSpace = false;
  Vector3 worldQuad[4]{};
  const Camera* camera = nullptr;
  // Screen pixels per canvas unit (labels' font sizes are in canvas units); 1 for visuals.
  float pixelScale = 1.0f;
  // Shapes and visuals' labels: the depth of the visual's centre along the camera's forward axis.
  float depth = 0.0f;
  // The colour with the groups' alpha applied (a shape's face: shaded by its direction).
  Color color{};
  // Images.
  std::string_view spriteKey;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  // Labels.
  std::string_view text;
  float fontSize = 0.0f;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  // The screen rectangle the masks leave (the whole screen when unmasked).
  bool clipped = false;
  Rect clipRect{};
};

// `out` is cleared first. Once warm (the list as long as before), building allocates nothing.
void BuildDrawList(std::vector<DrawItem>& out);

// The screen point at the centre of `object` as it is shown: a UI element's rectangle through its
// canvas, another object's position through the main camera. False when it is not shown there
// (no canvas camera or main camera, or behind the camera).
bool ShownScreenCentre(const SceneObject& object, Vector2& out);

}  // namespace Engine
