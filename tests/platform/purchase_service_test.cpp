/*
 * Checks FakePurchaseService, which answers purchases and restores from scripts after delays on
 * the real-time clock. Make installs the service so that the host pumps it, and its listener turns
 * each result into a line stamped with the arrival time, such as "Success gems_small@1000". Tests
 * ask for something, run frames and compare the log, which covers both the answer and its moment.
 * Frames are 20 ms long, so answers arrive on multiples of 20. Further tests cover refusals,
 * ownership, injected results, recorded calls and how a service is installed and removed.
 */
#include "platform/purchase_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "realtime_fixture.h"
#include "test_util.h"

namespace Engine {
namespace {

using Log = std::vector<std::string>;

// The second field tells whether a product is a consumable: only remove_ads_forever becomes owned
// when bought, the others can be bought again and again.
const std::vector<ProductDefinition> kCatalogue = {
    {"gems_small", true},
    {"gems_large", true},
    {"remove_ads_days", true},
    {"remove_ads_forever", false},
};

class PurchaseServiceTest : public test::RealtimeTest {
 protected:
  void TearDown() override {
    // The order matters: the listener goes while its service still exists, and the service goes
    // before the base fixture takes down what it runs on.
    listener.Reset();
    service.reset();
    RealtimeTest::TearDown();
  }

  // Makes the service (at real time 0), installs it so the host pumps it, and listens to it.
  FakePurchaseService& Make(FakePurchaseService::Options options = {}, bool initialize = true) {
    service = std::make_unique<FakePurchaseService>(std::move(options));
    Purchases::SetService(service.get());
    // Subscribed before Initialize, so AddListener is the first call the service records;
    // EveryCallIsRecorded counts on that.
    listener = service->AddListener([this](const PurchaseResult& r) { log.push_back(Describe(r)); });
    if (initialize) service->Initialize(kCatalogue);
    return *service;
  }
  static FakePurchaseService::Options WithDefault(PurchaseScript script) {
    FakePurchaseService::Options o;
    o.defaultScript = std::move(script);
    return o;
  }
  static std::string Describe(const PurchaseResult& r) {
    std::string s = std::string(PurchaseResultKindName(r.kind)) + " " + r.productId;
    // A restore result carries no product id, so "ok" or "failed" lands right behind the space,
    // followed by the restored ids: "RestoreFinished ok remove_ads_forever@300".
    if (r.kind == PurchaseResultKind::RestoreFinished) {
      s += r.restoreSucceeded ? "ok" : "failed";
      for (const std::string& id : r.restoredProductIds) s += " " + id;
    }
    return s + "@" + std::to_string(NowMs());
  }

