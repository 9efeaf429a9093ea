/*
 * Drives the event system with pointer events on a small UI scene and checks which objects hear of
 * them. A pointer position is first raycast to a topmost-first list of elements; from the hit
 * element, presses, drags and wheel notices go to a handler there or on an ancestor. Most tests
 * call the fixture's helpers and then compare its shared log, to which button clicks and the
 * Recorder's notices are appended, so that the order between them is checked as well. The last
 * test goes through the pointer queue and the host's frame instead.
 */
#include "platform/event_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/host.h"
#include "platform/scroll_area.h"
#include "platform/vertical_layout.h"
#include "test_util.h"
#include "ui_fixture.h"

namespace Engine {
namespace {

using test::UiFixture;

// Logs every pointer notice it gets as "<notice> <object name>".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
 public:
  // The log is borrowed and must outlive the behaviour. Passing the fixture's own log puts these
  // notices in one sequence with the click entries.
  explicit Recorder(std::vector<std::string>* out) : log(out) {}
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void Add(const char* what) { log->push_back(std::string(what) + " " + Owner().Name()); }
  std::vector<std::string>* log;
};

// A draggable ingredient that follows the pointer and reports what is under it when dropped.
class Draggable : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override { ++begins; }
  // The owner needs a RectTransform, which is dereferenced unchecked. Adding deltas rather than
  // jumping to the pointer keeps the grip point: a move from (25, 25) to (40, 40) shifts the
  // element by (15, 15).
  void OnDrag(PointerEventData& e) override {
    RectTransform& rt = *RectTransform::Of(Owner());
    rt.SetAnchoredPosition(rt.AnchoredPosition() + e.delta);  // the canvas is at scale 1
    lastDelta = e.delta;
  }
  // The name is copied at the drop, so the test can compare it without holding on to the object
  // that was hit.
  void OnEndDrag(PointerEventData& e) override {
    SceneObject* under = e.pointerCurrentRaycast.Get();
    droppedOn = under != nullptr ? under->Name() : "nothing";
  }
  int begins = 0;
  Vector2 lastDelta{};
  std::string droppedOn;
};

class EventSystemTest : public UiFixture {
 protected:
  // A vertical scroll area over NormalRoot: a 400 x 300 masked viewport at (0, 0) with ten 100-unit
  // rows of buttons.
  struct ScrollList {
    // Both pointers refer to behaviours owned by the scene and are good only while the list's
    // objects exist.
    ScrollArea* area;
    RectTransform* content;
  };

  // Row0 ends up at the top of the viewport, y 200 to 300, which is why the tests press at (100,
  // 250) to reach it.
  ScrollList MakeList() {
    SceneObject& viewport = SceneObject::Create("Viewport", &Layer("NormalRoot"));
    RectTransform& vrt = viewport.AddBehaviour<RectTransform>();
    vrt.SetAnchors({0, 0}, {0, 0});
    vrt.SetPivot({0, 0});
    vrt.SetSizeDelta({400, 300});
    viewport.AddBehaviour<Image>();
    viewport.AddBehaviour<ViewportMask>();
    SceneObject& content = SceneObject::Create("Content", &viewport);
    RectTransform& crt = content.AddBehaviour<RectTransform>();
    // Anchored along the viewport's top edge with a width delta of 0, the content is as wide as
    // the viewport; its top pivot makes the 1000 units, ten rows of 100, hang downward.
    crt.SetAnchors({0, 1}, {1, 1});
    crt.SetPivot({0.5f, 1});
    crt.SetSizeDelta({0, 1000});
    VerticalLayout& layout = content.AddBehaviour<VerticalLayout>();
    layout.controlChildWidth = true;
    for (int i = 0; i < 10; ++i) {
      SceneObject& row = SceneObject::Create("Row" + std::to_string(i), &content);
      row.AddBehaviour<RectTransform>().SetSizeDelta({0, 100});
      row.AddBehaviour<Image>();
      row.AddBehaviour<Button>();
    }
    // Rows need their places before the first press, and the tests using this list do not step a
    // frame that could lay them out.
    layout.Rebuild();
    ScrollArea& area = viewport.AddBehaviour<ScrollArea>();
    area.viewport = BehaviourRef<RectTransform>(&vrt);
    area.content = BehaviourRef<RectTransform>(&crt);
    return {&area, &crt};
  }
};

