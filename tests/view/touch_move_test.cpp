// Camera panning: the camera root's TouchMove from the default content, driven by touches through
// the engine's pointer input.
#include "view/touch_move.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/rect_transform.h"
#include "platform/ui_graphics.h"
#include "view/view_events.h"
#include "touch_fixture.h"

namespace Velloran {
namespace {

using Engine::PointerPhase;
using Engine::Vector3;

// Pushes finger events, runs frames, and compares three results: the target position TouchMove
// holds, the target events it publishes, and the position its object has glided to. SetUp opens
// the movement range and allows panning, and Drag plays a finger down followed by one move per
// frame. Most tests build on that pair; the last two cover an instantiated template and the order
// of calls the input component makes on the touch layer.
class TouchMoveTest : public testsupport::ViewFixture {
 protected:
  // Received<T>() can only return events of a type recorded here, so a test that reads another
  // event type needs its own line.
  void ExtraTypes(TypeTable& t) override {
    RecordEvent<TouchMoveTargetPosEvent>(t);
    RecordEvent<TouchFingerDownEvent>(t);
    RecordEvent<TouchFingerUpEvent>(t);
    RecordEvent<TouchFingerMoveEvent>(t);
  }
  void SetUp() override {
    // Must come first: CameraPan() reads the cameras pointer that the base SetUp fills.
    ViewFixture::SetUp();
    // As the world view sets them once the tutorial allows panning.
    TouchMove& pan = CameraPan();
    // The base SetUp has already run the frame in which the behaviour starts and sets both ranges
    // to its own position, so values set before that would be lost. Height stays fixed at 0
    // because both y bounds are 0.
    pan.offsetMinRange = {-20, 0, -20};
    pan.offsetMaxRange = {20, 0, 20};
    pan.SetCanMove(true);
  }
  TouchMove& pan() { return CameraPan(); }
  Vector3 Position() { return pan().GetTransform().Position(); }
  std::vector<TouchMoveTargetPosEvent>& Targets() { return Received<TouchMoveTargetPosEvent>(); }
  // Finger 0 down at `from`, moved to each point, one frame each.
  void Drag(Engine::Vector2 from, std::initializer_list<Engine::Vector2> to) {
    // No lift is sent, so the finger is still down on return and the caller can go on with the
    // same pan or end it. An empty list gives just the finger down.
    Touch(0, PointerPhase::Down, from.x, from.y);
    Tick();
    for (const Engine::Vector2 p : to) {
      Touch(0, PointerPhase::Move, p.x, p.y);
      Tick();
    }
  }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TouchMoveTest, TheCameraRootStartsFromTheContentsSceneData) {
  ExpectNear(Position(), {0, 0, 0});
  EXPECT_EQ(cameras->mainCamera.Get(), launcher->FindChild("MainCameraRoot")->GetBehaviour<Engine::Camera>());
  EXPECT_EQ(cameras->uiCamera.Get(), launcher->FindChild("UICamera")->GetBehaviour<Engine::Camera>());
  EXPECT_FLOAT_EQ(pan().speed, 2.5f);
  EXPECT_EQ(pan().xDirection, (Vector3{-1, 0, 0}));
  EXPECT_FLOAT_EQ(pan().OffsetDelta(), 15.0f);
}

// The target is -15 times the share of the screen covered, per axis, then clamped. From 800 to 300
// is -500 of 1000 pixels, so x becomes +7.5. In the last case -2000 of 1000 gives 30 and -3000 of
// 2000 gives 22.5, both held at 20.
struct DragCase {
  const char* name;
  Engine::Vector2 from, to;
  Vector3 target;
};

// The screen is 1000 x 2000: a drag across its width or height moves the target 15 units.
const DragCase kDrags[] = {
    {"full width to the right: 15 units towards -x", {0, 1000}, {1000, 1000}, {-15, 0, 0}},
    {"half the width to the left", {800, 300}, {300, 300}, {7.5f, 0, 0}},
    {"full height upwards: 15 units towards -z", {500, 0}, {500, 2000}, {0, 0, -15}},
    {"beyond the range: held on both bounds", {1000, 2000}, {-1000, -1000}, {20, 0, 20}},
};

TEST_F(TouchMoveTest, ADragMovesTheTargetByItsShareOfTheScreenWithinTheRange) {
  for (const DragCase& c : kDrags) {
    SCOPED_TRACE(c.name);
    // A pan counts from the object's position at the finger down, and the object glides towards
    // its target every frame, so both must return to zero before the next case.
    pan().SetTargetPos({0, 0, 0});
    pan().GetTransform().SetPosition({0, 0, 0});
    Targets().clear();
    Drag(c.from, {c.to});
    ExpectNear(pan().TargetPos(), c.target);
    ASSERT_EQ(Targets().size(), 1u);
    ExpectNear(Targets()[0].data, c.target);  // the event carries the clamped target
    // Ends this pan so that the next case's finger down starts a new one with its own down point.
    Touch(0, PointerPhase::Up, c.to.x, c.to.y);
    Tick();
  }
}

TEST_F(TouchMoveTest, TheObjectGlidesToItsTargetAndStopsThere) {
  Drag({0, 1000}, {{1000, 1000}});
  // One 20 ms frame after the move: 2.5 x 0.02 = 5 % of the way.
  ExpectNear(Position(), {-0.75f, 0, 0});
  // At 5 % of the remaining way per frame, 400 frames leave about a billionth of the 15 units, far
  // below the tolerance.
  Ticks(400);
  ExpectNear(Position(), {-15, 0, 0});
  const Vector3 arrived = Position();
  Tick();
  // Compared exactly, not with a tolerance, so even a tiny creep after arrival would fail.
  EXPECT_EQ(Position(), arrived);
}

TEST_F(TouchMoveTest, ASecondFingerNeitherStartsNorMovesAPanButItsLiftIsPublished) {
  // Finger 1 is the only one on the screen here, so what counts is the finger's index and not
  // which finger came first.
  Touch(1, PointerPhase::Down, 0, 1000);
  Tick();
  Touch(1, PointerPhase::Move, 1000, 1000);
  Tick();
  EXPECT_TRUE(Targets().empty());
  ExpectNear(pan().TargetPos(), {0, 0, 0});
  Touch(1, PointerPhase::Up, 1000, 1000);
  Tick();
  ASSERT_EQ(Received<TouchFingerUpEvent>().size(), 1u);
  EXPECT_EQ(Received<TouchFingerUpEvent>()[0].screenPosition, (Vector2{1000, 1000}));
  // Finger 0 pans while finger 1 also moves.
  Drag({0, 1000}, {});
  Touch(1, PointerPhase::Down, 100, 100);
  Touch(1, PointerPhase::Move, 900, 100);
  Touch(0, PointerPhase::Move, 500, 1000);
  Tick();
  // Three touches arrive in one frame, but only finger 0's move publishes a target: 500 of 1000
  // pixels is 7.5 units.
  ASSERT_EQ(Targets().size(), 1u);
  ExpectNear(Targets()[0].data, {-7.5f, 0, 0});
  // Touch events cover both fingers: the downs are finger 1, finger 0, finger 1 again; the moves
  // are finger 1 alone, then one from each.
  EXPECT_EQ(Received<TouchFingerDownEvent>().size(), 3u);
  EXPECT_EQ(Received<TouchFingerMoveEvent>().size(), 3u);
}

TEST_F(TouchMoveTest, AMoveOverUIChangesNothingAndTheNextMoveOffItPansFromTheSameDownPoint) {
  // A raycast target over the left half of the screen.
  Engine::SceneObject& panel = Engine::SceneObject::Create("E_Panel", launcher->FindChild("UIRoot/NormalRoot"));
  Engine::RectTransform& rt = panel.AddBehaviour<Engine::RectTransform>();
  rt.SetAnchors({0, 0}, {0.5f, 1});
  rt.SetSizeDelta({0, 0});
  panel.AddBehaviour<Engine::Image>();
  // The down point at x 600 is off the panel, which ends at x 500, and the move to 400 is on it.
  Drag({600, 1000}, {{400, 1000}});
  EXPECT_TRUE(Targets().empty());
  ExpectNear(pan().TargetPos(), {0, 0, 0});
  Touch(0, PointerPhase::Move, 900, 1000);
  Tick();
  ASSERT_EQ(Targets().size(), 1u);
  ExpectNear(Targets()[0].data, {-4.5f, 0, 0});  // 300 pixels from the down point at x 600
}

TEST_F(TouchMoveTest, WithoutCanMoveTheObjectHoldsAndGlidesOnceItMayMove) {
  pan().SetCanMove(false);
  Drag({0, 1000}, {{1000, 1000}});
  EXPECT_TRUE(Targets().empty());
  // The target is stored while movement is locked, and the object sets off for it once unlocked.
  pan().SetTargetPos({4, 0, 0});
  Ticks(50);
  ExpectNear(Position(), {0, 0, 0});
  pan().SetCanMove(true);
  Ticks(400);
  ExpectNear(Position(), {4, 0, 0});
}

TEST_F(TouchMoveTest, ResetXDuringADragIsOverwrittenByTheNextMove) {
  Drag({0, 1000}, {{200, 1000}});
  pan().ResetX({12, 5, 5});
  // Only x is taken from the argument; y and z come from the object's position, so the two fives
  // have no effect.
  ExpectNear(pan().TargetPos(), {12, Position().y, Position().z});
  EXPECT_EQ(Targets().size(), 1u);  // ResetX publishes nothing
  Touch(0, PointerPhase::Move, 400, 1000);
  Tick();
  ExpectNear(pan().TargetPos(), {-6, 0, 0});  // from the object's position at the finger down
}

TEST_F(TouchMoveTest, ResetYDropsObjectAndTargetToHeightZeroAtOnce) {
  // SetUp leaves the height range at 0 to 0; widening it ensures that a height of zero comes from
  // ResetY and not from clamping.
  pan().offsetMinRange.y = -10;
  pan().offsetMaxRange.y = 10;
  pan().GetTransform().SetPosition({1, 3, 2});
  pan().SetTargetPos({5, 7, -4});
  pan().ResetY();
  EXPECT_EQ(pan().TargetPos(), (Vector3{5, 0, -4}));
  // No frame has run, so the object jumped straight to the target's x and z instead of gliding
  // from 1 and 2.
  EXPECT_EQ(Position(), (Vector3{5, 0, -4}));
}

TEST_F(TouchMoveTest, ANanTargetStopsTheGlideUntilAValidTargetIsSet) {
  pan().SetTargetPos({std::nanf(""), 0, 0});
  Ticks(5);
  // A NaN mixed into the position would stay there for good and fail this comparison, and the
  // later glide to 1 could not recover.
  ExpectNear(Position(), {0, 0, 0});
  pan().SetTargetPos({1, 0, 0});
  Ticks(400);
  ExpectNear(Position(), {1, 0, 0});
}

TEST_F(TouchMoveTest, AnInstanceOfATemplateTakesTheSettingsAndStartsItsRangesAroundItsPosition) {
  Engine::AssetHandle h = Engine::Assets::Store().Instantiate(LauncherScene::kMainCameraRootKey, nullptr, false);
  Engine::SceneObject* copy = h.InstanceResult();
  ASSERT_NE(copy, nullptr);
  // Set before the first frame, because the start takes the ranges and the target from the
  // position it finds.
  copy->GetTransform().SetPosition({3, 0, 1});
  TouchMove& clone = *copy->GetBehaviour<TouchMove>();
  // The fixture allowed panning on its own camera root only; the copy begins locked.
  EXPECT_FALSE(clone.CanMove());
  EXPECT_FALSE(clone.Started());
  EXPECT_EQ(clone.offsetMinRange, (Vector3{0, 0, 0}));
  Tick();
  EXPECT_TRUE(clone.Started());
  EXPECT_EQ(clone.offsetMinRange, (Vector3{3, 0, 1}));
  EXPECT_EQ(clone.offsetMaxRange, (Vector3{3, 0, 1}));
  EXPECT_EQ(clone.TargetPos(), (Vector3{3, 0, 1}));
  EXPECT_EQ(clone.yDirection, (Vector3{0, 0, -1}));
  Engine::Assets::Store().Release(h);
}

TEST_F(TouchMoveTest, TheInputServicesDestroyUnsubscribesThenSwitchesTrackingAndSimulationOff) {
  using K = Engine::Touch::CallKind;
  std::vector<K> kinds;
  // Drops the calls SetUp caused, so the list holds just those of the removal.
  Engine::Touch::ClearCalls();
  Scene()->RemoveComponent<InputViewComponent>();
  for (const auto& c : Engine::Touch::Calls()) kinds.push_back(c.kind);
  EXPECT_EQ(kinds, (std::vector<K>{K::UnsubscribeDown, K::UnsubscribeUp, K::UnsubscribeMove, K::TrackingOff,
                                   K::SimulationOff}));
  Engine::Touch::ClearCalls();
  kinds.clear();
  Scene()->AddComponent<InputViewComponent>();
  for (const auto& c : Engine::Touch::Calls()) kinds.push_back(c.kind);
  // Adding the component again switches simulation and tracking on before subscribing, while
  // removal unsubscribes before switching them off, so the handlers are attached only while both
  // are on.
  EXPECT_EQ(kinds, (std::vector<K>{K::SimulationOn, K::TrackingOn, K::SubscribeDown, K::SubscribeUp, K::SubscribeMove}));
}

}  // namespace
}  // namespace Velloran