  std::unique_ptr<FakePurchaseService> service;
  Subscription listener;
  Log log;
};

TEST_F(PurchaseServiceTest, DefaultApprovesAfterASecondAndNeverInsideTheCall) {
  FakePurchaseService& iap = Make();
  iap.Purchase("gems_small");
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(iap.PendingCount(), 1u);
  // 980 ms is the last frame before the default delay of 1000 ms runs out, so an answer that came
  // a frame early would show here.
  RunUntilMs(980);
  EXPECT_TRUE(log.empty());
  RunUntilMs(1000);
  EXPECT_EQ(log, (Log{"Success gems_small@1000"}));
  EXPECT_EQ(iap.PendingCount(), 0u);
}

struct ScriptCase {
  const char* name;
  PurchaseScript script;
  Log expected;  // within 20 s of a purchase at 100 ms
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class PurchaseScriptTest : public PurchaseServiceTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(PurchaseScriptTest, AnswersAsScriptedOnTheRealTimeClock) {
  const ScriptCase& c = GetParam();
  FakePurchaseService& iap = Make();
  iap.SetScript("gems_large", c.script);
  // A paused game clock does not hold answers up.
  Time::SetTimeScale(0.0f);
  RunUntilMs(100);
  iap.Purchase("gems_large");
  // Runs 20 s past the purchase, long enough for the latest script and for NoAnswer to prove
  // silent.
  RunUntilMs(20'100);
  EXPECT_EQ(log, c.expected);
  EXPECT_EQ(iap.PendingCount(), 0u);
}

// Expected times are 100 plus the delay. Both delays of PendThenSucceed count from the purchase:
// 1000 and 8000 give 1100 and 9100, not 1100 and 10100. A delay of 0 still waits for the next
// frame, at 120.
INSTANTIATE_TEST_SUITE_P(
    Answers, PurchaseScriptTest,
    ::testing::Values(ScriptCase{"Success", PurchaseScript::Succeed(500), {"Success gems_large@600"}},
                      ScriptCase{"Failure", PurchaseScript::Fail(300), {"Failure gems_large@400"}},
                      ScriptCase{"Pending", PurchaseScript::Pend(200), {"Pending gems_large@300"}},
                      ScriptCase{"NoAnswer", PurchaseScript::NoAnswer(), {}},
                      ScriptCase{"LateSuccess", PurchaseScript::Succeed(7000), {"Success gems_large@7100"}},
                      ScriptCase{"PendingThenLateSuccess",
                                 PurchaseScript::PendThenSucceed(1000, 8000),
                                 {"Pending gems_large@1100", "Success gems_large@9100"}},
                      ScriptCase{
                          "AtOnceIsTheNextFrame", PurchaseScript::Succeed(0), {"Success gems_large@120"}}),
    [](const ::testing::TestParamInfo<ScriptCase>& p) { return std::string(p.param.name); });

TEST_F(PurchaseServiceTest, QueuedAnswersComeFirstThenTheProductsThenTheDefault) {
  FakePurchaseService& iap = Make(WithDefault(PurchaseScript::Fail(100)));
  iap.SetScript("gems_small", PurchaseScript::Pend(100));
  // A queued script is used up by one purchase. The first gems_small takes this one, the second
  // falls back to the product's own Pend, and gems_large, which has no script, gets the default
  // Fail.
  iap.QueueScript("gems_small", PurchaseScript::Succeed(100));
  for (const char* id : {"gems_small", "gems_small", "gems_large"}) {
    iap.Purchase(id);
    RunForMs(100);
  }
  EXPECT_EQ(log, (Log{"Success gems_small@100", "Pending gems_small@200", "Failure gems_large@300"}));
  // Only purchases made from here on use the new default; this one is made at 300 and answered at
  // 400.
  iap.SetDefaultScript(PurchaseScript::Succeed(100));
  iap.Purchase("gems_large");
  RunForMs(100);
  EXPECT_EQ(log.back(), "Success gems_large@400");
  // Index 2 is the third answer, the one at 300 ms. Fail without a stated reason reports Declined.
  EXPECT_EQ(iap.Results()[2].failure, PurchaseFailure::Declined);
}

TEST_F(PurchaseServiceTest, RefusedPurchasesFailWithTheirReason) {
  struct Case {
    const char* id;
    bool initialize;
    bool ownForever;
    PurchaseFailure failure;
  } cases[] = {
      {"gems_small", false, false, PurchaseFailure::NotInitialized},
      {"no_such_pack", true, false, PurchaseFailure::UnknownProduct},
      {"", true, false, PurchaseFailure::UnknownProduct},
      {"remove_ads_forever", true, true, PurchaseFailure::AlreadyOwned},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    test::ConsoleCapture console;
    FakePurchaseService::Options o;
    o.refusalDelayMs = 200;
    FakePurchaseService& iap = Make(o, c.initialize);
    // If a refusal wrongly used this script, a success would arrive on the next frame and the
    // check at 180 ms would catch it.
    iap.SetScript(c.id, PurchaseScript::Succeed(0));  // refusals come before any script
    if (c.ownForever) iap.MarkOwned(c.id);
    // The clock runs on from case to case, so times are measured from here.
    const std::int64_t start = NowMs();
    iap.Purchase(c.id);
    RunForMs(180);
    EXPECT_TRUE(iap.Results().empty());
    RunForMs(20);
    ASSERT_EQ(iap.Results().size(), 1u);
    EXPECT_EQ(iap.Results()[0].kind, PurchaseResultKind::Failure);
    EXPECT_EQ(iap.Results()[0].productId, c.id);
    EXPECT_EQ(iap.Results()[0].failure, c.failure);
    // Compares two truths: the warning must appear for NotInitialized and must be absent for the
    // other reasons.
    EXPECT_EQ(iap.Results()[0].failure == PurchaseFailure::NotInitialized,
              console.Contains(LogLevel::Warning, "before Initialize"));
    EXPECT_EQ(NowMs() - start, 200);
    // Same order as in TearDown, done here because the next case makes a new service.
    listener.Reset();
    service.reset();
  }
}

TEST_F(PurchaseServiceTest, NonConsumablesAreOwnedOnceBoughtAndConsumablesCanBeBoughtAgain) {
  FakePurchaseService& iap = Make(WithDefault(PurchaseScript::Succeed(100)));
  iap.Purchase("remove_ads_forever");
  iap.Purchase("gems_small");
  EXPECT_FALSE(iap.IsOwned("remove_ads_forever"));  // owned once the success arrives
  RunForMs(100);
  EXPECT_TRUE(iap.IsOwned("remove_ads_forever"));
  EXPECT_FALSE(iap.IsOwned("gems_small"));
  // Asked for at 100 ms. The owned product is refused after the default refusal delay of 1000 ms,
  // at 1100, while the consumable follows its script and succeeds at 200, so the later request is
  // answered first.
  iap.Purchase("remove_ads_forever");
  iap.Purchase("gems_small");
  RunForMs(1000);
  EXPECT_EQ(log, (Log{"Success remove_ads_forever@100", "Success gems_small@100", "Success gems_small@200",
                      "Failure remove_ads_forever@1100"}));
  EXPECT_EQ(iap.OwnedProducts(), (std::vector<std::string>{"remove_ads_forever"}));
}

struct RestoreCase {
  const char* name;
  // The fields are whether an answer comes, whether it is a success, and the delay in ms.
  RestoreScript script;
  bool initialize;
  Log expected;
};

class PurchaseRestoreTest : public PurchaseServiceTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(PurchaseRestoreTest, ReportsTheOwnedNonConsumables) {
  const RestoreCase& c = GetParam();
  test::ConsoleCapture console;
  FakePurchaseService& iap = Make({}, c.initialize);
  iap.SetRestoreScript(c.script);
  iap.MarkOwned("remove_ads_forever");  // bought in an earlier run
  iap.RestorePurchases();
  EXPECT_TRUE(log.empty());
  RunUntilMs(5000);
  EXPECT_EQ(log, c.expected);
}

// BeforeInitialize answers at 1000 instead of the scripted 300: a restore asked for too early
// skips the script and fails after the refusal delay.
INSTANTIATE_TEST_SUITE_P(
    Scripts, PurchaseRestoreTest,
    ::testing::Values(
        RestoreCase{"Succeeds", {true, true, 300}, true, {"RestoreFinished ok remove_ads_forever@300"}},
        RestoreCase{"Fails", {true, false, 300}, true, {"RestoreFinished failed@300"}},
        RestoreCase{"NoAnswer", {false, true, 300}, true, {}},
        RestoreCase{"BeforeInitialize", {true, true, 300}, false, {"RestoreFinished failed@1000"}}),
    [](const ::testing::TestParamInfo<RestoreCase>& p) { return std::string(p.param.name); });

TEST_F(PurchaseServiceTest, InjectedResultsArriveUnaskedAndANewRunStartsWithoutOwnership) {
  FakePurchaseService& iap = Make();
  // Injected first but due at 40 ms, so it arrives after the next one, which has no delay and
  // comes with the first frame at 20 ms.
  iap.InjectResult(PurchaseResult::Of(PurchaseResultKind::Success, "remove_ads_forever"), 40);
  iap.InjectResult(PurchaseResult::Of(PurchaseResultKind::Success, "unheard_of"));
  EXPECT_TRUE(log.empty());
  RunUntilMs(40);
  EXPECT_EQ(log, (Log{"Success unheard_of@20", "Success remove_ads_forever@40"}));
  // An unasked success grants ownership just as a purchase does, but only for a product in the
  // catalogue.
  EXPECT_TRUE(iap.IsOwned("remove_ads_forever"));
  EXPECT_FALSE(iap.IsOwned("unheard_of"));
  EXPECT_TRUE(iap.PurchaseRequests().empty());
  EXPECT_THROW(iap.InjectResult(PurchaseResult::Restore(true), -1), std::invalid_argument);
}

TEST_F(PurchaseServiceTest, EveryCallIsRecorded) {
  test::ConsoleCapture console;
  FakePurchaseService& iap = Make({}, false);
  RunUntilMs(60);
  iap.Initialize(kCatalogue);
  // A known id keeps its first definition, so gems_small stays a consumable despite the false
  // here, and the entry with an empty id is dropped.
  iap.Initialize({{"gems_small", false}, {"gems_huge", true}, {"", true}});  // adds only gems_huge
  iap.Purchase("gems_huge");
  iap.RestorePurchases();
  const auto& calls = iap.Calls();
  // AddListener, two Initialize, Purchase and RestorePurchases. The second Initialize is recorded
  // too, which puts Purchase at index 3.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].call, PurchaseCall::AddListener);
  EXPECT_EQ(calls[1].call, PurchaseCall::Initialize);
  EXPECT_EQ(calls[1].realtimeMs, 60);
  EXPECT_EQ(calls[3].call, PurchaseCall::Purchase);
  EXPECT_EQ(calls[3].productId, "gems_huge");
  EXPECT_EQ(calls[4].call, PurchaseCall::RestorePurchases);
  EXPECT_EQ(iap.PurchaseRequests(), (std::vector<std::string>{"gems_huge"}));
  EXPECT_TRUE(iap.IsKnown("gems_huge"));
  EXPECT_FALSE(iap.IsKnown(""));
  RunForMs(1000);
  EXPECT_EQ(iap.ResultCount(PurchaseResultKind::Success, "gems_huge"), 1);
  EXPECT_EQ(iap.ResultCount(PurchaseResultKind::RestoreFinished), 1);
  // gems_small stayed a consumable: bought twice, owned never.
  iap.Purchase("gems_small");
  iap.Purchase("gems_small");
  RunForMs(1000);
  EXPECT_EQ(iap.ResultCount(PurchaseResultKind::Success, "gems_small"), 2);
  EXPECT_TRUE(iap.OwnedProducts().empty());
}

TEST_F(PurchaseServiceTest, ListenersEndWithTheirHandlesAndTheirFailuresAreLogged) {
  test::ConsoleCapture console;
  FakePurchaseService& iap = Make(WithDefault(PurchaseScript::Succeed(0)));
  int second = 0;
  // Sits between the fixture's listener and the counting one, so the count shows that a throw does
  // not stop the listeners after it.
  Subscription bad = iap.AddListener([](const PurchaseResult&) { throw std::runtime_error("no wallet"); });
  Subscription counting = iap.AddListener([&](const PurchaseResult&) { ++second; });
  EXPECT_EQ(iap.ListenerCount(), 3u);
  iap.Purchase("gems_small");
  RunForMs(20);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_TRUE(console.Contains(LogLevel::Error, "purchase service listener (Success gems_small): no wallet"));
  // Dropping the handle ends the subscription: the next success reaches the log, but the count
  // stays at 1.
  counting.Reset();
  iap.Purchase("gems_small");
  RunForMs(20);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_THROW((void)iap.AddListener(nullptr), std::invalid_argument);
}

TEST_F(PurchaseServiceTest, InvalidScriptsAreRefused) {
  FakePurchaseService& iap = Make();
  EXPECT_THROW(iap.SetScript("gems_small", PurchaseScript::Succeed(-5)), std::invalid_argument);
  // A purchase script may not hold a restore result, whatever its delay.
  EXPECT_THROW(iap.QueueScript("gems_small", {{{PurchaseResultKind::RestoreFinished, 0}}}),
               std::invalid_argument);
  EXPECT_THROW(iap.SetRestoreScript({true, true, -1}), std::invalid_argument);
  // The default script is checked in the constructor, so no service comes to exist with a bad one.
  EXPECT_THROW(FakePurchaseService{WithDefault(PurchaseScript::Fail(-1))}, std::invalid_argument);
}

TEST_F(PurchaseServiceTest, InstalledServiceIsPumpedByTheHostAndTheDefaultIsTheApprovingFake) {
  Purchases::SetService(nullptr);
  // With nothing installed, Service makes the default one on demand and registers it as a pump.
  IPurchaseService& made = Purchases::Service();
  EXPECT_NE(dynamic_cast<FakePurchaseService*>(&made), nullptr);
  EXPECT_TRUE(FramePumps::IsRegistered(&made));
  // Installing another service takes the default off the registry. From here on only the address
  // of made is used, so the check needs no living object behind it.
  FakePurchaseService& iap = Make();
  EXPECT_EQ(&Purchases::Service(), &iap);
  EXPECT_FALSE(FramePumps::IsRegistered(&made));
  iap.Purchase("gems_small");
  RunForMs(1000);
  EXPECT_EQ(log.size(), 1u);  // pumped by the host alone
  listener.Reset();
  service.reset();
  // Destroying the service also uninstalls it. Installed is asked here because Service would make
  // a new default.
  EXPECT_EQ(Purchases::Installed(), nullptr);
}

}  // namespace
}  // namespace Engine
