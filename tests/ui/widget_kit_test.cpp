// The widget kit on the default content: every family bound through an owner's getters to its
// shipped template ("ES_AdBtn", ...), in the running game.
#include "ui/widget_kit.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/template_readers.h"
#include "framework/asset_container.h"
#include "framework/framework_catalogue.h"
#include "framework/root.h"
#include "framework/scene_object_pool.h"
#include "framework/timer_invoke_type.h"
#include "model/reward.h"
#include "model/wrap_progress_component.h"
#include "model/wrap_progress_reward_component.h"
#include "model/wrap_repeated_rest_timer.h"
#include "monetisation/ad_component.h"
#include "monetisation/in_game_store_component.h"
#include "monetisation/profit_boost_component.h"
#include "platform/content_asset_store.h"
#include "platform/scene.h"
#include "support/framework_fixture.h"
#include "ui/es_close_widgets.h"
#include "ui/es_kit_buttons.h"
#include "ui/es_progress_bar_with_item.h"
#include "ui/es_reward_item1.h"
#include "ui/es_star_bar.h"
#include "ui/es_time_img.h"
#include "ui/es_toggle_group.h"
#include "ui/simple_widgets.h"
#include "ui/ui_button_group_helper.h"
#include "ui/ui_catalogue.h"
#include "ui/ui_component.h"
#include "ui/widget_events.h"
#include "ui_game_fixture.h"

using namespace Velloran;

namespace {

// The behaviour families the host binds besides the 25 simple ones.
constexpr std::string_view kBehaviourFamilies[] = {
    "ESBlackBGClose", "ESCloseBtn1",   "ESNoThanksBtn", "ESMessageNoThanksBtn",  "ESAdCountBtn1",
    "ESGemGrayBtn",   "ESToggleGroup", "ESStarBar",     "ESProgressBarWithItem", "ESTimeImg"};

// An owner whose table has one widget row per family, at "ES_<family without ES>".
class KitHostView final : public ViewComponent {
 public:
  // Passes the shared row table to the base, so each host view uses the same static rows.
  KitHostView() : ViewComponent(HostRows()) {}
  // Builds the table once, on first use. The paths are made in a static list of their own because
  // the rows refer to that text without owning it; the list must live as long as the rows and must
  // not change after they are built.
  static const std::vector<Engine::BindingRow>& HostRows() {
    static const std::vector<std::string> paths = [] {
      std::vector<std::string> p;
      // Drops the leading "ES" and puts "ES_" in front, so the family "ESAdBtn" gets the path
      // "ES_AdBtn".
      for (const SimpleFamily& f : kSimpleFamilies) p.push_back("ES_" + std::string(f.name.substr(2)));
      for (std::string_view f : kBehaviourFamilies) p.push_back("ES_" + std::string(f.substr(2)));
      return p;
    }();
    static const std::vector<Engine::BindingRow> rows = [] {
      std::vector<Engine::BindingRow> r;
      // Simple families come first, in the order of kSimpleFamilies, followed by the behaviour
      // families at kSimpleFamilyCount + i. The paths were pushed in the same order, so both loops
      // can index them directly.
      for (std::size_t i = 0; i < kSimpleFamilyCount; ++i)
        r.push_back({kSimpleFamilies[i].name, paths[i], kSimpleFamilies[i].name});
      for (std::size_t i = 0; i < std::size(kBehaviourFamilies); ++i)
        r.push_back({kBehaviourFamilies[i], paths[kSimpleFamilyCount + i], kBehaviourFamilies[i]});
      return r;
    }();
    return rows;
  }
  template <class W>
  W* Get(std::string_view family) {
    // Searches the rows for the family's name; the row index found is also the index by which the
    // base binds the widget. An unknown name fails the test and yields null.
    const auto& rows = HostRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].kind == family) return Widget<W>(i);
    ADD_FAILURE() << "no host row for " << family;
    return nullptr;
  }
  template <class W>
  W* Get() {
    // For simple widgets the type already carries its family id, so no name has to be given.
    return Get<W>(FamilyOf(W::kId).name);
  }
};

// Expands the index sequence into one Get call per simple family. Entry i of the result belongs to
// kSimpleFamilies[i], and the tests below walk both side by side.
template <std::size_t... I>
std::array<SimpleWidgetBase*, kSimpleFamilyCount> AllSimple(KitHostView* host, std::index_sequence<I...>) {
  return {host->Get<SimpleWidget<static_cast<SimpleFamilyId>(I)>>()...};
}

// Counts the enable notices of its node.
class EnableCounter final : public Engine::Behaviour {
 public:
  int enables = 0, disables = 0;

 protected:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

class WidgetKitTest : public testsupport_ui::UIGameTest {
 protected:
  void SetUp() override {
    // The game has to be running first, since the layer node, the asset container and the root
    // scene used below all come from it.
    UIGameTest::SetUp();
    Engine::SceneObject* layer = Engine::SceneGraph::Instance().Find("Launcher/UIRoot/NormalRoot", true);
    ASSERT_NE(layer, nullptr);
    Engine::SceneObject& node = Engine::SceneObject::Create("KitHost", layer);
    hostNode = node.Ref();
    // Puts one instance of each family's template below the host node. The row's path serves both
    // as the template key here and as the place where the getter later looks for the widget.
    for (const Engine::BindingRow& row : KitHostView::HostRows())
      AssetContainerComponentSystem::Instantiate(Assets(), std::string(row.path), &node);
    // The host sits on an entity of its own, so disposing that one parent in TearDown takes the
    // host and its widgets along.
    host = Root::RootScene()->AddChild<Entity>()->AddComponent<KitHostView>();
    // The getters resolve their paths from this node, so it has to be set before the first one is
    // called.
    host->uiTransform = hostNode;
  }
  void TearDown() override {
    // The host is still null if SetUp stopped early. The owner is disposed before the base
    // TearDown quits the game, while the components it relies on still exist.
    if (Entity* owner = host ? host->Parent() : nullptr) owner->Dispose();
    UIGameTest::TearDown();
  }
  static AssetContainerComponent* Assets() {
    return Root::RootScene()->GetComponent<AssetContainerComponent>();
  }
  static UIComponent* UI() { return Root::RootScene()->GetComponent<UIComponent>(); }
  static AdComponent* Ads() { return AdComponentSystem::Get(); }
  // Looks at the node's own switch, not at its parents, so a hidden ancestor does not matter. A
  // missing element counts as inactive.
  static bool Active(Engine::Behaviour* element) {
    return element != nullptr && element->Owner().ActiveSelf();
  }

