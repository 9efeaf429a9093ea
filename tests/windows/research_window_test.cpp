// The research window on the default content, opened through the window manager and driven by
// taps: its two tabs, the rows of page One in their money, ad and max patterns, and the list
// rebuilt by every level-up, gem and money change while it is shown.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/core/input_script.h"
#include "e2e/started_game_fixture.h"
#include "model/research_component.h"
#include "model/research_item.h"
#include "model/wrap_feature_component.h"
#include "monetisation/ad_component.h"
#include "platform/audio.h"
#include "support/event_count.h"
#include "support/log_capture.h"
#include "ui/ui_component.h"
#include "view/view_events.h"
#include "windows/ui_research.h"

namespace {

using namespace Velloran;

UIComponent* Ui() { return Root::RootScene()->GetComponent<UIComponent>(); }

// The counting handlers are registered when SetUp passes the catalogue to Start. Tests compare
// this total with plain 0 or 1, so they depend on a count that begins at zero for each test.
int Successes() { return testsupport::EventCount<ResearchUpgradeSuccessEvent>::Count(); }

// Tests the whole parent chain, not just the node's own flag, so a widget under an inactive parent
// counts as hidden. A missing root node counts as hidden too.
bool Shown(const SimpleWidgetBase* widget) {
  Engine::SceneObject* node = widget->BaseView()->NodeAt(0);
  return node != nullptr && node->ActiveInHierarchy();
}
bool Shown(const Engine::Behaviour* element) { return element != nullptr && element->Owner().ActiveInHierarchy(); }

// Looked up from the model on each call, so a check made after a purchase reads the current offer
// and not one remembered from before.
ResearchPage* PageOne() {
  return ResearchComponentSystem::GetPage(WorldSystem::GetResearchComponent(e2e::FirstWorld()), ResearchPageType::One);
}

class ResearchWindowTest : public e2e::GameAppFixture {
 protected:
  void SetUp() override {
    e2e::GameAppFixture::SetUp();
    Start({}, &testsupport::CatalogueCounting<ResearchUpgradeSuccessEvent>);
  }

  // The show task is not awaited; the two frames give it time to finish before visibility is
  // checked. A failed check does not stop the test, so callers test the returned pointer
  // themselves.
  UIResearch* Open() {
    UIComponentSystem::ShowWindow(Ui(), UIWindowIds::UIResearch).Forget();
    app->RunFrames(2);
    EXPECT_TRUE(UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIResearch));
    return UIComponentSystem::GetWindow<UIResearch>(Ui());
  }
  // Goes through the input script by scene path, so the tap takes the route of player input
  // instead of calling the click handler. The two extra frames let its effects land before the
  // next check. A null target fails the test but leaves just this helper, as ASSERT returns from
  // the enclosing function.
  void Tap(Engine::Behaviour* target) {
    ASSERT_NE(target, nullptr);
    InputScript::Parse("tap " + target->Owner().Path() + "\nframes 2\n", "tap.txt").Play(*app);
  }
  void Tap(SimpleWidgetBase* widget) { Tap(widget->BaseView()->ButtonAt(0)); }

  static LoopVerticalScrollView* List(UIResearch* w) { return w->View()->E_LoopVerticalScrollViewLoopVerticalScrollView(); }
  // The live cells under the list's content.
  static int LiveCells(UIResearch* w) {
    int n = 0;
    for (Engine::SceneObject* child : List(w)->contentRectTransform->Owner().Children())
      if (child->ActiveSelf()) ++n;
    return n;
  }
  // Null stands for a window without a row map, which is its state once hidden. An index that has
  // no row is not covered by this check, so callers ask for rows of a filled list.
  static Scroll_ItemResearchInfo* Row(UIResearch* w, int i) {
    return w->scrollItemResearchInfos ? w->scrollItemResearchInfos->at(i) : nullptr;
  }
  // Every row shows the item of the page's offer at its index.
  static void ExpectRowsOfPageOne(UIResearch* w) {
    const std::vector<ResearchItem*>& offer = PageOne()->researchToUnlockList;
    ASSERT_FALSE(offer.empty());
    // The count check below wants one live cell per offered item, so this helper suits short
    // offers where each item has its cell at the same time.
    ASSERT_LE(offer.size(), 6u);
    EXPECT_EQ(LiveCells(w), static_cast<int>(offer.size()));
    ASSERT_EQ(w->scrollItemResearchInfos->size(), offer.size());
    for (std::size_t i = 0; i < offer.size(); ++i) {
      Scroll_ItemResearchInfo* row = Row(w, static_cast<int>(i));
      // The pointer proves which item the row is bound to; the title then proves that its text was
      // drawn from that item.
      EXPECT_EQ(row->research.Get(), offer[i]);
      EXPECT_EQ(row->View()->E_ResearchNameText()->text, ResearchItemSystem::DocData(offer[i]).Title);
    }
  }

};