// The layer decides before the order of siblings, and a later sibling lies above an earlier one.
// UnderRoot's element fills the 1080 x 1920 screen, so once that layer is inactive the far corner
// has nothing left to hit.
TEST_F(EventSystemTest, RaycastIsTopmostFirstAcrossLayersAndSiblings) {
  ImageAt("Back", Layer("NormalRoot"), {0, 0, 400, 400});
  ImageAt("Front", Layer("NormalRoot"), {200, 200, 400, 400});
  ImageAt("Popup", Layer("PopupRoot"), {300, 300, 100, 100});
  ImageAt("Under", Layer("UnderRoot"), {0, 0, 1080, 1920});
  EXPECT_EQ(Hits({350, 350}), (std::vector<std::string>{"Popup", "Front", "Back", "Under"}));
  EXPECT_EQ(Hits({100, 100}), (std::vector<std::string>{"Back", "Under"}));
  EXPECT_EQ(Hits({400, 100}), (std::vector<std::string>{"Under"}));  // Back's right edge is outside it
  EXPECT_TRUE(events->IsPointerOverElement({1000, 1900}));
  Layer("UnderRoot").SetActive(false);
  EXPECT_FALSE(events->IsPointerOverElement({1000, 1900}));
}

// The change receives only the target; cases that alter its surroundings climb from it to the
// panel, then to the layer, then to the canvas object.
struct SkipCase {
  const char* name;
  std::function<void(SceneObject& target)> change;
};

TEST_F(EventSystemTest, RaycastSkipsWhatCannotBeHit) {
  const SkipCase cases[] = {
      {"inactive", [](SceneObject& t) { t.SetActive(false); }},
      {"inactive parent", [](SceneObject& t) { t.Parent()->SetActive(false); }},
      {"disabled image", [](SceneObject& t) { t.GetBehaviour<Image>()->SetEnabled(false); }},
      {"not a target", [](SceneObject& t) { t.GetBehaviour<Image>()->raycastTarget = false; }},
      {"group not blocking", [](SceneObject& t) { t.Parent()->AddBehaviour<CanvasGroup>().blocksRaycasts = false; }},
      {"masked out", [](SceneObject& t) {
         // The test point (100, 100) is still inside the target's own 200 x 200 rectangle, so only
         // the mask, shrunk to 50 x 50, can exclude it.
         t.Parent()->AddBehaviour<ViewportMask>();
         RectTransform::Of(*t.Parent())->SetSizeDelta({50, 50});
       }},
      {"disabled canvas", [](SceneObject& t) { t.Parent()->Parent()->Parent()->GetBehaviour<Canvas>()->SetEnabled(false); }},
  };
  for (const SkipCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Changes such as disabling the canvas would spoil the following cases, so the scene is set up
    // afresh for each one.
    SetUp();
    SceneObject& panel = Element("Panel", Layer("NormalRoot"), {0, 0, 500, 500});
    SceneObject& target = ImageAt("Target", panel, {0, 0, 200, 200});
    // Proves that the target could be hit before the change; without this, an empty result
    // afterwards would mean little. It also shows that a plain element such as the panel is not a
    // hit.
    ASSERT_EQ(Hits({100, 100}), std::vector<std::string>{"Target"});
    c.change(target);
    EXPECT_TRUE(Hits({100, 100}).empty());
  }
  // A label is no raycast target unless asked; a mask keeps what is inside it.
  SetUp();
  // Row and Caption both cover (50, 50) and (200, 200). The first point yields Row alone because
  // the label does not count; the second yields nothing because Row is cut off at 100.
  SceneObject& viewport = Element("Viewport", Layer("NormalRoot"), {0, 0, 100, 100});
  viewport.AddBehaviour<ViewportMask>();
  ImageAt("Row", viewport, {0, 0, 300, 300});
  Element("Caption", Layer("NormalRoot"), {0, 0, 300, 300}).AddBehaviour<Label>("text");
  EXPECT_EQ(Hits({50, 50}), std::vector<std::string>{"Row"});
  EXPECT_TRUE(Hits({200, 200}).empty());
}

