// Elements of the 2D UI: toggles and groups, buttons, images, the scroll area, the vertical
// layout, enable notices, sprites and the draw list.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/asset_store.h"
#include "platform/content_asset_store.h"
#include "platform/draw_list.h"
#include "platform/host.h"
#include "platform/scroll_area.h"
#include "platform/vertical_layout.h"
#include "test_util.h"
#include "ui_fixture.h"

namespace Engine {
namespace {

using test::UiFixture;
class UiElementTest : public UiFixture {
 protected:
  // Builds a toggle whose check mark is the image of a child object, and logs each change as "name
  // on" or "name off". The listener keeps the name as a bare pointer, so pass a string literal or
  // something else that outlives the toggle.
  Toggle& MakeToggle(SceneObject& parent, const char* name, Rect r) {
    SceneObject& o = ImageAt(name, parent, r);
    SceneObject& check = SceneObject::Create("Check", &o);
    check.AddBehaviour<RectTransform>();
    Toggle& t = o.AddBehaviour<Toggle>();
    t.SetGraphic(&check.AddBehaviour<Image>());
    t.onValueChanged.AddListener([this, name](bool on) { log.push_back(std::string(name) + (on ? " on" : " off")); });
    return t;
  }
};

TEST_F(UiElementTest, ATogglesGroupTurnsTheOthersOffFirstAndIgnoresSettingTheCurrentState) {
  ToggleGroup& group = Element("Tabs", Layer("NormalRoot"), {0, 0, 1080, 1920}).AddBehaviour<ToggleGroup>();
  Toggle& a = MakeToggle(group.Owner(), "A", {0, 0, 100, 100});
  Toggle& b = MakeToggle(group.Owner(), "B", {200, 0, 100, 100});
  a.SetGroup(&group);
  b.SetGroup(&group);
  a.SetIsOn(true);
  EXPECT_EQ(log, std::vector<std::string>{"A on"});
  // The graphic follows the state: enabled for the toggle that is on, disabled for the other.
  EXPECT_TRUE(a.GetGraphic()->Enabled());
  EXPECT_FALSE(b.GetGraphic()->Enabled());
  log.clear();
  // Neither call changes anything, A being on and B off already, so no listener may hear of them.
  a.SetIsOn(true);
  b.SetIsOn(false);
  EXPECT_TRUE(log.empty());
  // x = 250 falls inside B, which spans 200 to 300.
  Click(250, 50);
  // The order matters to listeners: A reports off before B reports on, so they are never told of
  // two active tabs.
  EXPECT_EQ(log, (std::vector<std::string>{"A off", "B on"}));
  EXPECT_FALSE(a.IsOn());
  EXPECT_FALSE(a.GetGraphic()->Enabled());
  log.clear();
  Click(250, 50);  // the toggle that is on
  EXPECT_TRUE(log.empty());
  // Within a group, clicking the active toggle does not switch it off, so a click cannot leave the
  // group without a choice.
  EXPECT_TRUE(b.IsOn());
  EXPECT_EQ(group.FirstActiveToggle(), &b);
  // Outside a group a click flips the state.
  Toggle& solo = MakeToggle(Layer("NormalRoot"), "Solo", {500, 500, 100, 100});
  Click(550, 550);
  Click(550, 550);
  EXPECT_EQ(log, (std::vector<std::string>{"Solo on", "Solo off"}));
  EXPECT_FALSE(solo.IsOn());
}

TEST_F(UiElementTest, AButtonThatIsNotInteractableGetsNoClick) {
  Button& button = ButtonAt("Button", Layer("NormalRoot"), {0, 0, 100, 100});
  button.SetInteractable(false);
  Click(50, 50);
  EXPECT_TRUE(log.empty());
  button.SetInteractable(true);
  // The group sits on the layer above the button. The button's own flag is true again by now, so
  // what stops the next click is the flag of its ancestor.
  CanvasGroup& group = Layer("NormalRoot").AddBehaviour<CanvasGroup>();
  group.interactable = false;
  Click(50, 50);
  EXPECT_TRUE(log.empty());
  group.interactable = true;
  Click(50, 50);
  EXPECT_EQ(log, std::vector<std::string>{"click Button"});
}

TEST_F(UiElementTest, FillAmountsAreHeldToZeroToOne) {
  Image& image = ImageAt("Bar", Layer("NormalRoot"), {0, 0, 10, 10}).AddOrGetBehaviour<Image>();
  // Pairs of input and held value. NaN needs a rule of its own, because comparisons with it are
  // false and a clamp made only of < and > could pass it on; here it becomes 0.
  const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {1.0f, 1.0f},
                                           {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                           {std::numeric_limits<float>::infinity(), 1.0f}};
  for (const auto& [in, held] : cases) {
    image.SetFillAmount(in);
    EXPECT_EQ(image.FillAmount(), held) << in;
  }
}

TEST_F(UiElementTest, NativeSizeComesFromTheShippedSprite) {
  ContentAssetStore store;
  const AssetHandle h = store.LoadAsset<SpriteAsset>("T_钱");
  const auto sprite = h.ResultAs<SpriteAsset>();
  // Stops the test on a missing sprite, since the lines below dereference it.
  ASSERT_NE(sprite, nullptr);
  SceneObject& o = Element("Coin", Layer("NormalRoot"), {0, 0, 10, 10});
  Image& image = o.AddBehaviour<Image>();
  image.SetSprite(sprite.get());
  image.SetNativeSize();
  // The element started at 10 x 10, so the new size can only come from the sprite.
  EXPECT_EQ(RectTransform::Of(o)->Size(), (Vector2{static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())}));
  EXPECT_EQ(image.SpriteKey(), "T_钱");
  EXPECT_THROW(store.LoadAsset<SpriteAsset>("T_nothing").Result(), AssetError);
}

TEST(SpriteManifest, AMalformedLineNamesItsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"ok\t10\t20\nbad\t10\n", "sprites.tsv line 2"},
      {"# comment\n\nwide\t0\t20\n", "sprites.tsv line 3"},
      {"tall\t10\tx\n", "sprites.tsv line 1"},
      {"escape\t1\t1\t../outside.png\n", "image path refused"},
      {"twice\t1\t1\ntwice\t2\t2\n", "duplicate sprite twice"},
  };
  for (const auto& [text, message] : cases) {
    test::TempDir dir;
    test::WriteFile(dir.Path() / "sprites.tsv", text);
    ContentAssetStore::Options o;
    o.contentDir = dir.Path();
    // Built outside the try block, so a faulty manifest must not throw from the constructor but
    // only once an asset is asked for.
    ContentAssetStore store(o);
    try {
      // In the first case "ok" has a valid row of its own, yet the bad row after it must still
      // fail the load. In the other cases the key does not exist, so the message is compared to
      // tell a bad line from a mere unknown key.
      store.LoadAsset<SpriteAsset>("ok").Result();
      ADD_FAILURE() << "no error for " << text;
    } catch (const AssetError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
  test::TempDir dir;
  // Ends in a Windows line break and uses a key outside ASCII; the carriage return must not end up
  // in the image path.
  test::WriteFile(dir.Path() / "sprites.tsv", "T_钻石\t48\t32\tsprites/gem.png\r\n");
  ContentAssetStore::Options o;
  o.contentDir = dir.Path();
  ContentAssetStore store(o);
  const auto gem = store.LoadAsset<SpriteAsset>("T_钻石").ResultAs<SpriteAsset>();
  EXPECT_EQ(gem->Width(), 48);
  EXPECT_EQ(gem->Height(), 32);
  EXPECT_EQ(gem->ImagePath(), "sprites/gem.png");
}

class ScrollAreaTest : public UiFixture {
 protected:
  // A 400 x 300 viewport over content 1000 tall, pinned at the viewport's top: in bounds for
  // content y from 0 to 700.
  void SetUp() override {
    // Must come first, as the layer used on the next line belongs to the base fixture.
    UiFixture::SetUp();
    SceneObject& viewport = Element("Viewport", Layer("NormalRoot"), {0, 0, 400, 300});
    SceneObject& c = SceneObject::Create("Content", &viewport);
    content = &c.AddBehaviour<RectTransform>();
    // Stretches the content across the width and pins it to the top edge. With the pivot also at
    // the top, y = 0 shows the start of the content, and larger values show what lies further
    // down, up to 1000 - 300 = 700.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    // The width is an addition to the stretched anchors, so 0 means as wide as the viewport, while
    // 1000 is the full height.
    content->SetSizeDelta({0, 1000});
    area = &viewport.AddBehaviour<ScrollArea>();
    area->viewport = BehaviourRef<RectTransform>(RectTransform::Of(viewport));
    area->content = BehaviourRef<RectTransform>(content);
  }
  float Y() const { return content->AnchoredPosition().y; }
  RectTransform* content = nullptr;
  ScrollArea* area = nullptr;
};

TEST_F(ScrollAreaTest, AnElasticEndReturnsIntoBounds) {
  HeadlessHost host;
  content->SetAnchoredPosition({0, -120});
  // The offset is the distance that brings the content back into bounds: from -120 up to 0.
  EXPECT_NEAR(area->BoundsOffset(), 120, 1e-3f);
  float previous = Y();
  for (int i = 0; i < 10; ++i) {
    host.StepFrame();
    // Each frame must come closer to the bound without passing it, so neither a stall nor a bounce
    // to the other side is accepted.
    EXPECT_GT(Y(), previous);
    EXPECT_LE(Y(), 0.0f);
    previous = Y();
  }
  host.RunFrames(40);
  EXPECT_NEAR(Y(), 0, 0.5f);
  // The bottom end too, and clamped areas never leave their bounds.
  content->SetAnchoredPosition({0, 800});
  host.RunFrames(50);
  EXPECT_NEAR(Y(), 700, 0.5f);
  area->movement = ScrollMovement::Clamped;
  content->SetAnchoredPosition({0, 900});
  // A clamped area gets a single frame to come back from 900, where the elastic one above was
  // given 50.
  host.StepFrame();
  EXPECT_NEAR(Y(), 700, 1e-3f);
}

TEST_F(ScrollAreaTest, InertiaDecaysByTheDecelerationRate) {
  HeadlessHost host;
  content->SetAnchoredPosition({0, 100});
  // The start at 100 lies in bounds, so no pull from an edge mixes with the inertia.
  area->SetVelocity(500);
  // The rate is the share of the velocity left after a whole second, so a frame of 0.02 s keeps
  // rate^0.02 of it. The 0.02 has to match the frame length of the host, which runs here on its
  // default options.
  const float perFrame = std::pow(area->decelerationRate, 0.02f);
  float previousVelocity = 500;
  float previous = Y();
  for (int i = 0; i < 20; ++i) {
    host.StepFrame();
    EXPECT_NEAR(area->Velocity(), previousVelocity * perFrame, 1e-2f);
    // The step uses the velocity after this frame's decay, not before it: the first move is 500 *
    // perFrame * 0.02.
    EXPECT_NEAR(Y() - previous, area->Velocity() * 0.02f, 1e-3f);
    previousVelocity = area->Velocity();
    previous = Y();
  }
  host.RunFrames(500);
  // Rest means exactly zero, not a small remainder.
  EXPECT_EQ(area->Velocity(), 0.0f);
  EXPECT_LT(Y(), 700.0f);  // it came to rest in bounds
}

TEST_F(UiElementTest, AVerticalLayoutPlacesActiveRowsAndFitsItsHeightAtOnceOnAForcedRebuild) {
  SceneObject& list = Element("List", Layer("NormalRoot"), {0, 0, 500, 10});
  RectTransform& lrt = *RectTransform::Of(list);
  // With the pivot in the top left corner, the list grows downwards when its height is fitted.
  lrt.SetPivot({0, 1});
  VerticalLayout& layout = list.AddBehaviour<VerticalLayout>();
  // By the sums below these are left 10, right 20, top 5 and bottom 7.
  layout.padding = {10, 20, 5, 7};
  layout.spacing = 4;
  layout.fitHeight = true;
  layout.childAlignment = TextAlignment::UpperCenter;
  const float heights[] = {30, 50, 40, 20};
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 4; ++i) {
    SceneObject& row = SceneObject::Create("Row" + std::to_string(i), &list);
    RectTransform& rt = row.AddBehaviour<RectTransform>();
    rt.SetSizeDelta({100, heights[i]});
    rows.push_back(&rt);
  }
  // An inactive row takes neither its height nor a gap, so of the 40 and one spacing of 4 nothing
  // may show in the total.
  rows[2]->Owner().SetActive(false);
  // No frame is run in this test; the sizes must be final when this call returns.
  VerticalLayout::ForceRebuildLayoutImmediate(lrt);
  // 5 + 30 + 4 + 50 + 4 + 20 + 7
  EXPECT_NEAR(lrt.Size().y, 120, 1e-3f);
  EXPECT_NEAR(layout.PreferredHeight(), 120, 1e-3f);
  // Distances from the top edge: 5, then 5 + 30 + 4 = 39, then 39 + 50 + 4 = 93. The 0 only fills
  // the place of the inactive row, which the loop leaves out.
  const float expectedTop[] = {5, 39, 0, 93};
  for (int i : {0, 1, 3}) {
    const Rect r = rows[static_cast<std::size_t>(i)]->RectInParentSpace();
    const Rect parent = lrt.LocalRect();
    EXPECT_NEAR(parent.YMax() - r.YMax(), expectedTop[i], 1e-3f) << i;
    // The padded width is 500 - 10 - 20 = 470. A row of 100 centred in it starts 185 further in,
    // so at 195 from the left edge.
    EXPECT_NEAR(r.x - parent.x, 10 + (470 - 100) / 2.0f, 1e-3f) << i;
  }
  // Control of the width stretches the rows over the padded width.
  layout.controlChildWidth = true;
  layout.Rebuild();
  EXPECT_NEAR(rows[0]->Size().x, 470, 1e-3f);
}

