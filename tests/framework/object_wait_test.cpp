/*
 * Checks that a coroutine waiting on a component resumes with the outcome that ended the wait: a
 * notice, a cancelled token or the component's disposal. The fixture's helper copies the result's
 * Error into a local variable, so a test sees from that variable whether the coroutine has
 * resumed. A second wait of the same type is refused, and a separate test covers the ranges and
 * seeding of the random generator.
 */
#include "framework/object_wait.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/random_generator.h"
#include "support/framework_fixture.h"

using namespace Velloran;

namespace {

class ObjectWaitTest : public testsupport::FrameworkFixture {
 protected:
  TypeTable Catalogue() override { return {SystemRow<ObjectWaitAwakeSystem>(), SystemRow<ObjectWaitDestroySystem>()}; }
  void SetUp() override {
    FrameworkFixture::SetUp();
    wait = Scene()->AddComponent<ObjectWait>();
  }
  // Callers detach this task, so error must outlive the wait; it keeps its old value until then.
  ET::ETTask Await(ET::ETCancellationToken* token, int* error) {
    Wait_UIRewardHide r = co_await ObjectWaitSystem::Wait<Wait_UIRewardHide>(wait, token);
    *error = r.Error;
  }
  ObjectWait* wait = nullptr;
};

TEST_F(ObjectWaitTest, WaitsEndWithSuccessCancelOrDestroy) {
  int error = -1;
  ObjectWaitSystem::Notify(wait, Wait_UIRewardHide{});  // nobody waits: dropped
  Await(nullptr, &error).Forget();
  // Still -1, so the notice sent earlier was not kept for a later waiter.
  EXPECT_EQ(error, -1);
  ObjectWaitSystem::Notify(wait, Wait_UIRewardHide{WaitTypeError::Success});
  EXPECT_EQ(error, WaitTypeError::Success);

  ET::ETCancellationToken token;
  Await(&token, &error).Forget();
  token.Cancel();
  EXPECT_EQ(error, WaitTypeError::Cancel);
  ObjectWaitSystem::Notify(wait, Wait_UIRewardHide{});  // later notice does nothing
  EXPECT_EQ(error, WaitTypeError::Cancel);

  Await(nullptr, &error).Forget();
  wait->Dispose();
  EXPECT_EQ(error, WaitTypeError::Destroy);
}

TEST_F(ObjectWaitTest, SecondWaitOfOneTypeFails) {
  int first = -1;
  Await(nullptr, &first).Forget();
  auto second = ObjectWaitSystem::Wait<Wait_UIRewardHide>(wait);
  // The exception is held until GetResult; the first waiter stays registered.
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_THROW((void)second.GetResult(), std::runtime_error);
  ObjectWaitSystem::Notify(wait, Wait_UIRewardHide{});
  EXPECT_EQ(first, 0);
}

TEST(RandomGeneratorTest, RangesAndSeeding) {
  RandomGenerator::Seed(7);
  std::set<int> seen;
  // The upper bound is exclusive, yet equal bounds return that bound.
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(RandomGenerator::RandomNumber(5, 5), 5);
    int v = RandomGenerator::RandomNumber(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    seen.insert(v);
    ASSERT_LT(RandomGenerator::RandFloat01(), 1.0f);
  }
  EXPECT_EQ(seen.size(), 3u);
  RandomGenerator::Seed(42);
  int a = RandomGenerator::RandInt32();
  RandomGenerator::Seed(42);
  EXPECT_EQ(RandomGenerator::RandInt32(), a);
}

}  // namespace
