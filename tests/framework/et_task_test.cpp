/*
 * Tests ETTask coroutines and their helpers with hand-made tasks, called gates, that a test
 * completes or abandons at a chosen moment. Coroutines run at once up to their first pending wait,
 * and completing a gate resumes them inside that same call, so state can be checked right after
 * it. Progress goes into one shared trace, and failures of forgotten tasks go to a captured log.
 * Taking a result, or finishing a forgotten task, hands the core back to its pool and makes other
 * copies of the handle stale.
 */
#include "framework/et_task.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "support/log_capture.h"

using ET::ETCancellationToken;
using ET::ETTask;
using ET::ETTaskHelper;
using ET::ETTaskT;

namespace {

std::vector<std::string> trace;

// Counts the live instances of a coroutine's local.
struct Counted {
  int* live;
  explicit Counted(int* l) : live(l) { ++*live; }
  ~Counted() { --*live; }
};

// The gate is awaited through a copy of the handle, which shares the same core, so the test's own
// handle can still complete it. The reference is read before the first wait, while the caller is
// still inside the call.
ETTask Leaf(ETTask& gate) {
  trace.push_back("leaf start");
  co_await ETTask(gate);
  trace.push_back("leaf resumed");
}

ETTask Middle(ETTask& gate) {
  trace.push_back("middle start");
  co_await Leaf(gate);
  trace.push_back("middle resumed");
}

ETTask OnlyCompleted() { co_await ETTask::CompletedTask(); }

ETTaskT<int> Answer(ETTaskT<int>& gate) {
  int v = co_await ETTaskT<int>(gate);
  co_return v + 1;
}

ETTask Throws() {
  throw std::runtime_error("boom");
  // Never reached, but a co_return makes this function a coroutine: the exception is then stored
  // in the returned task instead of leaving the call.
  co_return;
}

ETTask ThrowsAfter(ETTask& gate) {
  co_await ETTask(gate);
  throw std::runtime_error("late boom");
}

// Waits on the gate with a counted local, then fails or returns "made".
ETTaskT<std::string> Step(ETTask& gate, int* live, bool fail) {
  // Lives in the coroutine frame, so the count falls when the body ends or throws, or when the
  // frame is destroyed during the wait.
  Counted c(live);
  co_await ETTask(gate);
  if (fail) throw std::runtime_error("step failed");
  co_return std::string("made");
}

// Notes what its awaited step gave and how many of its locals were left.
ETTask AwaitStep(ETTask& gate, int* live, bool fail, std::vector<std::string>& seen) {
  // The counter is read after Step has ended, so a 0 in the note proves that Step's locals were
  // destroyed before this coroutine resumed.
  try {
    std::string v = co_await Step(gate, live, fail);
    seen.push_back(v + " " + std::to_string(*live));
  } catch (const std::runtime_error& e) {
    seen.push_back(std::string(e.what()) + " " + std::to_string(*live));
  }
}

class TaskTest : public ::testing::Test {
 protected:
  void SetUp() override { trace.clear(); }
  testsupport::ScopedLogCapture log;
};

TEST_F(TaskTest, ContinuationsRunInlineInsideTheCompletingCall) {
  ETTask gate = ETTask::Create();
  ETTask outer = Middle(gate);
  EXPECT_EQ(trace, (std::vector<std::string>{"middle start", "leaf start"}));
  EXPECT_FALSE(outer.IsCompleted());
  trace.push_back("before SetResult");
  // Resumes Leaf, whose end resumes Middle, all before SetResult returns; that is why both entries
  // lie between the two markers.
  gate.SetResult();
  trace.push_back("after SetResult");
  EXPECT_EQ(trace, (std::vector<std::string>{"middle start", "leaf start", "before SetResult", "leaf resumed",
                                            "middle resumed", "after SetResult"}));
  EXPECT_TRUE(outer.IsCompleted());
  outer.GetResult();
}

TEST_F(TaskTest, AwaitingOnlyCompletedWorkCompletesBeforeReturning) {
  ETTask t = OnlyCompleted();
  EXPECT_TRUE(t.IsCompleted());
  t.GetResult();
}

TEST_F(TaskTest, ResultStoredBeforeTheAwaiterArrives) {
  ETTaskT<int> gate = ETTaskT<int>::Create();
  // No one waits yet, so the value is stored; Answer then finds it, does not suspend, and returns
  // 41 + 1 = 42.
  gate.SetResult(41);
  ETTaskT<int> t = Answer(gate);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_EQ(t.GetResult(), 42);
}

TEST_F(TaskTest, SecondCompletionThrowsAndKeepsTheFirstOutcome) {
  ETTaskT<int> gate = ETTaskT<int>::Create();
  gate.SetResult(1);
  try {
    gate.SetResult(2);
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "TaskT_TransitionToFinal_AlreadyCompleted");
  }
  EXPECT_THROW(gate.SetException(std::make_exception_ptr(std::runtime_error("x"))), std::logic_error);
  EXPECT_EQ(gate.GetResult(), 1);
}

