/*
 * Checks how Game drives its singletons, with small tests for the focus event, the clock helpers
 * and the log output. Hooked singletons write a line to a shared list from their hooks, and
 * GameTest compares that list with the expected order. The focus and clock tests run on the
 * framework fixture, which supplies the catalogue of handlers and a clock the test can set. The
 * call list, the verbose flag and the console sink are not tied to one test, so they are emptied
 * or restored.
 */
#include "framework/game.h"

#include <gtest/gtest.h>

#include "framework/app_focus.h"
#include "framework/framework_events.h"
#include "framework/root.h"
#include "framework/time_info.h"
#include "platform/console.h"
#include "support/framework_fixture.h"

using namespace Velloran;

namespace {

std::vector<std::string> calls;

// N makes a separate class, and so a separate singleton slot, out of one body: Hooked<1> and
// Hooked<2> can be registered side by side.
template <int N>
class Hooked final : public Singleton<Hooked<N>>,
                     public ISingletonAwake,
                     public ISingletonUpdate,
                     public ISingletonLateUpdate,
                     public ISingletonFocus,
                     public ISingletonPause {
 public:
  bool failUpdate = false;
  void Awake() override {
    // The suffix appears only if Instance() already returns this object, which proves that
    // registration comes before Awake.
    calls.push_back("awake " + std::to_string(N) + (Hooked<N>::Instance() == this ? " registered" : ""));
  }
  void Update() override {
    calls.push_back("update " + std::to_string(N));
    // Thrown after the entry is written, so a failing update still shows up in calls.
    if (failUpdate) throw std::runtime_error("update failed " + std::to_string(N));
  }
  void LateUpdate() override { calls.push_back("late " + std::to_string(N)); }
  void Focus(bool f) override { calls.push_back("focus " + std::to_string(N) + (f ? " on" : " off")); }
  void Pause(bool p) override { calls.push_back("pause " + std::to_string(N) + (p ? " on" : " off")); }
  void Dispose() override { calls.push_back("dispose " + std::to_string(N)); }
};

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  void TearDown() override { Game::Reset(); }
  testsupport::ScopedLogCapture log;
};

TEST_F(GameTest, HooksRunInRegistrationOrderFocusNewestFirstAndCloseNewestFirst) {
  LogPrinter::SetVerbose(true);
  Game::AddSingleton<Hooked<1>>();
  Game::AddSingleton<Hooked<2>>();
  Game::Update();
  Game::LateUpdate();
  Game::Focus(false);
  Game::Pause(true);
  Game::Close();
  // Awake runs during AddSingleton; updates go 1 then 2, while focus, pause and dispose go 2 then
  // 1.
  EXPECT_EQ(calls, (std::vector<std::string>{"awake 1 registered", "awake 2 registered", "update 1", "update 2",
                                            "late 1", "late 2", "focus 2 off", "focus 1 off", "pause 2 on",
                                            "pause 1 on", "dispose 2", "dispose 1"}));
  EXPECT_EQ(Hooked<1>::Instance(), nullptr);
  calls.clear();
  Game::Update();
  Game::Focus(true);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(log->infos.back(), "singleton destroyed: Hooked<1>");
  LogPrinter::SetVerbose(false);
}

TEST_F(GameTest, RegistrationBookkeepingIsShownOnlyWhenVerbose) {
  Game::AddSingleton<Hooked<1>>();
  Game::Close();
  // front() is evaluated only when the check fails, and then the list has an entry to show.
  EXPECT_TRUE(log->infos.empty()) << log->infos.front();
  LogPrinter::SetVerbose(true);
  Game::AddSingleton<Hooked<2>>();
  Game::Close();
  LogPrinter::SetVerbose(false);
  EXPECT_EQ(log->infos, (std::vector<std::string>{"singleton registered: Hooked<2>", "singleton destroyed: Hooked<2>"}));
}

TEST_F(GameTest, AFailingHookIsLoggedEveryFrameWhileTheOthersRun) {
  Game::AddSingleton<Hooked<1>>()->failUpdate = true;
  Game::AddSingleton<Hooked<2>>();
  calls.clear();
  Game::Update();
  Game::Update();
  EXPECT_EQ(calls, (std::vector<std::string>{"update 1", "update 2", "update 1", "update 2"}));
  // One error for each of the two frames: a throwing hook is neither muted nor removed.
  ASSERT_EQ(log->errors.size(), 2u);
  EXPECT_NE(log->errors[0].find("update failed 1"), std::string::npos);
}

