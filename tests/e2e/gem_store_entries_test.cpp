// The store's offers on the default content, each made from its entry template
// as the store makes it: what they show, a purchase paid with gems and its
// reward popup, the way to the store when gems are short, and a gem pack bought
// behind the purchase-wait dialog with the scripted purchase service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/started_game_fixture.h"
#include "framework/asset_container.h"
#include "model/config_id_child_dict_component.h"
#include "model/player_info_component.h"
#include "model/reward.h"
#include "monetisation/gem_trade_component.h"
#include "monetisation/in_game_store_component.h"
#include "monetisation/profit_boost_component.h"
#include "monetisation/time_wrap_component.h"
#include "platform/purchase_service.h"
#include "platform/scene.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "ui/ui_component.h"
#include "windows/es_gem_store_entries.h"
#include "windows/es_gem_trade_purchase_item.h"
#include "windows/ui_iap_wait.h"
#include "windows/ui_reward.h"

namespace {

using namespace Velloran;

// Sets the flag only once the awaited task has run to its end, so a test can tell a purchase still
// suspended behind its popup from a finished one. The flag is written through a pointer and must
// therefore outlive the task.
ET::ETTask Track(ET::ETTask task, bool* done) {
  co_await std::move(task);
  *done = true;
}

class GemStoreEntriesTest : public e2e::StartedGameFixture {
 protected:
  // Collects the offers of one store section in the iteration order of its config id dictionary.
  // The tests index the result, so they depend on that order: at(0) has to be the 50-gem warp, the
  // 40-gem boost or the pouch pack.
  template <class Item, class Component>
  std::vector<Item*> Offers() {
    auto* dict = InGameStoreComponentSystem::Instance()->GetComponent<Component>()
                     ->template GetComponent<ConfigIdChildDictComponent>();
    std::vector<Item*> items;
    // The cast is unchecked, so Item has to be the child type that Component really holds.
    for (const auto& [id, ref] : dict->childWithConfigIdDict) items.push_back(static_cast<Item*>(ref.Get()));
    return items;
  }
  // An entry bound to a new instance of its template under the store's layer,
  // its clicks registered.
  template <class Entry, class System>
  Entry* NewEntry(const std::string& key, Entity* data) {
    auto* assets = scene_->GetComponent<AssetContainerComponent>();
    Engine::SceneObject* node =
        AssetContainerComponentSystem::Instantiate(assets, key, &ui_->NormalRoot()->Owner());
    EXPECT_NE(node, nullptr) << key;
    auto* entry = ui_->AddChild<Entry>();
    // The view component receives the new node before anything asks the entry for its view. Data
    // follows, then the clicks, and ShowWindow comes last because the tests read the texts as soon
    // as this helper returns.
    entry->template AddComponent<typename Entry::ViewComponentType, Engine::SceneObjectRef>(node->Ref());
    // Each entry type declares its data reference with its own target type, so both the pointer
    // type and the wrapper are derived from the member. The downcast from Entity is unchecked: the
    // caller must pass the offer type that matches Entry.
    entry->data = decltype(entry->data)(static_cast<std::remove_pointer_t<decltype(entry->data.Get())>*>(data));
    System::RegisterUIEvent(entry);
    System::ShowWindow(entry, nullptr);
    return entry;
  }
  // Sets the balance outright instead of adding to it, so the expected remainders don't depend on
  // what a new game grants.
  void SetGems(std::int32_t gems) { PlayerInfoComponentSystem::SetGem(PlayerInfoComponentSystem::Wallet(), gems); }
  std::int32_t Gems() const { return PlayerInfoComponentSystem::Wallet()->gem; }
  double Money() const { return PlayerInfoComponentSystem::Wallet()->money; }
  bool Visible(WindowId id) const { return UIComponentSystem::IsWindowInVisible(ui_, id); }
  static std::string Text(SimpleWidgetBase* widget) {
    Engine::Label* label = SimpleWidgetSystem::Label(widget, 0);
    // A widget without a label yields a marker text, so the comparison fails with a readable value
    // instead of dereferencing null.
    return label ? label->text : "<none>";
  }
  // Invokes the click handler directly, with no pointer or hit test, so these tests cover what a
  // click does and not whether the button can be reached on the screen.
  static void Tap(SimpleWidgetBase* button) { button->BaseView()->ButtonAt(0)->onClick.Invoke(); }
  void CloseReward() {
    UIReward* popup = UIComponentSystem::GetWindow<UIReward>(ui_);
    ASSERT_NE(popup, nullptr);
    popup->View()->ESCloseBtn2()->View()->E_CloseButtonButton()->onClick.Invoke();
    // The frame lets the purchase that waits for the popup resume; callers check its flag right
    // after this.
    app_->RunFrames(1);
  }
};

TEST_F(GemStoreEntriesTest, TimeWarpsShowTheirMoneyTimeAndPrice) {
  Start();
  // A fixed income makes the amounts predictable: 10 a second for 1 h is 10 * 3600 = 36000, shown
  // as 36K; 4 h give 144K and one day gives 864K.
  TimeWrapComponentSystem::SetIncomeSource([] { return 10.0; });
  const std::vector<TimeWrapPurchaseItem*> offers = Offers<TimeWrapPurchaseItem, TimeWrapComponent>();
  // Stops the test here on a different count, because the loop uses the offer's index to read the
  // three-element table of cases.
  ASSERT_EQ(offers.size(), 3u);
  struct Case {
    const char* money;
    const char* time;
    const char* price;
  };
  const Case cases[] = {{"<sprite name=T_钱> 36K", "1h", "<sprite name=T_钻石> 50"},
                        {"<sprite name=T_钱> 144K", "4h", "<sprite name=T_钻石> 150"},
                        {"<sprite name=T_钱> 864K", "1d", "<sprite name=T_钻石> 700"}};
  for (std::size_t i = 0; i < offers.size(); ++i) {
    SCOPED_TRACE(i);
    auto* entry = NewEntry<ESTimeWrapPurchaseItem, ESTimeWrapPurchaseItemSystem>("ES_TimeWrapPurchaseItem", offers[i]);
    ESTimeWrapPurchaseItemViewComponent* view = entry->View();
    EXPECT_EQ(Text(view->ESMoneyText()), cases[i].money);
    EXPECT_EQ(Text(view->ESTimeText()), cases[i].time);
    EXPECT_EQ(Text(view->ESGemBtn()), cases[i].price);
  }
}

TEST_F(GemStoreEntriesTest, ProfitBoostsShowTheirDurationAndPrice) {
  Start();
  const std::vector<ProfitBoostPurchaseItem*> offers = Offers<ProfitBoostPurchaseItem, ProfitBoostComponent>();
  // The index also reads the two arrays below, so the count must match before the loop starts.
  ASSERT_EQ(offers.size(), 3u);
  const char* times[] = {"30m", "2h", "8h"};
  const char* prices[] = {"<sprite name=T_钻石> 40", "<sprite name=T_钻石> 120", "<sprite name=T_钻石> 400"};
  for (std::size_t i = 0; i < offers.size(); ++i) {
    SCOPED_TRACE(i);
    auto* entry =
        NewEntry<ESProfitBoostPurchaseItem, ESProfitBoostPurchaseItemSystem>("ES_ProfitBoostPurchaseItem", offers[i]);
    EXPECT_EQ(Text(entry->View()->ESTimeText()), times[i]);
    EXPECT_EQ(Text(entry->View()->ESGemBtn()), prices[i]);
  }
}

TEST_F(GemStoreEntriesTest, ATimeWarpPaysShowsItsRewardAndLeavesNoRewardBehind) {
  Start();
  TimeWrapComponentSystem::SetIncomeSource([] { return 10.0; });
  TimeWrapPurchaseItem* offer = Offers<TimeWrapPurchaseItem, TimeWrapComponent>().at(0);
  auto* entry = NewEntry<ESTimeWrapPurchaseItem, ESTimeWrapPurchaseItemSystem>("ES_TimeWrapPurchaseItem", offer);
  // Taken before the first purchase; after each round the count must be back at this value, so a
  // reward left under the entry would show up.
  const std::size_t children = entry->ChildCount();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Refilled in each round, since the first purchase leaves 120 - 50 = 70 gems and the second
    // has to start from the same sum.
    SetGems(120);
    const double money = Money();
    bool done = false;
    Track(ESTimeWrapPurchaseItemSystem::OnPurchaseItem(entry), &done).Forget();
    app_->RunFrames(2);
    EXPECT_EQ(Gems(), 70);
    EXPECT_DOUBLE_EQ(Money(), money + 36000.0);
    ASSERT_TRUE(Visible(UIWindowIds::UIReward));
    UIReward* popup = UIComponentSystem::GetWindow<UIReward>(ui_);
    ASSERT_NE(popup->reward.Get(), nullptr);
    EXPECT_EQ(RewardSystem::DocData(popup->reward.Get()).Id, 21);
    // The money is already paid at this point, yet the purchase task ends only when the popup is
    // closed.
    EXPECT_FALSE(done);
    CloseReward();
    EXPECT_TRUE(done);
    EXPECT_EQ(entry->ChildCount(), children);
  }
}

