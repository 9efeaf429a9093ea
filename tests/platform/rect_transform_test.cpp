/*
 * Checks UI layout and camera geometry against positions worked out by hand. Rectangles are built
 * from anchors, pivot, anchored position and size delta, turned into world corners, and projected
 * by the UI camera to screen pixels, where they are compared with the expected edges. Further
 * tests go the other way, from screen points to rays, world points and points on a rectangle's
 * plane. Three units meet here: pixels, canvas units (pixels divided by the canvas scale) and UI
 * world units (100 canvas units each), so most checks hinge on converting between them.
 */
#include "platform/rect_transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera.h"
#include "platform/ui_raycast.h"
#include "ui_fixture.h"

namespace Engine {
namespace {

using test::UiFixture;
using RectTest = UiFixture;

// A screen edge as a fraction of the screen plus canvas units (scaled to pixels).
struct Edge {
  // On a screen 1242 pixels wide the scale is 1.15, so a right edge of {1, -30} lies at 1242 -
  // 34.5 = 1207.5 pixels.
  float fraction;
  float units;
};
// One row gives the layout inputs and the four edges they must produce. For the off-centre pivot,
// the left edge is 40 - 0.25 * 200 = -10 and the right one 200 further at 190; the bottom is -60 -
// 0.75 * 100 = -135 and the top -35, all from the screen's centre.
struct RectCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // Makes the row above the parent, so row order matters and the first row cannot set this. The
  // edges still count from the screen, not from that parent.
  bool nestedInPrevious;
  Edge left, bottom, right, top;
};

// Rectangles under the window canvas (match by width: the canvas is 1080 units wide).
const RectCase kRects[] = {
    {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, false, {.5f, -50}, {.5f, -25}, {.5f, 50}, {.5f, 25}},
    {"lower-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, false, {0, 10}, {0, 20}, {0, 110}, {0, 70}},
    {"nested top-right", {1, 1}, {1, 1}, {0, 0}, {5, 5}, {20, 10}, true, {0, 115}, {0, 75}, {0, 135}, {0, 85}},
    {"upper-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, false, {1, -110}, {1, -70}, {1, -10}, {1, -20}},
    {"top band", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {-20, 100}, false, {0, 10}, {1, -100}, {1, -10}, {1, 0}},
    {"off-centre pivot", {.5f, .5f}, {.5f, .5f}, {.25f, .75f}, {40, -60}, {200, 100}, false, {.5f, -10}, {.5f, -135}, {.5f, 190}, {.5f, -35}},
    {"stretch", {0, 0}, {1, 1}, {.5f, .5f}, {-10, -10}, {-40, -60}, false, {0, 10}, {0, 20}, {1, -30}, {1, -40}},
    {"nested stretch", {.5f, 0}, {1, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, true, {.5f, -10}, {0, 20}, {1, -30}, {.5f, -10}},
};

struct ScreenCase {
  int width, height;
};
// The canvas is 1080 units wide on all three, but its height is 1920, about 2337 and 1440 units,
// so vertical anchors are tested at different proportions.
const ScreenCase kScreens[] = {{1080, 1920}, {1242, 2688}, {1536, 2048}};

TEST_F(RectTest, RectanglesFollowAnchorsPivotAndNestingOnEveryScreenAtOnce) {
  std::vector<SceneObject*> objects;
  SceneObject* previous = nullptr;
  for (const RectCase& c : kRects) {
    SceneObject& parent = c.nestedInPrevious ? *previous : Layer("NormalRoot");
    SceneObject& o = SceneObject::Create(c.name, &parent);
    RectTransform& rt = o.AddBehaviour<RectTransform>();
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetAnchoredPosition(c.anchoredPosition);
    rt.SetSizeDelta(c.sizeDelta);
    objects.push_back(&o);
    previous = &o;
  }
  // The same objects are read after each screen change, with no frame in between.
  for (const ScreenCase& s : kScreens) {
    // Corners cached until the next frame would still belong to the previous screen here.
    Screen::SetSize(s.width, s.height);
    const float scale = static_cast<float>(s.width) / 1080.0f;
    const float w = static_cast<float>(s.width);
    const float h = static_cast<float>(s.height);
    for (std::size_t i = 0; i < std::size(kRects); ++i) {
      const RectCase& c = kRects[i];
      SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(s.width) + "x" + std::to_string(s.height));
      const RectTransform& rt = *RectTransform::Of(*objects[i]);
      Vector3 corners[4];
      rt.GetWorldCorners(corners);
      // Corner 0 is the lower left and corner 2 the upper right; these two fix all four edges
      // because nothing is rotated.
      const Vector3 lowerLeft = uiCamera->WorldToScreenPoint(corners[0]);
      const Vector3 upperRight = uiCamera->WorldToScreenPoint(corners[2]);
      EXPECT_NEAR(lowerLeft.x, c.left.fraction * w + c.left.units * scale, 0.05f);
      EXPECT_NEAR(lowerLeft.y, c.bottom.fraction * h + c.bottom.units * scale, 0.05f);
      EXPECT_NEAR(upperRight.x, c.right.fraction * w + c.right.units * scale, 0.05f);
      EXPECT_NEAR(upperRight.y, c.top.fraction * h + c.top.units * scale, 0.05f);
      // The corners lie on the canvas's plane, one UI world unit per 100 canvas units.
      EXPECT_NEAR(corners[1].z, corners[3].z, 1e-4f);
      EXPECT_NEAR(Distance(corners[0], corners[3]), rt.Size().x * kUiWorldUnitsPerCanvasUnit, 1e-3f);
      // This rectangle is in canvas units, so the scale turns it into pixels. That holds for
      // nested rows too, as no object in the chain is given a scale of its own.
      const Rect inParent = rt.RectInParentSpace();
      EXPECT_NEAR(inParent.width * scale, upperRight.x - lowerLeft.x, 0.05f);
      EXPECT_NEAR(inParent.height * scale, upperRight.y - lowerLeft.y, 0.05f);
    }
  }
}

TEST_F(RectTest, OffsetsAndSizeDeltaDescribeTheSameRectangle) {
  RectTransform& rt = SceneObject::Create("E", &Layer("NormalRoot")).AddBehaviour<RectTransform>();
  rt.SetAnchors({0.2f, 0.1f}, {0.6f, 0.3f});
  rt.SetPivot({0.3f, 0.8f});
  // Each setter must leave the opposite corner in place, or the second call would undo the first.
  // The size delta is the difference of the offsets: -8 - 12 = -20 across and 30 - (-4) = 34 up,
  // whatever the pivot.
  rt.SetOffsetMin({12, -4});
  rt.SetOffsetMax({-8, 30});
  EXPECT_NEAR(rt.OffsetMin().x, 12, 1e-4f);
  EXPECT_NEAR(rt.OffsetMin().y, -4, 1e-4f);
  EXPECT_NEAR(rt.OffsetMax().x, -8, 1e-4f);
  EXPECT_NEAR(rt.OffsetMax().y, 30, 1e-4f);
  EXPECT_NEAR(rt.SizeDelta().x, -20, 1e-4f);
  EXPECT_NEAR(rt.SizeDelta().y, 34, 1e-4f);
  // SetSize takes the final size, not the delta. The anchors already span 0.4 * 1080 = 432 units
  // across, so a width of 300 needs a size delta of -132.
  rt.SetSize({300, 40});
  EXPECT_NEAR(rt.Size().x, 300, 1e-3f);
  EXPECT_NEAR(rt.Size().y, 40, 1e-3f);
}

TEST_F(RectTest, MovingTheTransformMovesTheAnchoredPosition) {
  SceneObject& o = Element("E", Layer("NormalRoot"), {100, 200, 50, 50});
  RectTransform& rt = *RectTransform::Of(o);
  const Vector3 world = o.GetTransform().Position();
  // Half a world unit is 50 canvas units and a quarter is 25, which takes the anchored position
  // from (100, 200) to (150, 175).
  o.GetTransform().SetPosition(world + Vector3{0.5f, -0.25f, 0});  // UI world units
  EXPECT_NEAR(rt.AnchoredPosition().x, 150, 1e-2f);
  EXPECT_NEAR(rt.AnchoredPosition().y, 175, 1e-2f);
  // Reparenting with the world position kept leaves the rectangle where it is on screen.
  SceneObject& other = Element("Other", Layer("PopupRoot"), {300, 300, 10, 10});
  o.SetParent(&other);
  const Vector3 after = o.GetTransform().Position();
  EXPECT_NEAR(Distance(after, world + Vector3{0.5f, -0.25f, 0}), 0, 1e-3f);
}

struct ScalerCase {
  int width, height;
  // 0 fits by width, 1 by height. For 1242x2688 against the 1080x1920 reference the ratios are
  // 1.15 and 1.4; at 0.5 the result is their geometric mean, about 1.2689, and the tolerance is
  // tight enough to reject the plain average of 1.275.
  float match;
  float scale;
};

TEST_F(RectTest, TheScalerFitsByWidthByHeightOrABlend) {
  const ScalerCase cases[] = {
      {1080, 1920, 0.0f, 1.0f}, {1242, 2688, 0.0f, 1.15f}, {1242, 2688, 1.0f, 1.4f},
      {1242, 2688, 0.5f, std::sqrt(1.15f * 1.4f)}, {540, 960, 0.5f, 0.5f},
  };
  Canvas& canvas = *Layer("NormalRoot").Parent()->GetBehaviour<Canvas>();
  for (const ScalerCase& c : cases) {
    Screen::SetSize(c.width, c.height);
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
    EXPECT_NEAR(canvas.CanvasSize().x * c.scale, c.width, 0.01f);
    // The UI camera sees exactly the canvas.
    EXPECT_NEAR(uiCamera->OrthographicSize() * 2, canvas.CanvasSize().y * kUiWorldUnitsPerCanvasUnit, 1e-4f);
  }
}

TEST_F(RectTest, AUnitCircleBurstIsAVisibleFractionOfTheScreen) {
  const Vector3 centre = Layer("NormalRoot").GetTransform().Position();
  const Vector3 a = uiCamera->WorldToScreenPoint(centre);
  const Vector3 b = uiCamera->WorldToScreenPoint(centre + Vector3{1, 0, 0});
  EXPECT_NEAR(b.x - a.x, 100.0f, 0.01f);  // a tenth of the reference screen's width
}

struct CameraCase {
  const char* name;
  Projection projection;
  Vector3 position;
  Vector3 euler;
};

const CameraCase kCameras[] = {
    {"perspective", Projection::Perspective, {3, -2, -10}, {10, 20, 0}},
    {"perspective level", Projection::Perspective, {0, 5, -20}, {0, 0, 0}},
    {"orthographic", Projection::Orthographic, {1, 2, -5}, {0, 30, 0}},
};

TEST_F(RectTest, CameraProjectionsRoundTrip) {
  Screen::SetSize(1242, 2688);
  for (const CameraCase& c : kCameras) {
    SCOPED_TRACE(c.name);
    SceneObject& o = SceneObject::Create(c.name);
    o.GetTransform().SetPosition(c.position);
    o.GetTransform().SetRotation(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z));
    Camera& cam = o.AddBehaviour<Camera>(c.projection);
    cam.SetOrthographicSize(7);
    // The third component is the depth from the camera, not a pixel value. The points cover a
    // screen corner, the exact centre and places near the edges, at depths from 1 to 40.
    for (const Vector3 screen : {Vector3{0, 0, 5}, Vector3{621, 1344, 12}, Vector3{1200, 100, 40}, Vector3{10, 2600, 1}}) {
      const Vector3 world = cam.ScreenToWorldPoint(screen);
      const Vector3 back = cam.WorldToScreenPoint(world);
      EXPECT_NEAR(back.x, screen.x, 0.05f);
      EXPECT_NEAR(back.y, screen.y, 0.05f);
      EXPECT_NEAR(back.z, screen.z, 1e-3f);
      // The ray through the point passes through the world point.
      const Ray ray = cam.ScreenPointToRay({screen.x, screen.y});
      // The dot product is the distance along the ray only if the direction has unit length. It
      // picks the ray's nearest point to the world point, so any sideways error remains as
      // distance.
      const Vector3 onRay = ray.At(Dot(world - ray.origin, ray.direction));
      EXPECT_NEAR(Distance(onRay, world), 0, 2e-3f);
    }
  }
}

TEST_F(RectTest, ThePointOnARectanglesPlaneUnderAScreenPointMapsBack) {
  // A world-space panel turned towards the main camera, and a window element.
  mainCamera->GetTransform().SetPosition({0, 3, -10});
  mainCamera->GetTransform().SetRotation(Quaternion::Euler(15, 0, 0));
  SceneObject& panel = SceneObject::Create("3DCanvas");
  panel.GetTransform().SetPosition({1, 0, 2});
  panel.GetTransform().SetRotation(Quaternion::Euler(20, -30, 0));
  // Makes the panel's 300 by 200 units 3 by 2 in the world.
  panel.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
  panel.AddBehaviour<RectTransform>().SetSizeDelta({300, 200});
  panel.AddBehaviour<Canvas>(CanvasMode::World).SetCamera(mainCamera);
  SceneObject& window = Element("Icon", Layer("NormalRoot"), {100, 100, 10, 10});
  struct Target {
    SceneObject* object;
    Camera* camera;
  };
  for (const Target t : {Target{&panel, mainCamera}, Target{&window, uiCamera}}) {
    SCOPED_TRACE(t.object->Name());
    const RectTransform& rt = *RectTransform::Of(*t.object);
    // The icon is only 10 by 10 units and cannot lie under all three points, so success means that
    // the rectangle's plane was hit, not its area.
    for (const Vector2 screen : {Vector2{540, 960}, Vector2{300, 1200}, Vector2{900, 400}}) {
      Vector3 world;
      ASSERT_TRUE(t.camera->ScreenPointToWorldPointInRectangle(rt, screen, world));
      // Local z is the offset from the rectangle's plane. The panel's scale of 0.01 magnifies
      // world errors a hundredfold here, so 1e-2 locally means 1e-4 in the world.
      EXPECT_NEAR(t.object->GetTransform().InverseTransformPoint(world).z, 0, 1e-2f);
      const Vector3 back = t.camera->WorldToScreenPoint(world);
      EXPECT_NEAR(back.x, screen.x, 0.1f);
      EXPECT_NEAR(back.y, screen.y, 0.1f);
      Vector2 local;
      ASSERT_TRUE(ScreenPointToLocalPoint(*t.object, screen, local));
      ASSERT_TRUE(t.camera->ScreenPointToLocalPointInRectangle(rt, screen, local));
    }
  }
  // A ray along the plane meets it nowhere.
  mainCamera->GetTransform().SetRotation(Quaternion::Identity());
  panel.GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
  panel.GetTransform().SetPosition({0, 3, 5});
  Vector3 world;
  EXPECT_FALSE(mainCamera->ScreenPointToWorldPointInRectangle(*RectTransform::Of(panel), {540, 960}, world));
}

}  // namespace
}  // namespace Engine