  Engine::SceneObjectRef hostNode;
  KitHostView* host = nullptr;
};

// ---------------------------------------------------------------------------
// The 25 simple families
// ---------------------------------------------------------------------------

struct TextCase {
  // One formatting case. The write function sets the text and returns the widget it wrote to, and
  // slot selects which of that widget's labels is then read.
  const char* what;
  std::function<SimpleWidgetBase*(KitHostView&)> write;
  int slot;
  std::string expected;
};

TEST_F(WidgetKitTest, SetTextWritesEachSimpleFamilysFormatIntoItsLabel) {
  // The inline sprite tags that precede amounts. Values are cut, not rounded: 2.56 seconds give
  // "2.5s", and 3700 seconds in the one-unit format give "1h".
  const std::string coin = "<sprite name=T_钱> ", gem = "<sprite name=T_钻石> ", ad = "<sprite name=T_广告> ";
  // clang-format off
  const TextCase cases[] = {
      {"money button", [](KitHostView& h) { auto* w = h.Get<ESMoneyBtn>(); ESMoneyBtnSystem::SetText(w, 1234); return w; }, 0, coin + "1.23K"},
      {"money gray twin", [](KitHostView& h) { auto* w = h.Get<ESMoneyGrayBtn>(); ESMoneyGrayBtnSystem::SetText(w, 1234); return w; }, 0, coin + "1.23K"},
      {"money label", [](KitHostView& h) { auto* w = h.Get<ESMoneyText>(); ESMoneyTextSystem::SetText(w, 999); return w; }, 0, coin + "999"},
      {"money unlock (nested label)", [](KitHostView& h) { auto* w = h.Get<ESMoneyUnlockBtn>(); ESMoneyUnlockBtnSystem::SetText(w, 1234567); return w; }, 0, coin + "1.23M"},
      {"money unlock gray (nested)", [](KitHostView& h) { auto* w = h.Get<ESMoneyUnlockGrayBtn>(); ESMoneyUnlockGrayBtnSystem::SetText(w, 1234); return w; }, 0, coin + "1.23K"},
      {"message ad reward", [](KitHostView& h) { auto* w = h.Get<ESMessageAdBtn>(); ESMessageAdBtnSystem::SetText(w, 1234); return w; }, 0, coin + "1.23K"},
      {"money ad reward", [](KitHostView& h) { auto* w = h.Get<ESMoneyAdBtn>(); ESMoneyAdBtnSystem::SetText(w, 1234); return w; }, 0, coin + "1.23K"},
      {"gem button", [](KitHostView& h) { auto* w = h.Get<ESGemBtn>(); ESGemBtnSystem::SetText(w, 1234); return w; }, 0, gem + "1.23K"},
      {"gem label", [](KitHostView& h) { auto* w = h.Get<ESGemText>(); ESGemTextSystem::SetText(w, 10); return w; }, 0, gem + "10"},
      {"ad money", [](KitHostView& h) { auto* w = h.Get<ESAdCurrencyValueBtn>(); ESAdCurrencyValueBtnSystem::SetText(w, 1234); return w; }, 0, ad + coin + "1.23K"},
      {"multiplier", [](KitHostView& h) { auto* w = h.Get<ESAdCurrencyValueBtn>(); ESAdCurrencyValueBtnSystem::SetMulText(w, 3); return w; }, 1, "x3"},
      {"count with ads", [](KitHostView& h) { auto* w = h.Get<ESAdCountBtn>(); ESAdCountBtnSystem::SetText(w, 2, 5); return w; }, 0, ad + "2/5"},
      {"count gray with ads", [](KitHostView& h) { auto* w = h.Get<ESAdCountGrayBtn>(); ESAdCountGrayBtnSystem::SetText(w, 2, 5); return w; }, 0, ad + "2/5"},
      {"count, ads removed", [](KitHostView& h) { AdComponentSystem::RemoveAllAds(Ads()); auto* w = h.Get<ESAdCountBtn>(); ESAdCountBtnSystem::SetText(w, 2, 5); return w; }, 0, "2/5"},
      {"count gray, ads removed", [](KitHostView& h) { auto* w = h.Get<ESAdCountGrayBtn>(); ESAdCountGrayBtnSystem::SetText(w, 2, 5); AdComponentSystem::EnableAllAds(Ads()); return w; }, 0, "2/5"},
      {"level", [](KitHostView& h) { auto* w = h.Get<ESLevelText>(); ESLevelTextSystem::SetText(w, 7); return w; }, 0, "Level 7"},
      {"price", [](KitHostView& h) { auto* w = h.Get<ESRealCurrencyBtn>(); ESRealCurrencyBtnSystem::SetText(w, 1.99f); return w; }, 0, "$1.99"},
      {"discount double", [](KitHostView& h) { auto* w = h.Get<ESDiscountDoubleText>(); ESDiscountDoubleTextSystem::SetDoubleText(w, 1100); return w; }, 0, "1100"},
      {"discount origin", [](KitHostView& h) { auto* w = h.Get<ESDiscountDoubleText>(); ESDiscountDoubleTextSystem::SetOriginText(w, 550); return w; }, 1, "550"},
      {"time, image seconds", [](KitHostView& h) { auto* w = h.Get<ESTimeText>(); ESTimeTextSystem::SetText(w, ETimeFormatType::One, 2.56); return w; }, 0, "2.5s"},
      {"time, one unit", [](KitHostView& h) { auto* w = h.Get<ESTimeText>(); ESTimeTextSystem::SetText(w, ETimeFormatType::Two, 3700); return w; }, 0, "1h"},
      {"time, minutes and seconds", [](KitHostView& h) { auto* w = h.Get<ESTimeText>(); ESTimeTextSystem::SetText(w, ETimeFormatType::Five, 65); return w; }, 0, "01:05"},
      {"time, none", [](KitHostView& h) { auto* w = h.Get<ESTimeText>(); ESTimeTextSystem::SetText(w, ETimeFormatType::None, 65); return w; }, 0, ""},
  };
  // clang-format on
  for (const TextCase& c : cases) {
    // The cases run in table order, and the order matters: "count, ads removed" removes the ads,
    // the gray case after it relies on that and switches them back on once it has written its
    // text.
    SimpleWidgetBase* w = c.write(*host);
    Engine::Label* label = SimpleWidgetSystem::Label(w, c.slot);
    ASSERT_NE(label, nullptr) << c.what;
    EXPECT_EQ(label->text, c.expected) << c.what;
  }
}

// Goes through the simple families and checks that only the nodes named as main are switched, and
// that repeating a state causes no further enable or disable notices.
TEST_F(WidgetKitTest, SetViewActiveSwitchesEachFamilysMainNodesOnlyOnAChange) {
  const auto widgets = AllSimple(host, std::make_index_sequence<kSimpleFamilyCount>());
  for (std::size_t i = 0; i < kSimpleFamilyCount; ++i) {
    const SimpleFamily& family = kSimpleFamilies[i];
    SimpleWidgetBase* w = widgets[i];
    ASSERT_NE(w, nullptr) << family.name;
    EXPECT_EQ(&w->Family(), &family);
    // A family without a main node has nothing to switch, so only its identity is checked.
    if (family.main[0] == kNoRow) continue;
    std::vector<Engine::SceneObject*> mains;
    for (std::int8_t row : family.main)
      if (row != kNoRow) mains.push_back(w->BaseView()->NodeAt(row));
    // Every other node of the widget keeps its state.
    std::vector<Engine::SceneObject*> others;
    for (std::size_t r = 0; r < family.rows.size(); ++r) {
      // A row whose kind starts with "ES" is a nested widget, not a plain element of this one, so
      // it is left out.
      if (family.rows[r].kind.starts_with("ES")) continue;
      Engine::SceneObject* n = w->BaseView()->NodeAt(static_cast<std::int8_t>(r));
      // A main node can also be reached through another row, for example as its image as well as
      // its button. The comparison by node keeps it, and the widget's root, out of the untouched
      // set.
      if (std::find(mains.begin(), mains.end(), n) == mains.end() && n != w->BaseView()->uiTransform.Get())
        others.push_back(n);
    }
    // Adding the counter to an active node already gives one enable. The calls then run true (no
    // change), false (disable 1), false (no change), true (enable 2), true (no change), which
    // leaves 2 and 1.
    EnableCounter& counter = mains[0]->AddBehaviour<EnableCounter>();
    SimpleWidgetSystem::SetViewActive(w, true);
    SimpleWidgetSystem::SetViewActive(w, false);
    SimpleWidgetSystem::SetViewActive(w, false);
    for (Engine::SceneObject* n : mains) EXPECT_FALSE(n->ActiveSelf()) << family.name << " " << n->Name();
    // These nodes must keep their own switch on even while the main nodes are off.
    for (Engine::SceneObject* n : others) EXPECT_TRUE(n->ActiveSelf()) << family.name << " " << n->Name();
    SimpleWidgetSystem::SetViewActive(w, true);
    SimpleWidgetSystem::SetViewActive(w, true);
    for (Engine::SceneObject* n : mains) EXPECT_TRUE(n->ActiveSelf()) << family.name;
    EXPECT_EQ(counter.enables, 2) << family.name << ": once on adding, once on the one change back";
    EXPECT_EQ(counter.disables, 1) << family.name;
  }
}

TEST_F(WidgetKitTest, AddListenerAccumulatesOnTheMainButton) {
  const auto widgets = AllSimple(host, std::make_index_sequence<kSimpleFamilyCount>());
  int families = 0;
  for (std::size_t i = 0; i < kSimpleFamilyCount; ++i) {
    const SimpleFamily& family = kSimpleFamilies[i];
    if (family.button == kNoRow) continue;
    ++families;
    int clicks = 0;
    // The two listeners add 1 and 10, so two clicks give 22. Had the second replaced the first the
    // sum would be 20, and had it been ignored it would be 2.
    SimpleWidgetSystem::AddListener(widgets[i], [&clicks] { ++clicks; });
    SimpleWidgetSystem::AddListener(widgets[i], [&clicks] { clicks += 10; });
    Engine::Button* button = widgets[i]->BaseView()->ButtonAt(static_cast<std::size_t>(family.button));
    ASSERT_NE(button, nullptr) << family.name;
    button->onClick.Invoke();
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 22) << family.name;
    // The listeners refer to the local click counter, which ends with this iteration, so they must
    // not stay on the button.
    button->onClick.RemoveAllListeners();
  }
  // Pins the number of families that have a button; without it, a family that lost its button row
  // would just be skipped above.
  EXPECT_EQ(families, 10);
}

