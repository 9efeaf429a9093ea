// What outlives what: timers, tokens, pooled entities, owners being disposed
// and copies of tasks. Every row must stay clean under AddressSanitizer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/timer.h"
#include "platform/time.h"
#include "support/framework_fixture.h"

using namespace Velloran;

namespace {

// Timer type numbers. Catalogue binds each one to a handler, and a timer armed with the same
// number runs that handler.
constexpr std::int32_t kSteady = 1227;   // records
constexpr std::int32_t kFailing = 1230;  // throws
constexpr std::int32_t kPooled = 1240;   // records, on a pooled owner

class Owner final : public Entity {
 public:
  std::vector<std::int64_t> firedAt;  // frame times
};
class PooledOwner final : public Entity {
 public:
  int fired = 0;
};
class Holder final : public Entity {};
class Latecomer final : public Entity {};
// Tries to join its owner from its own destroy system.
class Member final : public Entity, public IDestroy {};
// Counts destructor calls, which tells an object kept by the pool from one whose memory is gone.
// The count is static and runs on across tests, so compare it with an earlier reading.
class Pooled final : public Entity {
 public:
  static inline int destroyed = 0;
  ~Pooled() override { ++destroyed; }
};

class SteadyTimer final : public ATimer<Owner> {
 protected:
  void Run(Owner* self) override { self->firedAt.push_back(TimeHelper::ClientFrameTime()); }
};
class FailingTimer final : public ATimer<Owner> {
 protected:
  void Run(Owner*) override { throw std::runtime_error("once handler failed"); }
};
class PooledOwnerTimer final : public ATimer<PooledOwner> {
 protected:
  void Run(PooledOwner* self) override { ++self->fired; }
};

std::vector<std::string> refusals;
// Runs while the owner is being disposed. Each attach has its own try block, so a refusal of the
// component does not skip the attempt with the child.
class MemberDestroy final : public DestroySystem<Member> {
 protected:
  void Destroy(Member* self) override {
    Entity* owner = self->Parent();
    try {
      owner->AddComponent<Latecomer>();
    } catch (const std::exception& e) {
      refusals.emplace_back(e.what());
    }
    try {
      owner->AddChild<Latecomer>();
    } catch (const std::exception& e) {
      refusals.emplace_back(e.what());
    }
  }
};

// A PublishAsync whose first handler waits on a timer component that goes away.
struct HoldEvent {};
std::vector<std::string> trace;
// Stays suspended in WaitAsync until the test disposes the timer component. The entry after the
// wait must not appear, because an abandoned wait does not resume the handler.
class HoldEventWaits final : public AEvent<HoldEvent> {
 protected:
  ET::ETTask Run(EntityScene*, HoldEvent) override {
    trace.push_back("waits");
    co_await ScaleTimerComponentSystem::WaitAsync(TimeScaleComponent::Instance->unscaleTimerComponent, 1000);
    trace.push_back("never");
  }
};
class HoldEventRecords final : public AEvent<HoldEvent> {
 protected:
  ET::ETTask Run(EntityScene*, HoldEvent) override {
    trace.push_back("records");
    co_return;
  }
};

// Republishes the base fixture's members as public, since the case functions are plain functions
// that get the fixture by reference.
class LifetimeFixture : public testsupport::FrameworkFixture {
 public:
  using FrameworkFixture::clock;
  using FrameworkFixture::log;
  using FrameworkFixture::RunFor;
  using FrameworkFixture::Scene;
  using FrameworkFixture::Step;
  // The lists are global, so they are emptied here, before the handlers of this test can write to
  // them.
  TypeTable Catalogue() override {
    refusals.clear();
    trace.clear();
    return {SystemRow<TimeScaleComponentAwakeSystem>(),
            SystemRow<TimeScaleComponentUpdateSystem>(),
            SystemRow<MemberDestroy>(),
            InvokeRow<SteadyTimer>(kSteady),
            InvokeRow<FailingTimer>(kFailing),
            InvokeRow<PooledOwnerTimer>(kPooled),
            EventRow<HoldEventWaits>(),
            EventRow<HoldEventRecords>()};
  }
  void SetUp() override {
    FrameworkFixture::SetUp();
    Game::AddSingleton<TimerComponent>();
    scale = Scene()->AddComponent<TimeScaleComponent>();
    // Reference point for due times: once timers take an absolute time (start + 100), repeated
    // timers an interval.
    start = clock.NowUtcMs();
  }
  ScaleTimerComponent* Unscaled() { return scale->unscaleTimerComponent; }
  std::size_t LiveCount(const std::string& className) {
    std::size_t n = 0;
    for (const auto& [id, e] : Root::Instance()->AllEntities()) n += e->ClassName() == className ? 1 : 0;
    return n;
  }

