// The UI behaviours besides the long-press button: the safe area, the two widget types that
// nothing creates, and the template readers of every behaviour.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/template_readers.h"
#include "framework/asset_container.h"
#include "framework/root.h"
#include "framework/scene_helpers.h"
#include "framework/timer.h"
#include "platform/camera.h"
#include "platform/content_asset_store.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/test_util.h"
#include "platform/ui_graphics.h"
#include "ui/image_switcher.h"
#include "ui/ui_button.h"
#include "ui/ui_game_fixture.h"
#include "ui/ui_safe_area.h"
#include "ui/widget_level_up_progress_image.h"
#include "ui/widget_show_3d_view_component.h"

namespace Velloran {
namespace {

namespace fs = std::filesystem;

// --- UISafeArea -----------------------------------------------------------------------------

class UISafeAreaTest : public ::testing::Test {
 protected:
  // The scene graph is a single shared instance, so it is emptied before each test as well as
  // after it. Objects left by an earlier test cannot be found here.
  void SetUp() override { Engine::SceneGraph::Instance().Reset(); }
  // Screen size and safe area are process-wide settings as well. Without the reset, the last
  // rectangle set here would still apply to whichever test runs next.
  void TearDown() override {
    Engine::Screen::Reset();
    Engine::SceneGraph::Instance().Reset();
  }
};

// Each anchor is the safe edge divided by the screen size, held within the range of its axis. An
// axis that is off spans 0 to 1 whatever the inset.
TEST_F(UISafeAreaTest, AnchorsFollowTheSafeAreaOnTheAxesThatAreOn) {
  // Worked from the rows: "left inset" gives 100 / 1000 = 0.1 and (100 + 900) / 1000 = 1. With the
  // range 0.25 to 0.75 the same rectangle gives 0.25 and 0.75. "both axes" has a lower edge of 100
  // / 2000 = 0.05, which its vertical range raises to 0.1, while the upper edge 1800 / 2000 = 0.9
  // stays.
  const struct {
    const char* name;
    int width, height;
    Engine::Rect safe;
    bool horizontal;
    Engine::Vector2 horizontalRange;
    bool vertical;
    Engine::Vector2 verticalRange;
    Engine::Vector2 anchorMin, anchorMax;
  } cases[] = {
      {"both axes off", 1000, 2000, {100, 50, 800, 1850}, false, {0, 1}, false, {0, 1}, {0, 0}, {1, 1}},
      {"left inset", 1000, 2000, {100, 0, 900, 2000}, true, {0, 1}, false, {0, 1}, {0.1f, 0}, {1, 1}},
      {"the range is narrower", 1000, 2000, {100, 0, 900, 2000}, true, {0.25f, 0.75f}, false, {0, 1}, {0.25f, 0},
       {0.75f, 1}},
      {"notch and home bar", 1000, 2000, {0, 100, 1000, 1700}, false, {0, 1}, true, {0, 1}, {0, 0.05f}, {1, 0.9f}},
      {"both axes", 1000, 2000, {50, 100, 900, 1700}, true, {0, 1}, true, {0.1f, 1}, {0.05f, 0.1f}, {0.95f, 0.9f}},
  };
  for (const auto& c : cases) {
    Engine::Screen::SetSize(c.width, c.height);
    Engine::Screen::SetSafeArea(c.safe);
    Engine::SceneObject& o = Engine::SceneObject::Create(c.name);
    UISafeArea& area = o.AddBehaviour<UISafeArea>();  // the rectangle comes with the first update
    area.SetHorizontal(c.horizontal);
    area.SetHorizontalRange(c.horizontalRange);
    area.SetVertical(c.vertical);
    area.SetVerticalRange(c.verticalRange);
    area.UpdateSafeArea();
    const Engine::RectTransform* rect = o.GetBehaviour<Engine::RectTransform>();
    // The object was created without a rectangle, so this proves that the update added one. It is
    // an ASSERT because the lines below dereference the pointer.
    ASSERT_NE(rect, nullptr) << c.name;
    EXPECT_FLOAT_EQ(rect->AnchorMin().x, c.anchorMin.x) << c.name;
    EXPECT_FLOAT_EQ(rect->AnchorMin().y, c.anchorMin.y) << c.name;
    EXPECT_FLOAT_EQ(rect->AnchorMax().x, c.anchorMax.x) << c.name;
    EXPECT_FLOAT_EQ(rect->AnchorMax().y, c.anchorMax.y) << c.name;
  }

  // A clone keeps the settings and anchors its own rectangle.
  Engine::Screen::SetSize(1000, 2000);
  // Only the left edge is inset, so the clone's expected minimum is 100 / 1000 = 0.1 on x. That
  // differs from the 0.5 an unmoved rectangle has, so the two cannot be confused.
  Engine::Screen::SetSafeArea({100, 0, 900, 2000});
  Engine::SceneObject& original = Engine::SceneObject::Create("original");
  original.AddBehaviour<Engine::RectTransform>();
  original.AddBehaviour<UISafeArea>().horizontal = true;
  Engine::SceneObject& copy = Engine::SceneObject::Instantiate(original);
  copy.GetBehaviour<UISafeArea>()->UpdateSafeArea();
  EXPECT_FLOAT_EQ(copy.GetBehaviour<Engine::RectTransform>()->AnchorMin().x, 0.1f);
  EXPECT_EQ(original.GetBehaviour<Engine::RectTransform>()->AnchorMin(), (Engine::Vector2{0.5f, 0.5f}));  // untouched
}

// --- WidgetLevelUpProgressImage -------------------------------------------------------------

class LevelUpProgressImageTest : public testsupport_ui::UIGameTest {
 protected:
  // A fatal assertion inside the base SetUp returns only from that function. The check stops this
  // one from going on to use a root scene that may not have been built.
  void SetUp() override {
    UIGameTest::SetUp();
    if (HasFatalFailure()) return;
    image = &Engine::SceneObject::Create("Progress").AddBehaviour<Engine::Image>();
    // The widget starts at level 2, so the first step reported by a level-up is 3.
    widget = Root::RootScene()->AddChild<WidgetLevelUpProgressImage>(image, std::int32_t{2});
    startedAt = GameNow();
    // Runs once per level gained. By then the fill is back at 0 and currentLevel already holds the
    // new level, so the recorded value is the level reached, not the one left.
    widget->oneLevelUpAction = [this] {
      EXPECT_EQ(image->FillAmount(), 0.0f);
      levels.push_back({widget->currentLevel, GameNow() - startedAt});
    };
  }
  // Times are read from the clock the widget's waits are expected to follow, the one that
  // TimeScaleComponent pauses, so they can be compared with the 450 ms wait.
  static std::int64_t GameNow() {
    return ScaleTimerComponentSystem::GetNow(TimeScaleComponent::Instance.Get()->unscaleTimerComponent);
  }
  struct Step {
    std::int32_t level;
    // Stored as time since startedAt; ExpectSteps subtracts the step before it to get the single
    // wait.
    std::int64_t at;  // ms after the call (or the previous step)
  };
  // The levels in order, each one wait of 450 ms after the step before it (within one frame).
  void ExpectSteps(const std::vector<std::int32_t>& expected) {
    // Guards the indexing below. A failure leaves only this helper, and the calling test carries
    // on.
    ASSERT_EQ(levels.size(), expected.size());
    std::int64_t previous = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(levels[i].level, expected[i]) << i;
      // The bounds apply to each gap, not to the total: three steps may land at 450, 900 and 1350
      // ms, or as late as 470, 940 and 1410 ms.
      EXPECT_GE(levels[i].at - previous, 450) << i;
      EXPECT_LE(levels[i].at - previous, 470) << i;
      previous = levels[i].at;
    }
  }