// Adds a row in its update; the late update reads the layout.
class RowAdder : public Behaviour {
 public:
  void OnUpdate() override {
    // The row is added only once, or the list would grow with each frame.
    if (done) return;
    done = true;
    SceneObject& row = SceneObject::Create("Added", list);
    row.AddBehaviour<RectTransform>().SetSizeDelta({10, 25});
  }
  void OnLateUpdate() override { heightInLateUpdate = RectTransform::Of(*list)->Size().y; }
  SceneObject* list = nullptr;
  bool done = false;
  float heightInLateUpdate = 0;
};

TEST_F(UiElementTest, LayoutsAreRebuiltBeforeTheFramesLateUpdate) {
  SceneObject& list = Element("List", Layer("NormalRoot"), {0, 0, 500, 10});
  list.AddBehaviour<VerticalLayout>().fitHeight = true;
  RowAdder& adder = SceneObject::Create("Adder").AddBehaviour<RowAdder>();
  // Set before the first frame, because both callbacks of the adder use the list.
  adder.list = &list;
  HeadlessHost host;
  host.StepFrame();
  // The list starts 10 high. Reading 10 here would mean that the layout ran after the late update,
  // so the row added in this frame was not yet counted.
  EXPECT_NEAR(adder.heightInLateUpdate, 25, 1e-3f);
}