// The 40-gem offer takes 100 gems down to 60 and raises the profit factor from 1 to 2 while the
// popup is still open.
TEST_F(GemStoreEntriesTest, AProfitBoostPaysShowsTheOffersRewardAndReturnsOnTheHide) {
  Start();
  ProfitBoostPurchaseItem* offer = Offers<ProfitBoostPurchaseItem, ProfitBoostComponent>().at(0);
  auto* entry =
      NewEntry<ESProfitBoostPurchaseItem, ESProfitBoostPurchaseItemSystem>("ES_ProfitBoostPurchaseItem", offer);
  ASSERT_EQ(ProfitBoostComponentSystem::GetFactor(), 1);
  SetGems(100);
  bool done = false;
  Track(ESProfitBoostPurchaseItemSystem::OnPurchaseItem(entry), &done).Forget();
  app_->RunFrames(2);
  EXPECT_EQ(Gems(), 60);
  EXPECT_EQ(ProfitBoostComponentSystem::GetFactor(), 2);
  ASSERT_TRUE(Visible(UIWindowIds::UIReward));
  // The popup shows the very reward object the offer holds, not a copy, which is why the last
  // check makes sure that closing the popup has not disposed it.
  EXPECT_EQ(UIComponentSystem::GetWindow<UIReward>(ui_)->reward.Get(), offer->reward);
  EXPECT_FALSE(done);
  CloseReward();
  EXPECT_TRUE(done);
  EXPECT_FALSE(offer->reward->IsDisposed());
}

