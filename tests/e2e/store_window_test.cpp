// The store window in whole runs of the game on the default content, through its buttons (real
// touches, the list scrolled by real drags) and the scripted purchase service: what it lists,
// gem packs and the removals of ads bought for real money behind the purchase-wait dialog, the
// reward popup after it, and the offers paid with gems.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/input_script.h"
#include "e2e/started_game_fixture.h"
#include "framework/event_system.h"
#include "model/model_support.h"
#include "model/player_info_component.h"
#include "model/reward.h"
#include "model/wrap_repeated_rest_timer.h"
#include "monetisation/ad_component.h"
#include "monetisation/gem_trade_ad_item.h"
#include "monetisation/gem_trade_component.h"
#include "monetisation/in_game_store_component.h"
#include "monetisation/monetisation_events.h"
#include "monetisation/profit_boost_component.h"
#include "monetisation/remove_ad_component.h"
#include "monetisation/remove_all_ads_for_days_component.h"
#include "monetisation/time_wrap_component.h"
#include "platform/canvas.h"
#include "platform/draw_list.h"
#include "platform/purchase_service.h"
#include "platform/rect_transform.h"
#include "platform/screen.h"
#include "ui/time_format.h"
#include "ui/ui_component.h"
#include "windows/ui_iap_wait.h"
#include "windows/ui_in_game_store.h"
#include "windows/ui_main.h"
#include "windows/ui_new_producer_unlock.h"
#include "windows/ui_reward.h"

