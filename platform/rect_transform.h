#pragma once
// Rectangle layout of UI objects. A RectTransform places its object inside its parent's
// rectangle by anchors, pivot, anchored position and size delta, and owns the x and y of the
// object's local position (the Transform reads them from here). Everything is computed when read,
// so a value is current as soon as anything up the chain changes.
//
// Units: the canvas's units (reference pixels of the canvas scaler); see canvas.h for how they
// map to screen pixels and to world units.
#include "platform/behaviour.h"
#include "platform/math.h"

namespace Engine {

class Canvas;
class SceneObject;

class RectTransform : public Behaviour {
 public:
  RectTransform() { uiKinds_ |= kUiRect; }
  RectTransform(const RectTransform&) = default;

  // The RectTransform of `object`, or nullptr (no search over behaviours).
  static RectTransform* Of(const SceneObject& object);
  // The parent object's RectTransform, or nullptr.
  RectTransform* ParentRect() const;

  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin_ = min, anchorMax_ = max; }
  void SetPivot(Vector2 v) { pivot_ = v; }
  void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
  // Distances of the lower-left and upper-right corners from their anchors.
  Vector2 OffsetMin() const;
  Vector2 OffsetMax() const;
  // Each keeps the other corner where it is.
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Sets the size delta so the rectangle gets `size` under the current anchors.
  void SetSize(Vector2 size);

  // The rectangle's size, and the rectangle in its own local space (the pivot at the origin).
  Vector2 Size() const;
  Rect LocalRect() const;
  // The rectangle in the parent's local space (rotation and scale of this object left out).
  Rect RectInParentSpace() const;
  // World corners: lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vector3 (&corners)[4]) const;

  // The canvas whose root this is (screen-space and camera canvases place their root), or nullptr.
  Canvas* DrivingCanvas() const;

  // Placement of a rectangle with these settings inside a parent rectangle of `parentSize` and
  // `parentPivot`: the local position of its pivot (x, y) and its size. Used by the raycast and the
  // layout walks, which carry the parent's values down instead of reading up the chain.
  struct Placement {
    Vector2 position;
    Vector2 size;
  };
  Placement PlaceIn(Vector2 parentSize, Vector2 parentPivot) const;
  // The pivot used for layout: (0.5, 0.5) for a canvas root.
  Vector2 EffectivePivot() const;

  // The object's own local z (the raycast walk reads it without the layout chain).
  float LocalZ() const;

  // For Transform.
  Vector3 DrivenLocalPosition(float z) const;
  void FollowLocalPosition(Vector3 local);
  Vector3 DrivenLocalScale(Vector3 own) const;

 protected:
  void OnAttached() override;

 private:
  friend class Canvas;
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Canvas* canvas_ = nullptr;  // a Canvas on the same object
};

}  // namespace Engine
