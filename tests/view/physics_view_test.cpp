// The pieces without effect: the finger-up ray detection without its component, and the
// scene-object links.
#include "view/physics_view_component.h"

#include <gtest/gtest.h>

#include "touch_fixture.h"

namespace Velloran {
namespace {

// Runs the same tap twice, before and after PhysicsViewComponent joins the scene, and reads the
// warning log to tell whether the finger-up handling acted. A second test fills the two link types
// between scene objects and entities and compares their fields with the sources, including a null
// entity and a destroyed link.
class PhysicsViewTest : public testsupport::ViewFixture {};

TEST_F(PhysicsViewTest, AFingerUpCastsNothingWithoutThePhysicsViewAndWarnsWithIt) {
  // Both phases are queued before the Tick, so a single frame delivers the whole tap.
  Touch(0, Engine::PointerPhase::Down, 500, 500);
  Touch(0, Engine::PointerPhase::Up, 500, 500);
  Tick();
  EXPECT_TRUE(log->warnings.empty());
  Scene()->AddComponent<PhysicsViewComponent>();
  Touch(0, Engine::PointerPhase::Down, 500, 500);
  Touch(0, Engine::PointerPhase::Up, 500, 500);
  Tick();
  // The assertion stops the test before index 0 is read from an empty log.
  ASSERT_EQ(log->warnings.size(), 1u);
  EXPECT_NE(log->warnings[0].find("RaycastInteractive"), std::string::npos) << log->warnings[0];
}

TEST_F(PhysicsViewTest, TheSceneObjectLinksHoldWhatTheyWereGiven) {
  Engine::SceneObject& o = Engine::SceneObject::Create("o");
  SceneObjectEntityIdComponent& ids = o.AddBehaviour<SceneObjectEntityIdComponent>();
  // A null entity is accepted and leaves the instance id at 0.
  ids.Set(nullptr);
  EXPECT_EQ(ids.EntityInstanceId, 0);
  ids.Set(input);
  EXPECT_EQ(ids.EntityId, input->Id());
  EXPECT_EQ(ids.EntityInstanceId, input->InstanceId());
  EXPECT_EQ(ids.EntitySceneId, Scene()->Id());
  EXPECT_EQ(ids.EntitySceneInstanceId, Scene()->InstanceId());

  auto* link = Scene()->AddComponent<SceneObjectComponent>(&o);
  EXPECT_EQ(link->gameObj.Get(), &o);
  EXPECT_EQ(link->trans, &o.GetTransform());
  EntityEventSystem::Instance()->Destroy(link);  // what disposing it runs
  EXPECT_FALSE(link->gameObj.IsAlive());
  EXPECT_EQ(link->trans, nullptr);
}

}  // namespace
}  // namespace Velloran
