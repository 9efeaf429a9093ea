// 3D visuals in the draw list: through the main camera, far to near, before the canvases.
#include "platform/visual.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/draw_list.h"
#include "platform/particle_effect.h"
#include "platform/rect_transform.h"
#include "platform/screen.h"
#include "platform/ui_graphics.h"
#include "ui_fixture.h"

namespace Engine {
namespace {

using VisualTest = test::UiFixture;

TEST_F(VisualTest, BoxesAreDrawnThroughTheMainCameraFarToNearBeforeTheCanvases) {
  Screen::SetSize(540, 960);
  EXPECT_EQ(Camera::Main(), mainCamera);  // the UI camera renders the window canvas: not the main one
  // The main camera at the origin looks along +z with a 60 degree view: at depth d one world unit
  // is 480 / (d tan 30) pixels, 87.52 at the box's front face (depth 9.5).
  SceneObject& box = SceneObject::Create("Box");
  box.GetTransform().SetPosition({1, 0, 10});
  box.AddBehaviour<Visual>(VisualShape::Box, Vector3{1, 1, 1}, Color{0, 0, 1, 1}, "灶");
  SceneObject& far = SceneObject::Create("Far");
  far.GetTransform().SetPosition({0, -2, 30});
  far.AddBehaviour<Visual>(VisualShape::Quad, Vector3{4, 1, 1}, Color{0, 1, 0, 1});
  SceneObject& behind = SceneObject::Create("Behind");
  behind.GetTransform().SetPosition({0, 0, -5});
  behind.AddBehaviour<Visual>();
  SceneObject& hidden = SceneObject::Create("Hidden");
  hidden.GetTransform().SetPosition({0, 0, 5});
  hidden.AddBehaviour<Visual>();
  hidden.SetActive(false);
  // A world-space panel 2 x 1 world units at depth 20 (41.57 pixels a unit).
  SceneObject& panel = SceneObject::Create("Panel");
  panel.GetTransform().SetPosition({0, 0, 20});
  panel.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
  panel.AddBehaviour<RectTransform>().SetSizeDelta({200, 100});
  panel.AddBehaviour<Canvas>(CanvasMode::World).SetCamera(mainCamera);
  panel.AddBehaviour<Image>();
  // A screen label (the window canvas is at half scale on 540 x 960).
  Element("Title", Layer("NormalRoot"), {0, 0, 400, 100}).AddBehaviour<Label>("厨房").fontSize = 40;

  std::vector<DrawItem> items;
  BuildDrawList(items);
  std::vector<std::string> names;
  for (const DrawItem& i : items) names.push_back(i.object->Name() + (i.kind == DrawKind::Shape ? ":shape" : ""));
  // The box shows its left side (farther) and its front, then its label.
  EXPECT_EQ(names, (std::vector<std::string>{"Far:shape", "Box:shape", "Box:shape", "Box", "Panel", "Title"}));
  ASSERT_EQ(items.size(), 6u);

  const DrawItem& front = items[2];
  EXPECT_EQ(front.camera, mainCamera);
  EXPECT_TRUE(front.worldSpace);
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const Vector2& p : front.screenQuad) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  EXPECT_NEAR(x0, 270 + 0.5f * 87.52f, 0.05f);
  EXPECT_NEAR(x1, 270 + 1.5f * 87.52f, 0.05f);
  EXPECT_NEAR(y0, 480 - 0.5f * 87.52f, 0.05f);
  EXPECT_NEAR(y1, 480 + 0.5f * 87.52f, 0.05f);
  EXPECT_FLOAT_EQ(front.color.a, 1.0f);
  EXPECT_GT(front.color.b, 0.5f);  // shaded, still blue
  EXPECT_GT(items[1].depth, 0.0f);
  EXPECT_NE(items[1].color, front.color);  // the side is shaded apart from the front

  const DrawItem& label = items[3];
  EXPECT_EQ(label.kind, DrawKind::Label);
  EXPECT_EQ(label.text, "灶");
  EXPECT_NEAR((label.screenQuad[0].x + label.screenQuad[2].x) / 2, 270 + 83.14f, 0.05f);  // the box's centre: 83.14 pixels a unit at depth 10

  const DrawItem& world = items[4];
  EXPECT_NEAR(world.screenQuad[0].x, 270 - 41.57f, 0.05f);
  EXPECT_NEAR(world.screenQuad[2].y, 480 + 20.78f, 0.05f);

  EXPECT_FLOAT_EQ(items[5].pixelScale, 0.5f);