  Engine::Image* image = nullptr;
  WidgetLevelUpProgressImage* widget = nullptr;
  std::int64_t startedAt = 0;
  std::vector<Step> levels;
};

TEST_F(LevelUpProgressImageTest, StepsOnceThroughEachLevelGainedThenShowsTheProgress) {
  // Forget lets the task run on without being awaited. Its first part runs inside the call, which
  // is why the fill can be checked before any frame has passed.
  WidgetLevelUpProgressImageSystem::LevelUpTo(widget, 5, 0.4f).Forget();
  EXPECT_EQ(image->FillAmount(), 1.0f);  // filling up to the first level gained
  Frames(100);
  ExpectSteps({3, 4, 5});
  EXPECT_EQ(widget->currentLevel, 5);
  // The last step left the fill at 0, so 0.4 shows that the requested progress is applied after
  // the final level.
  EXPECT_EQ(image->FillAmount(), 0.4f);

  // No level gained: the fill alone.
  WidgetLevelUpProgressImageSystem::LevelUpTo(widget, 5, 0.7f).Forget();
  Frames(50);
  // The list is not cleared after the first call, so 3 means that the second call, with the target
  // equal to the current level, added no step.
  EXPECT_EQ(levels.size(), 3u);
  EXPECT_EQ(image->FillAmount(), 0.7f);
}

TEST_F(LevelUpProgressImageTest, CancelStopsTheStepsWhereTheyStand) {
  WidgetLevelUpProgressImageSystem::LevelUpTo(widget, 6, 0.5f).Forget();
  while (levels.empty()) Frames(1);
  // The loop above ends on the frame that reports level 3, so the cancel falls in the wait before
  // level 4. Uncancelled, levels 4, 5 and 6 would follow within the frames run next.
  WidgetLevelUpProgressImageSystem::Cancel(widget);
  Frames(200);
  ExpectSteps({3});
  EXPECT_EQ(widget->currentLevel, 3);

  // A new target replaces the steps of the one before; the paused game clock holds them.
  levels.clear();
  // The widget stands at level 3. Had this first target survived, steps up to 9 would be recorded;
  // the second call leaves the single step to 4.
  WidgetLevelUpProgressImageSystem::LevelUpTo(widget, 9, 0).Forget();
  WidgetLevelUpProgressImageSystem::LevelUpTo(widget, 4, 0.25f).Forget();
  TimeScaleComponent::Instance.Get()->Pause();
  Frames(100);
  EXPECT_TRUE(levels.empty());
  TimeScaleComponent::Instance.Get()->Restart();
  // startedAt still dates from SetUp, and the earlier steps have moved the clock on. It is taken
  // again so that the one wait is measured from the restart.
  startedAt = GameNow();
  Frames(100);
  ExpectSteps({4});
  EXPECT_EQ(image->FillAmount(), 0.25f);

  // Disposed while waiting: nothing more runs.
  levels.clear();
  WidgetLevelUpProgressImageSystem::LevelUpTo(widget, 8, 0).Forget();
  // The widget must not be touched after this. The checks below read only `levels`, which belongs
  // to the fixture.
  widget->Dispose();
  Frames(200);
  EXPECT_TRUE(levels.empty());
}

// --- WidgetShow3DViewComponent --------------------------------------------------------------

class Show3DViewTest : public testsupport_ui::UIGameTest {};

TEST_F(Show3DViewTest, InstantiatesTheShowTemplateAndReleasesItWhenDisposed) {
  auto* assets = Root::RootScene()->GetComponent<AssetContainerComponent>();
  // Other parts of the UI may hold instances too, so the test compares the change in this count
  // and not its absolute value.
  const std::size_t instancesBefore = assets->instanceHandles.size();
  auto* show = Root::RootScene()->AddChild<WidgetShow3DViewComponent>();
  Engine::SceneObject* instance = show->templateObj.Get();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(assets->instanceHandles.size(), instancesBefore + 1);
  // Addresses are compared, so this has to be the instance's own transform and not an equal one.
  EXPECT_EQ(WidgetShow3DViewComponentSystem::TemplateObjTransform(show), &instance->GetTransform());
  ASSERT_NE(show->modelPoint.Get(), nullptr);
  EXPECT_EQ(show->modelPoint.Get()->Name(), "3DObjPoint");
  EXPECT_EQ(show->modelPoint.Get()->Parent(), instance);
  Engine::Camera* camera = show->camera.Get();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(&camera->Owner(), instance->FindChild("Camera"));

  WidgetShow3DViewComponentSystem::SetCameraActive(show, false);
  EXPECT_FALSE(camera->Enabled());
  WidgetShow3DViewComponentSystem::SetCameraActive(show, true);
  EXPECT_TRUE(camera->Enabled());

  // Copied before Dispose, because the component's own field should not be read afterwards. The
  // reference does not keep the object alive; it only tells whether it still exists.
  const Engine::SceneObjectRef ref = show->templateObj;
  show->Dispose();
  // One frame is run before the check, so the object need not be gone by the time Dispose returns.
  Frames(1);
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_EQ(assets->instanceHandles.size(), instancesBefore);
}

// The default content with a show template that lacks its camera.
class Show3DViewWithoutCameraTest : public testsupport_ui::UIGameTest {
 protected:
  // The order matters: the content is copied, one template is replaced, and contentDir is set
  // before the base SetUp, which starts the game with that directory.
  void SetUp() override {
    // Working on a copy keeps the build's content intact for the other tests. These options do not
    // allow overwriting, so the replaced template has to be written after the copy.
    fs::copy(fs::path(VELLORAN_BINARY_DIR) / "content", dir.Path(), fs::copy_options::recursive);
    Engine::test::WriteFile(dir.Path() / "ui" / "widgets" / "3DShowUI.json",
                            R"({"children": [{"name": "3DObjPoint"}]})");
    contentDir = dir.Path().string();
    UIGameTest::SetUp();
  }
  Engine::test::TempDir dir;
};

TEST_F(Show3DViewWithoutCameraTest, FailsWithTheMissingObjectAndLeavesNoInstance) {
  auto* assets = Root::RootScene()->GetComponent<AssetContainerComponent>();
  const std::size_t instancesBefore = assets->instanceHandles.size();
  // The failure is reported through the log and not to the caller: AddChild still returns a
  // component, though one without an instance.
  auto* show = Root::RootScene()->AddChild<WidgetShow3DViewComponent>();
  ASSERT_EQ(log->errors.size(), 1u);
  EXPECT_NE(log->errors[0].find("missing object in 3DShowUI: no child Camera"), std::string::npos) << log->errors[0];
  log->Clear();
  EXPECT_FALSE(show->templateObj.IsAlive());
  // The template itself loads and has its 3DObjPoint, so an instance did exist when the camera
  // lookup failed. The unchanged count shows that its handle was given back.
  EXPECT_EQ(assets->instanceHandles.size(), instancesBefore);
  show->Dispose();
}

// --- Template readers -----------------------------------------------------------------------

class UIReadersTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::SceneGraph::Instance().Reset(); }
  void TearDown() override { Engine::SceneGraph::Instance().Reset(); }

  // Builds a small content directory and opens a store on it. It has to be called before Instance
  // or Issues, since both use the store. The key "Panel" becomes the file ui/Panel.json and a
  // manifest line of key, tab and path.
  void Write(const std::vector<std::pair<std::string, std::string>>& templates) {
    std::string manifest;
    for (const auto& [key, json] : templates) {
      Engine::test::WriteFile(dir.Path() / "ui" / (key + ".json"), json);
      manifest += key + "\tui/" + key + ".json\n";
    }
    Engine::test::WriteFile(dir.Path() / "tables" / "tbx.bytes", "bytes");
    Engine::test::WriteFile(dir.Path() / "manifest.tsv", manifest);
    // Each line holds a sprite key, its width and its height. These two keys are the whole sprite
    // set, so any other key in a template is reported.
    Engine::test::WriteFile(dir.Path() / "sprites.tsv", "StarLit\t64\t60\nStarUnlit\t32\t30\n");
    Engine::ContentAssetStore::Options o;
    o.contentDir = dir.Path();
    o.readers = &GameTemplateReaders();
    store = std::make_unique<Engine::ContentAssetStore>(o);
  }
  // Returns null when the template cannot be instantiated, which the test of bad settings relies
  // on. The handle ends with this function, yet the object stays usable for the rest of the test.
  Engine::SceneObject* Instance(const std::string& key) {
    Engine::AssetHandle h = store->Instantiate(key, nullptr, false);
    return h.Status() == Engine::AsyncStatus::Succeeded ? h.InstanceResult() : nullptr;
  }
  std::vector<std::string> Issues(const std::string& key) {
    std::vector<std::string> out;
    // The issues are a member of a temporary result; binding them in the loop keeps that whole
    // result alive until the loop ends.
    for (const Engine::TemplateIssue& i :
         Engine::BuildTemplateFromFile(key, store->TemplateFiles(), GameTemplateReaders()).issues)
      out.push_back(i.Text());
    return out;
  }

  // Declared before the store, so it is destroyed after it, and the directory outlives the store
  // that reads from it.
  Engine::test::TempDir dir;
  std::unique_ptr<Engine::ContentAssetStore> store;
};