TEST_F(GemStoreEntriesTest, TooFewGemsPayNothingAndOnlyAskForTheStore) {
  Start();
  TimeWrapComponentSystem::SetIncomeSource([] { return 10.0; });
  auto* warp = NewEntry<ESTimeWrapPurchaseItem, ESTimeWrapPurchaseItemSystem>(
      "ES_TimeWrapPurchaseItem", Offers<TimeWrapPurchaseItem, TimeWrapComponent>().at(0));
  auto* boost = NewEntry<ESProfitBoostPurchaseItem, ESProfitBoostPurchaseItemSystem>(
      "ES_ProfitBoostPurchaseItem", Offers<ProfitBoostPurchaseItem, ProfitBoostComponent>().at(0));
  // Ten gems are below both prices, 50 for the warp and 40 for the boost, so either tap must take
  // the branch without payment.
  SetGems(10);
  const double money = Money();
  const std::vector<SimpleWidgetBase*> buttons{warp->View()->ESGemBtn(), boost->View()->ESGemBtn()};
  for (SimpleWidgetBase* button : buttons) {
    Tap(button);
    app_->RunFrames(2);
    EXPECT_TRUE(Visible(UIWindowIds::UIInGameStore));
    EXPECT_FALSE(Visible(UIWindowIds::UIReward));
    EXPECT_EQ(Gems(), 10);
    EXPECT_DOUBLE_EQ(Money(), money);
    EXPECT_EQ(ProfitBoostComponentSystem::GetFactor(), 1);
  }
}

constexpr const char* kPouch = "com.velloran.gems.pouch";  // pack 1: 100 gems, doubled on the first purchase

class GemPackEntryTest : public GemStoreEntriesTest {
 protected:
  // Uses the first pack, which has to be the product named by kPouch, because the purchase scripts
  // are queued under that id.
  ESGemTradePurchaseItem* NewPack() {
    GemTradePurchaseItem* pack = Offers<GemTradePurchaseItem, GemTradeComponent>().at(0);
    return NewEntry<ESGemTradePurchaseItem, ESGemTradePurchaseItemSystem>("ES_GemTradePurchaseItem", pack);
  }
  UIIAPWait* Wait() const { return UIComponentSystem::GetWindow<UIIAPWait>(ui_); }
  void CloseWait() {
    Wait()->View()->E_CloseButtonButton()->onClick.Invoke();
    // Gives the purchase waiting on the dialog a frame to continue, so its flags and popup can be
    // checked afterwards.
    app_->RunFrames(1);
  }
  // Looks at the whole parent chain: a label under an inactive parent counts as hidden, and so
  // does a missing one.
  static bool Shown(Engine::Behaviour* b) { return b != nullptr && b->Owner().ActiveInHierarchy(); }
};