TEST_F(TaskTest, GetResultOfPendingTasksThrowsItsOwnText) {
  ETTask a = ETTask::Create(false);
  ETTaskT<int> b = ETTaskT<int>::Create(false);
  try {
    a.GetResult();
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "ETTask does not allow call GetResult directly when task not completed. Please use 'await'.");
  }
  try {
    (void)b.GetResult();
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "ETask does not allow call GetResult directly when task not completed. Please use 'await'.");
  }
  a.SetResult();
  a.GetResult();
  b.SetResult(0);
  (void)b.GetResult();
}

TEST_F(TaskTest, PoolKeepsAtMost1001IdleTasks) {
  // Drain whatever earlier tests left.
  std::vector<ETTaskT<long>> tasks;
  while (ETTaskT<long>::PoolCount() > 0) tasks.push_back(ETTaskT<long>::Create());
  // With the pool drained, these alone are one more than the limit of 1001. They are held
  // together, so giving them all back must overflow the pool.
  for (int i = 0; i < 1002; ++i) tasks.push_back(ETTaskT<long>::Create());
  for (auto& t : tasks) {
    t.SetResult(1);
    (void)t.GetResult();
  }
  EXPECT_EQ(ETTaskT<long>::PoolCount(), 1001u);
}

TEST_F(TaskTest, FaultedTaskReturnsToPoolBeforeRethrowing) {
  ETTask t = Throws();
  ASSERT_TRUE(t.IsCompleted());
  // Taken before GetResult, which hands the core back and makes t stale. The pointer is only
  // compared later, not followed.
  auto* core = t.CoreForTests();
  EXPECT_THROW(t.GetResult(), std::runtime_error);
  // The next pooled task may be the same object, pending again.
  std::vector<ETTask> drained;
  bool found = false;
  // Read before the loop, because each Create takes a core out. If the core went back, it turns up
  // within this many takes, wherever it sits in the pool.
  const std::size_t idle = ETTask::PoolCount();
  for (std::size_t i = 0; i < idle && !found; ++i) {
    drained.push_back(ETTask::Create());
    found = drained.back().CoreForTests() == core;
  }
  EXPECT_TRUE(found);
  EXPECT_FALSE(drained.back().IsCompleted());
  for (auto& d : drained) {
    d.SetResult();
    d.GetResult();
  }
}

TEST_F(TaskTest, ForgottenFailuresReachTheErrorLog) {
  // This task has already failed, so Forget logs it at once. The next one is still waiting and
  // logs only when its gate completes, which gives the counts 1 and then 2.
  Throws().Forget();
  ETTask gate = ETTask::Create();
  ThrowsAfter(gate).Forget();
  EXPECT_EQ(log->errors.size(), 1u);
  gate.SetResult();
  ASSERT_EQ(log->errors.size(), 2u);
  EXPECT_NE(log->errors[1].find("late boom"), std::string::npos);
}

TEST_F(TaskTest, ForgottenTasksThatSucceedLaterGoBackToTheirPool) {
  for (int i = 0; i < 4; ++i) ETTask::FromCompleted().GetResult();  // the pool holds some idle cores
  // Read before any task below is made, so equality at the end means that the made task, the
  // coroutine and the gate all gave their cores back.
  const std::size_t idle = ETTask::PoolCount();
  // A made task, forgotten, then completed through a copy.
  ETTask made = ETTask::Create();
  ETTask copy = made;
  made.Forget();
  copy.SetResult();
  EXPECT_THROW((void)copy.IsCompleted(), std::logic_error);  // taken back: the copy is stale
  // A coroutine forgotten while it waits, then resumed to its end.
  ETTask gate = ETTask::Create();
  ETTask waiting = Leaf(gate);
  ETTask waitingCopy = waiting;
  waiting.Forget();
  gate.SetResult();
  EXPECT_EQ(trace, (std::vector<std::string>{"leaf start", "leaf resumed"}));
  EXPECT_THROW((void)waitingCopy.IsCompleted(), std::logic_error);
  EXPECT_THROW((void)gate.IsCompleted(), std::logic_error);  // its awaiter took the result
  EXPECT_EQ(ETTask::PoolCount(), idle);
  EXPECT_TRUE(log->errors.empty());
}