TEST_F(WidgetKitTest, ProgressBarFillsItsFilledImage) {
  ESProgressBar* bar = host->Get<ESProgressBar>();
  ESProgressBarSystem::SetFillAmount(bar, 0.25f);
  EXPECT_FLOAT_EQ(bar->View()->ImageAt(0)->FillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(bar->View()->ImageAt(1)->FillAmount(), 1.0f) << "the background stays full";
}

TEST_F(WidgetKitTest, AWidgetWithoutItsNodeLogsAndDoesNothing) {
  auto* w = Root::RootScene()->AddChild<ESMoneyBtn>();
  // Binds the view to an empty node reference, the state of a widget whose template part was not
  // found.
  w->AddComponent<ESMoneyBtnViewComponent, Engine::SceneObjectRef>(Engine::SceneObjectRef());
  ESMoneyBtnSystem::SetText(w, 5);
  ESMoneyBtnSystem::SetViewActive(w, false);
  ESMoneyBtnSystem::AddListener(w, [] {});
  ASSERT_FALSE(log->errors.empty());
  // Each of the calls above may log, so only the first message is compared and their number is
  // left open.
  EXPECT_EQ(log->errors.front(), "uiTransform is null.");
  // The base TearDown fails the test on any error still in the log, so the expected ones are
  // removed.
  log->errors.clear();
  w->Dispose();
}

// ---------------------------------------------------------------------------
// Families with behaviour of their own
// ---------------------------------------------------------------------------

TEST_F(WidgetKitTest, AdCountButtonRefreshHidesAtZeroAndShowsTheCountOnlyWithAdsRemoved) {
  ESAdCountBtn1* w = host->Get<ESAdCountBtn1>("ESAdCountBtn1");
  ESAdCountBtn1ViewComponent* v = w->View();
  ESAdCountBtn1System::Refresh(w, 0);
  EXPECT_FALSE(Active(v->E_AdCountButtonButton()));

  struct Case {
    bool adsRemoved;
    bool image, label;
  };
  // The second case ends with the ads enabled again, so the test leaves that state as the game
  // normally starts with it.
  for (const Case c : {Case{true, false, true}, Case{false, true, false}}) {
    if (c.adsRemoved)
      AdComponentSystem::RemoveAllAds(Ads());
    else
      AdComponentSystem::EnableAllAds(Ads());
    // A marker text that Refresh never writes. If it is still there afterwards, the label was left
    // alone and not merely hidden.
    v->E_AdCountTextText()->text = "-";
    ESAdCountBtn1System::Refresh(w, 3);
    EXPECT_TRUE(Active(v->E_AdCountButtonButton())) << c.adsRemoved;
    EXPECT_EQ(Active(v->E_AdImgImage()), c.image) << c.adsRemoved;
    EXPECT_EQ(Active(v->E_AdCountTextText()), c.label) << c.adsRemoved;
    EXPECT_EQ(v->E_AdCountTextText()->text, c.adsRemoved ? "3" : "-");
  }
}

TEST_F(WidgetKitTest, StarBarLightsTheFirstStarsAndReleasesItsItems) {
  ESStarBar* bar = host->Get<ESStarBar>("ESStarBar");
  Engine::SceneObject* group = &bar->View()->EG_StarGroupRectTransform()->Owner();
  // Starts loading the items without waiting for them; the frames below give the loads time to
  // finish before the stars are counted.
  ESStarBarSystem::SetupItems(bar, ESStarBar::kItemKey, group, 5).Forget();
  Frames(10);
  ASSERT_EQ(bar->imageSwitcherList.size(), 5u);
  // With a count of 2, the stars at index 0 and 1 are lit and those at 2 to 4 are unlit.
  ESStarBarSystem::Refresh(bar, 2);
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(group->Child(i).GetBehaviour<Engine::Image>()->SpriteKey(), i < 2 ? "Star_Lit" : "Star_Unlit")
        << i;

  // A bar disposed while its items load stops quietly and leaves none behind.
  ESStarBar* other = Root::RootScene()->AddChild<ESStarBar>();
  // The second bar is bound to the first bar's node and fills the same group, so an item it left
  // behind would raise the group's count above 5.
  other->AddComponent<ESStarBarViewComponent, Engine::SceneObjectRef>(bar->View()->uiTransform);
  ESStarBarSystem::SetupItems(other, ESStarBar::kItemKey, group, 3).Forget();
  // Disposed straight after the load was started and before a frame has run, so its items arrive
  // at a bar that is already gone.
  other->Dispose();
  Frames(10);
  EXPECT_EQ(group->ChildCount(), 5u);

  bar->Dispose();
  Frames(1);
  EXPECT_EQ(group->ChildCount(), 0u) << "disposal releases every item";
}

TEST_F(WidgetKitTest, ButtonGroupPatternsSwitchTheirButtonsAndRefuseAnyOtherValue) {
  ESGetBtn* get = host->Get<ESGetBtn>();
  ESMoneyBtn* money = host->Get<ESMoneyBtn>();
  ESMoneyGrayBtn* moneyGray = host->Get<ESMoneyGrayBtn>();
  ESGemBtn* gem = host->Get<ESGemBtn>();
  ESGemGrayBtn* gemGray = host->Get<ESGemGrayBtn>("ESGemGrayBtn");
  ESAdBtn* ad = host->Get<ESAdBtn>();
  ESCanNotUnlockBtn* cannot = host->Get<ESCanNotUnlockBtn>();
  // The order here is the order of the columns in Case::shown, and index 2 is the gray money
  // button in the check further down.
  const std::array<SimpleWidgetBase*, 7> widgets{get, money, moneyGray, gem, gemGray, ad, cannot};
  struct Case {
    EUIButtonGroupPattern pattern;
    std::array<bool, 7> shown;  // from all shown
  };
  const Case cases[] = {
      {EUIButtonGroupPattern::Get, {true, false, false, false, false, false, false}},
      {EUIButtonGroupPattern::Money, {false, true, true, false, false, false, false}},
      {EUIButtonGroupPattern::Gem, {false, false, false, true, true, false, false}},
      {EUIButtonGroupPattern::Ad, {false, false, false, false, false, true, false}},
      {EUIButtonGroupPattern::CanNotUnlock, {false, false, false, false, false, false, true}},
  };
  for (const Case& c : cases) {
    // Begins every case with all seven shown. A pattern thus has to hide the others itself and
    // cannot profit from what the previous case left hidden.
    for (SimpleWidgetBase* w : widgets) SimpleWidgetSystem::SetViewActive(w, true);
    // The Money and Gem patterns show a button and its gray twin together. Choosing between the
    // twins is a second step, done by SetMoneyBtnActive and SetGemBtnActive.
    UIButtonGroupHelper::SetGroupPattern(c.pattern, get, money, moneyGray, gem, gemGray, ad, cannot);
    for (std::size_t i = 0; i < widgets.size(); ++i)
      EXPECT_EQ(widgets[i]->BaseView()->NodeAt(0)->ActiveSelf(), c.shown[i])
          << static_cast<int>(c.pattern) << " " << widgets[i]->Family().name;
  }
  // Screens need not have all seven buttons; null is accepted for the ones that are absent.
  UIButtonGroupHelper::SetGroupPattern(EUIButtonGroupPattern::Ad, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       ad, nullptr);
  try {
    // A value outside the five patterns raises an exception that names the parameter. If it is
    // accepted, the line after the call fails the test.
    UIButtonGroupHelper::SetGroupPattern(static_cast<EUIButtonGroupPattern>(5), get, money, moneyGray, gem,
                                         gemGray, ad, cannot);
    ADD_FAILURE() << "pattern 5 accepted";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("uiButtonGroupPattern"), std::string::npos) << e.what();
  }

  // Back to the Money pattern, in which both money twins are shown, so the next call has one of
  // them to hide.
  UIButtonGroupHelper::SetGroupPattern(EUIButtonGroupPattern::Money, get, money, moneyGray, gem, gemGray, ad,
                                       cannot);
  // Marks the label of the twin that is about to be hidden, to prove that only the shown one gets
  // the new price.
  money->View()->LabelAt(2)->text = "-";
  // False picks the gray twin: it is shown with the price of 500, and the normal button is hidden.
  UIButtonGroupHelper::SetMoneyBtnActive(money, moneyGray, false, 500);
  for (std::size_t i = 0; i < widgets.size(); ++i)
    EXPECT_EQ(widgets[i]->BaseView()->NodeAt(0)->ActiveSelf(), i == 2) << widgets[i]->Family().name;
  EXPECT_EQ(moneyGray->View()->LabelAt(2)->text, "<sprite name=T_钱> 500");
  EXPECT_EQ(money->View()->LabelAt(2)->text, "-") << "the hidden twin keeps its text";
  // The Money pattern above had hidden both gem buttons. This call shows the chosen one itself, so
  // it does not depend on the Gem pattern being set first.
  UIButtonGroupHelper::SetGemBtnActive(gem, gemGray, true, 20);
  EXPECT_TRUE(gem->View()->NodeAt(0)->ActiveSelf());
  EXPECT_FALSE(gemGray->View()->NodeAt(0)->ActiveSelf());
  EXPECT_EQ(gem->View()->LabelAt(2)->text, "<sprite name=T_钻石> 20");
}