TEST_F(GemPackEntryTest, TheFirstPurchaseShowsBothAmountsThenThePlainOne) {
  Start();
  ESGemTradePurchaseItem* entry = NewPack();
  ESGemTradePurchaseItemViewComponent* view = entry->View();
  EXPECT_TRUE(Shown(view->ESDiscountDoubleText()->View()->LabelAt(0)));
  // The first label holds the doubled amount, 2 * 100 = 200, and the second the plain 100.
  EXPECT_EQ(view->ESDiscountDoubleText()->View()->LabelAt(0)->text, "200");
  EXPECT_EQ(view->ESDiscountDoubleText()->View()->LabelAt(1)->text, "100");
  EXPECT_FALSE(Shown(view->E_RewardText()));
  EXPECT_EQ(view->E_ImageImage()->SpriteKey(), "Icon_GemPack_1");
  EXPECT_EQ(Text(view->ESRealCurrencyBtn()), "$0.99");

  // Changes the flag directly on the offer, without a purchase, so the entry has to be refreshed
  // by hand before it shows the single amount.
  entry->data.Get()->isFirstPurchase = false;
  ESGemTradePurchaseItemSystem::Refresh(entry);
  EXPECT_FALSE(Shown(view->ESDiscountDoubleText()->View()->LabelAt(0)));
  EXPECT_TRUE(Shown(view->E_RewardText()));
  EXPECT_EQ(view->E_RewardText()->text, "100");
}

TEST_F(GemPackEntryTest, OnlyASuccessMarkedWhileItsPurchaseWaitsShowsThePopup) {
  Start();
  ESGemTradePurchaseItem* entry = NewPack();
  using Engine::PurchaseScript;
  struct Case {
    const char* what;
    PurchaseScript script;
    // Whether the test itself calls PurchaseSuccess before the dialog closes. The first and third
    // cases share the same script, so this mark alone makes the difference between popup and no
    // popup.
    bool markWhileWaiting;
    bool popup;
  };
  // The successful case comes first, so the two others run on a pack already bought once, and the
  // plain amount checked after the loop has to survive them.
  const Case cases[] = {
      {"a success marked while it waits", PurchaseScript::Succeed(100), true, true},
      {"a failure", PurchaseScript::Fail(100), false, false},
      {"a success marked only after the dialog closed (a late answer)", PurchaseScript::Succeed(100), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Queued before the tap, so the scripted answer is ready when the click starts the purchase.
    app_->PurchaseService().QueueScript(kPouch, c.script);
    Tap(entry->View()->ESRealCurrencyBtn());
    app_->RunFrames(2);
    ASSERT_TRUE(Visible(UIWindowIds::UIIAPWait));
    EXPECT_TRUE(entry->isPurchaseWaiting);
    Tap(entry->View()->ESRealCurrencyBtn());  // a second tap while it waits starts nothing
    app_->RunFrames(10);
    if (c.markWhileWaiting) ESGemTradePurchaseItemSystem::PurchaseSuccess(entry);
    CloseWait();
    EXPECT_FALSE(entry->isPurchaseWaiting);
    ESGemTradePurchaseItemSystem::PurchaseSuccess(entry);  // too late: ignored
    app_->RunFrames(2);
    EXPECT_EQ(Visible(UIWindowIds::UIReward), c.popup);
    if (c.popup) {
      EXPECT_EQ(UIComponentSystem::GetWindow<UIReward>(ui_)->reward.Get(), entry->data.Get()->reward);
      // Closed before the next case, which expects no reward popup to be visible.
      CloseReward();
    }
    // The mark must not outlive its purchase; left set, it would make the following failure look
    // like a success.
    EXPECT_FALSE(entry->isPurchaseSuccess);
  }
  // After the first success the entry shows the plain amount.
  EXPECT_TRUE(Shown(entry->View()->E_RewardText()));
  EXPECT_EQ(entry->View()->E_RewardText()->text, "100");
}

}  // namespace
