/*
 * Tests the event dispatcher from end to end. A test hands a table of type rows to AddTypes, which
 * replaces the earlier catalogue, and then drives it through Publish, PublishAsync, Invoke or the
 * Update pass over queued entities. Handlers and update systems write their names into one shared
 * trace, so the order of calls is compared as a list, and failures that are not passed to the
 * caller are read from the captured log. Handlers that wait share one gate, which the test must
 * create before publishing and complete afterwards.
 */
#include "framework/event_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/framework_events.h"
#include "support/framework_fixture.h"

using namespace Velloran;

namespace {

std::vector<std::string> trace;
ET::ETTask gate;  // awaited by the waiting handlers; completed by the test

struct LevelUpEvent {
  std::int32_t level = 0;
};
struct WalletEvent {
  double newData = 0;
};
struct OtherEvent {};

// Throw fails before any wait and WaitThenThrow only once the gate has completed, so a failure is
// tried both during the publish call and after it.
enum class Act { Record, Throw, WaitThenRecord, WaitThenThrow, PublishOther, ReadAndChangePayload };

// A handler of the test catalogue: records its name, then acts.
template <class E>
class Recorder final : public AEvent<E> {
 public:
  Recorder(std::string name, Act act) : name_(std::move(name)), act_(act) {}

 protected:
  // The co_await in some branches makes the whole function a coroutine, so even the immediate
  // throw is stored in the returned task. The payload comes by value and lives in the frame, which
  // is why changing it does not reach another handler.
  ET::ETTask Run(EntityScene* scene, E a) override {
    trace.push_back(name_);
    switch (act_) {
      case Act::Record:
        break;
      case Act::Throw:
        throw std::runtime_error("failed: " + name_);
      case Act::WaitThenRecord:
        // A pending task accepts one waiter, so a publish may reach at most one waiting handler
        // per gate.
        co_await ET::ETTask(gate);
        trace.push_back(name_ + " resumed");
        break;
      case Act::WaitThenThrow:
        co_await ET::ETTask(gate);
        throw std::runtime_error("failed late: " + name_);
      case Act::PublishOther:
        EntityEventSystem::Instance()->Publish(scene, OtherEvent{});
        trace.push_back(name_ + " goes on");
        break;
      case Act::ReadAndChangePayload:
        // Only LevelUpEvent has a level; for the other events this branch must be discarded at
        // compile time or the template would not build.
        if constexpr (std::is_same_v<E, LevelUpEvent>) {
          trace.push_back("level=" + std::to_string(a.level));
          a.level = 99;
        }
        break;
    }
  }