TEST_F(UIReadersTest, EveryBehaviourReadsItsSettingsAndClonesBindTheirOwnNodes) {
  Write({{"Panel", R"({
    "rect": {"size": [400, 400]},
    "behaviours": [{"type": "UISafeArea", "horizontal": true, "horizontalRange": [0.1, 0.9], "verticalRange": [0, 0.5]},
                   {"type": "ObjectSwitcher", "sceneObjectList": ["Info/B", "Info/A"]}],
    "children": [
      {"name": "Hold", "rect": {}, "behaviours": [{"type": "Image"}, {"type": "Button"},
                                                  {"type": "UIButton", "longPressTime": 500, "longPressActionTime": 250}]},
      {"name": "Plain", "rect": {}, "behaviours": [{"type": "UIButton"}]},
      {"name": "Star", "rect": {}, "behaviours": [{"type": "Image", "sprite": "StarLit"},
                                                  {"type": "ImageSwitcher", "imageList": ["StarLit", "StarUnlit"]}]},
      {"name": "Info", "children": [{"name": "A"}, {"name": "B"}]}
    ]})"}});
  Engine::SceneObject* o = Instance("Panel");
  ASSERT_NE(o, nullptr);

  const UIButton& hold = *o->FindChild("Hold")->GetBehaviour<UIButton>();
  EXPECT_EQ(hold.longPressTime, 500);
  EXPECT_EQ(hold.longPressActionTime, 250);
  const UIButton& plain = *o->FindChild("Plain")->GetBehaviour<UIButton>();
  // "Plain" gives neither time in its template, so these are the defaults of UIButton.
  EXPECT_EQ(plain.longPressTime, 300);
  EXPECT_EQ(plain.longPressActionTime, 100);

  const UISafeArea& area = *o->GetBehaviour<UISafeArea>();
  EXPECT_TRUE(area.Horizontal());
  EXPECT_EQ(area.HorizontalRange(), (Engine::Vector2{0.1f, 0.9f}));
  // The template gives a vertical range but does not switch the axis on. The range is still read
  // and kept.
  EXPECT_FALSE(area.Vertical());
  EXPECT_EQ(area.VerticalRange(), (Engine::Vector2{0, 0.5f}));

  Engine::SceneObject& star = *o->FindChild("Star");
  ImageSwitcher& switcher = *star.GetBehaviour<ImageSwitcher>();
  ASSERT_EQ(switcher.imageList.size(), 2u);
  switcher.Show(1);
  EXPECT_EQ(star.GetBehaviour<Engine::Image>()->SpriteKey(), "StarUnlit");
  // The size comes from the StarUnlit line of sprites.tsv, so switching the image also switches
  // its size.
  EXPECT_EQ(star.GetBehaviour<Engine::Image>()->SpriteSize(), (Engine::Vector2{32, 30}));

  // Two instances: each switcher shows the objects of its own instance, in the list's order.
  Engine::SceneObject* other = Instance("Panel");
  ASSERT_NE(other, nullptr);
  // Index 0 follows sceneObjectList, which names Info/B first, although A is the first child in
  // the hierarchy.
  o->GetBehaviour<ObjectSwitcher>()->Show(0);
  EXPECT_TRUE(o->FindChild("Info/B")->ActiveSelf());
  EXPECT_FALSE(o->FindChild("Info/A")->ActiveSelf());
  EXPECT_TRUE(other->FindChild("Info/A")->ActiveSelf());
  // The list has two entries, so index 5 matches none of them and both objects are hidden.
  other->GetBehaviour<ObjectSwitcher>()->Show(5);
  EXPECT_FALSE(other->FindChild("Info/A")->ActiveSelf());
  EXPECT_FALSE(other->FindChild("Info/B")->ActiveSelf());
  EXPECT_TRUE(o->FindChild("Info/B")->ActiveSelf());
}

// One faulty template carries several mistakes, and they are expected together in a single list,
// so reading does not stop at the first one.
TEST_F(UIReadersTest, BadSettingsAreFoundNamingNodeAndField) {
  Write({{"Bad", R"({
    "rect": {},
    "children": [
      {"name": "Hold", "behaviours": [{"type": "UIButton", "longPressTime": -1, "longPressActionTime": 0.5}]},
      {"name": "Star", "behaviours": [{"type": "Image"}, {"type": "ImageSwitcher", "imageList": ["StarLit", "T_铜币", 3]}]},
      {"name": "Switch", "behaviours": [{"type": "ObjectSwitcher", "sceneObjectList": ["../Star", "Nowhere"]}]},
      {"name": "Safe", "behaviours": [{"type": "UISafeArea", "horizontalRange": [0.8, 0.2], "verticalRange": [0, 2]}]}
    ]})"}});
  const std::vector<std::string> issues = Issues("Bad");
  // Indexes count from 0: on "Star" the Image is behaviours[0] and the switcher is behaviours[1].
  // Its first sprite key is valid, so the faults are at imageList[1] and imageList[2].
  const char* expected[] = {
      "ui/Bad.json: Bad/Hold: behaviours[0] (UIButton).longPressTime: value out of range: -1 (from 0 to 2147483647)",
      "ui/Bad.json: Bad/Hold: behaviours[0] (UIButton).longPressActionTime: expected a whole number, not 0.5",
      "ui/Bad.json: Bad/Star: behaviours[1] (ImageSwitcher).imageList[1]: sprite not in the sprite set: T_铜币",
      "ui/Bad.json: Bad/Star: behaviours[1] (ImageSwitcher).imageList[2]: expected a sprite key (a text), not a number",
      "ui/Bad.json: Bad/Safe: behaviours[0] (UISafeArea).horizontalRange: minimum above maximum",
  };
  // The full text must match, but the order is free and further issues are allowed, so a new check
  // in a reader does not break this loop.
  for (const char* e : expected) {
    bool found = false;
    for (const std::string& i : issues) found = found || i == e;
    EXPECT_TRUE(found) << "missing: " << e << "\nissues:\n" << ::testing::PrintToString(issues);
  }
  // These two are matched by fragments only, which leaves their exact wording open: the path that
  // leads to no object, and the maximum of 2 in verticalRange.
  bool nowhere = false, range = false;
  for (const std::string& i : issues) {
    nowhere = nowhere || (i.find("Bad/Switch") != std::string::npos && i.find("Nowhere") != std::string::npos);
    range = range || (i.find("verticalRange") != std::string::npos && i.find("out of range") != std::string::npos);
  }
  EXPECT_TRUE(nowhere) << ::testing::PrintToString(issues);
  EXPECT_TRUE(range) << ::testing::PrintToString(issues);
  // The issues are not mere warnings: a template that has them yields no object at all.
  EXPECT_EQ(Instance("Bad"), nullptr);
}

}  // namespace
}  // namespace Velloran
