// IAPWrapper over the fake purchase service: answers on the root scene from
// the frame pump, goods once per request, every request answered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store_fixture.h"

namespace {

using namespace Velloran;
using Engine::PurchaseResult;
using Engine::PurchaseResultKind;
using Engine::PurchaseScript;

// Checks that IAPWrapper turns the purchase service's answers into events and gems, once per
// request. A test scripts the fake service, calls Purchase and then ticks frames, because answers
// and even immediate refusals are published from the pump and not inside the call. The wrapper
// keeps a list of open requests: a time-out publishes a failure but leaves the request able to
// accept a late success. Service, wallet and received events come from the store fixture. The
// wrapper's attachment is global, so a test that changes it must put it back.
class IAPWrapperTest : public testsupport::StoreFixture {};

// Nothing initialises the service before the first Purchase, which also registers the store's
// products. The script answers with a delay of 0, yet no event or gem may show until Tick runs the
// pump. Code that calls Purchase can therefore finish its own work before any handler runs.
TEST_F(IAPWrapperTest, InitialisesOnFirstUseWithTheStoreProductsAndAnswersOnlyFromThePump) {
  EXPECT_FALSE(service.IsInitialized());
  service.SetScript(testsupport::kSmallPack, PurchaseScript::Succeed(0));
  IAPWrapper::Purchase(testsupport::kSmallPack);
  EXPECT_TRUE(service.IsInitialized());
  for (const char* id : {testsupport::kSmallPack, testsupport::kBigPack, testsupport::kNoAdsDays,
                         testsupport::kNoAdsForever})
    EXPECT_TRUE(service.IsKnown(id)) << id;
  EXPECT_TRUE(Received<IAPPurchaseSuccessEvent>().empty());
  EXPECT_EQ(wallet->gem, 0);
  Tick();
  ASSERT_EQ(Received<IAPPurchaseSuccessEvent>().size(), 1u);
  EXPECT_EQ(Received<IAPPurchaseSuccessEvent>()[0].id, testsupport::kSmallPack);
  EXPECT_EQ(wallet->gem, 2 * kSmallGems);
}

// Queued scripts are used up in order, one per request, so the first purchase fails and the second
// pends, both at 500 ms. At 750 ms one failure and one pending event are out and no gems have been
// paid. By 2750 ms the pending purchase has succeeded and no request is left open.
TEST_F(IAPWrapperTest, FailureAndPendingArePublishedWithTheirProduct) {
  service.QueueScript(testsupport::kBigPack, PurchaseScript::Fail(500));
  service.QueueScript(testsupport::kBigPack, PurchaseScript::PendThenSucceed(500, 2000));
  IAPWrapper::Purchase(testsupport::kBigPack);
  IAPWrapper::Purchase(testsupport::kBigPack);
  TickFor(750);
  ASSERT_EQ(Received<IAPPurchaseFailEvent>().size(), 1u);
  EXPECT_EQ(Received<IAPPurchaseFailEvent>()[0].id, testsupport::kBigPack);
  ASSERT_EQ(Received<IAPPurchasePendingEvent>().size(), 1u);
  EXPECT_EQ(wallet->gem, 0);
  TickFor(2000);
  EXPECT_EQ(Received<IAPPurchaseSuccessEvent>().size(), 1u);
  EXPECT_EQ(wallet->gem, 2 * kBigGems);
  EXPECT_EQ(Received<IAPPurchaseFailEvent>().size(), 1u);  // the pending one never timed out
  EXPECT_EQ(IAPWrapper::OpenRequestCount(), 0u);
}

// Both requests carry the same product id, so a result cannot be matched by id alone. The first
// pends at 500 ms; the second is made at 750 ms and fails at 1750 ms. That failure must close the
// second request. If it closed the pending one, the late success would find the wrong request or
// none, and the count of open requests would not return to 0 as expected.
TEST_F(IAPWrapperTest, AResultGoesToTheRequestStillWaitingAndTheAnsweredOneKeepsItsLateSuccess) {
  service.QueueScript(testsupport::kSmallPack, PurchaseScript::PendThenSucceed(500, 3000));
  IAPWrapper::Purchase(testsupport::kSmallPack);
  TickFor(750);
  ASSERT_EQ(Received<IAPPurchasePendingEvent>().size(), 1u);
  service.QueueScript(testsupport::kSmallPack, PurchaseScript::Fail(1000));
  IAPWrapper::Purchase(testsupport::kSmallPack);
  TickFor(1100);
  ASSERT_EQ(Received<IAPPurchaseFailEvent>().size(), 1u) << "the second request's own failure";
  EXPECT_EQ(wallet->gem, 0);
  TickFor(2000);
  EXPECT_EQ(Received<IAPPurchaseSuccessEvent>().size(), 1u);
  EXPECT_EQ(wallet->gem, 2 * kSmallGems) << "the pending one paid late, once";
  EXPECT_EQ(Received<IAPPurchaseFailEvent>().size(), 1u);
  EXPECT_EQ(IAPWrapper::OpenRequestCount(), 0u);
}

// One row of the table below: what is asked, what the service sends back, and the totals expected
// after the time-out has passed.
struct MendCase {
  const char* name;
  const char* requested;              // passed to IAPWrapper::Purchase; null: nothing requested
  PurchaseScript script;              // the service's answer to that request
  std::vector<PurchaseResult> extra;  // results nobody asked for, 500 ms in
  std::int32_t gems;                  // granted in the end
  std::size_t successes;              // IAPPurchaseSuccessEvent published
  std::size_t failures;               // IAPPurchaseFailEvent published
};

// Combines the store fixture with gtest's parameter interface, so each row runs on a freshly set
// up service and wallet.
class IAPWrapperMends : public IAPWrapperTest, public ::testing::WithParamInterface<MendCase> {};

TEST_P(IAPWrapperMends, GrantsOncePerRequestAndAnswersEveryRequest) {
  const MendCase& c = GetParam();
  // Initialised by hand because the rows without a request make no Purchase call, which would
  // otherwise do it. Injected results need the wrapper to be listening.
  IAPWrapper::Init(Scene());
  if (c.requested != nullptr) {
    service.SetScript(c.requested, c.script);
    IAPWrapper::Purchase(c.requested);
  }
  // These arrive 500 ms in. In the row with two successes the injected one comes before the
  // scripted one at 1000 ms, so the injected one pays and the scripted one is dropped.
  for (const PurchaseResult& r : c.extra) service.InjectResult(r, 500);
  // The extra 5 s leave room for the row whose success comes 3 s after the time-out.
  TickFor(IAPWrapper::kAnswerTimeOutMs + 5000);
  EXPECT_EQ(wallet->gem, c.gems);
  EXPECT_EQ(Received<IAPPurchaseSuccessEvent>().size(), c.successes);
  EXPECT_EQ(Received<IAPPurchaseFailEvent>().size(), c.failures);
  // A request stays open in one case: the service accepted it and sent nothing, so the time-out
  // published the failure and a late success could still be paid. The row with the unknown product
  // also ends with one failure, but its script has a step, which is how this expression tells the
  // two apart and expects 0.
  EXPECT_EQ(IAPWrapper::OpenRequestCount(), c.requested != nullptr && c.successes == 0 && c.failures == 1 &&
                                                     c.script.steps.empty()
                                                 ? 1u
                                                 : 0u);
}

const PurchaseResult kSmallSuccess = PurchaseResult::Of(PurchaseResultKind::Success, testsupport::kSmallPack);

// The last argument names each test after its row. gtest needs these names to be unique and made
// of letters, digits or underscores, so keep to that when adding a row.
INSTANTIATE_TEST_SUITE_P(
    Cases, IAPWrapperMends,
    ::testing::Values(
        // A store replaying an old transaction: nothing asked, nothing granted.
        MendCase{"ReplayedSuccess", nullptr, {}, {kSmallSuccess}, 0, 0, 0},
        // A second success for one request is dropped.
        MendCase{"SuccessTwiceForOneRequest", testsupport::kSmallPack, PurchaseScript::Succeed(1000), {kSmallSuccess},
                 2 * testsupport::StoreFixture::kSmallGems, 1, 0},
        MendCase{"SuccessForAnUnknownId",
                 nullptr,
                 {},
                 {PurchaseResult::Of(PurchaseResultKind::Success, "com.elsewhere.coins")},
                 0,
                 0,
                 0},
        // The service never answers: a failure at the time-out, nothing granted.
        MendCase{"NoAnswer", testsupport::kSmallPack, PurchaseScript::NoAnswer(), {}, 0, 0, 1},
        // The answer comes 3 s after the time-out: the failure first, then the goods, once.
        MendCase{"SuccessAfterTheTimeOut", testsupport::kSmallPack,
                 PurchaseScript::Succeed(IAPWrapper::kAnswerTimeOutMs + 3000), {}, 2 * testsupport::StoreFixture::kSmallGems, 1, 1},
        // A product the store does not sell never reaches the service and fails.
        MendCase{"RequestForAnUnknownId", "com.elsewhere.coins", PurchaseScript::Succeed(0), {}, 0, 0, 1}),
    [](const auto& p) { return std::string(p.param.name); });

// The wrapper refuses a product outside the store by itself. The refusal still waits for the next
// frame, like any other answer, and the service's request log stays empty.
TEST_F(IAPWrapperTest, AnUnknownRequestNeverReachesTheService) {
  IAPWrapper::Purchase("com.elsewhere.coins");
  EXPECT_TRUE(Received<IAPPurchaseFailEvent>().empty());
  Tick();
  EXPECT_TRUE(service.PurchaseRequests().empty());
  EXPECT_EQ(Received<IAPPurchaseFailEvent>().size(), 1u);
}

// One way in which the first request can still be open when the second is made.
struct OpenCase {
  const char* name;
  PurchaseScript first;  // the service's answer to the first request
};

// Runs the same double request against each of those states.
class IAPWrapperOpenPermanent : public IAPWrapperTest, public ::testing::WithParamInterface<OpenCase> {};

// The permanent product can be bought once, so a second request is refused while the first is
// open, whether it is waiting, pending or heading past the time-out. Consumable packs are not
// blocked by it.
TEST_P(IAPWrapperOpenPermanent, ASecondRequestWhileOneIsOpenFailsOnTheNextFrameAndIsNeverCharged) {
  const OpenCase& c = GetParam();
  // Gems and failures are compared with the values read here and below, so the checks do not
  // depend on what the fixture or the first request left behind.
  const std::int32_t gems = wallet->gem;
  service.QueueScript(testsupport::kNoAdsForever, c.first);
  IAPWrapper::Purchase(testsupport::kNoAdsForever);
  // At 500 ms the pending row has already pended, at 200 ms, and the other two have no answer yet.
  // All three still count as open.
  TickFor(500);
  const std::size_t failuresBefore = Received<IAPPurchaseFailEvent>().size();
  IAPWrapper::Purchase(testsupport::kNoAdsForever);
  IAPWrapper::Purchase(testsupport::kSmallPack);  // packs may be bought while it is open
  EXPECT_EQ(Received<IAPPurchaseFailEvent>().size(), failuresBefore) << "never inside the request";
  Tick();
  ASSERT_EQ(Received<IAPPurchaseFailEvent>().size(), failuresBefore + 1);
  EXPECT_EQ(Received<IAPPurchaseFailEvent>().back().id, testsupport::kNoAdsForever);
  // The log holds the permanent product once: the refused request did not reach the service, so it
  // could not be charged.
  EXPECT_EQ(service.PurchaseRequests(),
            (std::vector<std::string>{testsupport::kNoAdsForever, testsupport::kSmallPack}));
  // Long enough for the slowest row, whose success comes 2 s after the time-out. That row also
  // publishes a time-out failure on the way, so failures are not counted again here.
  TickFor(IAPWrapper::kAnswerTimeOutMs + 3000);
  EXPECT_EQ(wallet->gem, gems + kForeverBonus + 2 * kSmallGems) << "charged and paid once";
  EXPECT_EQ(IAPWrapper::OpenRequestCount(), 0u);
  EXPECT_TRUE(ads->isRemoveAllPermanently);
}

INSTANTIATE_TEST_SUITE_P(First, IAPWrapperOpenPermanent,
                         ::testing::Values(OpenCase{"AnsweredLater", PurchaseScript::Succeed(1000)},
                                           OpenCase{"Pending", PurchaseScript::PendThenSucceed(200, 2000)},
                                           OpenCase{"PastTheTimeOut",
                                                    PurchaseScript::Succeed(IAPWrapper::kAnswerTimeOutMs + 2000)}),
                         [](const auto& p) { return std::string(p.param.name); });

// Moves the wrapper to another service and back. The service in use and the wrapper's attachment
// are set separately, so both calls are needed at each change.
TEST_F(IAPWrapperTest, TheBridgeServesTheServiceItIsAttachedToAndNoneAfterItsRelease) {
  Engine::FakePurchaseService next;
  Engine::Purchases::SetService(&next);
  IAPWrapper::Attach(&next);
  EXPECT_FALSE(IAPWrapper::IsAttachedTo(&service));
  IAPWrapper::Purchase(testsupport::kSmallPack);
  EXPECT_TRUE(next.IsInitialized()) << "the store's products registered with the new service";
  EXPECT_FALSE(service.IsInitialized());
  TickFor(1250);
  EXPECT_EQ(wallet->gem, 2 * kSmallGems);

  // Released with the request still open: nothing of it comes back.
  next.SetScript(testsupport::kBigPack, PurchaseScript::Succeed(1000));
  IAPWrapper::Purchase(testsupport::kBigPack);
  // Release compares its argument with the attached service. A late release by an old owner
  // therefore cannot cut off the service that replaced it.
  IAPWrapper::Release(&service);  // another service: nothing
  EXPECT_TRUE(IAPWrapper::IsAttachedTo(&next));
  // Releasing drops the open requests. The success scripted for 1000 ms falls within the next 1250
  // ms and must change neither the gems nor the event count.
  IAPWrapper::Release(&next);
  EXPECT_EQ(IAPWrapper::OpenRequestCount(), 0u);
  TickFor(1250);
  EXPECT_EQ(wallet->gem, 2 * kSmallGems);
  EXPECT_TRUE(Received<IAPPurchaseSuccessEvent>().size() == 1u);

  // No service: refused on the next frame.
  IAPWrapper::Purchase(testsupport::kSmallPack);
  Tick();
  EXPECT_EQ(Received<IAPPurchaseFailEvent>().size(), 1u);
  // The third purchase is missing from the log because it was made while no service was attached.
  EXPECT_EQ(next.PurchaseRequests(), (std::vector<std::string>{testsupport::kSmallPack, testsupport::kBigPack}));
  // The second service is a local variable. Both globals must point back at the fixture's service
  // before it goes out of scope, or they would hold a dangling address.
  Engine::Purchases::SetService(&service);
  IAPWrapper::Attach(&service);
}

// Restores use the same time-out as purchases. Nothing is published 250 ms before it, and at the
// time-out a single result arrives with false, so a waiting screen is always released.
TEST_F(IAPWrapperTest, ARestoreThatIsNeverAnsweredEndsUnsuccessfully) {
  service.SetRestoreScript({.answers = false});
  IAPWrapper::RestorePurchase();
  TickFor(IAPWrapper::kAnswerTimeOutMs - 250);
  EXPECT_TRUE(Received<IAPPurchaseRestoreResultEvent>().empty());
  TickFor(250);
  ASSERT_EQ(Received<IAPPurchaseRestoreResultEvent>().size(), 1u);
  EXPECT_FALSE(Received<IAPPurchaseRestoreResultEvent>()[0].result);
}

}  // namespace
