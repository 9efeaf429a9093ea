#include "platform/event_system.h"

#include <gtest/gtest.h>

#include "platform/scene.h"

namespace Engine {
namespace {

class EventSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    graph.Reset();
    dispatcher = &SceneObject::Create("EventSystem").AddBehaviour<EventSystem>();
  }
  void TearDown() override { graph.Reset(); }
  SceneObject& Element(const char* name, Rect rect, SceneObject* parent = nullptr, bool target = true) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.AddBehaviour<RectElement>(rect, target);
    return o;
  }
  std::vector<std::string> HitNames(Vector2 p) {
    std::vector<RaycastResult> hits;
    dispatcher->RaycastAll(p, hits);
    std::vector<std::string> names;
    for (const RaycastResult& h : hits) names.push_back(h.object->Name());
    return names;
  }
  SceneGraph& graph = SceneGraph::Instance();
  EventSystem* dispatcher = nullptr;
};

TEST_F(EventSystemTest, HitsAreTopmostFirstAndSkipWhatCannotBeHit) {
  SceneObject& canvas = SceneObject::Create("Canvas");
  Element("Back", {0, 0, 100, 100}, &canvas);
  Element("Front", {50, 50, 100, 100}, &canvas);
  Element("Label", {0, 0, 200, 200}, &canvas, false);
  Element("Hidden", {0, 0, 200, 200}, &canvas).SetActive(false);
  Element("Disabled", {0, 0, 200, 200}, &canvas).GetBehaviour<RectElement>()->SetEnabled(false);
  graph.CreateTemplate("Template").AddBehaviour<RectElement>(Rect{0, 0, 200, 200});

  EXPECT_EQ(HitNames({60, 60}), (std::vector<std::string>{"Front", "Back"}));
  EXPECT_EQ(HitNames({10, 10}), (std::vector<std::string>{"Back"}));
  EXPECT_EQ(HitNames({100, 100}), (std::vector<std::string>{"Front"}));  // right and top edges are outside Back
  EXPECT_TRUE(HitNames({300, 300}).empty());
  EXPECT_TRUE(dispatcher->IsPointerOverElement({60, 60}));
  EXPECT_FALSE(dispatcher->IsPointerOverElement({175, 175}));

  canvas.SetActive(false);
  EXPECT_TRUE(HitNames({60, 60}).empty());
}

TEST_F(EventSystemTest, KeptObjectsDrawOverSceneObjects) {
  SceneObject& ui = Element("UIRoot", {0, 0, 100, 100});
  ui.KeepAcrossSceneLoads();
  Element("World", {0, 0, 100, 100});
  EXPECT_EQ(HitNames({5, 5}), (std::vector<std::string>{"UIRoot", "World"}));
}

TEST_F(EventSystemTest, SelectionIsForgottenWhenTheObjectIsDestroyed) {
  SceneObject& button = Element("Button", {0, 0, 10, 10});
  dispatcher->SetSelectedObject(&button);
  EXPECT_EQ(dispatcher->SelectedObject(), &button);
  button.Destroy();
  EXPECT_EQ(dispatcher->SelectedObject(), nullptr);
}

}  // namespace
}  // namespace Engine