  // Where a script taps them: the box's centre; the label's rectangle through the UI camera.
  Vector2 at{};
  ASSERT_TRUE(ShownScreenCentre(box, at));
  EXPECT_NEAR(at.x, 270 + 83.14f, 0.05f);
  EXPECT_NEAR(at.y, 480, 0.05f);
  ASSERT_TRUE(ShownScreenCentre(*graph.Find("Launcher/UIRoot/NormalRoot/Title"), at));
  EXPECT_NEAR(at.x, 100, 0.05f);
  EXPECT_NEAR(at.y, 25, 0.05f);
  EXPECT_FALSE(ShownScreenCentre(behind, at));
}

TEST_F(VisualTest, AShapeInFrontOfAFlatOneIsDrawnAfterItWhereverTheirCentresLie) {
  Screen::SetSize(540, 960);
  // A floor 4 wide from depth 2 to 14, a metre below the eye: its centre (depth 8) is nearer
  // than the box standing on its far end (depth 13) and farther than the box under it (depth 6).
  SceneObject& floor = SceneObject::Create("Floor");
  floor.GetTransform().SetPosition({0, -1, 8});
  floor.GetTransform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
  floor.AddBehaviour<Visual>(VisualShape::Quad, Vector3{4, 12, 0}, Color{1, 0, 0, 1});
  SceneObject& on = SceneObject::Create("On");
  on.GetTransform().SetPosition({0, -0.5f, 13});
  on.AddBehaviour<Visual>(VisualShape::Box, Vector3{1, 1, 1}, Color{0, 0, 1, 1});
  SceneObject& under = SceneObject::Create("Under");
  under.GetTransform().SetPosition({0, -2, 6});
  under.AddBehaviour<Visual>(VisualShape::Box, Vector3{1, 1, 1}, Color{0, 1, 0, 1});
  // Two boxes in front of a backdrop facing the camera keep their far-to-near order.
  SceneObject& backdrop = SceneObject::Create("Backdrop");
  backdrop.GetTransform().SetPosition({0, 3, 20});
  backdrop.AddBehaviour<Visual>(VisualShape::Quad, Vector3{6, 2, 0}, Color{1, 1, 0, 1});
  SceneObject& near = SceneObject::Create("Near");
  near.GetTransform().SetPosition({1, 3, 16});
  near.AddBehaviour<Visual>(VisualShape::Box, Vector3{1, 1, 1}, Color{0, 1, 1, 1});
  SceneObject& mid = SceneObject::Create("Mid");
  mid.GetTransform().SetPosition({-1, 3, 18});
  mid.AddBehaviour<Visual>(VisualShape::Box, Vector3{1, 1, 1}, Color{1, 0, 1, 1});

  std::vector<DrawItem> items;
  BuildDrawList(items);
  std::vector<std::string> names;
  for (const DrawItem& i : items)
    if (names.empty() || names.back() != i.object->Name()) names.push_back(i.object->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Backdrop", "Mid", "Near", "Under", "Floor", "On"}));
}

TEST_F(VisualTest, ShapesAreSeenThroughTheCameraThatCameraMainChooses) {
  Screen::SetSize(540, 960);
  SceneObject& box = SceneObject::Create("Box");
  box.GetTransform().SetPosition({0, 0, 10});
  box.AddBehaviour<Visual>();
  SceneObject& second = SceneObject::Create("Second");
  second.AddBehaviour<Camera>();
  SceneObject::Create("Off").AddBehaviour<Camera>().SetEnabled(false);
  std::vector<DrawItem> items;
  // Each step changes which camera is the main one (none at the end: no shapes).
  const std::vector<std::function<void()>> steps = {
      [] {},
      [&] { mainCamera->Owner().SetActive(false); },
      [&] { SceneObject::Create("Canvas").AddBehaviour<Canvas>(CanvasMode::Camera).SetCamera(second.GetBehaviour<Camera>()); },
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i]();
    const Camera* main = Camera::Main();
    BuildDrawList(items);
    std::size_t shapes = 0;
    for (const DrawItem& item : items) {
      if (item.kind != DrawKind::Shape) continue;
      ++shapes;
      EXPECT_EQ(item.camera, main) << i;
    }
    EXPECT_EQ(shapes > 0, main != nullptr) << i;
  }
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(VisualTest, APlayingParticleEffectIsARingOfDotsOnTopAndAStoppedOneNothing) {
  Screen::SetSize(540, 960);
  SceneObject& burst = SceneObject::Create("金币特效1");
  burst.GetTransform().SetPosition({0, 0, 10});  // straight ahead: the screen's centre
  ParticleEffect& effect = burst.AddBehaviour<ParticleEffect>();
  effect.loop = true;
  Element("Title", Layer("NormalRoot"), {0, 0, 400, 100}).AddBehaviour<Label>("厨房");
  std::vector<DrawItem> items;
  BuildDrawList(items);
  ASSERT_EQ(items.size(), 1u);  // the label alone
  effect.Play();
  BuildDrawList(items);
  ASSERT_EQ(items.size(), 9u);
  EXPECT_EQ(items[0].object->Name(), "Title");
  for (std::size_t i = 1; i < items.size(); ++i) {
    EXPECT_EQ(items[i].kind, DrawKind::Shape);
    const Vector2 c = (items[i].screenQuad[0] + items[i].screenQuad[2]) * 0.5f;
    EXPECT_NEAR(Magnitude(c - Vector2{270, 480}), 12.0f, 0.01f) << i;  // the ring's radius at the cycle's start
  }
  effect.Stop();
  BuildDrawList(items);
  EXPECT_EQ(items.size(), 1u);
}

}  // namespace
}  // namespace Engine