namespace {

using namespace Velloran;
using Engine::PurchaseScript;

constexpr const char* kPouch = "com.velloran.gems.pouch";  // pack 1: 100 gems, doubled on the first purchase
constexpr const char* kBag = "com.velloran.gems.bag";      // pack 2: 550 gems
constexpr const char* kBox = "com.velloran.gems.box";      // pack 3: 1200 gems
constexpr const char* kWeek = "com.velloran.noads.week";
constexpr const char* kForever = "com.velloran.noads.forever";
constexpr const char* kPending =
    "Transaction submitted and waiting for processing, the reward will be get a few minutes after payment";

bool Shown(Engine::SceneObject* node) { return node != nullptr && node->ActiveInHierarchy(); }
template <class E>
bool Shown(E* element) {
  return element != nullptr && element->Owner().ActiveInHierarchy();
}
std::string Text(SimpleWidgetBase* widget) {
  Engine::Label* label = SimpleWidgetSystem::Label(widget, 0);
  return label ? label->text : "<none>";
}
Engine::Button* ButtonOf(SimpleWidgetBase* widget) {
  return widget->BaseView()->ButtonAt(static_cast<std::size_t>(widget->Family().button));
}

// The screen span (y up, pixels) of a UI element as its canvas shows it.
struct Span {
  float x = 0, bottom = 0, top = 0;
  float Centre() const { return (bottom + top) * 0.5f; }
};
Span ScreenSpan(const Engine::SceneObject& node) {
  const Engine::RectTransform* rect = Engine::RectTransform::Of(node);
  const Engine::Canvas* canvas = Engine::Canvas::Of(node);
  if (rect == nullptr || canvas == nullptr) return {};
  Engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  const Engine::Vector2 a = canvas->WorldToScreen(corners[0]);
  const Engine::Vector2 b = canvas->WorldToScreen(corners[2]);
  return {(a.x + b.x) * 0.5f, std::min(a.y, b.y), std::max(a.y, b.y)};
}
// Window pixels (from the top-left corner) of a screen point.
int PixelX(float x) { return static_cast<int>(std::floor(x)); }
int PixelY(float y) { return static_cast<int>(std::floor(static_cast<float>(Engine::Screen::Height()) - y)); }

// Every entity under `e`, with it; only those of class T when given.
template <class T = Entity>
std::size_t EntityCount(Entity* e) {
  std::size_t n = dynamic_cast<T*>(e) != nullptr ? 1 : 0;
  for (Entity* c : e->ComponentList()) n += EntityCount<T>(c);
  for (Entity* c : e->ChildList()) n += EntityCount<T>(c);
  return n;
}

class StoreWindowTest : public e2e::StartedGameFixture {
 protected:
  void Start() {
    e2e::StartedGameFixture::Start();
    // A new game opens with the first unlock's window over the HUD.
    CloseNewProducerWindow();
    store_ = InGameStoreComponentSystem::Instance();
  }
  // The first unlock's window, when a new game shows it, closed by its close button.
  void CloseNewProducerWindow() {
    for (int i = 0; i < 10 && !Visible(UIWindowIds::UINewProducerUnlock); ++i) app_->RunFrames(1);
    if (auto* w = UIComponentSystem::GetWindow<UINewProducerUnlock>(ui_); w != nullptr && Visible(UIWindowIds::UINewProducerUnlock))
      Tap(w->View()->ESCloseBtn2()->View()->E_CloseButtonButton());
  }
  void Play(const std::string& script) { InputScript::Parse(script, "store.txt").Play(*app_); }
  // A touch on the centre of the button as the screen shows it.
  void Tap(Engine::Button* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(Shown(button)) << button->Owner().Path();
    Engine::Vector2 at;
    ASSERT_TRUE(Engine::ShownScreenCentre(button->Owner(), at));
    Play("click " + std::to_string(PixelX(at.x)) + " " + std::to_string(PixelY(at.y)) + "\nframes 2\n");
  }
  // The HUD's store button, once the store feature is on.
  void OpenFromHud() {
    InGameStoreComponentSystem::FeatureActivate(store_, 1003, 1);
    app_->RunFrames(1);
    Tap(UIMainSystem::Get(scene_)->View()->ESStoreBtn()->View()->Button());
    app_->RunFrames(2);
    ASSERT_TRUE(Visible(UIWindowIds::UIInGameStore));
  }
  UIInGameStore* Store() const { return UIInGameStoreSystem::Get(scene_); }
  bool Visible(WindowId id) const { return UIComponentSystem::IsWindowInVisible(ui_, id); }
  // Drags the store's list (held still before the release, so it does not glide on) until the
  // centre of `node` is well inside the list's viewport.
  void ScrollTo(const Engine::SceneObject& node) {
    const Engine::SceneObject& viewport = Store()->View()->E_ScrollViewScrollArea()->viewport.Get()->Owner();
    for (int i = 0; i < 30; ++i) {
      const Span view = ScreenSpan(viewport);
      const float y = ScreenSpan(node).Centre();
      if (y > view.bottom + 100 && y < view.top - 100) return;
      const float dy = std::clamp(view.Centre() - y, -200.0f, 200.0f);
      const int x = PixelX(view.x);
      const int y0 = PixelY(view.Centre());
      std::string script = "down " + std::to_string(x) + " " + std::to_string(y0) + "\n";
      for (int step = 1; step <= 10; ++step)
        script += "move " + std::to_string(x) + " " + std::to_string(PixelY(view.Centre() + dy * step / 10)) + "\n";
      script += "frames 30\nup " + std::to_string(x) + " " + std::to_string(PixelY(view.Centre() + dy)) + "\nframes 2\n";
      Play(script);
    }
    FAIL() << "the list never brought " << node.Path() << " into view";
  }
  void TapInList(SimpleWidgetBase* widget) {
    Engine::Button* button = ButtonOf(widget);
    ASSERT_NE(button, nullptr);
    ScrollTo(button->Owner());
    Tap(button);
  }
  ESGemTradePurchaseItem* Pack(std::size_t i) const { return Store()->esGemTradePurchaseItemList.at(i).Get(); }
  UIIAPWait* Wait() const { return UIComponentSystem::GetWindow<UIIAPWait>(ui_); }
  std::string Desc() const { return Wait()->View()->E_DescText()->text; }
  // The dialog's button label, or "" while it is hidden.
  std::string WaitButton() const {
    return Shown(Wait()->View()->E_CloseButtonButton()) ? Wait()->View()->E_CloseTextText()->text : "";
  }
  void CloseWait() { Tap(Wait()->View()->E_CloseButtonButton()); }
  UIReward* Popup() const { return UIComponentSystem::GetWindow<UIReward>(ui_); }
  void ClosePopup() { Tap(Popup()->View()->ESCloseBtn2()->View()->E_CloseButtonButton()); }
  void RunMs(int ms) { app_->RunFrames(ms / 20); }  // the host's 20 ms frames
  std::int32_t Gems() const { return e2e::Wallet()->gem; }
  RemoveAdComponent* RemoveAds() const { return store_->GetComponent<RemoveAdComponent>(); }