TEST_F(EventSystemTest, WorldSpaceElementsAreHitThroughTheirEventCameraBeneathTheWindowLayers) {
  mainCamera->GetTransform().SetPosition({0, 0, -10});
  // A 200-unit canvas at scale 0.01 is 2 world units wide. Centred on the camera's axis, it
  // appears at the middle of the screen, (540, 960).
  auto panel = [&](const char* name, float z, Camera* eventCamera) -> SceneObject& {
    SceneObject& canvas = SceneObject::Create(name);
    canvas.GetTransform().SetPosition({0, 0, z});
    canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    canvas.AddBehaviour<RectTransform>().SetSizeDelta({200, 200});
    canvas.AddBehaviour<Canvas>(CanvasMode::World).SetCamera(eventCamera);
    canvas.AddBehaviour<Image>();
    return canvas;
  };
  panel("Far3DCanvas", 5, mainCamera);
  panel("Near3DCanvas", 0, mainCamera);
  // This panel stands nearest to the camera, yet it must not appear among the hits, as it has no
  // event camera to cast through.
  panel("Uncamera3DCanvas", -1, nullptr);
  ImageAt("Window", Layer("NormalRoot"), {500, 900, 80, 120});
  // Window layers come ahead of world panels whatever their depth; the panels follow from near to
  // far, at depths 10 and 15.
  EXPECT_EQ(Hits({540, 960}), (std::vector<std::string>{"Window", "Near3DCanvas", "Far3DCanvas"}));
  std::vector<RaycastResult> hits;
  events->RaycastAll({540, 960}, hits);
  EXPECT_TRUE(hits[1].worldSpace);
  // The reported position lies on the panel's own plane, z 0. In the next check the near panel
  // looks 1.5 times as wide as the far one, so a point 160 pixels off centre meets only the near
  // one.
  EXPECT_NEAR(hits[1].worldPosition.z, 0, 1e-3f);
  // Off the window element, in perspective the nearer panel covers more of the screen.
  EXPECT_EQ(Hits({700, 960}), (std::vector<std::string>{"Near3DCanvas"}));
  EXPECT_TRUE(Hits({1000, 1800}).empty());
}

TEST_F(EventSystemTest, AClickIsADownAndAnUpOnTheSameElement) {
  ButtonAt("A", Layer("NormalRoot"), {0, 0, 100, 100});
  ButtonAt("B", Layer("NormalRoot"), {200, 0, 100, 100});
  Click(50, 50);
  EXPECT_EQ(log, std::vector<std::string>{"click A"});
  log.clear();
  // Pressing A and releasing over B counts as a click on neither.
  Down(50, 50);
  Up(250, 50);
  EXPECT_TRUE(log.empty());
}

// The label is made a raycast target so that it, not the button, is the topmost hit; the click
// then has to climb to the parent.
TEST_F(EventSystemTest, ALabelInsideAButtonClicksTheButton) {
  Button& button = ButtonAt("Button", Layer("NormalRoot"), {0, 0, 300, 100});
  Element("Caption", button.Owner(), {10, 10, 280, 80}).AddBehaviour<Label>("<sprite name=T_钱> 1.23K").raycastTarget = true;
  Click(150, 50);
  EXPECT_EQ(log, std::vector<std::string>{"click Button"});
}

// The move to (60, 60) stays inside and leaves no entry. The release still goes to the button that
// was pressed, although the pointer is by then elsewhere.
TEST_F(EventSystemTest, LeavingAPressedButtonSendsExitAndNoClick) {
  Button& button = ButtonAt("Button", Layer("NormalRoot"), {0, 0, 100, 100});
  button.Owner().AddBehaviour<Recorder>(&log);
  Down(50, 50);
  Move(60, 60);
  Move(500, 500);
  Up(500, 500);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Button", "down Button", "exit Button", "up Button"}));
}

TEST_F(EventSystemTest, AMoveBelowTheThresholdStillClicks) {
  ScrollList list = MakeList();
  Button& row = *list.content->Owner().Child(0).GetBehaviour<Button>();
  row.onClick.AddListener([this] { log.push_back("click Row0"); });
  Down(100, 250);
  Move(105, 255);  // 7 pixels
  Up(105, 255);
  EXPECT_EQ(log, std::vector<std::string>{"click Row0"});
  EXPECT_EQ(events->SelectedObject(), &row.Owner());
}

