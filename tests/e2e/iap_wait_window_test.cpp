// The purchase-wait dialog on the default content, with the scripted purchase
// service: its texts and buttons for each answer, its 5000 ms fallback, the
// product it waits for, and the wait its close ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "e2e/started_game_fixture.h"
#include "framework/event_system.h"
#include "monetisation/monetisation_events.h"
#include "platform/purchase_service.h"
#include "platform/scene.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "ui/ui_component.h"
#include "windows/ui_iap_wait.h"

namespace {

using namespace Velloran;
using Engine::PurchaseScript;

// Drives the wait dialog through purchases and checks what it shows and when the caller's wait
// ends. Buy starts a detached Purchase task, which sets done_ once the helper's await returns;
// frames move the clock, the scripted service or a published event gives the answer, and Close
// ends the wait. A script has to be queued before Buy, and Desc and Button may be read only once
// the window exists.
constexpr const char* kPouch = "com.velloran.gems.pouch";  // 100 gems, doubled on the first purchase
constexpr const char* kBag = "com.velloran.gems.bag";
constexpr const char* kPending =
    "Transaction submitted and waiting for processing, the reward will be get a few minutes after payment";

// The id is taken by value so the coroutine owns it while suspended; the flag is a plain pointer
// and must outlive the task, here the fixture's done_.
ET::ETTask Purchase(Entity* self, std::string productId, bool* done) {
  co_await UIIAPWaitHelper::PurchaseAndShowUIIAPWait(self, std::move(productId));
  *done = true;
}

class IAPWaitWindowTest : public e2e::StartedGameFixture {
 protected:
  void Start() {
    e2e::StartedGameFixture::Start();
    if (scene_ != nullptr) entry_ = scene_->AddChild<Entity>();
  }
  // Integer division drops any remainder: 1100 ms is 55 frames, and 4910 would run 245, the same
  // as 4900.
  void RunMs(int ms) { app_->RunFrames(ms / 20); }  // the host's 20 ms frames
  void Buy(const char* productId) { Purchase(entry_, productId, &done_).Forget(); }
  UIIAPWait* Window() const { return UIComponentSystem::GetWindow<UIIAPWait>(ui_); }
  // Despite the name of the function called, true means the dialog is on screen: the tests expect
  // true after Buy and false after Close.
  bool Visible() const { return UIComponentSystem::IsWindowInVisible(ui_, UIWindowIds::UIIAPWait); }
  std::string Desc() const { return Window()->View()->E_DescText()->text; }
  // The close button's label, or "" while it is hidden.
  std::string Button() const {
    Engine::Button* b = Window()->View()->E_CloseButtonButton();
    return b->Owner().ActiveInHierarchy() ? Window()->View()->E_CloseTextText()->text : "";
  }
  void Close() {
    // Fires the handlers directly, without a tap; the frame after it lets the close settle before
    // a test reads done_.
    Window()->View()->E_CloseButtonButton()->onClick.Invoke();
    app_->RunFrames(1);
  }
  std::int32_t Gems() const { return e2e::Wallet()->gem; }

  Entity* entry_ = nullptr;
  bool done_ = false;
};

TEST_F(IAPWaitWindowTest, EachAnswerReplacesTheTextAndShowsConfirmAtOnce) {
  Start();
  struct Case {
    const char* what;
    PurchaseScript script;
    const char* desc;
    std::int32_t gems;  // granted
  };
  const Case cases[] = {
      {"a success: the first purchase's doubled amount", PurchaseScript::Succeed(1000), "Purchase successful", 200},
      {"a second success: the plain amount", PurchaseScript::Succeed(1000), "Purchase successful", 100},
      {"a failure", PurchaseScript::Fail(1000), "Purchase failed", 0},
      {"a pending purchase", PurchaseScript::Pend(1000), kPending, 0},
  };
  // All four purchases share one game, so their order counts: only the first success is doubled,
  // from 100 to 200, and the next grants 100. The balance is read afresh each time because earlier
  // grants stay in the wallet.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app_->PurchaseService().QueueScript(kPouch, c.script);
    const std::int32_t before = Gems();
    done_ = false;
    Buy(kPouch);
    app_->RunFrames(2);
    ASSERT_TRUE(Visible());
    EXPECT_EQ(Desc(), "Please wait...");
    EXPECT_EQ(Button(), "");
    // With the two frames before it this reaches 1140 ms, past the scripted answer at 1000 ms but
    // well short of the fallback.
    RunMs(1100);
    EXPECT_EQ(Desc(), c.desc);
    EXPECT_EQ(Button(), "Confirm");
    RunMs(6000);  // the cancelled fallback never relabels it
    EXPECT_EQ(Button(), "Confirm");
    EXPECT_EQ(Gems(), before + c.gems);
    EXPECT_FALSE(done_);
    Close();
    EXPECT_TRUE(done_);
    EXPECT_FALSE(Visible());
  }
}