  InGameStoreComponent* store_ = nullptr;
};

// --- the window ----------------------------------------------------------------------------------

TEST_F(StoreWindowTest, ItListsEveryOfferOnceUnderItsGroupAndEveryShortcutOpensTheOneWindow) {
  Start();
  OpenFromHud();
  UIInGameStore* store = Store();
  UIInGameStoreViewComponent* view = store->View();
  struct Group {
    Engine::RectTransform* group;
    std::vector<Entity*> entries;
    std::size_t fixed;  // fixed nodes of the template in the group
  };
  auto entities = [](auto& list) {
    std::vector<Entity*> v;
    for (auto& ref : list) v.push_back(ref.Get());
    return v;
  };
  const Group groups[] = {{view->EG_GemTradeGroupRectTransform(), entities(store->esGemTradePurchaseItemList), 1},
                          {view->EG_TimeWrapGroupRectTransform(), entities(store->esTimeWrapPurchaseItemList), 0},
                          {view->EG_ProfitBoostGroupRectTransform(), entities(store->esProfitBoostPurchaseItemList), 0}};
  const std::size_t counts[] = {6, 3, 3};
  for (std::size_t g = 0; g < 3; ++g) {
    SCOPED_TRACE(g);
    ASSERT_EQ(groups[g].entries.size(), counts[g]);
    ASSERT_EQ(groups[g].group->Owner().Children().size(), counts[g] + groups[g].fixed);
    for (Entity* e : groups[g].entries) ASSERT_NE(e, nullptr);
  }
  // Packs in the collection's order, each bound to its own instance.
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(Pack(i)->data.Get()->configId, static_cast<std::int32_t>(i + 1));
    EXPECT_EQ(Pack(i)->View()->uiTransform.Get(), view->EG_GemTradeGroupRectTransform()->Owner().Children()[i + 1]);
  }
  EXPECT_TRUE(Shown(view->EG_RemoveAdsRectTransform()));
  EXPECT_FALSE(Shown(view->ESGemTradeAdItem()->View()->uiTransform.Get()));
  EXPECT_EQ(Text(view->ESRemoveAdForDays()->View()->ESRealCurrencyBtn()), "$2.99");
  EXPECT_EQ(Text(view->ESPermanentlyAdRemove()->View()->ESRealCurrencyBtn()), "$9.99");

  Tap(view->ESCloseBtn1()->View()->E_CloseButtonButton());
  EXPECT_FALSE(Visible(UIWindowIds::UIInGameStore));
  // The no-ads button (ads removed, its feature on) and the currency bar's shortcuts open the same
  // window with the same entries; a shortcut while it is shown changes nothing.
  AdComponentSystem::RemoveAllAds(AdComponentSystem::Get());
  InGameStoreComponentSystem::NoAdFeatureActivate(store_, 1006, 1);
  PlayerInfoComponentSystem::SetGem(e2e::Wallet(), 5);
  app_->RunFrames(1);
  Tap(UIMainSystem::Get(scene_)->View()->ESNoAdBtn()->View()->Button());
  ASSERT_TRUE(Visible(UIWindowIds::UIInGameStore));
  EXPECT_EQ(Store(), store);
  EXPECT_EQ(entities(store->esGemTradePurchaseItemList), groups[0].entries);
  const std::size_t count = EntityCount(scene_);
  Tap(view->ESCurrencyBar()->View()->E_GemInGameStoreButtonButton());
  EXPECT_TRUE(Visible(UIWindowIds::UIInGameStore));
  EXPECT_EQ(EntityCount(scene_), count);
}

// --- gem packs for real money ---------------------------------------------------------------------