// The press starts on the row, but the drag belongs to the scroll area above it. The row hears its
// up before its exit, the reverse of a pressed button that is merely left, and no click is logged.
TEST_F(EventSystemTest, ADragBegunOnAButtonInAScrollAreaScrollsWithoutAClick) {
  ScrollList list = MakeList();
  SceneObject& row = list.content->Owner().Child(0);
  row.GetBehaviour<Button>()->onClick.AddListener([this] { log.push_back("click Row0"); });
  row.AddBehaviour<Recorder>(&log);
  const float start = list.content->AnchoredPosition().y;
  Down(100, 250);
  // Small steps matter here: 10 pixels, at y 260, do not yet begin the drag, while 20 do. The
  // content therefore moves 330 - 270 = 60, not the full 80.
  for (int y = 260; y <= 330; y += 10) Move(100, static_cast<float>(y));
  EXPECT_TRUE(list.area->IsDragging());
  Up(100, 330);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Row0", "down Row0", "up Row0", "exit Row0"}));
  // The content follows the pointer from where the drag began (y 270, past the threshold).
  EXPECT_NEAR(list.content->AnchoredPosition().y - start, 60, 1e-3f);
  EXPECT_FALSE(list.area->IsDragging());
}

TEST_F(EventSystemTest, WheelNoticesReachTheNearestScrollHandler) {
  ScrollList list = MakeList();
  // Without limits on the movement, the offset is exactly wheel times sensitivity: a delta of -2
  // at 20 raises the content by 40.
  list.area->movement = ScrollMovement::Unrestricted;
  list.area->scrollSensitivity = 20;
  const float start = list.content->AnchoredPosition().y;
  events->OnPointerEvent({0, PointerPhase::Scroll, {100, 250}, {0, -2}});
  EXPECT_NEAR(list.content->AnchoredPosition().y - start, 40, 1e-3f);
  events->OnPointerEvent({0, PointerPhase::Scroll, {900, 1500}, {0, -2}});  // outside the area
  EXPECT_NEAR(list.content->AnchoredPosition().y - start, 40, 1e-3f);
}

TEST_F(EventSystemTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
  test::ConsoleCapture console;
  Button& button = ButtonAt("Button", Layer("NormalRoot"), {0, 0, 100, 100});
  // The fixture's logging listener runs before this one and "after" follows it, so the exception
  // is caught for each listener and not around the whole click.
  button.onClick.AddListener([] { throw std::runtime_error("row is gone"); });
  button.onClick.AddListener([this] { log.push_back("after"); });
  Click(50, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"click Button", "after"}));
  EXPECT_TRUE(console.Contains(LogLevel::Error, "row is gone"));
}

// The press lands on Sticker, whose parent holds the drag handler. At the drop, the ingredient and
// its child lie on top of Pot, so both have to be passed over for Pot to be reported.
TEST_F(EventSystemTest, EndDragReportsTheElementUnderThePointerSkippingTheDraggedOne) {
  ImageAt("Pot", Layer("NormalRoot"), {500, 500, 200, 200});
  SceneObject& ingredient = ImageAt("Ingredient", Layer("NormalRoot"), {0, 0, 100, 100});
  ImageAt("Sticker", ingredient, {0, 0, 50, 50});
  Draggable& drag = ingredient.AddBehaviour<Draggable>();
  Down(25, 25);
  Move(40, 40);
  EXPECT_EQ(drag.begins, 1);
  EXPECT_EQ(drag.lastDelta, (Vector2{15, 15}));
  Move(600, 600);
  ASSERT_EQ(Hits({600, 600}).front(), "Sticker");  // the ingredient followed the pointer
  Up(600, 600);
  EXPECT_EQ(drag.droppedOn, "Pot");
  EXPECT_EQ(drag.begins, 1);
}

// Pressing Icon selects the button above it. Plain has no selectable on it or above it, so
// pressing it clears the earlier selection.
TEST_F(EventSystemTest, ADownSelectsTheNearestSelectableOrNothing) {
  Button& button = ButtonAt("Button", Layer("NormalRoot"), {0, 0, 100, 100});
  ImageAt("Icon", button.Owner(), {0, 0, 50, 50});
  ImageAt("Plain", Layer("NormalRoot"), {500, 500, 100, 100});
  Down(20, 20);
  EXPECT_EQ(events->SelectedObject(), &button.Owner());
  Up(20, 20);
  Down(550, 550);
  EXPECT_EQ(events->SelectedObject(), nullptr);
}

struct ClickChangeCase {
  const char* name;
  std::function<void(SceneObject& button, SceneObject& pool)> change;
  bool secondClickReachesTheButton;
};

