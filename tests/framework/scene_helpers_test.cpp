// The scene-graph helpers: SetActive on components, Stretch, ObjectSwitcher.
#include "framework/scene_helpers.h"

#include <gtest/gtest.h>

#include "platform/scene.h"

namespace Velloran {
namespace {

using Engine::SceneObject;

// The scene graph is one shared instance, so it is reset on both sides of a test; objects left by
// one test would otherwise be there in the next.
class SceneHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::SceneGraph::Instance().Reset(); }
  void TearDown() override { Engine::SceneGraph::Instance().Reset(); }
};

// Counts the enable notices of its object.
class Notices final : public Engine::Behaviour {
 public:
  int enables = 0, disables = 0;

 protected:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

TEST_F(SceneHelpersTest, SetActiveChangesOnlyAnExistingObjectWhoseStateDiffers) {
  SceneObject& o = SceneObject::Create("o");
  Notices& n = o.AddBehaviour<Notices>();
  // Adding a behaviour to an active object already sends one enable notice, so the counts below
  // start from 1.
  ASSERT_EQ(n.enables, 1);

  // The object is already active, so no second notice may come.
  BehaviourExtension::SetActive(&n, true);
  EXPECT_EQ(n.enables, 1);
  BehaviourExtension::SetActive(&n, false);
  EXPECT_FALSE(o.ActiveSelf());
  EXPECT_EQ(n.disables, 1);
  // The overload for a transform acts on the same object, which is why the behaviour hears of it.
  BehaviourExtension::SetActive(&o.GetTransform(), true);
  EXPECT_TRUE(o.ActiveSelf());
  EXPECT_EQ(n.enables, 2);

  // The casts pick the overload, as a bare nullptr would fit both. Null and a behaviour that
  // belongs to no object are ignored.
  BehaviourExtension::SetActive(static_cast<Engine::Behaviour*>(nullptr), false);
  BehaviourExtension::SetActive(static_cast<Engine::Transform*>(nullptr), false);
  Notices detached;
  BehaviourExtension::SetActive(&detached, false);

  o.Destroy();  // freed at the end of the frame; until then it counts as absent
  BehaviourExtension::SetActive(&n, false);
  EXPECT_TRUE(o.ActiveSelf());
}

TEST_F(SceneHelpersTest, StretchFillsTheParentRectangle) {
  SceneObject& parent = SceneObject::Create("parent");
  Engine::RectTransform& p = parent.AddBehaviour<Engine::RectTransform>();
  p.SetSizeDelta({300, 200});
  SceneObject& child = SceneObject::Create("child", &parent);
  Engine::RectTransform& c = child.AddBehaviour<Engine::RectTransform>();
  // Anchors, position and size all start away from the stretched values, so whichever of them
  // Stretch left alone would show below.
  c.SetAnchors({0.2f, 0.3f}, {0.4f, 0.5f});
  c.SetAnchoredPosition({17, -9});
  c.SetSizeDelta({40, 25});
  c.SetPivot({0, 1});

  RectTransformExtension::Stretch(c);
  EXPECT_EQ(c.AnchorMin(), (Engine::Vector2{0, 0}));
  EXPECT_EQ(c.AnchorMax(), (Engine::Vector2{1, 1}));
  EXPECT_EQ(c.OffsetMin(), (Engine::Vector2{0, 0}));
  EXPECT_EQ(c.OffsetMax(), (Engine::Vector2{0, 0}));
  // The anchors span the parent and the offsets are zero, so the size is 300 x (1 - 0) + 0 by 200
  // x (1 - 0) + 0.
  EXPECT_EQ(c.Size(), (Engine::Vector2{300, 200}));
  // Size alone would not reveal a shifted child, so its position is compared with the parent's own
  // rectangle too.
  const Engine::Rect inParent = c.RectInParentSpace();
  const Engine::Rect own = p.LocalRect();
  EXPECT_FLOAT_EQ(inParent.x, own.x);
  EXPECT_FLOAT_EQ(inParent.y, own.y);
  EXPECT_FLOAT_EQ(inParent.width, own.width);
  EXPECT_FLOAT_EQ(inParent.height, own.height);
}

TEST_F(SceneHelpersTest, ObjectSwitcherShowsOneObjectOfItsOwnList) {
  SceneObject& group = SceneObject::Create("group");
  SceneObject& a = SceneObject::Create("a", &group);
  SceneObject& b = SceneObject::Create("b", &group);
  SceneObject& c = SceneObject::Create("c", &group);
  ObjectSwitcher& s = group.AddBehaviour<ObjectSwitcher>();
  // The list, not the child order, decides; b is a child outside the list.
  s.sceneObjectList = {c.Ref(), a.Ref()};

  s.Show(0);
  EXPECT_TRUE(c.ActiveSelf());
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_TRUE(b.ActiveSelf());
  s.Show(1);
  EXPECT_FALSE(c.ActiveSelf());
  EXPECT_TRUE(a.ActiveSelf());
  for (int outside : {2, -1, 100}) {
    // Turns a back on, so that each index outside the list, 2 being one past its end, has
    // something to hide.
    s.Show(1);
    s.Show(outside);
    EXPECT_FALSE(c.ActiveSelf()) << outside;
    EXPECT_FALSE(a.ActiveSelf()) << outside;
  }
  EXPECT_TRUE(b.ActiveSelf());

  ObjectSwitcher& empty = SceneObject::Create("empty").AddBehaviour<ObjectSwitcher>();
  empty.Show(0);  // nothing to show

  c.Destroy();
  // Destroy only marks the object; this releases it. The list still has the dead reference in slot
  // 0, and Show must get past it to reach a in slot 1.
  Engine::SceneGraph::Instance().FlushDestroyed();
  s.Show(1);
  EXPECT_TRUE(a.ActiveSelf());
}

}  // namespace
}  // namespace Velloran
