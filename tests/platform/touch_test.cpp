// Touch fingers over the pointer input, delivered by the host.
#include "platform/touch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/pointer_input.h"
#include "platform/scene.h"

namespace Engine {
namespace {

// Writes what it sees into one log: finger notices, the UI's pointer events and the frame's updates.
struct Log : IHostBehaviour, IPointerListener {
  std::vector<std::string> lines;
  void OnUpdate() override { lines.push_back("update"); }
  // The phase is logged as its number; in the expected lines below 0 is down, 1 is move and 2 is
  // up, followed by the pointer id.
  void OnPointerEvent(const PointerEvent& e) override {
    lines.push_back("ui " + std::to_string(static_cast<int>(e.phase)) + " " + std::to_string(e.pointerId));
  }
  // Takes the subscribing function as a pointer, so that one callback body serves down, move and
  // up. The callback keeps `this`, so the log must outlive the returned subscription. The position
  // is cut to a whole number and only x is logged.
  Subscription Watch(const char* what, Subscription (*subscribe)(Touch::FingerCallback)) {
    return subscribe([this, what](const Finger& f) {
      lines.push_back(std::string(what) + " " + std::to_string(f.index) + " " + std::to_string(int(f.screenPosition.x)));
    });
  }
};

class TouchTest : public ::testing::Test {
 protected:
  // The graph, the pointer input and the touch layer hold static state, so they are reset before
  // anything is attached to them. Both the UI listener and the finger callbacks write to the same
  // log, which is what lets a test compare their relative order.
  void SetUp() override {
    SceneGraph::Instance().Reset();
    PointerInput::Reset();
    Touch::Reset();
    host.Attach(&log);
    host.Start();
    PointerInput::AddListener(&log);
    subs.push_back(log.Watch("down", &Touch::OnFingerDown));
    subs.push_back(log.Watch("move", &Touch::OnFingerMove));
    subs.push_back(log.Watch("up", &Touch::OnFingerUp));
    Touch::SetTracking(true);
    Touch::SetMouseSimulation(true);
  }
  void TearDown() override {
    // Ends the finger subscriptions first, while the log they write into and the touch state they
    // belong to are still in place.
    subs.clear();
    PointerInput::RemoveListener(&log);
    PointerInput::Reset();
    Touch::Reset();
    SceneGraph::Instance().Reset();
  }
  // Only queues the event; it is delivered by the next Frame(). The y coordinate is fixed at 10,
  // which is why the expected positions below read {x, 10}.
  static void Push(int id, PointerPhase phase, float x, PointerSource source = PointerSource::Touch) {
    PointerInput::Push({id, phase, {x, 10}, {}, source});
  }
  std::vector<std::string> Frame() {
    // Emptied first, so the result holds the lines of this one frame and not those of earlier
    // ones.
    log.lines.clear();
    host.StepFrame();
    return log.lines;
  }