TEST_F(ResearchWindowTest, OpensOnPageOneAndTheRightTabShowsAnEmptyListWithoutErrors) {
  // Capture begins before the window opens, so errors from opening, switching tabs, closing and
  // reopening all reach the final check.
  testsupport::ScopedLogCapture log;
  UIResearch* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isShow);
  EXPECT_EQ(w->currentPageType, ResearchPageType::One);
  ExpectRowsOfPageOne(w);
  EXPECT_FALSE(w->View()->ESResearchItemAdditionOption()->View()->uiTransform->ActiveSelf());

  ESToggleGroupViewComponent* tabs = w->View()->ESToggleGroup()->View();
  Tap(tabs->E_RightToggleToggle());
  EXPECT_EQ(w->currentPageType, ResearchPageType::Two);
  EXPECT_EQ(LiveCells(w), 0);
  // Money and gem changes on the empty page stay quiet.
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 12345);
  PlayerInfoComponentSystem::SetGem(e2e::Wallet(), 77);
  EXPECT_EQ(LiveCells(w), 0);
  Tap(tabs->E_LeftToggleToggle());
  EXPECT_EQ(w->currentPageType, ResearchPageType::One);
  ExpectRowsOfPageOne(w);

  // Closed on page Two, opened again on page One.
  Tap(tabs->E_RightToggleToggle());
  Tap(w->View()->ESCloseBtn1()->View()->E_CloseButtonButton());
  EXPECT_FALSE(UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIResearch));
  // Closing must drop the row map and the world reference, not just hide the nodes.
  EXPECT_FALSE(w->isShow);
  EXPECT_EQ(w->scrollItemResearchInfos, nullptr);
  EXPECT_EQ(w->world.Get(), nullptr);
  EXPECT_EQ(LiveCells(w), 0);
  // The same window object has to come back, which is why the tab pointers fetched earlier can
  // still be used below.
  ASSERT_EQ(Open(), w);
  EXPECT_EQ(w->currentPageType, ResearchPageType::One);
  // The toggle was left on the right tab at closing, so reopening has to reset it along with the
  // page type.
  EXPECT_TRUE(tabs->E_LeftToggleToggle()->IsOn());
  ExpectRowsOfPageOne(w);
  // The streamed message is evaluated on failure alone, so front() is not called on an empty list.
  EXPECT_TRUE(log->errors.empty()) << log->errors.front();
}

TEST_F(ResearchWindowTest, BuyingAStepPlaysTheSoundOnceAndRebuildsTheListFromTheNewOffer) {
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e12);
  UIResearch* w = Open();
  ASSERT_NE(w, nullptr);
  Scroll_ItemResearchInfo* row = Row(w, 0);
  ResearchItem* bought = row->research.Get();
  // Copied by value, because the level and next id from before the tap are still needed after the
  // purchase has moved the line on.
  const DocResearchItem before = ResearchItemSystem::DocData(bought);
  ASSERT_GT(before.NextId, 0);
  ASSERT_TRUE(Shown(row->View()->ESMoneyBtn()));
  EXPECT_FALSE(Shown(row->View()->ESMoneyGrayBtn()));
  EXPECT_FALSE(Shown(row->View()->ESAdBtn()));
  EXPECT_FALSE(Shown(row->View()->E_MAXImage()));
  EXPECT_EQ(row->View()->E_LevelTextText()->text, "Lv " + std::to_string(before.Level));

  // The log's count is cumulative, so the checks compare against this starting value.
  const int sounds = Engine::AudioLog::StartCount("升级");
  const double money = e2e::Wallet()->money;
  Tap(row->View()->ESMoneyBtn());
  EXPECT_EQ(Engine::AudioLog::StartCount("升级"), sounds + 1);
  EXPECT_EQ(Successes(), 1);
  EXPECT_LT(e2e::Wallet()->money, money);
  // The rows are new entities showing the page's new offer, the bought line at its next step.
  ExpectRowsOfPageOne(w);
  // The whole offer is searched, since the test does not assume that the bought line keeps its
  // index.
  bool nextStepOffered = false;
  for (ResearchItem* item : PageOne()->researchToUnlockList)
    nextStepOffered |= ResearchItemSystem::DocData(item).Id == before.NextId;
  EXPECT_TRUE(nextStepOffered);
}

