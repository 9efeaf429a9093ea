// The recycling vertical list and its helper, in the running game at 60 frames per second: a list
// template read by the game's readers, put on the popup layer over the whole canvas, its cells
// from the game's scene-object pool, moved by pointer events through the game's dispatcher.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "app/core/template_readers.h"
#include "framework/entity.h"
#include "framework/root.h"
#include "framework/scene_object_pool.h"
#include "platform/event_system.h"
#include "platform/pointer_input.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/template_format.h"
#include "platform/time.h"
#include "ui/loop_vertical_scroll_view.h"
#include "ui/scroll_view_helper.h"
#include "ui/ui_game_fixture.h"

namespace Velloran {
namespace {

// Rows 90 tall with 10 of spacing: a row with its spacing takes 100.
constexpr const char* kListJson = R"({
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
  "behaviours": [
    {"type": "Image", "color": [0, 0, 0, 0.2]},
    {"type": "LoopVerticalScrollView", "templateRectTransform": "Cell", "viewRectTransform": "View",
     "contentRectTransform": "View/Content", "MOVEMENT"}
  ],
  "children": [
    {"name": "Cell", "active": false, "rect": {"size": [400, 90]}},
    {"name": "View", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "children": [
      {"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 0]},
       "behaviours": [{"type": "VerticalLayout", "spacing": 10, "fitHeight": true}]}
    ]}
  ]
})";

class ScrollRow final : public Entity {};

class LoopVerticalScrollViewTest : public testsupport_ui::UIGameTest {
 protected:
  LoopVerticalScrollViewTest() { frameMs = 16; }

  // Builds the list (Elastic unless `clamped`) and instantiates it on the popup layer.
  LoopVerticalScrollView& MakeList(bool clamped = false) {
    std::string json = kListJson;
    json.replace(json.find("\"MOVEMENT\""), 10, std::string("\"movementType\": \"") + (clamped ? "Clamped" : "Elastic") + "\"");
    const Engine::TemplateBuildResult built = Build(json);
    EXPECT_TRUE(built.issues.empty()) << built.issues.front().Text();
    Engine::SceneObject* popup = Engine::SceneGraph::Instance().Find("Launcher/UIRoot/PopupRoot");
    Engine::SceneObject& list = Engine::SceneObject::Instantiate(*built.root.Get(), popup, false);
    built.root.Get()->Destroy();
    view = list.GetBehaviour<LoopVerticalScrollView>();
    content = view->contentRectTransform.Get();
    return *view;
  }

  static Engine::TemplateBuildResult Build(const std::string& json) {
    Engine::TemplateSources sources;
    sources.fileOf = [](std::string_view) { return std::string("ui/TestList.json"); };
    sources.read = [json](const std::string&) { return json; };
    return Engine::BuildTemplateFromFile("TestList", sources, GameTemplateReaders());
  }

  float Y() const { return content->AnchoredPosition().y; }
  float ViewHeight() const { return view->viewRectTransform->Size().y; }
  // Canvas units per screen pixel, vertically.
  float UnitsPerPixel() const { return ViewHeight() / static_cast<float>(Engine::Screen::Height()); }

  void Send(Engine::PointerPhase phase, float y) {
    Engine::EventSystem::Current()->OnPointerEvent({0, phase, {Engine::Screen::Width() * 0.5f, y}, {}});
  }
  // Presses at mid-height and moves past the drag threshold: the drag has begun, its first step
  // taken (`firstPixels` up).
  float BeginDrag(float firstPixels) {
    const float y = Engine::Screen::Height() * 0.5f;
    Send(Engine::PointerPhase::Down, y);
    Send(Engine::PointerPhase::Move, y + firstPixels);
    return y + firstPixels;
  }

  LoopVerticalScrollView* view = nullptr;
  Engine::RectTransform* content = nullptr;
};