TEST_F(TaskTest, ReusedFramesAndCoresCarryNothingOfTheirLastRun) {
  // Warm both pools, so that every run below takes its cores from them.
  {
    // Holding four at a time forces four distinct cores per type; finishing them one by one could
    // keep reusing a single core. A run needs two ETTask cores (gate and AwaitStep) and one string
    // core (Step), so none has to be newly made.
    std::vector<ETTask> warm;
    std::vector<ETTaskT<std::string>> warmValues;
    for (int i = 0; i < 4; ++i) {
      warm.push_back(ETTask::Create());
      warmValues.push_back(ETTaskT<std::string>::Create());
    }
    for (auto& t : warm) {
      t.SetResult();
      t.GetResult();
    }
    for (auto& t : warmValues) {
      t.SetResult("warm");
      (void)t.GetResult();
    }
  }
  const std::size_t idle = ETTask::PoolCount();
  const std::size_t idleValues = ETTaskT<std::string>::PoolCount();
  enum class End { Fail, Succeed, Abandon };
  // Each ending is followed by a different one, so a value or exception left over from the run
  // before would show in the next.
  const struct {
    End end;
    std::vector<std::string> seen;  // what the awaiter saw
  } runs[] = {
      {End::Fail, {"step failed 0"}}, {End::Succeed, {"made 0"}}, {End::Abandon, {}},
      {End::Succeed, {"made 0"}},     {End::Fail, {"step failed 0"}},
  };
  for (std::size_t i = 0; i < std::size(runs); ++i) {
    SCOPED_TRACE(i);
    int live = 0;
    std::vector<std::string> seen;
    ETTask gate = ETTask::Create();
    AwaitStep(gate, &live, runs[i].end == End::Fail, seen).Forget();
    ASSERT_EQ(live, 1);
    if (runs[i].end == End::Abandon) {
      // Nothing is resumed here: the waiting frames are destroyed, so seen stays empty while live
      // still drops to 0.
      gate.Abandon("gate");
    } else {
      gate.SetResult();
    }
    // The step's locals were gone before its awaiter resumed; every core is back.
    EXPECT_EQ(seen, runs[i].seen);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(ETTask::PoolCount(), idle);
    EXPECT_EQ(ETTaskT<std::string>::PoolCount(), idleValues);
  }
  EXPECT_TRUE(log->errors.empty());
}

TEST_F(TaskTest, SecondWaiterOnAPendingTaskIsRefused) {
  ETTask gate = ETTask::Create();
  ETTask first = Leaf(gate);
  ETTask copy = gate;
  // Forget counts as a waiter, and Leaf already holds that place. The refusal leaves the first
  // waiter intact, as the completion below shows.
  EXPECT_THROW(copy.Forget(), std::logic_error);
  gate.SetResult();
  first.GetResult();
}

TEST_F(TaskTest, CancelRunsActionsOnceInOrderAndStopsAtTheFirstFailure) {
  ETCancellationToken token;
  std::vector<int> ran;
  token.Add([&] { ran.push_back(1); });
  token.Add([&] { throw std::runtime_error("second"); });
  token.Add([&] { ran.push_back(3); });
  // Action 1 runs, the second throws and is logged rather than rethrown, and the third is skipped.
  // The repeated Cancel runs nothing.
  token.Cancel();
  token.Cancel();
  EXPECT_EQ(ran, (std::vector<int>{1}));
  EXPECT_TRUE(log->HasError("second"));
  EXPECT_TRUE(token.IsDispose());
  EXPECT_THROW(token.Add([] {}), std::logic_error);
  token.Remove(1);  // nothing
  EXPECT_FALSE(ETTaskHelper::IsCancel(nullptr));
  EXPECT_TRUE(ETTaskHelper::IsCancel(&token));
}

TEST_F(TaskTest, ActionAddedAfterRemoveTakesTheFreedPlace) {
  ETCancellationToken token;
  std::vector<int> ran;
  token.Add([&] { ran.push_back(1); });
  auto second = token.Add([&] { ran.push_back(2); });
  token.Add([&] { ran.push_back(3); });
  token.Remove(second);
  // Goes into the slot that action 2 left, so the run order is 1, 4, 3 and not the order of
  // adding.
  token.Add([&] { ran.push_back(4); });
  token.Cancel();
  EXPECT_EQ(ran, (std::vector<int>{1, 4, 3}));
}