TEST_F(GameTest, ASecondSingletonOfOneClassIsRefusedAndChangesNothing) {
  Game::AddSingleton<Hooked<1>>();
  try {
    Game::AddSingleton<Hooked<1>>();
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "already exist singleton: Hooked<1>");
  }
  EXPECT_EQ(Game::SingletonCount(), 1u);
  Hooked<2> loose;
  loose.Register();
  EXPECT_THROW(loose.Register(), std::runtime_error);
  loose.Destroy();
  loose.Destroy();  // nothing
}

class FocusTest : public testsupport::FrameworkFixture {
 protected:
  struct Recorder final : public AEvent<AppFocusEvent> {
    ET::ETTask Run(EntityScene*, AppFocusEvent a) override {
      seen.push_back(a.isFocus);
      return ET::ETTask::FromCompleted();
    }
  };
  TypeTable Catalogue() override { return {EventRow<Recorder>()}; }
  // Static so the test can read it without a pointer to the handler instance.
  static inline std::vector<bool> seen;
};

TEST_F(FocusTest, FocusLossPublishesExactlyOneEvent) {
  seen.clear();
  Game::AddSingleton<AppFocusSingleton>();
  Game::Focus(false);
  Game::Pause(true);  // no handler: nothing
  EXPECT_EQ(seen, (std::vector<bool>{false}));
}

class ClockTest : public testsupport::FrameworkFixture {};

TEST_F(ClockTest, SecondsTruncateAndFrameTimeIsFixedPerFrame) {
  // 6999 ms is 6 s: the remainder is dropped, not rounded.
  clock.Set(5 * 1000 + 1999);
  EXPECT_EQ(TimeHelper::ClientNowSeconds(), 6);
  clock.Set(1999);
  EXPECT_EQ(TimeHelper::ClientNowSeconds(), 1);
  // Frame time is taken when a frame runs; the 7 ms added below move ClientNow but not
  // ClientFrameTime.
  Frame(0);
  std::int64_t frame = TimeHelper::ClientFrameTime();
  clock.Advance(7);
  EXPECT_EQ(TimeHelper::ClientFrameTime(), frame);
  EXPECT_EQ(TimeHelper::ClientNow(), frame + 7);
}

// With zone 8, time 0 reads as 8 hours past the base date; Transition takes the shift off again
// and returns 0.
TEST_F(ClockTest, TimeZoneShiftsTheBaseDate) {
  TimeInfo* info = TimeInfo::Instance();
  info->SetTimeZone(8);
  EXPECT_EQ(info->ToDateTime(0), 8 * TimeHelper::Hour);
  EXPECT_EQ(info->Transition(info->ToDateTime(0)), 0);
}

}  // namespace

namespace {

struct ConsoleLines final : Engine::IConsoleSink {
  std::vector<std::pair<Engine::LogLevel, std::string>> lines;
  // Copies the text, because the view need not outlive the call.
  void Write(Engine::LogLevel level, std::string_view text) override { lines.emplace_back(level, std::string(text)); }
};

TEST(LogPrinterTest, DefaultOutputWritesEachTextUnchangedAtItsLevel) {
  ConsoleLines console;
  Engine::Console::SetSink(&console);
  LogPrinter::Setup(nullptr);
  LogPrinter::Info("速度数值变更");
  LogPrinter::Warning("lastIdTime less than 0: 0");
  LogPrinter::Error(std::runtime_error("boom"));
  // Detached before the first ASSERT, which may return early and destroy the local sink while the
  // console still points to it.
  Engine::Console::SetSink(nullptr);
  ASSERT_EQ(console.lines.size(), 3u);
  EXPECT_EQ(console.lines[0], std::make_pair(Engine::LogLevel::Info, std::string("速度数值变更")));
  EXPECT_EQ(console.lines[1], std::make_pair(Engine::LogLevel::Warning, std::string("lastIdTime less than 0: 0")));
  EXPECT_EQ(console.lines[2].first, Engine::LogLevel::Error);
  EXPECT_NE(console.lines[2].second.find("boom"), std::string::npos);
  EXPECT_EQ(Format("time too small: {0}", 99), "time too small: 99");
  // Placeholders are chosen by index, not position; {2} has no argument and stays in the text.
  EXPECT_EQ(Format("{1}-{0}-{2}", "a", "b"), "b-a-{2}");
}

}  // namespace