// Counts its enable and disable notices.
class Notices : public Behaviour {
 public:
  Notices() = default;
  // Copies the base but leaves the log empty, so a clone records only its own notices and not
  // those of its source.
  Notices(const Notices& other) : Behaviour(other) {}
  void OnEnable() override { log += "+"; }
  void OnDisable() override { log += "-"; }
  std::string log;
};

TEST_F(UiElementTest, BehavioursHearWhenTheyBecomeActiveAndEnabledOrStop) {
  SceneObject& panel = SceneObject::Create("Panel");
  SceneObject& button = SceneObject::Create("Button", &panel);
  Notices& n = button.AddBehaviour<Notices>();
  EXPECT_EQ(n.log, "+");
  panel.SetActive(false);
  // Neither the repeated call nor switching off the button below an inactive panel changes whether
  // the behaviour is active, so both pass without a notice.
  panel.SetActive(false);
  button.SetActive(false);
  panel.SetActive(true);  // the button itself is still inactive
  EXPECT_EQ(n.log, "+-");
  button.SetActive(true);
  // Enabling is judged together with the active state, so the flag of the behaviour gives the same
  // notices as the object does.
  n.SetEnabled(false);
  n.SetEnabled(true);
  EXPECT_EQ(n.log, "+-+-+");
  SceneObject& pool = SceneObject::Create("Pool");
  pool.SetActive(false);
  // Moving under an inactive parent disables the behaviour, and moving back enables it, without
  // any direct call to SetActive on the button.
  button.SetParent(&pool);
  button.SetParent(&panel);
  EXPECT_EQ(n.log, "+-+-+-+");
  // A clone is enabled once, a template never; destruction disables.
  SceneObject& copy = SceneObject::Instantiate(button);
  EXPECT_EQ(copy.GetBehaviour<Notices>()->log, "+");
  graph.CreateTemplate("Template").AddBehaviour<Notices>();
  button.Destroy();
  // The log can still be read, as the object is freed at the end of a frame and none runs here.
  EXPECT_EQ(n.log, "+-+-+-+-");
}