TEST_F(IAPWaitWindowTest, WithoutAnAnswerCloseComesAfter5000MsAndTheBridgesFailureFollows) {
  Start();
  app_->PurchaseService().QueueScript(kPouch, PurchaseScript::NoAnswer());
  const std::int32_t before = Gems();
  Buy(kPouch);
  RunMs(4900);
  EXPECT_EQ(Desc(), "Please wait...");
  EXPECT_EQ(Button(), "");
  RunMs(200);
  EXPECT_EQ(Desc(), "Purchase failed");  // the bridge's time-out answers at the same mark
  // Only a visible label is required here, since the fallback and the failure fall at the same
  // mark; the exact text is checked 1000 ms later.
  EXPECT_NE(Button(), "");
  RunMs(1000);
  EXPECT_EQ(Button(), "Confirm");
  Close();
  EXPECT_TRUE(done_);
  EXPECT_EQ(Gems(), before);
}

TEST_F(IAPWaitWindowTest, ResultsForAnotherProductLeaveTheDialogAndRestoreResultsAreShown) {
  Start();
  app_->PurchaseService().QueueScript(kPouch, PurchaseScript::NoAnswer());
  Buy(kPouch);
  app_->RunFrames(2);
  ASSERT_TRUE(Visible());
  EntityEventSystem::Instance()->Publish(scene_, IAPPurchaseSuccessEvent{kBag});
  EntityEventSystem::Instance()->Publish(scene_, IAPPurchaseFailEvent{kBag});
  EntityEventSystem::Instance()->Publish(scene_, IAPPurchasePendingEvent{kBag});
  app_->RunFrames(1);
  EXPECT_EQ(Desc(), "Please wait...");
  EXPECT_EQ(Button(), "");
  // This event is built from a flag alone, with no product id, so the dialog shows it whichever
  // product it waits for.
  EntityEventSystem::Instance()->Publish(scene_, IAPPurchaseRestoreResultEvent{false});
  app_->RunFrames(1);
  EXPECT_EQ(Desc(), "Restore purchase failed");
  EXPECT_EQ(Button(), "Confirm");
  EntityEventSystem::Instance()->Publish(scene_, IAPPurchaseRestoreResultEvent{true});
  app_->RunFrames(1);
  EXPECT_EQ(Desc(), "Restore purchase successful");
  EXPECT_TRUE(Window()->isSuccess);
  Close();
  EXPECT_TRUE(done_);

  // Once closed, a late answer for the product leaves the hidden dialog as it is.
  EntityEventSystem::Instance()->Publish(scene_, IAPPurchaseFailEvent{kPouch});
  app_->RunFrames(1);
  EXPECT_EQ(Desc(), "Restore purchase successful");
}

TEST_F(IAPWaitWindowTest, ASuccessOnThePumpThatCompletesTheFirstLoadIsShown) {
  Start();
  app_->PurchaseService().QueueScript(kPouch, PurchaseScript::Succeed(0));
  const std::int32_t before = Gems();
  Buy(kPouch);
  EXPECT_EQ(Window(), nullptr);  // its template loads
  // This one frame has to both finish the load and deliver the zero-delay answer.
  app_->RunFrames(1);
  ASSERT_TRUE(Visible());
  EXPECT_EQ(Gems(), before + 200);
  EXPECT_EQ(Desc(), "Purchase successful");
  EXPECT_EQ(Button(), "Confirm");
  Close();
  EXPECT_TRUE(done_);
}

TEST_F(IAPWaitWindowTest, AResultBeforeTheFirstLoadIsNotShown) {
  Start();
  app_->PurchaseService().QueueScript(kPouch, PurchaseScript::NoAnswer());
  Buy(kPouch);
  // Published right after Buy with no frame between, so there is no window yet to write the
  // failure to.
  EntityEventSystem::Instance()->Publish(scene_, IAPPurchaseFailEvent{kPouch});
  app_->RunFrames(2);
  ASSERT_TRUE(Visible());
  // 40 + 4800 is 4840 ms, still before the mark; the next 400 make 5240, where the fallback alone
  // brings the button.
  RunMs(4800);
  EXPECT_EQ(Desc(), "Please wait...");
  EXPECT_EQ(Button(), "");
  RunMs(400);
  EXPECT_NE(Button(), "");
  Close();
  EXPECT_TRUE(done_);
}

}  // namespace
