// The fly-to-counter effects, the mapping of 3D positions onto the UI and the canvas wrapper, in
// the running game.
#include "view/ui_util.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/tween.h"
#include "view/view_fixture.h"
#include "view/wrap_canvas.h"

namespace Velloran {
namespace {

using UIUtilTest = testsupport::ViewGameTest;

// Starts the effects in the running game and follows them by walking the scenes for pooled
// instances that are still handed out, since a flight ends when its instances return to their
// pool. Time moves only when a test runs frames of 10 ms, so a check right after a start sees the
// instances before any tween step. The mapping tests project a world point through the main camera
// and its UI point through the UI camera and compare the two on screen. The last test builds a
// panel by hand and looks at which canvas and camera the wrapper takes.
constexpr Engine::Vector3 kStart{-1, -2, 0};
constexpr Engine::Vector3 kEnd{3, 5, 0};

struct Fly {
  const char* name;
  const char* instance;
  int number;
  std::size_t flying;   // instances it flies
  std::int64_t lifeMs;  // of the unscaled game clock
  void (*start)(EntityScene*, int number);
};
// A diamond flight with number 5 still flies one instance, while a money flight flies as many as
// its number. The row with 0 flies nothing yet must still give the sound and the pulse; its life
// of 0 is not checked.
const Fly kFlies[] = {
    {"FlyADiamond 5", UIUtil::kDiamondEffect, 5, 1, 1150,
     [](EntityScene* s, int n) { UIUtil::FlyADiamond(s, kStart, kEnd, n).Forget(); }},
    {"FlyMoney 10", UIUtil::kMoneyEffect, 10, 10, 1200, [](EntityScene* s, int n) { UIUtil::FlyMoney(s, kStart, kEnd, n); }},
    {"FlyMoney 0", UIUtil::kMoneyEffect, 0, 0, 0, [](EntityScene* s, int n) { UIUtil::FlyMoney(s, kStart, kEnd, n); }},
};

TEST_F(UIUtilTest, EachFlightLivesItsTimeOnceWithTheMoneySoundAndReusesItsInstances) {
  for (const Fly& f : kFlies) {
    SCOPED_TRACE(f.name);
    // The first round may have to create instances; the second must manage with what the first put
    // back.
    for (int round = 0; round < 2; ++round) {
      Engine::AudioLog::Records().Clear();
      haptics.ClearRecords();
      // Counted before the start, so that any object the flight creates shows up as a difference
      // in the second round.
      const std::size_t objects = Engine::SceneGraph::Instance().ObjectCount();
      f.start(scene, f.number);
      EXPECT_EQ(Engine::AudioLog::StartCount("钱"), 1) << "the money sound through the sound service";
      EXPECT_EQ(haptics.Pulses().Size(), 1u);
      const std::vector<Engine::SceneObject*> out = OutOfPool(f.instance);
      ASSERT_EQ(out.size(), f.flying);
      for (Engine::SceneObject* o : out) EXPECT_EQ(o->Parent(), &NormalRoot());
      if (round == 1) {
        EXPECT_EQ(Engine::SceneGraph::Instance().ObjectCount(), objects) << "the second flight makes nothing anew";
      }
      std::int64_t lived = 0;
      // The bound of 5000 ms ends the loop if an instance is not returned; the life check below
      // then fails instead of the test hanging.
      while (!OutOfPool(f.instance).empty() && lived < 5000) {
        app->RunFrames(1);
        lived += kFrameMs;
      }
      if (f.flying > 0) {
        // The life is measured in whole frames, so one frame over is allowed: a diamond passes at
        // 1150 or 1160 ms.
        EXPECT_GE(lived, f.lifeMs);
        EXPECT_LE(lived, f.lifeMs + kFrameMs);
      }
      // With no icons the loop above ends at once, so this wait is what lets the sound's instance
      // go back before the next round compares object counts.
      Run(700);  // the money sound ends
    }
  }
}

TEST_F(UIUtilTest, APausedGameClockHoldsTheFlightsWhileTheirTweensEnd) {
  UIUtil::FlyADiamond(scene, kStart, kEnd, 1).Forget();
  UIUtil::FlyMoney(scene, kStart, kEnd, 3);
  Engine::SceneObject* gem = OutOfPool(UIUtil::kDiamondEffect).at(0);
  const std::vector<Engine::SceneObject*> coins = OutOfPool(UIUtil::kMoneyEffect);
  timeScale->Pause();
  // Far longer than either flight's life of 1150 or 1200 ms, so instances waiting on frame time
  // would be back by now.
  Run(3000);
  EXPECT_EQ(OutOfPool(UIUtil::kDiamondEffect).size(), 1u);
  EXPECT_EQ(OutOfPool(UIUtil::kMoneyEffect).size(), 3u);
  EXPECT_EQ(Engine::Tweens::Instance().ActiveCount(), 0u) << "the frame-time tweens have ended";
  // The gem has finished growing and stays at 1.3 until the game clock lets its flight go on.
  EXPECT_NEAR(gem->GetTransform().LocalScale().x, 1.3f, 1e-5f);
  for (Engine::SceneObject* coin : coins) {
    // The coins still sit where the burst left them. Had they flown on to kEnd, the offset would
    // be (4, 7) and its square 65, not at most 1.
    const Engine::Vector3 d = coin->GetTransform().Position() - kStart;
    EXPECT_LE(d.x * d.x + d.y * d.y, 1.0001f) << "burst by a point of the unit circle";
  }
  timeScale->Restart();
  Run(1200 + kFrameMs);
  EXPECT_TRUE(OutOfPool(UIUtil::kDiamondEffect).empty());
  EXPECT_TRUE(OutOfPool(UIUtil::kMoneyEffect).empty());
  // The instance is back in its pool but still exists, so its scale can be read: it must be 1
  // again for the next flight.
  EXPECT_NEAR(gem->GetTransform().LocalScale().x, 1.0f, 1e-5f);
}

TEST_F(UIUtilTest, OverlappingEffectsOwnDistinctInstances) {
  UIUtil::FlyMoney(scene, kStart, kEnd, 3);
  Run(300);
  UIUtil::FlyMoney(scene, kStart, kEnd, 3);
  UIUtil::FlyADiamond(scene, kStart, kEnd, 1).Forget();
  UIUtil::FlyADiamond(scene, kStart, kEnd, 1).Forget();
  // A set drops repeats, so 6 ids mean that the second burst took none of the three coins still in
  // flight.
  std::set<int> ids;
  for (Engine::SceneObject* o : OutOfPool(UIUtil::kMoneyEffect)) ids.insert(o->InstanceId());
  EXPECT_EQ(ids.size(), 6u);
  EXPECT_EQ(OutOfPool(UIUtil::kDiamondEffect).size(), 2u);
  // The first burst is now 1300 ms old, past its 1200; the second burst and the diamonds are at
  // 1000, short of 1200 and 1150.
  Run(1000);  // the first burst is back; the second still flies
  EXPECT_EQ(OutOfPool(UIUtil::kMoneyEffect).size(), 3u);
  Run(300);
  EXPECT_TRUE(OutOfPool(UIUtil::kMoneyEffect).empty());
  EXPECT_TRUE(OutOfPool(UIUtil::kDiamondEffect).empty());
}

TEST_F(UIUtilTest, TheMappingPutsAWorldPointAtTheUIPointUnderTheSameScreenPoint) {
  Engine::SceneGraph& graph = Engine::SceneGraph::Instance();
  Engine::SceneObject& cameraRoot = *graph.Find("Launcher/MainCameraRoot");
  cameraRoot.GetTransform().SetPosition({0, 0, -10});
  const Engine::Camera& main = *cameraRoot.GetBehaviourInChildren<Engine::Camera>(true);
  const Engine::Camera& ui = *graph.Find("Launcher/UICamera")->GetBehaviour<Engine::Camera>();
  Engine::SceneObject& counter = Engine::SceneObject::Create("Counter", &NormalRoot());
  const Engine::RectTransform& rect = counter.AddBehaviour<Engine::RectTransform>();

  for (const Engine::Vector3 world : {Engine::Vector3{1, 2, 10}, Engine::Vector3{-3, 0.5f, 4}, Engine::Vector3{0, 0, 0}}) {
    // Starts at a value no case should give, so a call that returns true without writing the
    // result fails below.
    Engine::Vector3 mapped{99, 99, 99};
    ASSERT_TRUE(UIUtil::ObjectPositionMapToUICoordsFromEntity(scene, rect, world, mapped));
    const Engine::Vector3 seen = main.WorldToScreenPoint(world);
    const Engine::Vector3 onUi = ui.WorldToScreenPoint(mapped);
    EXPECT_NEAR(onUi.x, seen.x, 0.01f);
    EXPECT_NEAR(onUi.y, seen.y, 0.01f);
    EXPECT_NEAR(mapped.z, counter.GetTransform().Position().z, 1e-4f) << "on the rectangle's plane";
    Engine::Vector3 direct{};
    ASSERT_TRUE(UIUtil::PositionMapToUICoords(rect, world, main, ui, direct));
    EXPECT_EQ(direct, mapped) << "the entity's scene's cameras are the launcher's";
  }
  // The variant without a point must agree exactly with mapping the world origin.
  Engine::Vector3 atZero{}, mappedZero{};
  ASSERT_TRUE(UIUtil::PositionAtZeroMapToUICoordsFromEntity(scene, rect, atZero));
  ASSERT_TRUE(UIUtil::ObjectPositionMapToUICoordsFromEntity(scene, rect, {0, 0, 0}, mappedZero));
  EXPECT_EQ(atZero, mappedZero);
}

TEST_F(UIUtilTest, PlayVfxInCircleFromAWorldPointStartsWhereTheMappingPutsIt) {
  Engine::SceneGraph::Instance().Find("Launcher/MainCameraRoot")->GetTransform().SetPosition({0, 0, -10});
  Engine::SceneObject& counter = Engine::SceneObject::Create("Counter", &NormalRoot());
  const Engine::RectTransform& rect = counter.AddBehaviour<Engine::RectTransform>();
  Engine::Vector3 expected{};
  ASSERT_TRUE(UIUtil::ObjectPositionMapToUICoordsFromEntity(scene, rect, {2, 1, 5}, expected));
  VfxViewComponentSystem::PlayVfxInCircle(vfx, UIUtil::kMoneyEffect, {2, 1, 5}, &counter, 1, true);
  ASSERT_EQ(OutOfPool(UIUtil::kMoneyEffect).size(), 1u);
  // Read before any frame runs, while the icon is still at its start point.
  EXPECT_EQ(OutOfPool(UIUtil::kMoneyEffect)[0]->GetTransform().Position(), expected);
  Run(1300);
}

TEST_F(UIUtilTest, ABurstKeepsNothingOfItsKeyAfterItStarts) {
  {
    const std::string key = UIUtil::kDiamondEffect;  // longer than a short string: its text is on the heap
    // The block ends before the first frame, so the key is destroyed while the burst is still
    // waiting. Whatever the burst needs of it later must be its own copy.
    UIUtil::FlyBurst(scene, key, kStart, kEnd, 3).Forget();
  }
  ASSERT_EQ(OutOfPool(UIUtil::kDiamondEffect).size(), 3u);
  Run(1300);
  EXPECT_TRUE(OutOfPool(UIUtil::kDiamondEffect).empty()) << "every icon flew and went back to its pool";
}

TEST_F(UIUtilTest, WrapCanvasBindsTheWorldCanvasToTheMainCameraAndFailsWithoutIt) {
  Engine::SceneObject& panel = Engine::SceneObject::Create("Panel");
  Engine::SceneObject& node = Engine::SceneObject::Create("3DCanvas", &panel);
  node.AddBehaviour<Engine::RectTransform>();
  Engine::Canvas& canvas = node.AddBehaviour<Engine::Canvas>(Engine::CanvasMode::World);
  WrapCanvas* wrap = scene->AddChild<WrapCanvas>(&panel);
  EXPECT_EQ(wrap->canvas.Get(), &canvas);
  EXPECT_EQ(wrap->trans.Get(), &node);
  EXPECT_EQ(canvas.GetCamera(),
            Engine::SceneGraph::Instance().Find("Launcher/MainCameraRoot")->GetBehaviourInChildren<Engine::Camera>(true));
  // Switching the wrapper acts on the canvas node it found, not on the panel above it.
  WrapCanvasSystem::SetActive(wrap, false);
  EXPECT_FALSE(node.ActiveSelf());
  WrapCanvasSystem::SetActive(wrap, true);
  EXPECT_TRUE(node.ActiveSelf());

  Engine::SceneObject& bare = Engine::SceneObject::Create("BarePanel");
  // Gives the panel a child of another name, so the lookup must fail on the name and not for want
  // of children.
  Engine::SceneObject::Create("Deeper", &bare);
  WrapCanvas* missing = scene->AddChild<WrapCanvas>(&bare);
  EXPECT_TRUE(log->HasError("missing object: no Canvas on /BarePanel/3DCanvas")) << (log->errors.empty() ? "" : log->errors[0]);
  EXPECT_EQ(missing->canvas.Get(), nullptr);
  // The error was expected; left in the log, it would fail the test in TearDown.
  log->Clear();
}

}  // namespace
}  // namespace Velloran
