#pragma once
// Visuals: what a 3D scene object looks like to a renderer (the content has no meshes). A visual
// gives its object a simple shape centred on the object's position, turned and scaled with it, a
// colour and an optional short label. It does nothing by itself: headless it is inert, and the
// draw list (platform/draw_list.h) reads it through the main camera (Camera::Main).
//
// Shapes, in the object's local space:
//   Box   size.x by size.y by size.z
//   Disc  a flat disc in the x-z plane, size.x across
//   Quad  size.x by size.y in the x-y plane
#include <string>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ui_graphics.h"

namespace Engine {

class Camera;

enum class VisualShape { Box, Disc, Quad };

class Visual : public Behaviour {
 public:
  Visual() = default;
  Visual(VisualShape s, Vector3 sz, Color c, std::string l = {}) : shape(s), size(sz), color(c), label(std::move(l)) {}
  Visual(const Visual&) = default;

  VisualShape shape = VisualShape::Box;
  Vector3 size{1.0f, 1.0f, 1.0f};
  Color color{};
  // Drawn at the shape's centre, labelPixels high; empty: none.
  std::string label;
  float labelPixels = 20.0f;
};

}  // namespace Engine