TEST_F(WidgetKitTest, CloseWidgetsHideTheirWindowWithoutUnloadingItAndTakeTheNextWindowGiven) {
  // No frame runs between this call and the checks below, so the show must have completed by the
  // time it returns.
  UIComponentSystem::ShowWindow(UI(), UIWindowIds::UILoading).Forget();
  UIWindow* loading = UIComponentSystem::GetWindow(UI(), UIWindowIds::UILoading);
  UIWindow* main = UIComponentSystem::GetWindow(UI(), UIWindowIds::UIMain);
  ASSERT_NE(loading, nullptr);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(UIComponentSystem::IsWindowInVisible(UI(), UIWindowIds::UILoading));

  ESCloseBtn1* close = host->Get<ESCloseBtn1>("ESCloseBtn1");
  ESBlackBGClose* background = host->Get<ESBlackBGClose>("ESBlackBGClose");
  // Registering attaches the click listener, while ShowWindow supplies the window to hide. The two
  // are separate, so a click in between finds no window and does nothing.
  ESCloseBtn1System::RegisterUIEvent(close);
  ESBlackBGCloseSystem::RegisterUIEvent(background);
  background->View()->E_CloseButtonButton()->onClick.Invoke();  // no window given yet: nothing
  EXPECT_TRUE(UIComponentSystem::IsWindowInVisible(UI(), UIWindowIds::UILoading));

  // Given after the registration, which shows that the listener looks up the current window at the
  // click and has not fixed it earlier.
  ESCloseBtn1System::ShowWindow(close, loading);
  close->View()->E_CloseButtonButton()->onClick.Invoke();
  EXPECT_FALSE(UIComponentSystem::IsWindowInVisible(UI(), UIWindowIds::UILoading));
  EXPECT_EQ(UIComponentSystem::GetWindow(UI(), UIWindowIds::UILoading), loading) << "hidden, still loaded";
  EXPECT_TRUE(loading->UISceneObject.IsAlive());

  ESBlackBGCloseSystem::ShowWindow(background, main);
  ESBlackBGCloseSystem::ShowWindow(background, host);  // not a window: the last one stays
  // Hides the main window, as the host passed in the second call is not a window and did not
  // replace it.
  background->View()->E_CloseButtonButton()->onClick.Invoke();
  EXPECT_FALSE(UIComponentSystem::IsWindowInVisible(UI(), UIWindowIds::UIMain));
  // Puts the main window back, since the click has just hidden it in the running game.
  UIComponentSystem::ShowWindow(UI(), UIWindowIds::UIMain).Forget();
  Frames(1);
}

