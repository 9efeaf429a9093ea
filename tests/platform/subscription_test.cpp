/*
 * Checks that a CallbackList calls its callbacks in the order added while their Subscription
 * handles last, and that it keeps working when a callback throws or changes the list during
 * Invoke. Handle and list may be destroyed in either order.
 */
#include "platform/subscription.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "test_util.h"

namespace Engine {
namespace {

TEST(CallbackList, CallsInOrderUntilTheHandleGoes) {
  CallbackList<int> list;
  std::vector<std::string> log;
  Subscription a = list.Add([&](int v) { log.push_back("a" + std::to_string(v)); });
  std::optional<Subscription> b = list.Add([&](int v) { log.push_back("b" + std::to_string(v)); });
  list.Invoke("test", 1);
  b.reset();
  list.Invoke("test", 2);
  Subscription moved = std::move(a);
  // Moving leaves the source inactive, so one entry does not end up with two handles.
  EXPECT_FALSE(a.IsActive());
  EXPECT_TRUE(moved.IsActive());
  list.Invoke("test", 3);
  moved.Reset();
  // Resetting an inactive handle has no effect.
  moved.Reset();
  list.Invoke("test", 4);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a2", "a3"}));
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_THROW((void)list.Add(nullptr), std::invalid_argument);
}

TEST(CallbackList, ChangesWhileInvokingAreSafe) {
  CallbackList<> list;
  std::vector<std::string> log;
  // Declared ahead of the callbacks, which capture these handles by reference.
  Subscription self, other, added;
  self = list.Add([&] {
    log.push_back("self");
    self.Reset();   // the running callback removes itself
    other.Reset();  // and one that has not run yet
    // An entry added during Invoke waits for the next one, so the first pass logs just "self".
    added = list.Add([&] { log.push_back("added"); });
  });
  other = list.Add([&] { log.push_back("other"); });
  list.Invoke("test");
  EXPECT_EQ(log, (std::vector<std::string>{"self"}));
  list.Invoke("test");
  EXPECT_EQ(log, (std::vector<std::string>{"self", "added"}));
  EXPECT_EQ(list.Count(), 1u);
}

TEST(CallbackList, FailuresAreLoggedWithTheLabelAndTheRestStillRun) {
  test::ConsoleCapture console;
  CallbackList<> list;
  int calls = 0;
  Subscription a = list.Add([] { throw std::runtime_error("boom"); });
  Subscription b = list.Add([&] { ++calls; });
  list.Invoke("ad sdk notice RewardedShown");
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(console.Contains(LogLevel::Error, "ad sdk notice RewardedShown: boom"));
}

TEST(CallbackList, AHandleOutlivingItsListDoesNothing) {
  Subscription s;
  {
    CallbackList<> list;
    s = list.Add([] {});
    EXPECT_TRUE(s.IsActive());
  }
  // Destroying the list deactivates its handles, so the Reset below must not touch the freed list.
  EXPECT_FALSE(s.IsActive());
  s.Reset();
}

}  // namespace
}  // namespace Engine