TEST_F(StoreWindowTest, AGemPackBoughtThroughItsButtonShowsTheDialogThenThePopupOnlyForItsOwnSuccess) {
  Start();
  OpenFromHud();
  ESGemTradePurchaseItem* pouch = Pack(0);
  ESGemTradePurchaseItem* bag = Pack(1);
  ESGemTradePurchaseItemViewComponent* view = pouch->View();
  EXPECT_TRUE(Shown(view->ESDiscountDoubleText()->View()->LabelAt(0)));
  EXPECT_EQ(view->ESDiscountDoubleText()->View()->LabelAt(0)->text, "200");
  EXPECT_EQ(view->ESDiscountDoubleText()->View()->LabelAt(1)->text, "100");
  EXPECT_FALSE(Shown(view->E_RewardText()));

  // The first purchase of the run: the dialog's template loads on the next pump, the pump on
  // which the answer is due too; it is shown.
  app_->PurchaseService().QueueScript(kPouch, PurchaseScript::Succeed(0));
  TapInList(view->ESRealCurrencyBtn());
  ASSERT_TRUE(Visible(UIWindowIds::UIIAPWait));
  EXPECT_EQ(Desc(), "Purchase successful");
  EXPECT_EQ(WaitButton(), "Confirm");
  EXPECT_EQ(Gems(), 200);
  EXPECT_FALSE(Visible(UIWindowIds::UIReward));
  CloseWait();
  ASSERT_TRUE(Visible(UIWindowIds::UIReward));
  EXPECT_EQ(Popup()->reward.Get(), pouch->data.Get()->reward);
  ClosePopup();
  EXPECT_FALSE(Visible(UIWindowIds::UIReward));
  EXPECT_EQ(Gems(), 200);
  EXPECT_FALSE(Shown(view->ESDiscountDoubleText()->View()->LabelAt(0)));
  EXPECT_TRUE(Shown(view->E_RewardText()));
  EXPECT_EQ(view->E_RewardText()->text, "100");

  struct Case {
    const char* what;
    PurchaseScript script;
    int answerMs;  // when the dialog shows the answer
    const char* desc;
    std::int32_t gems;  // granted while the dialog is shown
    bool popup;
  };
  const Case cases[] = {
      {"a success: the plain amount", PurchaseScript::Succeed(1000), 1100, "Purchase successful", 100, true},
      {"a failure", PurchaseScript::Fail(1000), 1100, "Purchase failed", 0, false},
      {"a pending purchase", PurchaseScript::Pend(1000), 1100, kPending, 0, false},
      // The pending request above is still open: this one's failure is its own.
      {"a failure after a pending purchase", PurchaseScript::Fail(1000), 1100, "Purchase failed", 0, false},
      {"no answer: the bridge's failure at 5000 ms", PurchaseScript::NoAnswer(), 5100, "Purchase failed", 0, false},
      {"a failure after a timed-out purchase", PurchaseScript::Fail(1000), 1100, "Purchase failed", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app_->PurchaseService().QueueScript(kPouch, c.script);
    const std::int32_t before = Gems();
    TapInList(view->ESRealCurrencyBtn());
    ASSERT_TRUE(Visible(UIWindowIds::UIIAPWait));
    EXPECT_EQ(Desc(), "Please wait...");
    EXPECT_EQ(WaitButton(), "");
    RunMs(c.answerMs);
    EXPECT_EQ(Desc(), c.desc);
    EXPECT_NE(WaitButton(), "");
    EXPECT_EQ(Gems(), before + c.gems);
    CloseWait();
    EXPECT_EQ(Visible(UIWindowIds::UIReward), c.popup);
    if (c.popup) {
      EXPECT_EQ(Popup()->reward.Get(), pouch->data.Get()->reward);
      ClosePopup();
    }
    EXPECT_EQ(Gems(), before + c.gems);
  }

  // Another pack pending, closed, then its success comes late: granted once, and it does not
  // make the next purchase of the pack, which fails, show the popup.
  app_->PurchaseService().QueueScript(kBag, PurchaseScript::PendThenSucceed(1000, 3000));
  std::int32_t before = Gems();
  TapInList(bag->View()->ESRealCurrencyBtn());
  RunMs(1100);
  EXPECT_EQ(Desc(), kPending);
  CloseWait();
  RunMs(3000);
  EXPECT_EQ(Gems(), before + 1100);  // the bag's first purchase, doubled
  EXPECT_FALSE(Visible(UIWindowIds::UIReward));
  EXPECT_FALSE(bag->isPurchaseSuccess);
  app_->PurchaseService().QueueScript(kBag, PurchaseScript::Fail(1000));
  TapInList(bag->View()->ESRealCurrencyBtn());
  RunMs(1100);
  EXPECT_EQ(Desc(), "Purchase failed");
  CloseWait();
  EXPECT_FALSE(Visible(UIWindowIds::UIReward));
  EXPECT_EQ(Gems(), before + 1100);

  // Another product's answer while the dialog waits leaves it, and marks no entry.
  app_->PurchaseService().QueueScript(kPouch, PurchaseScript::Succeed(2000));
  before = Gems();
  TapInList(view->ESRealCurrencyBtn());
  RunMs(500);
  EntityEventSystem::Instance()->Publish(scene_, IAPPurchaseSuccessEvent{kBox});  // granted by the model
  app_->RunFrames(1);
  EXPECT_EQ(Desc(), "Please wait...");
  EXPECT_EQ(WaitButton(), "");
  EXPECT_FALSE(Pack(2)->isPurchaseSuccess);
  RunMs(1600);
  EXPECT_EQ(Desc(), "Purchase successful");
  CloseWait();
  ASSERT_TRUE(Visible(UIWindowIds::UIReward));
  EXPECT_EQ(Popup()->reward.Get(), pouch->data.Get()->reward);
  ClosePopup();
  EXPECT_EQ(Gems(), before + 2400 + 100);  // the box's first purchase doubled, then the pouch's
  const std::vector<std::string> requests{kPouch, kPouch, kPouch, kPouch, kPouch, kPouch, kPouch, kBag, kBag, kPouch};
  EXPECT_EQ(app_->PurchaseService().PurchaseRequests(), requests);
}

// --- the removals of ads ------------------------------------------------------------------------

TEST_F(StoreWindowTest, TheTimedRemovalShowsItsCountdownRefreshedEveryFrameOnlyWhileTheStoreIsShown) {
  Start();
  InGameStoreComponentSystem::NoAdFeatureActivate(store_, 1006, 1);
  OpenFromHud();
  ESRemoveAdForDays* entry = Store()->View()->ESRemoveAdForDays();
  ESRemoveAdForDaysViewComponent* view = entry->View();
  UIMainViewComponent* hud = UIMainSystem::Get(scene_)->View();
  EXPECT_FALSE(Shown(view->EG_RemoveAdCountDownRectTransform()));
  EXPECT_FALSE(Shown(hud->ESNoAdBtn()->View()->Button()));

  app_->PurchaseService().QueueScript(kWeek, PurchaseScript::Succeed(1000));
  TapInList(view->ESRealCurrencyBtn());
  RunMs(1100);
  EXPECT_EQ(Desc(), "Purchase successful");
  EXPECT_FALSE(AdComponentSystem::IsAdEnable(AdComponentSystem::Get()));
  // The HUD follows at once: the no-ads button shows, the gems-for-ad button hides.
  EXPECT_TRUE(hud->ESNoAdBtn()->View()->Button()->Owner().ActiveSelf());
  EXPECT_FALSE(hud->ESStoreAdGem()->View()->E_StoreAdGemBtnButton()->Owner().ActiveSelf());
  CloseWait();
  ASSERT_TRUE(Visible(UIWindowIds::UIReward));
  RemoveAllAdsForDaysComponent* offer = RemoveAdComponentSystem::GetForDays(RemoveAds());
  EXPECT_EQ(Popup()->reward.Get(), offer->reward);
  ClosePopup();

  ASSERT_TRUE(Shown(view->EG_RemoveAdCountDownRectTransform()));
  auto shownNow = [&] {
    return TimeFormat::Translate(ETimeFormatType::Four, static_cast<double>(offer->actionTimer->restTime / 1000))
        .value_or("");
  };
  EXPECT_EQ(Text(view->ESTimeText()), shownNow());
  EXPECT_EQ(Text(view->ESTimeText()).size(), std::string("07D 00H 00M").size());
  const std::string early = Text(view->ESTimeText());
  RunMs(61000);
  EXPECT_NE(Text(view->ESTimeText()), early);
  EXPECT_EQ(Text(view->ESTimeText()), shownNow());

  // Hidden, the store leaves it as it was; shown again, it is current.
  Tap(Store()->View()->ESCloseBtn1()->View()->E_CloseButtonButton());
  const std::string atHide = Text(view->ESTimeText());
  RunMs(61000);
  EXPECT_EQ(Text(view->ESTimeText()), atHide);
  Tap(hud->ESNoAdBtn()->View()->Button());
  ASSERT_TRUE(Visible(UIWindowIds::UIInGameStore));
  EXPECT_EQ(Text(view->ESTimeText()), shownNow());
  EXPECT_NE(Text(view->ESTimeText()), atHide);
}

TEST_F(StoreWindowTest, ThePermanentRemovalPaysItsGemsHidesTheGroupForGoodAndLeavesTheTimedEntryInert) {
  Start();
  OpenFromHud();
  UIInGameStoreViewComponent* view = Store()->View();
  ESRemoveAdForDays* timed = view->ESRemoveAdForDays();
  ESPermanentlyAdRemove* permanent = view->ESPermanentlyAdRemove();
  // The timed removal runs, so the store refreshes its countdown every frame.
  app_->PurchaseService().QueueScript(kWeek, PurchaseScript::Succeed(1000));
  TapInList(timed->View()->ESRealCurrencyBtn());
  RunMs(1100);
  CloseWait();
  ClosePopup();
  ASSERT_TRUE(Shown(timed->View()->EG_RemoveAdCountDownRectTransform()));

  const std::int32_t before = Gems();
  app_->PurchaseService().QueueScript(kForever, PurchaseScript::Succeed(1000));
  Engine::Button* forever = ButtonOf(permanent->View()->ESRealCurrencyBtn());
  TapInList(permanent->View()->ESRealCurrencyBtn());
  RunMs(1100);
  EXPECT_EQ(Desc(), "Purchase successful");
  EXPECT_EQ(Gems(), before + 500);
  EXPECT_EQ(RemoveAdComponentSystem::GetForDays(RemoveAds()), nullptr);  // the timed offer is gone
  EXPECT_FALSE(Shown(view->EG_RemoveAdsRectTransform()));
  CloseWait();
  ASSERT_TRUE(Visible(UIWindowIds::UIReward));
  EXPECT_EQ(RewardSystem::DocData(Popup()->reward.Get()).Id, 32);
  ClosePopup();
  app_->RunFrames(30);  // the store shown, the timed entry's frames find no offer

  // The hidden group's buttons do nothing now.
  const std::size_t requests = app_->PurchaseService().PurchaseRequests().size();
  forever->onClick.Invoke();
  ButtonOf(timed->View()->ESRealCurrencyBtn())->onClick.Invoke();
  app_->RunFrames(30);
  EXPECT_FALSE(Visible(UIWindowIds::UIIAPWait));
  EXPECT_EQ(app_->PurchaseService().PurchaseRequests().size(), requests);
  EXPECT_EQ(Gems(), before + 500);

  // After a restart ads stay removed for good and the group stays hidden.
  app_->Quit();
  app_.reset();
  Start();
  OpenFromHud();
  EXPECT_FALSE(Shown(Store()->View()->EG_RemoveAdsRectTransform()));
}

TEST_F(StoreWindowTest, TheGemsForAdEntryTheStoreNeverShowsClaimsOnceGivenItsItem) {
  Start();
  OpenFromHud();
  ESGemTradeAdItem* entry = Store()->View()->ESGemTradeAdItem();
  EXPECT_FALSE(Shown(entry->View()->uiTransform.Get()));
  EXPECT_EQ(entry->data.Get(), nullptr);
  ESGemTradeAdItemSystem::Refresh(entry);  // no item: nothing
  EXPECT_EQ(entry->View()->E_RewardText()->text, "");

  GemTradeAdItem* item = GemTradeAdItemSystem::Instance();
  entry->data = EntityRef<GemTradeAdItem>(item);
  ESGemTradeAdItemSystem::RegisterUIEvent(entry);
  ESGemTradeAdItemSystem::ShowWindow(entry, nullptr);
  ESGemTradeAdItemViewComponent* view = entry->View();
  EXPECT_EQ(view->E_RewardText()->text, "10");
  AdComponentSystem::RemoveAllAds(AdComponentSystem::Get());  // the claim is granted at once then
  for (int left = 4; left >= 0; --left) {
    SCOPED_TRACE(left);
    const std::int32_t before = Gems();
    ButtonOf(view->ESAdCountBtn())->onClick.Invoke();
    app_->RunFrames(2);
    EXPECT_EQ(Gems(), before + 10);
    EXPECT_EQ(item->claimedRewardTimes, left);
    ASSERT_TRUE(Visible(UIWindowIds::UIReward));
    EXPECT_EQ(Popup()->reward.Get(), item->reward);
    ClosePopup();
    SimpleWidgetBase* shown = left > 0 ? static_cast<SimpleWidgetBase*>(view->ESAdCountBtn())
                                       : static_cast<SimpleWidgetBase*>(view->ESAdCountGrayBtn());
    EXPECT_TRUE(shown->BaseView()->NodeAt(0)->ActiveSelf());
    EXPECT_EQ(Text(shown), std::to_string(left) + "/5");
  }
  EXPECT_FALSE(view->ESAdCountBtn()->BaseView()->NodeAt(0)->ActiveSelf());
  const std::int32_t before = Gems();
  ButtonOf(view->ESAdCountBtn())->onClick.Invoke();  // no claims left: nothing
  app_->RunFrames(2);
  EXPECT_EQ(Gems(), before);
  EXPECT_FALSE(Visible(UIWindowIds::UIReward));
}

// --- offers paid with gems ----------------------------------------------------------------------

TEST_F(StoreWindowTest, GemOffersPayShowThePopupAndLeaveNothingBehindOrOnlyAskForTheOpenStore) {
  Start();
  OpenFromHud();
  UIInGameStore* store = Store();
  for (std::size_t i = 0; i < store->esTimeWrapPurchaseItemList.size(); ++i) {
    SCOPED_TRACE(i);
    ESTimeWrapPurchaseItem* warp = store->esTimeWrapPurchaseItemList[i].Get();
    const std::int32_t price = TimeWrapPurchaseItemSystem::DocData(warp->data.Get()).Price;
    PlayerInfoComponentSystem::SetGem(e2e::Wallet(), price);
    app_->RunFrames(1);
    const std::size_t rewards = EntityCount<Reward>(scene_);
    TapInList(warp->View()->ESGemBtn());
    EXPECT_EQ(Gems(), 0);
    ASSERT_TRUE(Visible(UIWindowIds::UIReward));
    EXPECT_EQ(RewardSystem::DocData(Popup()->reward.Get()).Id, TimeWrapPurchaseItemSystem::DocData(warp->data.Get()).RewardId);
    EXPECT_EQ(EntityCount<Reward>(scene_), rewards + 1);  // the warp's reward, built for the popup
    ClosePopup();
    EXPECT_EQ(EntityCount<Reward>(scene_), rewards);
  }
  ESProfitBoostPurchaseItem* boost = store->esProfitBoostPurchaseItemList.at(0).Get();
  PlayerInfoComponentSystem::SetGem(e2e::Wallet(), 40);
  TapInList(boost->View()->ESGemBtn());
  EXPECT_EQ(Gems(), 0);
  EXPECT_EQ(ProfitBoostComponentSystem::GetFactor(), 2);
  ASSERT_TRUE(Visible(UIWindowIds::UIReward));
  ClosePopup();

  // Too few gems: nothing paid, no popup, the store stays as it is.
  const double money = e2e::Wallet()->money;
  const std::size_t count = EntityCount(scene_);
  for (SimpleWidgetBase* button : {static_cast<SimpleWidgetBase*>(boost->View()->ESGemBtn()),
                                   static_cast<SimpleWidgetBase*>(store->esTimeWrapPurchaseItemList[0].Get()->View()->ESGemBtn())}) {
    TapInList(button);
    EXPECT_TRUE(Visible(UIWindowIds::UIInGameStore));
    EXPECT_FALSE(Visible(UIWindowIds::UIReward));
    EXPECT_EQ(Gems(), 0);
    EXPECT_DOUBLE_EQ(e2e::Wallet()->money, money);
    EXPECT_EQ(EntityCount(scene_), count);
  }
}

TEST_F(StoreWindowTest, AProfitBoostOfAnHourShows1h) {
  Start();
  std::vector<DocRewardInfo> infos = ConfigTables().TbRewardInfo().DataList();
  RowStorage texts;  // the rows outlive the tables they were copied from
  for (DocRewardInfo& info : infos) KeepViewsIn(info, texts);
  app_->Quit();
  app_.reset();
  for (DocRewardInfo& info : infos)
    if (info.Id == 11) info.IntValue1 = 3600000;
  app_ = AppWithTable("tbrewardinfo", infos);
  while (!app_->StartupDone() && !app_->StartupFailed()) app_->RunFrames(1);
  ASSERT_TRUE(app_->StartupDone()) << app_->StartupError();
  scene_ = Root::RootScene();
  ui_ = scene_->GetComponent<UIComponent>();
  CloseNewProducerWindow();
  store_ = InGameStoreComponentSystem::Instance();
  OpenFromHud();
  EXPECT_EQ(Text(Store()->esProfitBoostPurchaseItemList.at(0).Get()->View()->ESTimeText()), "1h");
}

}  // namespace