  HeadlessHost host;
  Log log;
  std::vector<Subscription> subs;
};

using Lines = std::vector<std::string>;

TEST_F(TouchTest, InjectedTouchesArriveOnceEachInOrderInTheNextFrameBeforeAnyUpdate) {
  Push(0, PointerPhase::Down, 100);
  Push(1, PointerPhase::Down, 300);
  Push(0, PointerPhase::Move, 100);  // the same position: no finger notice, the UI still sees it
  Push(0, PointerPhase::Move, 150);
  Push(1, PointerPhase::Up, 310);
  EXPECT_TRUE(log.lines.empty());  // nothing before the frame
  // Each event yields its finger notice directly before its UI line, and the five events keep the
  // order of the pushes. The unmoved Move of finger 0 shows as "ui 1 0" alone.
  EXPECT_EQ(Frame(), (Lines{"down 0 100", "ui 0 0", "down 1 300", "ui 0 1", "ui 1 0", "move 0 150", "ui 1 0", "up 1 310",
                            "ui 2 1", "update"}));
  // The lifted finger stays listed for this frame, then goes.
  ASSERT_EQ(Touch::Fingers().size(), 2u);
  EXPECT_FALSE(Touch::FindFinger(1)->isDown);
  EXPECT_EQ(Touch::FindFinger(0)->startScreenPosition, (Vector2{100, 10}));
  // Finger 0 went from 100 to 150 in its last move, so the last position is the one before that
  // move, not the current one.
  EXPECT_EQ(Touch::FindFinger(0)->lastScreenPosition, (Vector2{100, 10}));
  EXPECT_EQ(Frame(), (Lines{"update"}));
  ASSERT_EQ(Touch::Fingers().size(), 1u);
  EXPECT_EQ(Touch::Fingers()[0].index, 0);
  // An event pushed during a delivery waits for the next frame.
  auto late = Touch::OnFingerUp([](const Finger&) { Push(0, PointerPhase::Down, 7); });
  // The release triggers the callback above, which pushes a new Down while the queue is being
  // delivered. That Down at 7 is absent from this frame and opens the next.
  Push(0, PointerPhase::Up, 150);
  EXPECT_EQ(Frame(), (Lines{"up 0 150", "ui 2 0", "update"}));
  late.Reset();
  EXPECT_EQ(Frame(), (Lines{"down 0 7", "ui 0 0", "update"}));
}

TEST_F(TouchTest, TheMouseIsFingerZeroOnlyWithSimulationAndNothingIsAFingerWithoutTracking) {
  Touch::SetMouseSimulation(false);
  Push(0, PointerPhase::Down, 5, PointerSource::Mouse);
  // With simulation off, the mouse still reaches the UI but raises no finger notice.
  EXPECT_EQ(Frame(), (Lines{"ui 0 0", "update"}));
  Touch::SetMouseSimulation(true);
  Push(0, PointerPhase::Down, 6, PointerSource::Mouse);
  Push(0, PointerPhase::Up, 6, PointerSource::Mouse);
  EXPECT_EQ(Frame(), (Lines{"down 0 6", "ui 0 0", "up 0 6", "ui 2 0", "update"}));
  // The finger is already up, yet it can still be looked up, because a lifted finger stays listed
  // for the frame of its release.
  EXPECT_TRUE(Touch::FindFinger(0)->isMouse);
  Push(2, PointerPhase::Down, 8);
  Frame();
  Touch::SetTracking(false);
  // Switching tracking off empties the list at once, without a frame in between, although finger 2
  // was never lifted.
  EXPECT_TRUE(Touch::Fingers().empty());
  Push(2, PointerPhase::Move, 9);
  Push(3, PointerPhase::Down, 9);
  // Neither the finger that was down before the switch nor the new one gives a notice; the UI gets
  // both events as usual.
  EXPECT_EQ(Frame(), (Lines{"ui 1 2", "ui 0 3", "update"}));
}

TEST_F(TouchTest, ANonFinitePositionIsRefusedAtInjection) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // One bad coordinate is enough: the cases cover a NaN x, an infinite y, and both at once.
  for (const Vector2 at : {Vector2{nan, 0}, Vector2{0, inf}, Vector2{-inf, -inf}}) {
    try {
      PointerInput::Push({0, PointerPhase::Down, at, {}});
      ADD_FAILURE() << "accepted " << at.x << ", " << at.y;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("not finite"), std::string::npos) << e.what();
    }
  }
  // The position is finite here; the NaN sits in the second vector, so that one is checked as
  // well.
  EXPECT_THROW(PointerInput::Push({0, PointerPhase::Scroll, {1, 1}, {0, nan}}), std::invalid_argument);
  // A refused event must leave nothing in the queue, or the next frame would deliver it.
  EXPECT_EQ(PointerInput::PendingCount(), 0u);
  EXPECT_EQ(Frame(), (Lines{"update"}));
}

TEST_F(TouchTest, SwitchesAndSubscriptionsAreRecordedWithTheirFrame) {
  // Drops the subscriptions and switches recorded by SetUp, so the list below starts from this
  // test's own calls.
  Touch::ClearCalls();
  // One frame is stepped first, which is why each call below is stamped with 1.
  Frame();
  Subscription s = Touch::OnFingerMove([](const Finger&) {});
  s.Reset();
  // The second reset finds the subscription already ended and must not be recorded as another
  // unsubscribe.
  s.Reset();
  Touch::SetTracking(false);
  Touch::SetMouseSimulation(false);
  using K = Touch::CallKind;
  EXPECT_EQ(Touch::Calls(), (std::vector<Touch::Call>{{K::SubscribeMove, 1}, {K::UnsubscribeMove, 1}, {K::TrackingOff, 1},
                                                      {K::SimulationOff, 1}}));
  // The three left are those made in SetUp; the one opened in this test is gone.
  EXPECT_EQ(Touch::SubscriberCount(), 3u);
  subs.clear();
  EXPECT_EQ(Touch::SubscriberCount(), 0u);
}

}  // namespace
}  // namespace Engine
