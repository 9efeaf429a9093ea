/*
 * Gives each test a fresh launcher scene and drives it the way input would. Setup builds the
 * object tree, has SetUpLauncherUi fit it out, then keeps pointers to the event system and the two
 * cameras. Tests hang elements on a layer, send pointer positions to the event system, and read
 * the outcome from the click log or from the names found under a point. Scene, screen and pointer
 * state outlive a fixture object, so they are reset both before and after a test.
 */
#pragma once
// The launcher's UI as the game builds it (window canvas on the UI camera, layer roots, the
// dispatcher on "Launcher/EventSystem"), with helpers that place elements by rectangle and feed
// pointer events in screen pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/event_system.h"
#include "platform/pointer_input.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "platform/ui_root.h"

namespace Engine::test {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    graph.Reset();
    Screen::Reset();
    PointerInput::Reset();
    launcher = &SceneObject::Create("Launcher");
    SceneObject::Create("EventSystem", launcher).AddBehaviour<EventSystem>();
    SceneObject& ui = SceneObject::Create("UIRoot", launcher);
    for (const char* layer : {"UnderRoot", "NormalRoot", "FixedRoot", "PopupRoot", "OtherRoot"}) SceneObject::Create(layer, &ui);
    SceneObject::Create("UICamera", launcher);
    SceneObject::Create("MainCameraRoot", launcher);
    // Nothing above adds a Camera to UICamera or MainCameraRoot, so the camera lookups below
    // depend on this call having run.
    SetUpLauncherUi(*launcher);
    events = launcher->FindChild("EventSystem")->GetBehaviour<EventSystem>();
    uiCamera = launcher->FindChild("UICamera")->GetBehaviour<Camera>();
    mainCamera = launcher->FindChild("MainCameraRoot")->GetBehaviour<Camera>();
  }
  void TearDown() override {
    graph.Reset();
    Screen::Reset();
    PointerInput::Reset();
  }

  // `name` has to be one of the five layers made in SetUp, because the lookup's result is
  // dereferenced straight away.
  SceneObject& Layer(const char* name) { return *launcher->FindChild(std::string("UIRoot/") + name); }

  // An object whose rectangle is `r` in its parent's rectangle, measured from the parent's
  // lower-left corner (anchors and pivot at the lower left).
  SceneObject& Element(const char* name, SceneObject& parent, Rect r) {
    SceneObject& o = SceneObject::Create(name, &parent);
    RectTransform& rt = o.AddBehaviour<RectTransform>();
    // With both anchors on one point the size delta is the element's whole size, so r.width and
    // r.height hold whatever size the parent has.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition({r.x, r.y});
    rt.SetSizeDelta({r.width, r.height});
    return o;
  }
  SceneObject& ImageAt(const char* name, SceneObject& parent, Rect r) {
    SceneObject& o = Element(name, parent, r);
    o.AddBehaviour<Image>();
    return o;
  }
  Button& ButtonAt(const char* name, SceneObject& parent, Rect r) {
    SceneObject& o = ImageAt(name, parent, r);
    Button& b = o.AddBehaviour<Button>();
    // The listener keeps the pointer and not a copy of the text, so `name` must live as long as
    // the button does; a string literal will.
    b.onClick.AddListener([this, name] { log.push_back(std::string("click ") + name); });
    return b;
  }

  void Send(PointerPhase phase, float x, float y) { events->OnPointerEvent({0, phase, {x, y}, {}}); }
  void Down(float x, float y) { Send(PointerPhase::Down, x, y); }
  void Move(float x, float y) { Send(PointerPhase::Move, x, y); }
  void Up(float x, float y) { Send(PointerPhase::Up, x, y); }
  void Click(float x, float y) {
    Down(x, y);
    Up(x, y);
  }
  // Keeps the order in which RaycastAll reports its hits, so a test can check order as well as
  // membership.
  std::vector<std::string> Hits(Vector2 p) {
    std::vector<RaycastResult> hits;
    events->RaycastAll(p, hits);
    std::vector<std::string> names;
    for (const RaycastResult& h : hits) names.push_back(h.object->Name());
    return names;
  }

  SceneGraph& graph = SceneGraph::Instance();
  SceneObject* launcher = nullptr;
  EventSystem* events = nullptr;
  Camera* uiCamera = nullptr;
  Camera* mainCamera = nullptr;
  std::vector<std::string> log;
};

}  // namespace Engine::test
