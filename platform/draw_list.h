#pragma once
// The draw list: every visible graphic, in draw order, with what a renderer needs. Built on
// request (the desktop front each frame, tests); building it changes nothing.
//
// Draw order: world canvases first, the farthest from its camera first; then screen canvases by
// sorting order, lower first; within a canvas, depth first (a parent before its children,
// children in order). A graphic is visible when it is enabled and active in the hierarchy under
// an enabled canvas, its colour's alpha times its canvas groups' alpha is above 0, and its
// viewport masks leave some of the screen to draw on.
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene_object.h"
#include "platform/ui_graphics.h"

namespace Engine {

class Camera;

enum class DrawKind { Image, Label };

struct DrawItem {
  SceneObjectRef object;
  DrawKind kind = DrawKind::Image;
  // Corners in screen pixels: lower-left, upper-left, upper-right, lower-right.
  Vector2 screenQuad[4]{};
  // World canvases: the corners in world units and the camera that sees them.
  bool worldSpace = false;
  Vector3 worldQuad[4]{};
  const Camera* camera = nullptr;
  // The colour with the groups' alpha applied.
  Color color{};
  // Images.
  std::string spriteKey;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  // Labels.
  std::string text;
  float fontSize = 0.0f;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  // The screen rectangle the masks leave (the whole screen when unmasked).
  bool clipped = false;
  Rect clipRect{};
};

// `out` is cleared first.
void BuildDrawList(std::vector<DrawItem>& out);

}  // namespace Engine