TEST_F(LoopVerticalScrollViewTest, DragsBeforeTheFirstRefillAreIgnoredAndAnEmptyListStillTakesThem) {
  LoopVerticalScrollView& list = MakeList();
  EXPECT_FALSE(list.CanDrag());
  float y = BeginDrag(-20);
  Send(Engine::PointerPhase::Move, y - 20);
  EXPECT_EQ(list.DragDelta(), 0.0f);
  EXPECT_FALSE(list.IsDragging());
  Send(Engine::PointerPhase::Up, y - 20);
  Frames(2);
  EXPECT_EQ(Y(), 0.0f);

  ScrollViewHelper::SetVisible(list, true, 0);
  EXPECT_EQ(content->Owner().ChildCount(), 0u);
  EXPECT_TRUE(list.CanDrag());
  y = BeginDrag(-20);
  EXPECT_TRUE(list.IsDragging());
  EXPECT_NEAR(list.DragDelta(), -20 * UnitsPerPixel(), 1e-3f);
  Send(Engine::PointerPhase::Up, y);
  EXPECT_FALSE(list.IsDragging());
}

TEST_F(LoopVerticalScrollViewTest, ADragStepIsHeldToFiftyUnitsAndPullsAtMostAboutThirtyPastEitherEnd) {
  LoopVerticalScrollView& list = MakeList();
  ScrollViewHelper::SetVisible(list, true, 30);  // 2990 tall
  EXPECT_FLOAT_EQ(list.CellSizeWithSpacing(), 100.0f);
  const float step = 60 / UnitsPerPixel();  // 60 units of finger movement per event
  // Toward the start (finger down): the content goes below its top target and stops near -30.
  float y = BeginDrag(-step);
  EXPECT_FLOAT_EQ(list.DragDelta(), -50.0f);
  float lowest = 0;
  for (int i = 0; i < 20; ++i) {
    Send(Engine::PointerPhase::Move, y -= step);
    Frames(1);
    lowest = std::min(lowest, Y());
  }
  EXPECT_LE(lowest, -LoopVerticalScrollView::kOverPull);
  EXPECT_GT(lowest, -LoopVerticalScrollView::kOverPull - 50.0f);
  // Held at the stop, the finger rests and lifts: the list glides back to its start.
  Frames(5);
  EXPECT_EQ(list.DragDelta(), 0.0f);
  Send(Engine::PointerPhase::Up, y);
  Frames(200);
  EXPECT_NEAR(Y(), 0.0f, 1e-2f);
  EXPECT_EQ(list.DragDelta(), 0.0f);

  // Toward the end (finger up): at most about 30 past the bottom target, then back onto it.
  y = BeginDrag(step);
  for (int i = 0; i < 200; ++i) {
    Send(Engine::PointerPhase::Move, y += step);
    Frames(1);
  }
  const float bottom = 2990.0f - ViewHeight();
  EXPECT_FLOAT_EQ(list.ContentAnchorBottomTarget().y, bottom);
  EXPECT_GE(Y(), bottom + LoopVerticalScrollView::kOverPull);
  EXPECT_LT(Y(), bottom + LoopVerticalScrollView::kOverPull + 50.0f);
  Frames(5);
  Send(Engine::PointerPhase::Up, y);
  Frames(200);
  EXPECT_NEAR(Y(), bottom, 1e-2f);
}

TEST_F(LoopVerticalScrollViewTest, TheStepDecaysAboutElevenAndTheGlideTakesAboutEightPercentAFrame) {
  LoopVerticalScrollView& list = MakeList();
  ScrollViewHelper::SetVisible(list, true, 30);
  content->SetAnchoredPosition({0, 500});
  const float y = BeginDrag(-30 / UnitsPerPixel());
  // The finger rests: each frame moves by the step, which then loses deceleration x dt of itself.
  float delta = list.DragDelta();
  ASSERT_NEAR(delta, -30.0f, 1e-2f);
  Frames(1);
  const float dt = Engine::Time::UnscaledDeltaTime();
  const float decay = 6.5f * dt;
  EXPECT_NEAR(decay, 0.11f, 0.01f);
  EXPECT_NEAR(Y(), 500 + delta, 1e-2f);
  EXPECT_NEAR(list.DragDelta(), delta * (1 - decay), 1e-3f);
  // Released: the content approaches the start by elasticity x dt of the distance left, and the
  // decaying step moves it too.
  Send(Engine::PointerPhase::Up, y);
  const float glide = 5.0f * dt;
  EXPECT_NEAR(glide, 0.08f, 0.005f);
  for (int i = 0; i < 5; ++i) {
    const float before = Y();
    delta = list.DragDelta();
    Frames(1);
    EXPECT_NEAR(Y(), before * (1 - glide) + delta, 1e-2f) << "frame " << i;
  }
}