TEST_F(WidgetKitTest, DeclineButtonsFadeInAfterTwoSecondsAndTakeClicksFromTwoAndAHalf) {
  UIWindow* main = UIComponentSystem::GetWindow(UI(), UIWindowIds::UIMain);
  ESNoThanksBtn* noThanks = host->Get<ESNoThanksBtn>("ESNoThanksBtn");
  ESMessageNoThanksBtn* message = host->Get<ESMessageNoThanksBtn>("ESMessageNoThanksBtn");
  // Button a is shown twice, at 0 s and again at 1 s, while b is shown once. The timing of b is
  // therefore the plain case, and a shows what a restart changes.
  Engine::Button* a = noThanks->View()->E_ButtonButton();
  Engine::Button* b = message->View()->E_ButtonButton();
  ESMessageNoThanksBtnSystem::SetText(message, "Later");
  EXPECT_EQ(message->View()->E_TextText()->text, "Later");

  ESNoThanksBtnSystem::ShowWindow(noThanks, main);
  ESMessageNoThanksBtnSystem::ShowWindow(message, main);
  // Reads the opacity from the graphic the button tints, which is what the fade changes.
  const auto alpha = [](Engine::Button* button) { return button->targetGraphic.Get()->color.a; };
  for (Engine::Button* button : {a, b}) {
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(alpha(button), 0.0f);
  }
  Frames(50);  // 1 s: a second show restarts the fade but not the first one's end
  ESNoThanksBtnSystem::ShowWindow(noThanks, main);
  // At 20 ms a frame, 50 + 45 frames make 1.9 s, just short of the two seconds after which the
  // fade begins.
  Frames(45);  // 1.9 s
  EXPECT_EQ(alpha(b), 0.0f);
  EXPECT_FALSE(b->IsInteractable());
  Frames(15);  // 2.2 s
  // At 2.2 s the fade of b is under way, so its opacity lies strictly between the two ends while
  // clicks are still refused.
  EXPECT_GT(alpha(b), 0.0f);
  EXPECT_LT(alpha(b), 1.0f);
  EXPECT_FALSE(b->IsInteractable());
  Frames(10);  // 2.4 s
  EXPECT_FALSE(a->IsInteractable());
  EXPECT_FALSE(b->IsInteractable());
  Frames(10);  // 2.6 s
  for (Engine::Button* button : {a, b}) {
    // At 2.6 s both take clicks. For a, shown again at 1 s, this comes from the first show, whose
    // end was not cancelled; counted from the second show it would be due at 3.5 s.
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_EQ(alpha(button), 1.0f);
  }
  EXPECT_EQ(alpha(a), 1.0f);
  // Brings the total to 180 frames or 3.6 s, past the 3.5 s at which the second show of a ends.
  Frames(50);  // the second show's fade ends as well
  EXPECT_TRUE(a->IsInteractable());

  // A click hides the window and counts one declined offer.
  AdInterstitialCounterComponent* counter =
      AdComponentSystem::GetAdInterstitial(Ads())->noThanksAdInterCounterComponent;
  // The game may already have counted something, so the check compares with this value and not
  // with zero.
  const int before = AdInterstitialCounterComponentSystem::Count(counter);
  // Attached only now, so the checks on the fade above ran without a click listener from this
  // widget.
  ESNoThanksBtnSystem::RegisterUIEvent(noThanks);
  a->onClick.Invoke();
  EXPECT_FALSE(UIComponentSystem::IsWindowInVisible(UI(), UIWindowIds::UIMain));
  EXPECT_EQ(AdInterstitialCounterComponentSystem::Count(counter), before + 1);
  UIComponentSystem::ShowWindow(UI(), UIWindowIds::UIMain).Forget();
  Frames(1);
}