TEST_F(UiElementTest, TheDrawListHoldsVisibleGraphicsInDrawOrder) {
  mainCamera->GetTransform().SetPosition({0, 0, -10});
  SceneObject& world = SceneObject::Create("3DCanvas");
  // Turns 200 units of width into 2 world units, the distance checked between two corners below.
  world.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
  world.AddBehaviour<RectTransform>().SetSizeDelta({200, 100});
  world.AddBehaviour<Canvas>(CanvasMode::World).SetCamera(mainCamera);
  world.AddBehaviour<Image>().SetSprite("T_钱", {64, 64});

  // Created before the panel but expected last in the list: the order comes from the layers, not
  // from creation.
  SceneObject& popup = ImageAt("Popup", Layer("PopupRoot"), {0, 0, 100, 100});
  SceneObject& panel = Element("Panel", Layer("NormalRoot"), {100, 200, 300, 400});
  // The alpha of the group multiplies into what lies below it: 0.5 * 0.8 gives the 0.4 expected
  // for the bar.
  panel.AddBehaviour<CanvasGroup>().alpha = 0.5f;
  panel.AddBehaviour<ViewportMask>();
  // Starts 50 left of the panel, so the mask has something to cut.
  Image& bar = ImageAt("Bar", panel, {-50, 0, 200, 50}).AddOrGetBehaviour<Image>();
  bar.type = ImageType::Filled;
  bar.SetFillAmount(0.3f);
  bar.color = {1, 0, 0, 0.8f};
  Element("Price", panel, {0, 100, 200, 50}).AddBehaviour<Label>("<sprite name=T_钱> 1.23K");
  // Fully transparent, so it must be missing from the list; the next image is missing because it
  // lies wholly outside the mask.
  ImageAt("Hidden", panel, {0, 0, 10, 10}).GetBehaviour<Image>()->color.a = 0;
  ImageAt("Clipped", panel, {1000, 1000, 10, 10});
  (void)popup;

  std::vector<DrawItem> items;
  BuildDrawList(items);
  std::vector<std::string> names;
  for (const DrawItem& i : items) names.push_back(i.object->Name());
  // The panel is absent as well, because it carries a group and a mask but no graphic of its own.
  EXPECT_EQ(names, (std::vector<std::string>{"3DCanvas", "Bar", "Price", "Popup"}));
  EXPECT_TRUE(items[0].worldSpace);
  EXPECT_EQ(items[0].camera, mainCamera);
  EXPECT_EQ(items[0].spriteKey, "T_钱");
  EXPECT_NEAR(Distance(items[0].worldQuad[0], items[0].worldQuad[3]), 2.0f, 1e-4f);
  const DrawItem& b = items[1];
  EXPECT_FLOAT_EQ(b.color.a, 0.4f);
  EXPECT_EQ(b.imageType, ImageType::Filled);
  EXPECT_FLOAT_EQ(b.fillAmount, 0.3f);
  // The quad keeps its full extent, 100 - 50 = 50, and is not trimmed to the mask. The cut is
  // carried separately by the clip rectangle, which starts at the panel's left edge, 100, and is
  // 300 wide.
  EXPECT_NEAR(b.screenQuad[0].x, 50, 0.05f);
  EXPECT_NEAR(b.screenQuad[2].y, 250, 0.05f);
  EXPECT_TRUE(b.clipped);
  EXPECT_NEAR(b.clipRect.x, 100, 0.05f);
  EXPECT_NEAR(b.clipRect.width, 300, 0.05f);
  EXPECT_EQ(items[2].kind, DrawKind::Label);
  EXPECT_EQ(items[2].text, "<sprite name=T_钱> 1.23K");
  // The popup lies outside the masked panel, so the clip must not carry over to it.
  EXPECT_FALSE(items[3].clipped);
}

}  // namespace
}  // namespace Engine
