// Cameras against pixels worked out by hand, and the scene's main camera.
#include "platform/camera.h"

#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace Engine {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneGraph::Instance().Reset();
    Screen::SetSize(1000, 500);
  }
  void TearDown() override {
    SceneGraph::Instance().Reset();
    Screen::Reset();
  }
};

struct HandCase {
  const char* name;
  Projection projection;
  Vector3 position;
  Vector3 euler;
  Vector3 world;
  Vector3 screen;  // worked out by hand
};

// A 1000 x 500 screen (aspect 2). Perspective, 90 degrees: at depth d the view is 2d high and 4d
// wide. Orthographic, size 5: the view is 10 high and 20 wide at every depth.
const HandCase kHandCases[] = {
    // (2, 1) at depth 10 of a 20 x 40 view: 0.1 of the half-width right, 0.1 of the half-height up.
    {"perspective", Projection::Perspective, {0, 0, -10}, {0, 0, 0}, {2, 1, 0}, {550, 275, 10}},
    {"perspective, off centre", Projection::Perspective, {1, 2, 0}, {0, 0, 0}, {-3, 0, 4}, {250, 125, 4}},
    // Turned 90 degrees about y: forward is +x and right is -z.
    {"perspective, turned", Projection::Perspective, {0, 0, 0}, {0, 90, 0}, {10, 5, -10}, {750, 375, 10}},
    {"orthographic", Projection::Orthographic, {0, 0, -10}, {0, 0, 0}, {2, 1, 0}, {600, 300, 10}},
    {"orthographic, behind", Projection::Orthographic, {0, 0, 0}, {0, 0, 0}, {-10, -5, -3}, {0, 0, -3}},
};

TEST_F(CameraTest, MapsAWorldPointToThePixelWorkedOutByHandAndBackAtTheSameDepth) {
  for (const HandCase& c : kHandCases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = SceneObject::Create(c.name);
    o.GetTransform().SetPosition(c.position);
    o.GetTransform().SetRotation(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z));
    Camera& cam = o.AddBehaviour<Camera>(c.projection);
    cam.fieldOfView = 90;
    cam.SetOrthographicSize(5);
    const Vector3 screen = cam.WorldToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(screen.y, c.screen.y, 1e-3f);
    EXPECT_NEAR(screen.z, c.screen.z, 1e-4f);
    const Vector3 back = cam.ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(Distance(back, c.world), 0, 1e-4f);
  }
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledActiveCameraThatRendersNoCameraCanvas) {
  EXPECT_EQ(Camera::Main(), nullptr);
  SceneObject& ui = SceneObject::Create("UICamera");
  Camera& uiCamera = ui.AddBehaviour<Camera>(Projection::Orthographic);
  SceneObject::Create("Canvas").AddBehaviour<Canvas>(CanvasMode::Camera).SetCamera(&uiCamera);
  SceneObject& off = SceneObject::Create("Off");
  off.AddBehaviour<Camera>().SetEnabled(false);
  SceneObject& hidden = SceneObject::Create("Hidden");
  hidden.AddBehaviour<Camera>();
  hidden.SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  SceneObject& root = SceneObject::Create("MainCameraRoot");
  Camera& main = root.AddBehaviour<Camera>();
  SceneObject::Create("Later").AddBehaviour<Camera>();
  EXPECT_EQ(Camera::Main(), &main);
  root.SetActive(false);
  EXPECT_NE(Camera::Main(), &main);
}

}  // namespace
}  // namespace Engine