  TimeScaleComponent* scale = nullptr;
  std::int64_t start = 0;
};

// The name doubles as the test name, so it must be unique and hold only letters, digits and
// underscores. The second field is a plain function pointer, so the lambdas in the table cannot
// capture.
struct LifetimeCase {
  const char* name;
  void (*run)(LifetimeFixture& f);
};

const LifetimeCase kCases[] = {
    {"TokenCancelledAfterItsTimerComponentWasDisposed",
     [](LifetimeFixture& f) {
       ET::ETCancellationToken token;
       bool resumed = false;
       // The closure needs a name that outlives the wait: the coroutine reaches its captures
       // through it, also after a suspension.
       auto wait = [&]() -> ET::ETTask {
         co_await ScaleTimerComponentSystem::WaitAsync(f.Unscaled(), 1000, &token);
         resumed = true;
       };
       wait().Forget();
       f.scale->Dispose();
       f.Step(20);  // the components' memory goes
       // By now the timer component is gone, so cancelling must neither reach for it nor resume
       // the wait.
       token.Cancel();
       EXPECT_FALSE(resumed);
       EXPECT_EQ(f.log->DebugsStartingWith("wait abandoned"), (std::vector<std::string>{"wait abandoned: wait of 1000 ms on ScaleTimerComponent"}));
       EXPECT_TRUE(f.log->errors.empty());
     }},
    {"AttachToAnOwnerBeingDisposedIsRefused",
     [](LifetimeFixture& f) {
       auto* holder = f.Scene()->AddChild<Holder>();
       holder->AddChild<Member>();
       const std::size_t before = Root::Instance()->AllEntities().Count();
       holder->Dispose();
       const std::string text = "cant set parent because parent is being disposed: Latecomer Holder";
       EXPECT_EQ(refusals, (std::vector<std::string>{text, text}));
       EXPECT_EQ(f.LiveCount("Latecomer"), 0u);
       // Only the holder and its member leave; a Latecomer that slipped in would change the
       // difference.
       EXPECT_EQ(Root::Instance()->AllEntities().Count(), before - 2);
       EXPECT_FALSE(holder->HasComponentsMap());
       EXPECT_FALSE(holder->HasChildrenMap());
       f.Step(20);
       EXPECT_EQ(f.LiveCount("Latecomer"), 0u);
     }},
    {"PooledEntityDisposedWithAFullPoolIsReadableUntilTheFrameEnds",
     [](LifetimeFixture& f) {
       auto* entity = f.Scene()->AddChildFromPool<Pooled>();
       // The loop below ends at MaxIdle + 1 idle objects, the count at which the pool is full, so
       // the pool cannot take the entity on Dispose.
       ObjectPool* pool = ObjectPool::Instance();
       while (pool->IdleCount(typeid(Pooled)) <= ObjectPool::MaxIdle) pool->Recycle(MakeRef<Pooled>());
       const int destroyed = Pooled::destroyed;
       entity->Dispose();
       EXPECT_TRUE(entity->IsDisposed());
       EXPECT_EQ(entity->Parent(), nullptr);
       // Neither pooled nor destroyed yet: the object is held until the frame ends, and Step then
       // destroys exactly one.
       EXPECT_EQ(Pooled::destroyed, destroyed);
       EXPECT_EQ(pool->IdleCount(typeid(Pooled)), ObjectPool::MaxIdle + 1);
       f.Step(20);
       EXPECT_EQ(Pooled::destroyed, destroyed + 1);
     }},
    {"TimerOfAPooledOwnerDoesNotFireOnItsNextIncarnation",
     [](LifetimeFixture& f) {
       auto* first = f.Scene()->AddChildFromPool<PooledOwner>();
       ScaleTimerComponentSystem::NewOnceTimer(f.Unscaled(), f.start + 100, kPooled, Ref<Object>(first));
       ScaleTimerComponentSystem::NewRepeatedTimer(f.Unscaled(), 100, kPooled, Ref<Object>(first));
       // Both timers were armed for this object, and the pool is about to hand it out again. A
       // matching address must not be enough to fire: a timer belongs to the incarnation it was
       // armed for.
       first->Dispose();
       auto* again = f.Scene()->AddChildFromPool<PooledOwner>();
       ASSERT_EQ(again, first);  // the same object, made again
       f.RunFor(500, 100);
       EXPECT_EQ(again->fired, 0);
       EXPECT_EQ(f.Unscaled()->TimerCount(), 0u);  // both dropped at their due time
       // A timer armed for this incarnation fires.
       ScaleTimerComponentSystem::NewOnceTimer(f.Unscaled(), f.clock.NowUtcMs() + 100, kPooled, Ref<Object>(again));
       f.RunFor(200, 100);
       EXPECT_EQ(again->fired, 1);
     }},
    {"FailingOnceTimerDoesNotStrandARepeatedTimerDueInTheSamePass",
     [](LifetimeFixture& f) {
       auto* failing = f.Scene()->AddChild<Owner>();
       auto* steady = f.Scene()->AddChild<Owner>();
       // Both timers fall due at start + 1000. The throw from the once timer must not keep the
       // repeated one from being armed again, so ten firings are expected, from 1000 to 10000 ms.
       ScaleTimerComponentSystem::NewOnceTimer(f.Unscaled(), f.start + 1000, kFailing, Ref<Object>(failing));
       ScaleTimerComponentSystem::NewRepeatedTimer(f.Unscaled(), 1000, kSteady, Ref<Object>(steady));
       f.RunFor(10000, 100);
       ASSERT_EQ(steady->firedAt.size(), 10u);
       EXPECT_EQ(steady->firedAt.front() - f.start, 1000);
       EXPECT_EQ(steady->firedAt.back() - f.start, 10000);
       // A once timer is not armed again after it fails, hence a single error.
       ASSERT_EQ(f.log->errors.size(), 1u);
       EXPECT_NE(f.log->errors[0].find("timer 1230 failed: "), std::string::npos) << f.log->errors[0];
       EXPECT_NE(f.log->errors[0].find("once handler failed"), std::string::npos) << f.log->errors[0];
     }},
    {"StaleTaskCopyFailsInsteadOfCompletingAnotherTask",
     [](LifetimeFixture&) {
       // Passes only if the use throws logic_error with exactly this text; other exception types
       // escape and fail the test.
       auto expectStale = [](auto&& use) {
         try {
           use();
           ADD_FAILURE() << "a stale copy was used";
         } catch (const std::logic_error& e) {
           EXPECT_STREQ(e.what(), "task used after its result was taken (a stale copy)");
         }
       };
       ET::ETTask task = ET::ETTask::Create();
       ET::ETTask copy = task;
       task.SetResult();
       task.GetResult();  // the core goes back to the pool
       expectStale([&] { (void)copy.IsCompleted(); });
       // Take tasks until the pool (first in, first out) hands out that core again.
       std::vector<ET::ETTask> others;
       // Tasks passed over are kept in others, which also bounds the search: it ends after
       // PoolMaxIdle + 1 of them if the wanted core never turns up.
       ET::ETTask next = ET::ETTask::Create();
       while (next.CoreForTests() != copy.CoreForTests() && others.size() <= ET::ETTask::PoolMaxIdle) {
         others.push_back(next);
         next = ET::ETTask::Create();
       }
       ASSERT_EQ(next.CoreForTests(), copy.CoreForTests());
       // The copy points to the core that next now uses. Using it must throw and leave next
       // incomplete, or a stale copy would finish an unrelated task.
       expectStale([&] { copy.SetResult(); });
       expectStale([&] { copy.Forget(); });
       EXPECT_FALSE(next.IsCompleted());
       next.SetResult();
       next.GetResult();

       // A core that no pool takes stays readable while a copy holds it.
       ET::ETTask unpooled = ET::ETTask::Create(false);
       ET::ETTask unpooledCopy = unpooled;
       unpooled.SetResult();
       unpooled.GetResult();
       expectStale([&] { unpooledCopy.SetResult(); });

       ET::ETTaskT<int> value = ET::ETTaskT<int>::Create();
       ET::ETTaskT<int> valueCopy = value;
       value.SetResult(7);
       EXPECT_EQ(value.GetResult(), 7);
       expectStale([&] { (void)valueCopy.GetResult(); });
       expectStale([&] { valueCopy.SetResult(8); });

       // Forget on an empty task does nothing, with or without a result type.
       EXPECT_NO_THROW(ET::ETTask().Forget());
       EXPECT_NO_THROW(ET::ETTaskT<int>().Forget());
     }},
};

class LifetimeTable : public LifetimeFixture, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(LifetimeTable, HoldsUnderSanitizers) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(Lifetimes, LifetimeTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LifetimeCase>& row) { return row.param.name; });

using LifetimeTest = LifetimeFixture;

// The waiting handler holds up neither the second handler nor, once its wait is abandoned, the
// publisher.
TEST_F(LifetimeTest, PublishAsyncCompletesWhenAHandlersWaitIsAbandoned) {
  bool published = false;
  auto publish = [&]() -> ET::ETTask {
    co_await Events()->PublishAsync(Scene(), HoldEvent{});
    published = true;
  };
  publish().Forget();
  // Handlers start inside the call, in catalogue order; the publisher stays suspended because the
  // first one is still waiting.
  EXPECT_EQ(trace, (std::vector<std::string>{"waits", "records"}));
  EXPECT_FALSE(published);
  scale->Dispose();  // the waiting handler's timer component goes
  // Completion arrives within Dispose itself; no frame is run in between.
  EXPECT_TRUE(published);
  EXPECT_EQ(trace, (std::vector<std::string>{"waits", "records"}));
  EXPECT_EQ(log->DebugsStartingWith("wait abandoned"), (std::vector<std::string>{"wait abandoned: wait of 1000 ms on ScaleTimerComponent"}));
  EXPECT_TRUE(log->errors.empty());
  Step(20);
}

}  // namespace