TEST_F(EventSystemTest, AClickListenerMayChangeItsButtonAndOnlyTheNextClickSeesIt) {
  const ClickChangeCase cases[] = {
      {"removes every listener and adds one", [](SceneObject& b, SceneObject&) {
         Button& button = *b.GetBehaviour<Button>();
         button.onClick.RemoveAllListeners();
         button.onClick.AddListener([&b] { b.SetName("added listener ran"); });
       }, true},
      {"deactivates it", [](SceneObject& b, SceneObject&) { b.SetActive(false); }, false},
      {"recycles it into a pool", [](SceneObject& b, SceneObject& pool) { b.SetParent(&pool, false); }, false},
      {"destroys it", [](SceneObject& b, SceneObject&) { b.Destroy(); }, false},
      {"destroys its panel", [](SceneObject& b, SceneObject&) { b.Parent()->Destroy(); }, false},
  };
  for (const ClickChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    SceneObject& pool = SceneObject::Create("Pool");
    // An inactive pool makes whatever is moved under it inactive too, so a recycled button can no
    // longer be hit.
    pool.SetActive(false);
    SceneObject& panel = Element("Panel", Layer("NormalRoot"), {0, 0, 500, 500});
    Button& button = ButtonAt("Button", panel, {0, 0, 100, 100});
    SceneObject& object = button.Owner();
    // As a raycast target, the caption takes the hit, so the cases also cover a press that reached
    // the button through a child.
    Element("Caption", object, {0, 0, 100, 100}).AddBehaviour<Label>("Close").raycastTarget = true;
    button.onClick.AddListener([&, c] {
      log.push_back("change");
      c.change(object, pool);
    });
    button.onClick.AddListener([this] { log.push_back("last listener"); });
    Click(50, 50);
    // The listeners present when the click began all run, even if the second one removes them or
    // destroys the button.
    EXPECT_EQ(log, (std::vector<std::string>{"click Button", "change", "last listener"}));
    // Carries out pending destruction before the next clicks. From here on, object may be gone, so
    // it is read only in the case that keeps the button.
    graph.FlushDestroyed();
    log.clear();
    Click(50, 50);
    Click(50, 50);
    if (c.secondClickReachesTheButton) {
      // The log is empty here although the click arrived: the logging listeners were removed, and
      // the one added renames the button instead.
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(object.Name(), "added listener ran");
    } else {
      EXPECT_TRUE(log.empty());
    }
  }
}

// Counts the clicks seen by the frame's updates.
class ClickWatcher : public Behaviour {
 public:
  explicit ClickWatcher(const std::vector<std::string>* clicks) : log(clicks) {}
  // Noting the log's size at each update tells whether a click came before or after that frame's
  // updates.
  void OnUpdate() override { seenInUpdate.push_back(log->size()); }
  const std::vector<std::string>* log;
  std::vector<std::size_t> seenInUpdate;
};

TEST_F(EventSystemTest, TheHostDeliversPushedPointersOnceBeforeTheFramesUpdates) {
  ButtonAt("Button", Layer("NormalRoot"), {0, 0, 100, 100});
  ClickWatcher& watcher = SceneObject::Create("Watcher").AddBehaviour<ClickWatcher>(&log);
  HeadlessHost host;
  PointerInput::Push({0, PointerPhase::Down, {50, 50}, {}});
  PointerInput::Push({0, PointerPhase::Up, {50, 50}, {}});
  // Push only queues; the click happens inside StepFrame. Sizes of 1 and 1 then show that it came
  // before the first update and was not delivered again in the second frame.
  EXPECT_TRUE(log.empty());
  host.StepFrame();
  host.StepFrame();
  EXPECT_EQ(log, std::vector<std::string>{"click Button"});
  EXPECT_EQ(watcher.seenInUpdate, (std::vector<std::size_t>{1, 1}));
  EXPECT_FALSE(PointerInput::IsDown(0));
  EXPECT_EQ(PointerInput::Position(0), (Vector2{50, 50}));
  // A disabled dispatcher hears nothing.
  events->SetEnabled(false);
  PointerInput::Push({0, PointerPhase::Down, {50, 50}, {}});
  PointerInput::Push({0, PointerPhase::Up, {50, 50}, {}});
  host.StepFrame();
  // The count still stands at the one click from before, so the pair pushed while the dispatcher
  // was disabled reached no button.
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(EventSystem::Current(), nullptr);
}

}  // namespace
}  // namespace Engine
