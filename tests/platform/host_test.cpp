/*
 * Checks the frame loop of HeadlessHost on a virtual clock. Recorder stands for a behaviour
 * attached to the host and SceneRecorder for one on a scene object; both write to the fixture's
 * log, which is compared as a whole to pin the order of notices. The tests follow a host from
 * Attach through Start and its frames to Quit, including quit requests, hooks that throw, and the
 * clock and time values each frame sees. The scene graph, Time, Clock and asset store are shared
 * by the whole process, so tests put them back afterwards.
 */
#include "platform/host.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/content_asset_store.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "test_util.h"

namespace Engine {
namespace {

using Log = std::vector<std::string>;

class Recorder : public IHostBehaviour {
 public:
  Recorder(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  void OnAwake() override { log_.push_back(name_ + ":Awake"); }
  void OnStart() override {
    // Logged before onStart runs, so a start that throws is still recorded; OnUpdate does the
    // same.
    log_.push_back(name_ + ":Start");
    if (onStart) onStart();
  }
  void OnUpdate() override {
    log_.push_back(name_ + ":Update");
    if (onUpdate) onUpdate();
  }
  void OnLateUpdate() override { log_.push_back(name_ + ":LateUpdate"); }
  void OnFocus(bool f) override { log_.push_back(name_ + ":Focus" + (f ? "1" : "0")); }
  void OnPause(bool p) override { log_.push_back(name_ + ":Pause" + (p ? "1" : "0")); }
  void OnQuit() override { log_.push_back(name_ + ":Quit"); }
  std::function<void()> onUpdate;
  std::function<void()> onStart;

 private:
  std::string name_;
  Log& log_;
};

class SceneRecorder : public Behaviour {
 public:
  explicit SceneRecorder(Log* log) : log_(log) {}
  void OnStart() override { log_->push_back("scene:Start"); }
  void OnUpdate() override { log_->push_back("scene:Update"); }
  void OnLateUpdate() override { log_->push_back("scene:LateUpdate"); }
  void OnDestroy() override { log_->push_back("scene:Destroy"); }