TEST_F(WidgetKitTest, ProgressBarWithItemPlacesMarkersByProgressAndShowsOnlyClaimedOnes) {
  // Carries the progress and its rewards, so that disposing this one entity at the end removes
  // them all.
  Entity* holder = Root::RootScene()->AddChild<Entity>();
  auto* progress = holder->AddComponent<WrapProgressComponent>();
  WrapProgressComponentSystem::SetEndProgress(progress, 100);
  progress->progress = 50;
  // Gives four rewards, reached at 25, 50, 75 and 100 of the end value of 100.
  auto* rewards = progress->AddComponent<WrapProgressRewardComponent, std::int32_t>(1);
  ASSERT_EQ(rewards->childDict.Count(), 4u);

  ESProgressBarWithItem* bar = host->Get<ESProgressBarWithItem>("ESProgressBarWithItem");
  ESProgressBarWithItemSystem::ShowWindow(bar, progress);
  std::vector<Engine::SceneObject*> markers;
  rewards->childDict.ForEach([&](std::int32_t, const EntityRef<WrapProgressRewardInfo>& info) {
    Engine::SceneObject* marker = ESProgressBarWithItemSystem::SpawnObj(bar, ESStarBar::kItemKey);
    ASSERT_NE(marker, nullptr);
    markers.push_back(marker);
    ESProgressBarWithItemSystem::AddItemInfo(bar, marker->GetBehaviour<Engine::RectTransform>(), info.Get());
  });
  // Claims the first reward alone. The progress of 50 has reached the second one as well, so a
  // marker shown by progress and not by claim would be caught there.
  rewards->childDict.Find(25)->Get()->hasClaimed = true;
  // Placing comes after all the markers have been added, and Refresh then decides which of them
  // are shown.
  ESProgressBarWithItemSystem::SetupItems(bar);
  ESProgressBarWithItemSystem::Refresh(bar);

  Engine::SceneObject* start = &bar->View()->EG_ItemStartPointRectTransform()->Owner();
  // The width is taken from image 1 of the inner bar, its background, and not from image 0, which
  // is the one being filled.
  const float width = bar->View()
                          ->ESProgressBar()
                          ->View()
                          ->ImageAt(1)
                          ->Owner()
                          .GetBehaviour<Engine::RectTransform>()
                          ->LocalRect()
                          .width;
  ASSERT_GT(width, 0.0f);
  const float fractions[] = {0.25f, 0.5f, 0.75f, 1.0f};
  for (std::size_t i = 0; i < markers.size(); ++i) {
    EXPECT_EQ(markers[i]->Parent(), start);
    // A marker's offset from the start point is its share of the width, so the reward at 75 of 100
    // lies at 0.75 times the width.
    EXPECT_FLOAT_EQ(markers[i]->GetBehaviour<Engine::RectTransform>()->AnchoredPosition().x,
                    fractions[i] * width)
        << i;
    EXPECT_EQ(markers[i]->ActiveSelf(), i == 0) << i;
  }
  // Progress 50 of 100 fills half of the bar.
  EXPECT_FLOAT_EQ(bar->View()->ESProgressBar()->View()->ImageAt(0)->FillAmount(), 0.5f);

  ESProgressBarWithItemSystem::ClearItems(bar);
  EXPECT_TRUE(bar->itemInfoList.empty());
  // Clearing hands the marker objects back to their pool, which takes them out from under the
  // start point.
  EXPECT_EQ(start->ChildCount(), 0u) << "every marker back in its pool";
  holder->Dispose();
}