TEST_F(LoopVerticalScrollViewTest, AListShorterThanItsViewGlidesToItsLastRowAtTheBottom) {
  LoopVerticalScrollView& list = MakeList();
  ScrollViewHelper::SetVisible(list, true, 3);  // 290 tall
  const float y = BeginDrag(20 / UnitsPerPixel());
  Frames(1);
  Send(Engine::PointerPhase::Up, y);
  Frames(300);
  const float bottom = 290.0f - ViewHeight();
  EXPECT_LT(bottom, 0.0f);
  EXPECT_FLOAT_EQ(list.ContentAnchorBottomTarget().y, bottom);
  EXPECT_NEAR(Y(), bottom, 1e-2f);
  // The last row's lower edge is on the view's lower edge.
  Engine::Vector3 row[4], frame[4];
  Engine::RectTransform::Of(*content->Owner().Children().back())->GetWorldCorners(row);
  view->viewRectTransform->GetWorldCorners(frame);
  EXPECT_NEAR(row[0].y, frame[0].y, 1e-2f * (frame[1].y - frame[0].y));
}

TEST_F(LoopVerticalScrollViewTest, AClampedListHasNoEndStopsAndNoGlideOnlyTheDecayingStep) {
  LoopVerticalScrollView& list = MakeList(true);
  ScrollViewHelper::SetVisible(list, true, 3);
  const float step = 40 / UnitsPerPixel();
  float y = BeginDrag(-step);
  for (int i = 0; i < 10; ++i) {
    Send(Engine::PointerPhase::Move, y -= step);
    Frames(1);
  }
  EXPECT_LT(Y(), -300.0f);  // far past the start: nothing held it
  Send(Engine::PointerPhase::Up, y);
  const float dt = Engine::Time::UnscaledDeltaTime();
  for (int i = 0; i < 5; ++i) {
    const float before = Y();
    const float delta = list.DragDelta();
    Frames(1);
    EXPECT_NEAR(Y(), before + delta, 1e-3f);
    EXPECT_NEAR(list.DragDelta(), delta * (1 - 6.5f * dt), 1e-3f);
  }
  Frames(600);
  const float rest = Y();
  EXPECT_LT(std::fabs(list.DragDelta()), 1e-6f);  // decayed to nothing
  Frames(10);
  EXPECT_NEAR(Y(), rest, 1e-5f);
  EXPECT_LT(Y(), -300.0f);  // and no glide back
}

TEST_F(LoopVerticalScrollViewTest, RefillsAddOneCellPerRowAndClearingKeepsThePosition) {
  LoopVerticalScrollView& list = MakeList();
  std::map<int, int> rendered;
  list.SetRenderCellAction([&](int index, Engine::SceneObject&) { ++rendered[index]; });
  ScrollViewHelper::SetVisible(list, true, 4);
  EXPECT_EQ(content->Owner().ChildCount(), 4u);
  EXPECT_EQ(list.CellEndIndex(), 4);
  list.RefillCells();  // without clearing
  EXPECT_EQ(content->Owner().ChildCount(), 8u);
  EXPECT_EQ(rendered, (std::map<int, int>{{0, 2}, {1, 2}, {2, 2}, {3, 2}}));
  Engine::SceneObject* first = content->Owner().Children().front();

  content->SetAnchoredPosition({0, 120});
  list.ClearCells();
  EXPECT_EQ(content->Owner().ChildCount(), 0u);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(first->Parent(), SceneObjectPoolContainer::Instance()->PoolRoot());
  ScrollViewHelper::SetVisible(list, true, 2);
  EXPECT_EQ(Y(), 120.0f);
  EXPECT_EQ(content->Owner().ChildCount(), 2u);
  EXPECT_TRUE(content->Owner().Children().front()->ActiveSelf());  // the pool's cells again
  rendered.clear();
  list.RefreshCells();
  EXPECT_EQ(rendered, (std::map<int, int>{{0, 1}, {1, 1}}));
  // Hiding still refills.
  list.ClearCells();
  ScrollViewHelper::SetVisible(list, false, 3);
  EXPECT_FALSE(list.Owner().ActiveSelf());
  EXPECT_EQ(content->Owner().ChildCount(), 3u);
}