TEST_F(ResearchWindowTest, AShortRowShowsTheGrayPriceAndTheAdWhichResearchesAtOnceWithAdsRemoved) {
  // Set before opening, so the first drawing of the rows already uses the pattern for too little
  // money.
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 0);
  UIResearch* w = Open();
  ASSERT_NE(w, nullptr);
  Scroll_ItemResearchInfo* row = Row(w, 0);
  EXPECT_FALSE(Shown(row->View()->ESMoneyBtn()));
  EXPECT_TRUE(Shown(row->View()->ESMoneyGrayBtn()));
  EXPECT_TRUE(Shown(row->View()->ESAdBtn()));
  EXPECT_FALSE(Shown(row->View()->ESGemBtn()));
  EXPECT_FALSE(Shown(row->View()->ESGemGrayBtn()));

  // A tap on the gray price buys nothing.
  const int sounds = Engine::AudioLog::StartCount("升级");
  const int id = ResearchItemSystem::DocData(row->research.Get()).Id;
  Tap(row->View()->ESMoneyGrayBtn());
  EXPECT_EQ(Engine::AudioLog::StartCount("升级"), sounds);
  EXPECT_EQ(Successes(), 0);

  AdComponentSystem::RemoveAllAdsPermanently(AdComponentSystem::Get());
  Tap(row->View()->ESAdBtn());
  // With ads removed, the button must grant the research without a rewarded ad being shown.
  EXPECT_EQ(app->AdSdk().ShowCount(Engine::AdKind::Rewarded), 0);
  EXPECT_EQ(Engine::AudioLog::StartCount("升级"), sounds + 1);
  EXPECT_EQ(Successes(), 1);
  ExpectRowsOfPageOne(w);
  // The step just researched must have left the offer; its id was saved before the tap for this
  // search.
  bool stillOffered = false;
  for (ResearchItem* item : PageOne()->researchToUnlockList) stillOffered |= ResearchItemSystem::DocData(item).Id == id;
  EXPECT_FALSE(stillOffered);
}

TEST_F(ResearchWindowTest, ALineAtItsLastStepShowsOnlyTheMaxBadgeAndEveryBonusReadsAsAWholePercentage) {
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 0);
  UIResearch* w = Open();
  ASSERT_NE(w, nullptr);
  // The whole text must match: "+5%" and "+120%" pass, while "+0%", "+2.5%" and "5%" fail.
  const std::regex wholePercent(R"(\+[1-9][0-9]*%)");
  // The first line levelled up step by step through the model; each level-up rebuilds the list.
  for (int guard = 0; guard < 20; ++guard) {
    // Fetched again on each pass, because the level-up at the end of the previous pass replaced
    // the rows.
    Scroll_ItemResearchInfo* row = Row(w, 0);
    ASSERT_NE(row, nullptr);
    for (auto& [index, r] : *w->scrollItemResearchInfos) {
      SCOPED_TRACE(index);
      EXPECT_TRUE(std::regex_match(r->View()->E_TotalAddValueTextText()->text, wholePercent))
          << r->View()->E_TotalAddValueTextText()->text;
    }
    const DocResearchItem& doc = ResearchItemSystem::DocData(row->research.Get());
    // A next id of zero or below marks the last step, where no price or ad button may remain.
    if (doc.NextId <= 0) {
      for (SimpleWidgetBase* b : std::vector<SimpleWidgetBase*>{row->View()->ESMoneyBtn(), row->View()->ESMoneyGrayBtn(),
                                                               row->View()->ESGemBtn(), row->View()->ESGemGrayBtn(),
                                                               row->View()->ESAdBtn()})
        EXPECT_FALSE(Shown(b));
      EXPECT_TRUE(Shown(row->View()->E_MAXImage()));
      // The casts keep the division fractional: level 3 of 5 gives 0.6, where integers would give
      // 0.
      EXPECT_FLOAT_EQ(row->View()->E_ProgressBarImage()->FillAmount(),
                      static_cast<float>(doc.Level) / static_cast<float>(doc.MaxLevel));
      return;
    }
    EXPECT_FALSE(Shown(row->View()->E_MAXImage()));
    // Expected to succeed with the wallet at 0, so the model call itself does not depend on money.
    ASSERT_TRUE(ResearchItemSystem::DoLevelUp(row->research.Get()));
  }
  FAIL() << "the first line never reached its last step";
}