TEST_F(WidgetKitTest, TimeImageShowsTheProfitBoostsSecondsEachTickAndHidesWithoutItsTimer) {
  ESTimeImg* w = host->Get<ESTimeImg>("ESTimeImg");
  Engine::SceneObject* root = w->View()->uiTransform.Get();
  ESTimeImgSystem::RegisterUIEvent(w);
  ESTimeImgSystem::SetText(w, ETimeFormatType::Five, 0);
  // The profit boost has no running timer yet, so showing the widget hides its root.
  ESTimeImgSystem::ShowWindow(w, nullptr);
  EXPECT_FALSE(root->ActiveSelf()) << "not started";

  ProfitBoostComponent* boost =
      Root::RootScene()->GetComponent<InGameStoreComponent>()->GetComponent<ProfitBoostComponent>();
  // Ten minutes in milliseconds. The image displays what is left of this timer, so its first
  // reading after a full second is "09:59".
  ASSERT_TRUE(WrapRepeatedRestTimerSystem::Start(boost->actionTimer, TimerInvokeType::StoreProfitBoostAction,
                                                 600000));
  // Starts the image's own timer, which only triggers the refreshes; the displayed time comes from
  // the boost's timer.
  ESTimeImgSystem::Start(w, 5000);
  Engine::Label* text = w->View()->ESTimeText()->View()->LabelAt(0);
  std::vector<std::string> shown;
  // Half a second of offset. The samples then fall at 1.5, 2.5 and 3.5 s, halfway between ticks,
  // so they do not depend on which of the two timers ticks first.
  Frames(25);  // samples between the ticks of both timers
  for (int tick = 0; tick < 3; ++tick) {
    Frames(50);
    EXPECT_TRUE(root->ActiveSelf());
    shown.push_back(text->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"09:59", "09:58", "09:57"}));
  Frames(150);
  // By now 325 frames, or 6.5 s, have passed since the image's timer was started with 5 s, and it
  // is still there.
  EXPECT_TRUE(WrapRepeatedRestTimerSystem::HasTimer(w->timer.Get())) << "its tick does not count it down";

  WrapRepeatedRestTimerSystem::Stop(w->timer.Get());
  // The boost's timer is still running at this point, so it is the lack of the widget's own timer
  // that hides the root.
  ESTimeImgSystem::RefreshTime(w);
  EXPECT_FALSE(root->ActiveSelf());
  WrapRepeatedRestTimerSystem::Stop(boost->actionTimer);
}