 private:
  std::string name_;
  Act act_;
};

// A catalogue row for a recording handler of E named `name`.
template <class E>
TypeInfo Row(const std::string& name, Act act = Act::Record, std::vector<Mark> marks = {MakeMark<EventAttribute>()}) {
  // All recorders of one event are the same C++ type, so the name is what tells their rows apart.
  // The row's factory is set here because Recorder needs its name and act, which are captured by
  // copy since the factory runs after Row has returned.
  TypeInfo info = TypeRow<Recorder<E>>(std::move(marks));
  info.fullName = "Test." + name;
  info.factory = [name, act] { return Ref<Object>(new Recorder<E>(name, act)); };
  return info;
}

using Names = std::vector<std::string>;

class EventSystemTest : public testsupport::FrameworkFixture {
 protected:
  void SetUp() override {
    trace.clear();
    FrameworkFixture::SetUp();
  }
  void TearDown() override {
    FrameworkFixture::TearDown();
    // The gate is shared by the whole file; an empty handle keeps one test's task from reaching
    // the next.
    gate = ET::ETTask();
  }
};

// ---------------------------------------------------------------------------
// Dispatch
// ---------------------------------------------------------------------------

TEST_F(EventSystemTest, HandlersOfEachEventRunInCatalogueOrder) {
  // The events' rows interleave; each event keeps its own relative order.
  Events()->AddTypes({Row<LevelUpEvent>("LevelUpInGameStore"), Row<WalletEvent>("WalletInGameStore"),
                      Row<AppFocusEvent>("FocusOfflineIncome"), Row<LevelUpEvent>("LevelUpAdFeature"),
                      Row<WalletEvent>("WalletUIMain"), Row<LevelUpEvent>("LevelUpWorldView"),
                      Row<AppFocusEvent>("FocusSecond"), Row<WalletEvent>("WalletProducerView")});
  struct Case {
    const char* event;
    std::function<void()> publish;
    Names expected;
  } cases[] = {
      {"LevelUpEvent", [&] { Events()->Publish(Scene(), LevelUpEvent{3}); },
       {"LevelUpInGameStore", "LevelUpAdFeature", "LevelUpWorldView"}},
      {"WalletEvent", [&] { Events()->Publish(Scene(), WalletEvent{10.0}); },
       {"WalletInGameStore", "WalletUIMain", "WalletProducerView"}},
      {"AppFocusEvent", [&] { Events()->Publish(Scene(), AppFocusEvent{true}); },
       {"FocusOfflineIncome", "FocusSecond"}},
      {"AppPauseEvent (no handler)", [&] { Events()->Publish(Scene(), AppPauseEvent{true}); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    trace.clear();
    c.publish();
    EXPECT_EQ(trace, c.expected);
  }
  ET::ETTask none = Events()->PublishAsync(Scene(), AppPauseEvent{});
  EXPECT_TRUE(none.IsCompleted());
  none.GetResult();
  EXPECT_TRUE(log->errors.empty());
}

TEST_F(EventSystemTest, FailingHandlerIsLoggedOnceAndTheFollowingHandlersStillRun) {
  struct Case {
    const char* label;
    Act failing;
    bool async;
  } cases[] = {
      {"fails at once, Publish", Act::Throw, false},
      {"fails at once, PublishAsync", Act::Throw, true},
      {"fails after a wait, Publish", Act::WaitThenThrow, false},
      {"fails after a wait, PublishAsync", Act::WaitThenThrow, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case scans anew, which drops the rows of the case before; otherwise the trace would
    // hold more than three names.
    Events()->AddTypes({Row<LevelUpEvent>("First"), Row<LevelUpEvent>("Failing", c.failing), Row<LevelUpEvent>("Last")});
    trace.clear();
    log->Clear();
    const bool waits = c.failing == Act::WaitThenThrow;
    // Must exist before the publish, because the handler copies the gate as soon as it starts.
    if (waits) gate = ET::ETTask::Create();
    ET::ETTask task;
    if (c.async)
      task = Events()->PublishAsync(Scene(), LevelUpEvent{1});
    else
      EXPECT_NO_THROW(Events()->Publish(Scene(), LevelUpEvent{1}));
    // All three have started by the time the call returns, even when the middle one is waiting:
    // its failure comes only with the gate, so the log is still empty then.
    EXPECT_EQ(trace, (Names{"First", "Failing", "Last"}));
    if (waits) {
      EXPECT_TRUE(log->errors.empty());
      if (c.async) {
        EXPECT_FALSE(task.IsCompleted());
      }
      gate.SetResult();
    }
    ASSERT_EQ(log->errors.size(), 1u);
    EXPECT_NE(log->errors[0].find(waits ? "failed late: Failing" : "failed: Failing"), std::string::npos);
    if (c.async) {
      ASSERT_TRUE(task.IsCompleted());
      // The failure was already logged, so the task of PublishAsync ends normally and does not
      // hand it on to the awaiter.
      EXPECT_NO_THROW(task.GetResult());
    }
  }
}

TEST_F(EventSystemTest, PublishAsyncCompletesOnlyAfterEveryHandlerHasFinished) {
  Events()->AddTypes({Row<WalletEvent>("Waits", Act::WaitThenRecord), Row<WalletEvent>("FailsAtOnce", Act::Throw),
                      Row<WalletEvent>("Records")});
  gate = ET::ETTask::Create();
  ET::ETTask task = Events()->PublishAsync(Scene(), WalletEvent{5.0});
  // Every handler has started; the first is still waiting.
  EXPECT_EQ(trace, (Names{"Waits", "FailsAtOnce", "Records"}));
  EXPECT_FALSE(task.IsCompleted());
  // FailsAtOnce is logged during the publish, yet the task stays pending because of Waits alone.
  // Completing the gate adds no second entry.
  EXPECT_EQ(log->errors.size(), 1u);
  gate.SetResult();
  EXPECT_EQ(trace.back(), "Waits resumed");
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_NO_THROW(task.GetResult());
  EXPECT_EQ(log->errors.size(), 1u);
}

TEST_F(EventSystemTest, UnderPublishTheNextHandlerStartsWhileAnEarlierOneWaits) {
  Events()->AddTypes({Row<LevelUpEvent>("Waits", Act::WaitThenRecord), Row<LevelUpEvent>("Next")});
  gate = ET::ETTask::Create();
  Events()->Publish(Scene(), LevelUpEvent{});
  EXPECT_EQ(trace, (Names{"Waits", "Next"}));
  gate.SetResult();
  EXPECT_EQ(trace, (Names{"Waits", "Next", "Waits resumed"}));
}

TEST_F(EventSystemTest, AHandlerThatPublishesRunsTheOtherEventsHandlersBeforeTheNextHandler) {
  Events()->AddTypes({Row<LevelUpEvent>("A1"), Row<LevelUpEvent>("A2", Act::PublishOther), Row<OtherEvent>("B1"),
                      Row<OtherEvent>("B2"), Row<LevelUpEvent>("A3")});
  // The nested publish runs B1 and B2 to their end before A2 goes on, and A3 starts only after A2
  // has finished.
  Events()->Publish(Scene(), LevelUpEvent{});
  EXPECT_EQ(trace, (Names{"A1", "A2", "B1", "B2", "A2 goes on", "A3"}));
}

TEST_F(EventSystemTest, EachHandlerGetsItsOwnCopyOfThePayload) {
  Events()->AddTypes({Row<LevelUpEvent>("M1", Act::ReadAndChangePayload), Row<LevelUpEvent>("M2", Act::ReadAndChangePayload)});
  LevelUpEvent sent{7};
  // M1 sets its copy to 99 after reading 7; M2 still reads 7, and the sender's event keeps its
  // value.
  Events()->Publish(Scene(), sent);
  EXPECT_EQ(trace, (Names{"M1", "level=7", "M2", "level=7"}));
  EXPECT_EQ(sent.level, 7);
}

TEST_F(EventSystemTest, AClassMarkedTwiceIsCalledTwicePerPublish) {
  // Two marks on one class make two registrations, so the count is 2 and the name appears twice.
  Events()->AddTypes({Row<LevelUpEvent>("Twice", Act::Record, {MakeMark<EventAttribute>(), MakeMark<EventAttribute>()}),
                      Row<LevelUpEvent>("Inherited", Act::Record, {MakeMark<EventAttribute>(false)})});
  Events()->Publish(Scene(), LevelUpEvent{});
  // A mark that reaches a class only through its base registers nothing.
  EXPECT_EQ(trace, (Names{"Twice", "Twice"}));
  EXPECT_EQ(Events()->HandlerCount(typeid(LevelUpEvent)), 2u);
}

// ---------------------------------------------------------------------------
// Invoke
// ---------------------------------------------------------------------------

class Owner final : public Entity {};
class Stranger final : public Object {};

std::vector<Owner*> timerRuns;

class OwnerTimer final : public ATimer<Owner> {
 protected:
  void Run(Owner* owner) override { timerRuns.push_back(owner); }
};
class FailingTimer final : public ATimer<Owner> {
 protected:
  void Run(Owner*) override { throw std::runtime_error("timer failed"); }
};
// Filed under TimerCallback without being an AInvokeHandler<TimerCallback>.
class FakeInvoke final : public Object, public IInvoke {
 public:
  std::type_index Type() const override { return typeid(TimerCallback); }
};

TEST_F(EventSystemTest, InvokeReachesTheHandlerFiledUnderItsId) {
  Events()->AddTypes({InvokeRow<OwnerTimer>(1001), InvokeRow<FailingTimer>(1002)});
  timerRuns.clear();
  auto* owner = Scene()->AddChild<Owner>();
  Events()->Invoke(1001, TimerCallback{Ref<Object>(owner)});
  // Args of another class arrive as null.
  Events()->Invoke(1001, TimerCallback{MakeRef<Stranger>()});
  Events()->Invoke(1001, TimerCallback{});
  EXPECT_EQ(timerRuns, (std::vector<Owner*>{owner, nullptr, nullptr}));
  // An owner disposed since the timer was armed is not run.
  Ref<Object> kept(owner);
  // The kept reference still refers to the object, so the callback below carries a disposed owner
  // instead of a dangling pointer or null.
  owner->Dispose();
  Events()->Invoke(1001, TimerCallback{kept});
  // Still three: a disposed owner is skipped, whereas the null owners above were run and recorded.
  EXPECT_EQ(timerRuns.size(), 3u);
  // A handler's failure reaches the caller.
  EXPECT_THROW(Events()->Invoke(1002, TimerCallback{}), std::runtime_error);
}

TEST_F(EventSystemTest, InvokeErrorsNameTheArgumentTypeAndId) {
  // The id appears in the message only when some handler is filed for the argument type; without
  // one, the type name stands alone.
  struct Case {
    const char* label;
    TypeTable table;
    std::function<void()> invoke;
    std::string message;
  } cases[] = {
      {"no timer handler at all", {}, [&] { Events()->Invoke(1001, TimerCallback{}); }, "Invoke error: TimerCallback"},
      {"unknown id", {InvokeRow<OwnerTimer>(1001)}, [&] { Events()->Invoke(7, TimerCallback{}); },
       "Invoke error: TimerCallback 7"},
      {"unknown argument type", {InvokeRow<OwnerTimer>(1001)}, [&] { Events()->Invoke(1001, 5); }, "Invoke error: int"},
      {"not a handler of the argument type", {InvokeRow<FakeInvoke>(1002)},
       [&] { Events()->Invoke(1002, TimerCallback{}); }, "Invoke error, not AInvokeHandler: TimerCallback 1002"},
  };
  // Not const, because the table is moved into the scan. A missing exception is recorded without
  // leaving the loop, so the later cases still run.
  for (Case& c : cases) {
    SCOPED_TRACE(c.label);
    Events()->AddTypes(std::move(c.table));
    try {
      c.invoke();
      ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// ---------------------------------------------------------------------------
// The type scan
// ---------------------------------------------------------------------------

class NotAHandler final : public Object {};
class TimerA final : public ATimer<Owner> {
 protected:
  void Run(Owner*) override {}
};
class TimerB final : public ATimer<Owner> {
 protected:
  void Run(Owner*) override {}
};

TEST_F(EventSystemTest, ScanErrorsNameTheOffendingClass) {
  // The cause is the text of the exception nested in the thrown one, and is empty when there is
  // none.
  struct Case {
    const char* label;
    TypeTable table;
    std::string message;
    std::string cause;
  } cases[] = {
      {"event mark on a non-handler", {TypeRow<NotAHandler>({MakeMark<EventAttribute>()})},
       "type not is AEvent: NotAHandler", ""},
      {"invoke mark on a non-handler", {TypeRow<NotAHandler>({MakeMark<InvokeAttribute>(true, 5)})},
       "type not is callback: NotAHandler", ""},
      {"two handlers of one id", {InvokeRow<TimerA>(100), InvokeRow<TimerB>(100)},
       "action type duplicate: TimerCallback 100", "An item with the same key has already been added. Key: 100"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      Events()->AddTypes(std::move(c.table));
      ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
      std::string cause;
      try {
        // Does nothing when e carries no nested exception, so cause stays empty for the first two
        // cases; the duplicate id brings the lower-level key error.
        std::rethrow_if_nested(e);
      } catch (const std::exception& inner) {
        cause = inner.what();
      }
      EXPECT_EQ(cause, c.cause);
    }
  }
  // A system mark on a class that is no system is dropped without a message.
  EXPECT_NO_THROW(Events()->AddTypes({TypeRow<NotAHandler>({MakeMark<ObjectSystemAttribute>(false)})}));
}

// ---------------------------------------------------------------------------
// Queue passes
// ---------------------------------------------------------------------------

class Ticker final : public Entity, public IUpdate {
 public:
  std::string name;
  bool fail = false;
  std::function<void(Ticker*)> onUpdate;
};
class Plain final : public Entity {};

class TickerUpdate final : public UpdateSystem<Ticker> {
 protected:
  void Update(Ticker* self) override {
    trace.push_back(self->name);
    // The action is taken off before it is called, so it happens in the first frame only;
    // otherwise "new" would be added again in the second. The name is recorded first and the
    // failure comes last, so a failing update still shows in the trace.
    if (auto action = std::exchange(self->onUpdate, nullptr)) action(self);
    if (self->fail) throw std::runtime_error("update failed: " + self->name);
  }
};
// A second update system of the same class, run after the first.
class TickerUpdateAfter final : public UpdateSystem<Ticker> {
 protected:
  void Update(Ticker* self) override { trace.push_back(self->name + ".2"); }
};

class QueuePassTest : public EventSystemTest {
 protected:
  // The order of the rows is the order in which the two systems run: "a" and then "a.2".
  TypeTable Catalogue() override { return {SystemRow<TickerUpdate>(), SystemRow<TickerUpdateAfter>()}; }
  Ticker* Add(const std::string& name) {
    auto* t = Scene()->AddChild<Ticker>();
    t->name = name;
    return t;
  }
};

TEST_F(QueuePassTest, UpdatePassEdgeCases) {
  // An entity is queued again at its turn, before its systems run. In the first case a goes to the
  // back, its action adds "new", then b and c follow, which gives a, new, b, c and a length of 4.
  // In the third case c disposes a after a was queued again, so the length is 3 until the next
  // pass drops a and leaves 2.
  struct Case {
    const char* label;
    std::function<void(std::vector<Ticker*>&)> arrange;  // gets a, b, c
    Names frame1, frame2;
    std::size_t queued1, queued2;  // queue length after each frame
    // Counted over both frames, since the log is cleared once per case: b fails in each, giving 2.
    // Its second system still runs, and so do c's.
    std::size_t errors;
  } cases[] = {
      {"entity added during the pass is first updated next frame",
       [this](std::vector<Ticker*>& t) { t[0]->onUpdate = [this](Ticker*) { Add("new"); }; },
       {"a", "a.2", "b", "b.2", "c", "c.2"},
       // a was queued again before its system ran, and "new" joined behind it.
       {"a", "a.2", "new", "new.2", "b", "b.2", "c", "c.2"},
       4, 4, 0},
      {"entity disposed earlier in the pass is skipped and dropped",
       [](std::vector<Ticker*>& t) { t[0]->onUpdate = [b = t[1]](Ticker*) { b->Dispose(); }; },
       {"a", "a.2", "c", "c.2"},
       {"a", "a.2", "c", "c.2"},
       2, 2, 0},
      {"entity disposed after its turn is dropped at its turn next pass",
       [](std::vector<Ticker*>& t) { t[2]->onUpdate = [a = t[0]](Ticker*) { a->Dispose(); }; },
       {"a", "a.2", "b", "b.2", "c", "c.2"},
       {"b", "b.2", "c", "c.2"},
       3, 2, 0},
      {"failing update system is logged and its entity stays queued",
       [](std::vector<Ticker*>& t) { t[1]->fail = true; },
       {"a", "a.2", "b", "b.2", "c", "c.2"},
       {"a", "a.2", "b", "b.2", "c", "c.2"},
       3, 3, 2},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (Entity* e : Scene()->ChildList()) e->Dispose();
    Events()->Update();  // drops the ids of earlier cases
    log->Clear();
    std::vector<Ticker*> tickers = {Add("a"), Add("b"), Add("c")};
    c.arrange(tickers);
    trace.clear();
    Events()->Update();
    EXPECT_EQ(trace, c.frame1);
    EXPECT_EQ(Events()->QueueLength(InstanceQueueIndex::Update), c.queued1);
    trace.clear();
    Events()->Update();
    EXPECT_EQ(trace, c.frame2);
    EXPECT_EQ(Events()->QueueLength(InstanceQueueIndex::Update), c.queued2);
    EXPECT_EQ(log->errors.size(), c.errors);
    if (c.errors > 0) {
      EXPECT_NE(log->errors[0].find("update failed: b"), std::string::npos);
    }
  }
}

// A queued entity is served only while it is the registration it was queued as: one freed
// after its disposal, or taken back from the pool under a new id, is never run from the old
// entry, and the new registration runs once per pass.
TEST_F(QueuePassTest, AnEntityGoneOrReusedSinceItWasQueuedIsDroppedAtItsTurn) {
  auto* a = Scene()->AddChildFromPool<Ticker>();
  a->name = "a";
  Add("b")->Dispose();
  Graveyard::Flush();  // b's memory is now only the queue's to release
  Events()->Update();
  EXPECT_EQ(trace, (Names{"a", "a.2"}));
  EXPECT_EQ(Events()->QueueLength(InstanceQueueIndex::Update), 1u);

  a->Dispose();
  // After this the object can be taken from the pool again, while its old queue entry is still
  // there.
  Graveyard::Flush();
  auto* again = Scene()->AddChildFromPool<Ticker>();
  ASSERT_EQ(again, a);  // the same object under a new id, queued anew
  again->name = "again";
  // The old entry and the new one stand for the same object; only the new one matches its present
  // id, so the pass runs it once and leaves 1.
  EXPECT_EQ(Events()->QueueLength(InstanceQueueIndex::Update), 2u);
  trace.clear();
  Events()->Update();
  EXPECT_EQ(trace, (Names{"again", "again.2"}));
  EXPECT_EQ(Events()->QueueLength(InstanceQueueIndex::Update), 1u);
}

TEST_F(QueuePassTest, OnlyClassesWithQueuedSystemsEnterTheQueues) {
  // Plain has no system in the catalogue, and Ticker has update systems only, so the other two
  // queues stay empty.
  Scene()->AddChild<Plain>();
  EXPECT_EQ(Events()->QueueLength(InstanceQueueIndex::Update), 0u);
  Add("a");
  EXPECT_EQ(Events()->QueueLength(InstanceQueueIndex::Update), 1u);
  EXPECT_EQ(Events()->QueueLength(InstanceQueueIndex::LateUpdate), 0u);
  EXPECT_EQ(Events()->QueueLength(InstanceQueueIndex::Load), 0u);
}

// A class's systems are found once per scan of types: a new scan on the same
// dispatcher, or a new dispatcher, is what later entities of the class see.
TEST_F(QueuePassTest, ANewScanOfTypesReplacesTheSystemsAClassFound) {
  Add("a");
  Events()->Update();
  EXPECT_EQ(trace, (Names{"a", "a.2"}));
  // Replaces both systems with the second one alone, so a Ticker made after this scan records just
  // its ".2" name.
  Events()->AddTypes({SystemRow<TickerUpdateAfter>()});
  for (Entity* e : Scene()->ChildList()) e->Dispose();
  Events()->Update();
  trace.clear();
  Add("b");
  Events()->Update();
  EXPECT_EQ(trace, (Names{"b.2"}));
  // An empty scan leaves Ticker without systems: c is not queued at all, and b, still queued from
  // before, runs nothing in the pass.
  Events()->AddTypes({});
  trace.clear();
  Add("c");
  EXPECT_EQ(Events()->QueueLength(InstanceQueueIndex::Update), 1u);  // b alone
  Events()->Update();
  EXPECT_TRUE(trace.empty());
}

}  // namespace
