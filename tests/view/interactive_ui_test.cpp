// PhysicsHelper::IsInteractiveUI: the UI raycast through GlobalComponent's dispatcher, on the
// launcher's window canvas and on a world-space canvas seen through the main camera.
#include <gtest/gtest.h>

#include "framework/global_component.h"
#include "framework/scene_helpers.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "touch_fixture.h"

namespace Velloran {
namespace {

using Engine::SceneObject;

// Asks one yes-or-no question, whether a screen point lies over interactive UI, at fixed pixels of
// the 1000 x 2000 screen. The first test walks a table whose entries each turn a fresh left-half
// node into a different element, then asks at one point inside and one outside it. The second puts
// a world-space panel on the main camera's axis and asks again after taking away the global
// instance and its event system in turn.
class InteractiveUiTest : public testsupport::ViewFixture {
 protected:
  // An element over the left half of the screen on a window layer.
  SceneObject& LeftHalf(const char* name) {
    SceneObject& o = SceneObject::Create(name, launcher->FindChild("UIRoot/PopupRoot"));
    Engine::RectTransform& rt = o.AddBehaviour<Engine::RectTransform>();
    // Anchors from 0 to 0.5 in x with a zero size delta make the node exactly half its parent: x 0
    // to 500, so 250 is inside and 750 outside.
    rt.SetAnchors({0, 0}, {0.5f, 1});
    rt.SetSizeDelta({0, 0});
    return o;
  }
};

struct UiCase {
  const char* name;
  void (*make)(SceneObject& element);
  bool overUi;
};

const UiCase kCases[] = {
    {"an image", [](SceneObject& o) { o.AddBehaviour<Engine::Image>(); }, true},
    {"an image that is no raycast target", [](SceneObject& o) { o.AddBehaviour<Engine::Image>().raycastTarget = false; }, false},
    {"a label", [](SceneObject& o) { o.AddBehaviour<Engine::Label>("5"); }, false},
    {"an image under a group that lets touches through",
     [](SceneObject& o) {
       o.AddBehaviour<Engine::CanvasGroup>().blocksRaycasts = false;
       o.AddBehaviour<Engine::Image>();
     },
     false},
    {"an inactive image",
     [](SceneObject& o) {
       o.AddBehaviour<Engine::Image>();
       o.SetActive(false);
     },
     false},
    {"a disabled image", [](SceneObject& o) { o.AddBehaviour<Engine::Image>().SetEnabled(false); }, false},
};

TEST_F(InteractiveUiTest, IsTrueOnlyOverARaycastTargetOfTheUI) {
  // Without these two objects the query answers false, so the cases that expect false would pass
  // without any raycast.
  ASSERT_NE(GlobalComponent::Instance, nullptr);
  ASSERT_NE(GlobalComponent::Instance->EventSystem, nullptr);
  for (const UiCase& c : kCases) {
    SCOPED_TRACE(c.name);
    SceneObject& element = LeftHalf(c.name);
    c.make(element);
    EXPECT_EQ(PhysicsHelper::IsInteractiveUI({250, 1000}), c.overUi);
    EXPECT_FALSE(PhysicsHelper::IsInteractiveUI({750, 1000}));  // the right half is free
    // All cases share the same area, so a leftover image would answer for the next case. No frame
    // runs in the loop, so a destroyed element must stop being hit before FlushDestroyed.
    element.Destroy();
  }
}

TEST_F(InteractiveUiTest, SeesAWorldSpacePanelThroughTheMainCameraAndNothingWithoutTheDispatcher) {
  // A panel 2 x 2 world units, 10 units in front of the main camera, in the middle of the view.
  Engine::Camera& main = *cameras->mainCamera.Get();
  const Engine::Transform& eye = main.GetTransform();
  SceneObject& panel = SceneObject::Create("3DCanvas");
  panel.AddBehaviour<Engine::RectTransform>().SetSizeDelta({200, 200});
  panel.GetTransform().SetPosition(eye.Position() + main.Forward() * 10.0f);
  panel.GetTransform().SetRotation(eye.Rotation());
  // 200 canvas units at a scale of 0.01 give the 2 world units.
  panel.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
  panel.AddBehaviour<Engine::Canvas>(Engine::CanvasMode::World).SetCamera(&main);
  panel.AddBehaviour<Engine::Image>();
  EXPECT_TRUE(PhysicsHelper::IsInteractiveUI({500, 1000}));
  EXPECT_FALSE(PhysicsHelper::IsInteractiveUI({500, 1900}));

  // The panel and the point stay those that just gave true, so a false can only come from the
  // missing object. EXPECT does not leave the test on failure, so the lines that restore the
  // pointers are still reached.
  GlobalComponent* global = GlobalComponent::Instance;
  GlobalComponent::Instance = nullptr;
  EXPECT_FALSE(PhysicsHelper::IsInteractiveUI({500, 1000}));
  GlobalComponent::Instance = global;
  Engine::EventSystem* dispatcher = global->EventSystem;
  global->EventSystem = nullptr;
  EXPECT_FALSE(PhysicsHelper::IsInteractiveUI({500, 1000}));
  global->EventSystem = dispatcher;
}

}  // namespace
}  // namespace Velloran