TEST_F(WidgetKitTest, RewardItemFetchesItsPooledTemplateAndShowsTheLine) {
  Entity* holder = Root::RootScene()->AddChild<Entity>();
  Reward* reward = RewardFactory::NewChild(holder, 1);
  auto* item = holder->AddChild<ESRewardItem1>();
  Engine::SceneObject* parent = hostNode.Get();
  // The host node already holds one instance per family, so the checks compare with this count.
  const std::size_t children = parent->ChildCount();
  // Takes an item object from the pool, puts it below the given parent and fills in the icon and
  // amount of the first reward line.
  ESRewardItem1System::Set(item, parent, reward->childList.at(0).Get());
  ASSERT_TRUE(item->itemObj.IsAlive());
  EXPECT_EQ(parent->ChildCount(), children + 1);
  EXPECT_EQ(item->View()->E_IconImage()->SpriteKey(), "Icon_GemPack_1");
  EXPECT_EQ(item->View()->E_RewardTextText()->text, "100");
  item->Dispose();
  // Disposing the item detaches its object from the parent again, so the count returns to where it
  // began.
  EXPECT_EQ(parent->ChildCount(), children) << "back in its pool";
  holder->Dispose();
}

// ---------------------------------------------------------------------------
// The research tabs, on the shipped template, with the page event recorded
// ---------------------------------------------------------------------------

std::vector<ResearchPageType>& Pages() {
  // Shared by the recorder and the tests, and cleared in SetUp because it outlives a single test.
  static std::vector<ResearchPageType> pages;
  return pages;
}
// Keeps the published pages in order, so that a test can check both which page was announced and
// how often.
class PageRecorder final : public AEvent<ResearchToggleValueChangeEvent> {
 protected:
  ET::ETTask Run(EntityScene*, ResearchToggleValueChangeEvent a) override {
    Pages().push_back(a.data);
    return ET::ETTask::FromCompleted();
  }
};

// Runs on the bare framework and not in the whole game, because the recorder has to be part of the
// catalogue when the framework is set up.
class ToggleGroupTest : public testsupport::FrameworkFixture {
 protected:
  TypeTable Catalogue() override {
    TypeTable t;
    AppendFrameworkTypes(t);
    AppendUITypes(t);
    t.push_back(EventRow<PageRecorder>());
    return t;
  }
  void SetUp() override {
    Engine::ContentAssetStore::Options o;
    // Lets the store read the shipped templates in the game's own formats, so the tabs are the
    // real ones and not built by hand.
    o.readers = &GameTemplateReaders();
    store = std::make_unique<Engine::ContentAssetStore>(o);
    Engine::Assets::SetStore(store.get());
    FrameworkFixture::SetUp();
    Pages().clear();
  }
  void TearDown() override {
    // The framework is taken down while the store is still in place. The global pointer is then
    // cleared, and the store itself goes with the fixture.
    FrameworkFixture::TearDown();
    Engine::SceneGraph::Instance().Reset();
    Engine::Assets::SetStore(nullptr);
  }
  std::unique_ptr<Engine::ContentAssetStore> store;
};

TEST_F(ToggleGroupTest, ShowWindowPublishesPageOneOnlyWhenTheRightTabWasOn) {
  Engine::AssetHandle h = store->Instantiate("ES_ToggleGroup", nullptr, false);
  // Finishes the load on the spot, so no pump is needed before the node is taken.
  h.WaitForCompletion();
  Engine::SceneObject* node = h.InstanceResult();
  ASSERT_NE(node, nullptr);
  auto* tabs = Scene()->AddChild<ESToggleGroup>();
  tabs->AddComponent<ESToggleGroupViewComponent, Engine::SceneObjectRef>(node->Ref());
  ESToggleGroupSystem::RegisterUIEvent(tabs);
  ESToggleGroupViewComponent* v = tabs->View();
  // The rest of the test rests on the template starting with the left tab on.
  ASSERT_TRUE(v->E_LeftToggleToggle()->IsOn());

  // Selects the left tab. It is on already, so its value does not change and no page is published.
  ESToggleGroupSystem::ShowWindow(tabs, nullptr);
  EXPECT_TRUE(Pages().empty()) << "the left tab was on already";

  v->E_RightToggleToggle()->SetIsOn(true);
  // Turning the right tab on also turns the left one off, yet a single page is published: the tab
  // going off announces nothing.
  ASSERT_EQ(Pages(), std::vector<ResearchPageType>{ResearchPageType::Two});
  EXPECT_EQ(v->E_RightTitleText()->color, (Engine::Color{1, 1, 1, 1}));
  Pages().clear();
  // This time the left tab really changes from off to on, which publishes page one and swaps the
  // two title colours back.
  ESToggleGroupSystem::ShowWindow(tabs, nullptr);
  EXPECT_EQ(Pages(), std::vector<ResearchPageType>{ResearchPageType::One});
  EXPECT_EQ(v->E_RightTitleText()->color, ESToggleGroupSystem::kOffColor);
  EXPECT_EQ(v->E_LeftTitleText()->color, (Engine::Color{1, 1, 1, 1}));
  EXPECT_TRUE(v->E_LeftToggleToggle()->IsOn());
  EXPECT_FALSE(v->E_RightToggleToggle()->IsOn());
  tabs->Dispose();
}

// ---------------------------------------------------------------------------
// The kit's table
// ---------------------------------------------------------------------------

TEST(WidgetKitTable, NamesEveryFamilyOnceWithItsTemplate) {
  // The list of families and the list of templates are parallel, which is why entry i of one is
  // compared with entry i of the other below.
  const auto families = WidgetKitTables();
  EXPECT_EQ(families.size(), 37u) << "the 38 general-purpose families but ESCurrencyText";
  EXPECT_EQ(WidgetKitTemplates().size(), families.size());
  for (std::size_t i = 0; i < families.size(); ++i) {
    // Compares each pair once, so a name that was entered twice is found wherever the two entries
    // stand.
    for (std::size_t j = i + 1; j < families.size(); ++j) EXPECT_NE(families[i].name, families[j].name);
    EXPECT_EQ(WidgetKitTemplates()[i].templateKey, "ES_" + std::string(families[i].name.substr(2)));
  }
}

}  // namespace
