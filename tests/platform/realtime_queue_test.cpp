/*
 * Drives a RealtimeQueue by hand on the fixture's virtual clock. Work is queued with a delay in
 * milliseconds, the clock moves by stepping frames or by advancing without them, and RunDue then
 * runs whatever has come due. Callbacks append to a log, so the order of its strings is the order
 * of execution.
 */
#include "platform/realtime_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "realtime_fixture.h"
#include "test_util.h"

namespace Engine {
namespace {

class RealtimeQueueTest : public test::RealtimeTest {
 protected:
  RealtimeQueue queue;
  std::vector<std::string> log;
};

TEST_F(RealtimeQueueTest, RunsDueWorkByInstantThenQueueingOrderNeverInsideSchedule) {
  queue.Schedule(40, [&] { log.push_back("late"); });
  queue.Schedule(20, [&] { log.push_back("first"); });
  queue.Schedule(20, [&] { log.push_back("second"); });
  queue.Schedule(0, [&] { log.push_back("now"); });
  EXPECT_TRUE(log.empty());
  queue.RunDue("test");
  EXPECT_EQ(log, (std::vector<std::string>{"now"}));
  host->StepFrame();  // 20 ms
  queue.RunDue("test");
  EXPECT_EQ(log, (std::vector<std::string>{"now", "first", "second"}));
  host->StepFrame();
  queue.RunDue("test");
  EXPECT_EQ(log.back(), "late");
  EXPECT_EQ(queue.Size(), 0u);
  EXPECT_THROW(queue.Schedule(-1, [] {}), std::invalid_argument);
}

TEST_F(RealtimeQueueTest, WorkQueuedWhileRunningWaitsForTheNextRun) {
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    // The work queues itself again with no delay, so a RunDue that went on until the queue was
    // empty would never return here.
    queue.Schedule(0, again);
  };
  queue.Schedule(0, again);
  queue.RunDue("test");
  EXPECT_EQ(runs, 1);
  queue.RunDue("test");
  EXPECT_EQ(runs, 2);
}

TEST_F(RealtimeQueueTest, FollowsTheRealTimeClockNotTheScaledGameClock) {
  Time::SetTimeScale(0.0f);
  queue.Schedule(100, [&] { log.push_back("due"); });
  RunUntilMs(80);
  queue.RunDue("test");
  EXPECT_TRUE(log.empty());
  RunUntilMs(100);
  queue.RunDue("test");
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(Time::DeltaTime(), 0.0f);

  queue.Schedule(5000, [&] { log.push_back("after background"); });
  host->AdvanceWithoutFrames(5000);
  queue.RunDue("test");
  EXPECT_EQ(log.back(), "after background");
}

TEST_F(RealtimeQueueTest, ANewHostKeepsTheRemainingWait) {
  RunUntilMs(1000);
  queue.Schedule(500, [&] { log.push_back("due"); });
  host.reset();
  // The work was due at 1500 on the old clock with 500 ms to go, so it must run at 500 on the new
  // one: neither at once nor after 1500 ms.
  host = std::make_unique<HeadlessHost>(Options());  // real-time clock back at 0
  queue.RunDue("test");
  RunUntilMs(480);
  queue.RunDue("test");
  EXPECT_TRUE(log.empty());
  RunUntilMs(500);
  queue.RunDue("test");
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(RealtimeQueueTest, FailingWorkIsLoggedAndTheRestRuns) {
  test::ConsoleCapture console;
  // The exception stays inside RunDue, which logs its text after the name passed to it.
  queue.Schedule(0, [] { throw std::runtime_error("bad"); });
  queue.Schedule(0, [&] { log.push_back("ran"); });
  queue.RunDue("purchase service");
  EXPECT_EQ(log.size(), 1u);
  EXPECT_TRUE(console.Contains(LogLevel::Error, "purchase service: bad"));
}

}  // namespace
}  // namespace Engine