 private:
  Log* log_;
};

class HostTest : public ::testing::Test {
 protected:
  // The scene graph is a single shared instance, so it is emptied before and after each test to
  // keep objects from leaking into the next one.
  void SetUp() override { SceneGraph::Instance().Reset(); }
  void TearDown() override {
    SceneGraph::Instance().Reset();
    // Undoes what a test did to the shared time, such as the 0.5 time scale set below.
    Time::HostAccess::Reset();
  }
  static HeadlessHost::Options Virtual(std::int64_t start = 1'700'000'000'000) {
    HeadlessHost::Options o;
    o.startUtcMs = start;
    return o;
  }
  Log log;
};

TEST_F(HostTest, NoticesReachBehavioursInAttachOrderAndEngineOrder) {
  HeadlessHost host(Virtual());
  Recorder a("A", log), b("B", log);
  host.Attach(&a);
  host.Attach(&b);
  SceneObject::Create("Obj").AddBehaviour<SceneRecorder>(&log);
  host.Start();
  // Each phase goes round all behaviours before the next begins. The scene object has not started
  // yet: that happens inside the first frame.
  EXPECT_EQ(log, (Log{"A:Awake", "B:Awake", "A:Start", "B:Start", "A:Focus1", "B:Focus1"}));
  log.clear();
  ASSERT_TRUE(host.StepFrame());
  ASSERT_TRUE(host.StepFrame());
  // Within a frame the attached behaviours update before the scene, and the same holds for
  // LateUpdate. scene:Start appears once, just before the first scene:Update.
  EXPECT_EQ(log, (Log{"A:Update", "B:Update", "scene:Start", "scene:Update", "A:LateUpdate", "B:LateUpdate",
                      "scene:LateUpdate", "A:Update", "B:Update", "scene:Update", "A:LateUpdate", "B:LateUpdate",
                      "scene:LateUpdate"}));
  log.clear();
  host.SetFocus(false);
  host.SetPause(true);
  host.SetPause(true);  // unchanged: no notice
  host.SetPause(false);
  host.SetFocus(true);
  EXPECT_EQ(log, (Log{"A:Focus0", "B:Focus0", "A:Pause1", "B:Pause1", "A:Pause0", "B:Pause0", "A:Focus1", "B:Focus1"}));
  log.clear();
  host.Quit();
  host.Quit();
  // Three entries for two Quit calls: the second one does nothing.
  EXPECT_EQ(log, (Log{"A:Quit", "B:Quit", "scene:Destroy"}));
  EXPECT_FALSE(host.StepFrame());
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(HostTest, StartWithoutFocusNoticeWhenAsked) {
  HeadlessHost::Options o = Virtual();
  o.focusOnStart = false;
  HeadlessHost host(o);
  Recorder a("A", log);
  host.Attach(&a);
  host.Start();
  // Starting twice must not wake or start the behaviour again.
  host.Start();
  EXPECT_EQ(log, (Log{"A:Awake", "A:Start"}));
  // The option drops only the notice; the host still counts as focused.
  EXPECT_TRUE(host.HasFocus());
}

TEST_F(HostTest, VirtualClockStepsByFrameAndTimeIsSetBeforeUpdate) {
  const std::int64_t start = 1'700'000'000'000;
  HeadlessHost host(Virtual(start));
  // The host installs its clock in the constructor, before any frame has run.
  EXPECT_EQ(Clock::NowUtcMs(), start);
  std::vector<std::int64_t> seenNow, seenFrame;
  std::vector<float> seenDelta;
  Recorder a("A", log);
  a.onUpdate = [&] {
    seenNow.push_back(Clock::NowUtcMs());
    seenFrame.push_back(Time::FrameCount());
    seenDelta.push_back(Time::DeltaTime());
  };
  host.Attach(&a);
  EXPECT_EQ(host.RunFrames(3), 3);
  // Frames last 20 ms by default and the clock moves before OnUpdate, so the first update sees
  // start + 20, not start.
  EXPECT_EQ(seenNow, (std::vector<std::int64_t>{start + 20, start + 40, start + 60}));
  EXPECT_EQ(seenFrame, (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(seenDelta, (std::vector<float>{0.02f, 0.02f, 0.02f}));
  EXPECT_EQ(Time::UnscaledDeltaTime(), 0.02f);
  EXPECT_EQ(Time::FixedDeltaTime(), 0.02f);
  EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 0.06);

  Time::SetTimeScale(0.5f);
  host.StepFrame();
  // The scale works on the frame length: 0.02 s × 0.5 = 0.01 s, while the unscaled delta stays at
  // 0.02.
  EXPECT_EQ(Time::DeltaTime(), 0.01f);
  EXPECT_EQ(Time::UnscaledDeltaTime(), 0.02f);
  EXPECT_THROW(Time::SetTimeScale(-1.0f), std::invalid_argument);
}

TEST_F(HostTest, AbsenceMovesTheClockButNotTheFrameDelta) {
  const std::int64_t start = 1'700'000'000'000;
  HeadlessHost host(Virtual(start));
  host.RunFrames(1);
  // An hour passes on the clock without a frame, so FramesRun stays at 1.
  host.AdvanceWithoutFrames(3'600'000);
  EXPECT_EQ(Clock::NowUtcMs(), start + 20 + 3'600'000);
  EXPECT_EQ(host.FramesRun(), 1);
  host.StepFrame();
  EXPECT_EQ(Time::UnscaledDeltaTime(), 0.02f);
  EXPECT_EQ(Time::FrameCount(), 2);
  // Real time includes the absence: 0.02 s + 3600 s + 0.02 s = 3600.04 s, although the frame after
  // it still reports a delta of 0.02 s.
  EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 3600.04);
  EXPECT_THROW(host.AdvanceWithoutFrames(-1), std::invalid_argument);
}

TEST_F(HostTest, HostClockIsUninstalledWithTheHost) {
  ManualWallClock outer(42);
  Clock::SetWall(&outer);
  {
    HeadlessHost host(Virtual(1000));
    EXPECT_EQ(Clock::NowUtcMs(), 1000);
  }
  // The host's end must bring back the very clock installed before it, so addresses are compared
  // instead of times.
  EXPECT_EQ(&Clock::Wall(), static_cast<IWallClock*>(&outer));
  Clock::SetWall(nullptr);
}

TEST_F(HostTest, QuitRequestStopsTheLoopAfterTheFrameWithoutQuitNotice) {
  HeadlessHost host(Virtual());
  Recorder a("A", log);
  int frames = 0;
  a.onUpdate = [&] {
    if (++frames == 4) host.RequestQuit();
  };
  host.Attach(&a);
  host.RunUntilQuit();
  EXPECT_EQ(frames, 4);
  // The request stays in force: a later RunFrames runs nothing.
  EXPECT_EQ(host.RunFrames(5), 0);
  // RequestQuit only ends the loop; the OnQuit notice waits for Quit itself.
  EXPECT_EQ(std::count(log.begin(), log.end(), "A:Quit"), 0);
  host.Quit();
  EXPECT_EQ(log.back(), "A:Quit");
}

TEST_F(HostTest, RunFramesCountsOnlyFramesBeforeTheRequest) {
  HeadlessHost host(Virtual());
  Recorder a("A", log);
  int frames = 0;
  a.onUpdate = [&] {
    if (++frames == 2) host.RequestQuit();
  };
  host.Attach(&a);
  EXPECT_EQ(host.RunFrames(10), 2);  // the second frame ran and asked to stop
  EXPECT_EQ(frames, 2);
}

TEST_F(HostTest, QuitCanBeRequestedFromAnotherThread) {
  HeadlessHost host(Virtual());
  std::thread t([&] { host.RequestQuit(); });
  // Joined before the frame, so the request is certain to have been made when StepFrame looks for
  // it.
  t.join();
  EXPECT_FALSE(host.StepFrame());
  EXPECT_EQ(host.FramesRun(), 0);
}

TEST_F(HostTest, LateAttachedBehaviourIsWokenAtOnceAndStartedBeforeItsFirstFrame) {
  HeadlessHost host(Virtual());
  Recorder a("A", log);
  host.Attach(&a);
  host.RunFrames(1);
  log.clear();
  Recorder b("B", log);
  host.Attach(&b);
  EXPECT_EQ(log, (Log{"B:Awake"}));
  host.StepFrame();
  // Waking happened inside Attach because the host was already running. Starting waits for the
  // next frame, but comes before A's update as well, so no update runs ahead of a pending start.
  EXPECT_EQ(log, (Log{"B:Awake", "B:Start", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"}));
}

TEST_F(HostTest, FailingHookIsLoggedAndOtherBehavioursStillRun) {
  test::ConsoleCapture console;
  HeadlessHost host(Virtual());
  Recorder a("A", log), b("B", log);
  // Throws in both frames, and B, attached after A, must still get both of its updates.
  a.onUpdate = [] { throw std::runtime_error("boom"); };
  host.Attach(&a);
  host.Attach(&b);
  host.RunFrames(2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "B:Update"), 2);
  EXPECT_TRUE(console.Contains(LogLevel::Error, "OnUpdate: boom"));
}

TEST_F(HostTest, AFailingStartFailsTheStartAndEndsTheLoopWithoutBeingLogged) {
  test::ConsoleCapture console;
  HeadlessHost host(Virtual());
  Recorder a("A", log), b("B", log);
  a.onStart = [] { throw std::runtime_error("content folder not found: /nowhere"); };
  host.Attach(&a);
  host.Attach(&b);
  // StepFrame starts the host by itself; the failed start makes it return false before a frame
  // runs.
  EXPECT_FALSE(host.StepFrame());
  EXPECT_EQ(host.FramesRun(), 0);
  // The text holds the full type name, namespace included, so renaming or moving Recorder changes
  // it.
  EXPECT_EQ(host.StartFailure(), "Engine::(anonymous namespace)::Recorder.OnStart: content folder not found: /nowhere");
  // A's failure does not cut the start short: B is still started and both get the focus notice.
  EXPECT_EQ(log, (Log{"A:Awake", "B:Awake", "A:Start", "B:Start", "A:Focus1", "B:Focus1"}));
  EXPECT_TRUE(console.lines.empty()) << "the owner reports it, once";
  host.Quit();
}

TEST_F(HostTest, DeferredAssetCompletionsArePumpedBeforeUpdate) {
  test::TempDir dir;
  ContentAssetStore::Options so;
  so.contentDir = dir.Path();
  so.completion = ContentAssetStore::CompletionMode::NextPump;
  ContentAssetStore store(so);
  Assets::SetStore(&store);
  HeadlessHost host(Virtual());
  const AssetHandle init = store.Initialize();
  bool doneInUpdate = false;
  Recorder a("A", log);
  a.onUpdate = [&] { doneInUpdate = init.IsDone(); };
  host.Attach(&a);
  // With NextPump the store must not complete inside Initialize; otherwise the check after the
  // frame would prove nothing.
  EXPECT_FALSE(init.IsDone());
  host.StepFrame();
  EXPECT_TRUE(doneInUpdate);
  Assets::SetStore(nullptr);
}

TEST_F(HostTest, DestroyedObjectsAreFreedAtTheEndOfTheFrame) {
  HeadlessHost host(Virtual());
  SceneObject& victim = SceneObject::Create("Victim");
  victim.AddBehaviour<SceneRecorder>(&log);
  Recorder a("A", log);
  a.onUpdate = [&] {
    // The object is freed at the end of frame 1 and the reference then dangles, so the frame check
    // keeps later updates away from it.
    if (Time::FrameCount() == 1) victim.Destroy();
  };
  host.Attach(&a);
  host.StepFrame();
  EXPECT_EQ(log.back(), "scene:Destroy");
  // Destroyed during the host's updates, which come before the scene's, so the object never gets
  // an update of its own.
  EXPECT_EQ(std::count(log.begin(), log.end(), "scene:Update"), 0);
}

TEST_F(HostTest, InvalidFrameLengthIsRefused) {
  HeadlessHost::Options o = Virtual();
  // A frame of zero length would never move the virtual clock, so the constructor refuses it.
  o.frameMs = 0;
  EXPECT_THROW(HeadlessHost{o}, std::invalid_argument);
}

}  // namespace
}  // namespace Engine