TEST_F(LoopVerticalScrollViewTest, AListWithoutAPoolOrALayoutFailsItsRefillNamingTheCause) {
  LoopVerticalScrollView& list = MakeList();
  list.templatePath = "NoSuchCell";
  EXPECT_THROW(list.RefillCells(), std::logic_error);
  ASSERT_FALSE(log->errors.empty());
  EXPECT_NE(log->errors.front().find("NoSuchCell"), std::string::npos);
  log->errors.clear();
  list.templatePath = "Cell";
  list.contentRectTransform = list.viewRectTransform;  // a column without a layout
  try {
    list.RefillCells();
    ADD_FAILURE() << "refilled without a layout";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("VerticalLayout"), std::string::npos) << e.what();
  }
}

TEST_F(LoopVerticalScrollViewTest, TheTemplateReaderNamesAMissingViewOrContentAndABadMovement) {
  const struct {
    const char* from;
    const char* to;
    const char* field;
  } cases[] = {
      {"\"viewRectTransform\": \"View\",", "", "viewRectTransform"},
      {"\"contentRectTransform\": \"View/Content\",", "", "contentRectTransform"},
      {"\"contentRectTransform\": \"View/Content\"", "\"contentRectTransform\": \"View/Nothing\"", "contentRectTransform"},
      {"\"MOVEMENT\"", "\"movementType\": \"Bouncy\"", "movementType"},
  };
  for (const auto& c : cases) {
    std::string json = kListJson;
    json.replace(json.find(c.from), std::string(c.from).size(), c.to);
    if (json.find("\"MOVEMENT\"") != std::string::npos) json.replace(json.find("\"MOVEMENT\""), 10, "\"itemCount\": 3");
    const Engine::TemplateBuildResult built = Build(json);
    ASSERT_EQ(built.issues.size(), 1u) << c.field;
    EXPECT_NE(built.issues.front().Text().find(c.field), std::string::npos) << built.issues.front().Text();
    EXPECT_FALSE(built.root.IsAlive());
  }
}

TEST_F(LoopVerticalScrollViewTest, ScrollItemsAreOneChildEntityPerRowAndACountOfZeroKeepsThem) {
  Entity& owner = *Root::RootScene();
  ScrollViewHelper::Items<ScrollRow> items;
  ScrollViewHelper::AddUIScrollItems<ScrollRow>(owner, items, 0);
  ASSERT_NE(items, nullptr);
  EXPECT_TRUE(items->empty());
  ScrollViewHelper::AddUIScrollItems<ScrollRow>(owner, items, 3);
  ASSERT_EQ(items->size(), 3u);
  const EntityRef<ScrollRow> first(items->at(0));
  EXPECT_EQ(first.Get()->Parent(), &owner);
  const std::size_t children = owner.ChildCount();
  ScrollViewHelper::AddUIScrollItems<ScrollRow>(owner, items, 0);
  EXPECT_EQ(items->at(0), first.Get());
  ScrollViewHelper::AddUIScrollItems<ScrollRow>(owner, items, 2);
  EXPECT_EQ(first.Get(), nullptr);  // disposed (the entity pool may hand its object out again)
  ASSERT_EQ(items->size(), 2u);
  EXPECT_EQ(owner.ChildCount(), children - 1);
  const EntityRef<ScrollRow> second(items->at(1));
  ScrollViewHelper::RemoveUIScrollItems(items);
  EXPECT_EQ(items, nullptr);
  EXPECT_EQ(second.Get(), nullptr);
  EXPECT_EQ(owner.ChildCount(), children - 3);
  ScrollViewHelper::RemoveUIScrollItems(items);  // none: nothing
}

}  // namespace
}  // namespace Velloran