TEST_F(TaskTest, WaitAllEndsAfterEveryTaskAndLogsAFailureOnce) {
  std::vector<ETTask> none;
  ETTask empty = ETTaskHelper::WaitAll(none);
  EXPECT_TRUE(empty.IsCompleted());
  empty.GetResult();

  ETTask g1 = ETTask::Create(), g2 = ETTask::Create(), g3 = ETTask::Create();
  std::vector<ETTask> tasks{Leaf(g1), ThrowsAfter(g2), Leaf(g3)};
  ETTask all = ETTaskHelper::WaitAll(tasks);
  g1.SetResult();
  // The failed task counts as ended: its error is logged, the group goes on waiting for g3, and
  // the later GetResult does not rethrow it.
  g2.SetResult();
  EXPECT_FALSE(all.IsCompleted());
  g3.SetResult();
  ASSERT_TRUE(all.IsCompleted());
  all.GetResult();
  EXPECT_EQ(log->errors.size(), 1u);
}

TEST_F(TaskTest, WaitAnyEndsAtTheFirstAndIgnoresLaterOnes) {
  ETTask g1 = ETTask::Create(), g2 = ETTask::Create();
  std::vector<ETTask> tasks{Leaf(g1), Leaf(g2)};
  ETTask any = ETTaskHelper::WaitAny(tasks);
  EXPECT_FALSE(any.IsCompleted());
  g2.SetResult();
  ASSERT_TRUE(any.IsCompleted());
  any.GetResult();
  g1.SetResult();  // changes nothing

  std::vector<ETTask> done{OnlyCompleted(), OnlyCompleted()};
  ETTask quick = ETTaskHelper::WaitAny(done);
  EXPECT_TRUE(quick.IsCompleted());
  quick.GetResult();
}

TEST_F(TaskTest, AbandonedWaitDestroysTheAwaitingChain) {
  int live = 0;
  ETTask gate = ETTask::Create();
  // The closure is kept in a variable because a coroutine lambda's frame refers to the closure
  // object and does not copy its captures.
  auto body = [&](ETTask& g) -> ETTask {
    Counted c(&live);
    co_await ETTask(g);
    trace.push_back("never");
  };
  body(gate).Forget();
  EXPECT_EQ(live, 1);
  gate.Abandon("gate");
  EXPECT_EQ(live, 0);
  EXPECT_TRUE(trace.empty());
}

TEST_F(TaskTest, AnAbandonedSubTaskAbandonsAWaitThatCanNoLongerEnd) {
  int live = 0;
  // The counter is 1 while the group wait is pending and 0 once the chain has ended or been
  // destroyed; only the trace entry tells those two apart.
  auto awaitGroup = [&](std::vector<ETTask>& tasks, bool all) -> ETTask {
    Counted c(&live);
    ETTask group = all ? ETTaskHelper::WaitAll(tasks) : ETTaskHelper::WaitAny(tasks);
    co_await group;
    trace.push_back(all ? "all ended" : "any ended");
  };

  // WaitAll: one abandoned sub-task ends the whole chain, destroyed, not resumed.
  ETTask a1 = ETTask::Create(), a2 = ETTask::Create();
  std::vector<ETTask> all{Leaf(a1), Leaf(a2)};
  awaitGroup(all, true).Forget();
  a2.SetResult();
  EXPECT_EQ(live, 1);
  a1.Abandon("a1");
  EXPECT_EQ(live, 0);

  // WaitAny: ends with the one left; abandoned only when none is left.
  ETTask y1 = ETTask::Create(), y2 = ETTask::Create();
  std::vector<ETTask> any{Leaf(y1), Leaf(y2)};
  awaitGroup(any, false).Forget();
  y1.Abandon("y1");
  EXPECT_EQ(live, 1);
  y2.SetResult();
  EXPECT_EQ(live, 0);
  ETTask z1 = ETTask::Create(), z2 = ETTask::Create();
  std::vector<ETTask> none{Leaf(z1), Leaf(z2)};
  awaitGroup(none, false).Forget();
  z1.Abandon("z1");
  z2.Abandon("z2");
  EXPECT_EQ(live, 0);
  // The single entry comes from the y pair, which was resumed; the a and z pairs were destroyed
  // without reaching it.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "any ended"), 1);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "all ended"), 0);
}

}  // namespace