TEST_F(ResearchWindowTest, AGemChangeRebuildsTheListWhileShownAndNothingWhileHidden) {
  UIResearch* w = Open();
  ASSERT_NE(w, nullptr);
  Scroll_ItemResearchInfo* first = Row(w, 0);
  // Kept as a number, so the id from before the gem change can be compared with the one reported
  // after the rebuild.
  const std::int64_t firstId = first->InstanceId();
  PlayerInfoComponentSystem::SetGem(e2e::Wallet(), 500);
  ASSERT_NE(Row(w, 0), nullptr);
  EXPECT_NE(first->InstanceId(), firstId);
  ExpectRowsOfPageOne(w);

  UIComponentSystem::HideWindow(Ui(), UIWindowIds::UIResearch);
  app->RunFrames(1);
  // Started after hiding, so the error check covers just the two wallet changes made while the
  // window is closed.
  testsupport::ScopedLogCapture log;
  PlayerInfoComponentSystem::SetGem(e2e::Wallet(), 600);
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 600);
  EXPECT_EQ(w->scrollItemResearchInfos, nullptr);
  EXPECT_EQ(LiveCells(w), 0);
  EXPECT_TRUE(log->errors.empty());
}

TEST_F(ResearchWindowTest, TheAdditionOptionRowShowsAGemPriceOnlyWhileItsOptionIsOn) {
  PlayerInfoComponentSystem::SetGem(e2e::Wallet(), 0);
  UIResearch* w = Open();
  ASSERT_NE(w, nullptr);
  ESResearchItemAdditionOption* panel = w->View()->ESResearchItemAdditionOption();
  ResearchItem* item = PageOne()->researchToUnlockList.at(0);
  // Called directly with show set to true while the option is off: the row is still created and
  // filled, but stays inactive.
  ESResearchItemAdditionOptionSystem::RefreshScrollItem(panel, true, item);
  Scroll_ItemResearchInfo* row = panel->scrollItem.Get();
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->View()->uiTransform->ActiveSelf()) << "the option is off";
  EXPECT_EQ(row->View()->E_ResearchNameText()->text, ResearchItemSystem::DocData(item).Title);

  ResearchComponent* research = WorldSystem::GetResearchComponent(e2e::FirstWorld());
  ASSERT_TRUE(WrapFeatureComponentSystem::Activate(research->addOptionFeatureComponent, 1 << 30, 1 << 30));
  ASSERT_TRUE(ResearchComponentSystem::IsAddOptionActive(research));
  // False comes first so that the last pass leaves the row shown for the button checks below. Both
  // passes must reuse the row made earlier.
  for (const bool show : {false, true}) {
    SCOPED_TRACE(show);
    ESResearchItemAdditionOptionSystem::RefreshScrollItem(panel, show, item);
    EXPECT_EQ(panel->scrollItem.Get(), row);
    EXPECT_EQ(row->View()->uiTransform->ActiveSelf(), show);
  }
  // These checks read each node's own flag instead of using Shown, because the panel above them is
  // inactive and Shown would report every button as hidden. With 0 gems the gray price is the one
  // switched on.
  EXPECT_TRUE(row->View()->ESGemGrayBtn()->BaseView()->NodeAt(0)->ActiveSelf());
  EXPECT_FALSE(row->View()->ESGemBtn()->BaseView()->NodeAt(0)->ActiveSelf());
  EXPECT_FALSE(row->View()->ESMoneyBtn()->BaseView()->NodeAt(0)->ActiveSelf());
  EXPECT_FALSE(row->View()->ESAdBtn()->BaseView()->NodeAt(0)->ActiveSelf());
  // The window keeps the panel itself hidden.
  EXPECT_FALSE(panel->View()->uiTransform->ActiveSelf());
}

}  // namespace
