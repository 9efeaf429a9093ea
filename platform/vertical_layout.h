#pragma once
// Vertical layout: places the active children of its object as rows from the top of its
// rectangle down, with padding, spacing and a child alignment, and can fit its own height to the
// rows. Every enabled layout is rebuilt once per frame before the late update (the host calls
// RebuildAll); Rebuild or ForceRebuildLayoutImmediate apply a change at once.
//
// A row keeps its own height (and its width unless controlChildWidth); the layout sets its
// anchors to the top-left corner of the layout's rectangle and its anchored position.
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ui_graphics.h"

namespace Engine {

class RectTransform;

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

class VerticalLayout : public Behaviour {
 public:
  VerticalLayout() = default;
  VerticalLayout(const VerticalLayout&) = default;

  Padding padding;
  float spacing = 0.0f;
  TextAlignment childAlignment = TextAlignment::UpperLeft;
  // Rows take the layout's width less the horizontal padding.
  bool controlChildWidth = false;
  // The layout's height becomes the padding plus its rows and the spacing between them.
  bool fitHeight = false;

  // The rows' total height with padding and spacing, as of the last rebuild.
  float PreferredHeight() const { return preferredHeight_; }
  // Lays out the rows now.
  void Rebuild();

  // Rebuilds every layout in `root`'s subtree (active ones), deepest first, so fitted rows are
  // sized before the rows around them are placed.
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  // Every enabled layout, deepest first. Called by the host once per frame.
  static void RebuildAll();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float preferredHeight_ = 0.0f;
};

}  // namespace Engine
