// The long-press button on the game's window canvas, driven by pointer input on the headless
// host's virtual clock.
#include "ui/ui_button.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/timer.h"
#include "platform/pointer_input.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "ui/ui_game_fixture.h"

namespace Velloran {
namespace {

constexpr int kFrameMs = 10;

// Reads the real-time clock when the press reaches the button's object.
class PressClock final : public Engine::Behaviour, public Engine::IPointerDownHandler {
 public:
  std::int64_t pressedAt = 0;
  void OnPointerDown(Engine::PointerEventData&) override { pressedAt = TimerComponent::Instance()->GetNow(); }
};

class UIButtonTest : public testsupport_ui::UIGameTest {
 protected:
  void SetUp() override {
    frameMs = kFrameMs;
    UIGameTest::SetUp();
    if (HasFatalFailure()) return;

    // A 200 x 200 button in the middle of the popup layer.
    Engine::SceneObject& object =
        Engine::SceneObject::Create("Hold", Engine::SceneGraph::Instance().Find("Launcher/UIRoot/PopupRoot"));
    Engine::RectTransform& rt = object.AddBehaviour<Engine::RectTransform>();
    rt.SetSizeDelta({200, 200});
    object.AddBehaviour<Engine::Image>();
    object.AddBehaviour<Engine::Button>().onClick.AddListener([this] { ++clicks; });
    button = &object.AddBehaviour<UIButton>();
    pressClock = &object.AddBehaviour<PressClock>();
    button->AddLongPressAction([this] { actions.push_back(Now() - pressClock->pressedAt); });
    centre = {Engine::Screen::Width() / 2.0f, Engine::Screen::Height() / 2.0f};
  }

  static std::int64_t Now() { return TimerComponent::Instance()->GetNow(); }
  void Send(Engine::PointerPhase phase, Engine::Vector2 at) {
    Engine::PointerInput::Push({0, phase, at, {}});
    Frames(1);  // delivered at the start of the frame
  }
  void Press() {
    Send(Engine::PointerPhase::Down, centre);
    pressedAt = pressClock->pressedAt;
  }
  void Release(Engine::Vector2 at) { Send(Engine::PointerPhase::Up, at); }
  void Release() { Release(centre); }
  // Frames until `ms` have passed since the press.
  void HoldUntil(std::int64_t ms) {
    while (Now() - pressedAt < ms) Frames(1);
  }
  void Idle(std::int64_t ms) { Frames(static_cast<int>(ms / kFrameMs)); }
  // The action times, each within one frame after the expected one.
  void ExpectActionsAt(const std::vector<std::int64_t>& expected) {
    ASSERT_EQ(actions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_GE(actions[i], expected[i]) << i;
      EXPECT_LE(actions[i], expected[i] + kFrameMs) << i;
    }
  }

  UIButton* button = nullptr;
  PressClock* pressClock = nullptr;
  Engine::Vector2 centre{};
  std::int64_t pressedAt = 0;
  std::vector<std::int64_t> actions;
  int clicks = 0;
};

TEST_F(UIButtonTest, AShortPressRunsNothingAndClicksOnRelease) {
  EXPECT_EQ(button->longPressTime, 300);
  EXPECT_EQ(button->longPressActionTime, 100);
  Press();
  HoldUntil(200);
  Release();
  Idle(1000);
  EXPECT_TRUE(actions.empty());
  EXPECT_FALSE(button->IsLongPress());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIButtonTest, AHoldRepeatsEveryIntervalUntilRelease) {
  Press();
  HoldUntil(650);
  EXPECT_TRUE(button->IsLongPress());
  Release();
  Idle(1000);
  ExpectActionsAt({300, 400, 500, 600});
  EXPECT_FALSE(button->IsLongPress());
  EXPECT_EQ(clicks, 1);  // the click fires after a long press too

  // The template's settings.
  actions.clear();
  button->longPressTime = 500;
  button->longPressActionTime = 250;
  Press();
  HoldUntil(1100);
  Release();
  Idle(500);
  ExpectActionsAt({500, 750, 1000});
}

TEST_F(UIButtonTest, PointerExitAndDisableEndItAsReleaseDoes) {
  Press();
  HoldUntil(450);
  Send(Engine::PointerPhase::Move, {1, 1});  // off the button
  EXPECT_FALSE(button->IsLongPress());
  Idle(1000);
  Release({1, 1});
  ExpectActionsAt({300, 400});
  EXPECT_EQ(clicks, 0);  // released elsewhere

  actions.clear();
  Press();
  HoldUntil(250);
  Send(Engine::PointerPhase::Move, {1, 1});  // exit during the hold wait
  Send(Engine::PointerPhase::Move, centre);
  Idle(1000);
  Release();
  EXPECT_TRUE(actions.empty());

  Press();
  HoldUntil(450);
  button->Owner().SetActive(false);
  EXPECT_FALSE(button->IsLongPress());
  Idle(1000);
  ExpectActionsAt({300, 400});
  button->Owner().SetActive(true);
  Idle(1000);
  EXPECT_EQ(actions.size(), 2u);
  Release();
}

TEST_F(UIButtonTest, ClearingIsLongPressInsideTheActionStopsItUntilTheNextPress) {
  button->AddLongPressAction([this] {
    if (actions.size() == 2) button->SetIsLongPress(false);  // e.g. the next level is not affordable
  });
  Press();
  HoldUntil(1500);
  ExpectActionsAt({300, 400});
  EXPECT_FALSE(button->IsLongPress());
  Release();
  EXPECT_EQ(clicks, 1);

  actions.clear();
  Press();
  HoldUntil(350);
  Release();
  ExpectActionsAt({300});
}

}  // namespace
}  // namespace Velloran
