// The flying bonus object in whole runs of a new game on the default content, on the virtual
// clock with seeded generators: its entry, its wandering targets, its leaving after 15 s of
// engine time and the model's rest that starts only once it flew out, and taps through the
// engine's pointer on its button while it wanders, pauses before the fly-out and flies out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/input_script.h"
#include "e2e/kitchen_helpers.h"
#include "e2e/save_game_fixture.h"
#include "framework/random_generator.h"
#include "framework/root.h"
#include "model/model_support.h"
#include "model/wrap_feature_component.h"
#include "model/wrap_repeated_timer.h"
#include "monetisation/flying_object.h"
#include "monetisation/flying_object_component.h"
#include "platform/random.h"
#include "platform/draw_list.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/test_util.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "support/log_capture.h"
#include "ui/time_format.h"
#include "ui/ui_component.h"
#include "view/flying_object_view.h"
#include "view/ui_util.h"
#include "windows/ui_flying_object.h"

namespace {

using namespace Velloran;
using Engine::Vector3;

FlyingObjectComponent* Objects() { return FlyingObjectComponentSystem::Instance(); }
FlyingObject* Object(EFlyingObjectType type) {
  return FlyingObjectComponentSystem::GetChild(Objects(), static_cast<std::int32_t>(type));
}
UIComponent* Ui() { return Root::RootScene()->GetComponent<UIComponent>(); }
bool Shown(const FlyingObjectView* v) {
  const Engine::SceneObject* o = v->TemplateObjTransform.Get();
  return o != nullptr && o->ActiveSelf();
}
bool Resting() { return WrapRepeatedTimerSystem::HasTimer(Objects()->reappearTimer); }
bool WindowShown() { return UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIFlyingObject); }
double Now() { return Engine::Time::RealtimeSinceStartup(); }
Vector3 Local(const FlyingObjectView* v) { return v->TemplateObjTransform.Get()->GetTransform().LocalPosition(); }
bool Near(Vector3 a, Vector3 b, float eps = 1e-3f) { return Engine::Distance(a, b) < eps; }
std::size_t InFlight(const Engine::SceneObject& at, std::string_view effect) {
  std::size_t n = at.Name() == effect && at.ActiveInHierarchy() ? 1 : 0;
  for (const Engine::SceneObject* c : at.Children()) n += InFlight(*c, effect);
  return n;
}
std::size_t CoinsInFlight() {
  std::size_t n = 0;
  Engine::SceneGraph::Instance().ForEachSceneInOrder([&](const Engine::Scene& scene) {
    for (const Engine::SceneObject* root : scene.RootObjects()) n += InFlight(*root, UIUtil::kMoneyEffect);
  });
  return n;
}
// Whether the player sees the object's button and label whole on the screen, with no other world
// canvas drawn over them.
bool DrawnOnScreen(const FlyingObjectView* v) {
  std::vector<Engine::DrawItem> items;
  Engine::BuildDrawList(items);
  const Engine::SceneObject* instance = v->TemplateObjTransform.Get();
  const auto mine = [&](const Engine::DrawItem& item) {
    for (const Engine::SceneObject* o = item.object.Get(); o != nullptr; o = o->Parent())
      if (o == instance) return true;
    return false;
  };
  const auto bounds = [](const Engine::DrawItem& item) {
    Engine::Rect r{item.screenQuad[0].x, item.screenQuad[0].y, 0, 0};
    float x1 = r.x, y1 = r.y;
    for (const Engine::Vector2 c : item.screenQuad) {
      r.x = std::min(r.x, c.x), r.y = std::min(r.y, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    }
    r.width = x1 - r.x, r.height = y1 - r.y;
    return r;
  };
  std::vector<Engine::Rect> shown;
  for (const Engine::DrawItem& item : items) {
    const Engine::Rect r = bounds(item);
    if (mine(item)) {
      if (r.x < 0 || r.y < 0 || r.x + r.width > static_cast<float>(Engine::Screen::Width()) ||
          r.y + r.height > static_cast<float>(Engine::Screen::Height()))
        return false;
      shown.push_back(r);
    } else if (item.worldSpace) {
      for (const Engine::Rect& m : shown)
        if (r.x < m.x + m.width && m.x < r.x + r.width && r.y < m.y + m.height && m.y < r.y + r.height) return false;
    }
  }
  return shown.size() == 2;
}
bool Moving(const FlyingObjectView* v) {
  return Engine::Tweens::Instance().IsActive(v->MoveTw) || Engine::Tweens::Instance().IsActive(v->RepeatTw);
}

class FlyingObjectViewTest : public e2e::SaveGameFixture {
 protected:
  void SetUp() override {
    e2e::SaveGameFixture::SetUp();
    Engine::Random::InitState(36);
    RandomGenerator::Seed(36);
    app_ = NewApp();
    e2e::StartNewGame(*app_);
  }
  void TearDown() override {
    if (app_) app_->Quit();
    app_.reset();
    for (const std::string& e : log_->errors) ADD_FAILURE() << "error logged: " << e;
    e2e::SaveGameFixture::TearDown();
  }
  // Switches the feature on as the producer level-up does, or, when `boostFirst`, claims the
  // speed-up first so that only the free money can come; then runs the rest. The object that came.
  FlyingObjectView* ComeIn(bool boostFirst = false) {
    const DocFeature& row = ConfigTables().TbFeature().Get(ConfigTables().TbCommonConfig()->FlyingObjectFeatureId);
    if (!FlyingObjectComponentSystem::IsActive(Objects())) {
      FlyingObjectComponentSystem::Activate(Objects(), row.ActiveId, row.ActiveValue);
    }
    EXPECT_TRUE(Resting());
    const int restFrames = static_cast<int>(FlyingObjectComponentSystem::ReappearInterval() / 20);
    if (boostFirst) {
      app_->RunFrames(restFrames - 500);  // ten seconds before its end
      FlyingObjectSystem::ClaimSpeedUpAdReward(Object(EFlyingObjectType::SpeedUp));
    }
    for (int i = 0; i < restFrames + 10; ++i) {
      app_->StepFrame();
      for (auto type : {EFlyingObjectType::SpeedUp, EFlyingObjectType::FreeMoney})
        if (FlyingObjectView* v = FlyingObjectViewSystem::Of(Object(type)); Shown(v)) {
          appearedAt_ = Now();
          return v;
        }
    }
    ADD_FAILURE() << "no flying object came after the rest";
    return nullptr;
  }
  // Frames until `seconds` of engine time have passed since the appearance.
  void RunUntil(double seconds) {
    while (Now() - appearedAt_ < seconds - 1e-6) app_->StepFrame();
  }
  void Tap(const FlyingObjectView* v) {
    const auto* button = v->TemplateObjTransform.Get()->GetBehaviourInChildren<Engine::Button>();
    ASSERT_NE(button, nullptr);
    InputScript::Parse("tap " + button->Owner().Path() + "\nframes 1\n", "tap.txt").Play(*app_);
  }
  void CloseWindowByItsDecline() {
    app_->RunFrames(130);  // the decline button fades in after two seconds
    UIFlyingObject* w = UIComponentSystem::GetWindow<UIFlyingObject>(Ui());
    InputScript::Parse("tap " + w->View()->ESMessageNoThanksBtn()->View()->E_ButtonButton()->Owner().Path() +
                           "\nframes 1\n",
                       "tap.txt")
        .Play(*app_);
    ASSERT_FALSE(WindowShown());
  }

  testsupport::ScopedLogCapture log_;
  std::unique_ptr<GameApp> app_;
  double appearedAt_ = 0;
};

TEST_F(FlyingObjectViewTest, AnUntouchedObjectEntersWandersLeavesAfterFifteenSecondsAndOnlyThenTheRestStarts) {
  FlyingObjectView* v = ComeIn();
  ASSERT_NE(v, nullptr);
  FlyingObject* object = v->GetParent<FlyingObject>();
  // Its label shows the object's duration as mm:ss.
  EXPECT_EQ(v->TemplateObjTransform.Get()->GetBehaviourInChildren<Engine::Label>()->text,
            TimeFormat::Translate(ETimeFormatType::Five, FlyingObjectSystem::DocData(object).RewardDuration).value());
  EXPECT_FALSE(Resting()) << "the rest stops while the object is shown";
  EXPECT_TRUE(Near(v->TemplateObjTransform.Get()->GetTransform().Position(), v->SpawnPos, 1e-2f));
  EXPECT_FLOAT_EQ(v->RepeatPos.x, -0.8f) << "the first target after a new game";

  // The entry: a 2 s move onto the first target, eased in and out (half way at half time),
  // then the first leg.
  const Vector3 first = v->RepeatPos;
  std::vector<std::int32_t> targets{v->RandomIndex};
  const Vector3 from = Local(v);
  RunUntil(1.0);
  EXPECT_TRUE(Near(Local(v), (from + first) * 0.5f, 1e-2f));
  RunUntil(1.98);
  EXPECT_TRUE(Engine::Tweens::Instance().IsActive(v->MoveTw));
  RunUntil(2.0);
  EXPECT_FALSE(Engine::Tweens::Instance().IsActive(v->MoveTw));
  EXPECT_TRUE(Engine::Tweens::Instance().IsActive(v->RepeatTw));
  EXPECT_TRUE(Near(Local(v), first));
  EXPECT_TRUE(DrawnOnScreen(v));

  // Every target lies on the other side of the last one and is never the last point; each leg
  // ends on its target.
  Vector3 target = v->RepeatPos;
  bool legRunning = true;
  double leftAt = 0;
  while (leftAt == 0) {
    app_->StepFrame();
    ASSERT_TRUE(Shown(v));
    ASSERT_FALSE(Resting());
    if (v->RandomIndex != targets.back()) {
      targets.push_back(v->RandomIndex);
      target = v->RepeatPos;
    }
    const bool running = Engine::Tweens::Instance().IsActive(v->RepeatTw);
    if (legRunning && !running) {
      EXPECT_TRUE(Near(Local(v), target)) << "leg " << targets.size();
      EXPECT_TRUE(DrawnOnScreen(v)) << "leg " << targets.size();
    }
    legRunning = running;
    if (v->IsRecycle) leftAt = Now() - appearedAt_;
  }
  EXPECT_GE(leftAt, 15.0 - 1e-6);
  EXPECT_LT(leftAt, 15.03);
  ASSERT_GE(targets.size(), 3u);
  for (std::size_t i = 1; i < targets.size(); ++i) {
    EXPECT_NE(targets[i], targets[i - 1]);
    EXPECT_NE(v->PosList[static_cast<std::size_t>(targets[i])].x, v->PosList[static_cast<std::size_t>(targets[i - 1])].x);
  }

  // The leaving: 1 s to EndPos, the pause, the fly-out to the spawn's x on the last side; hidden
  // within 10 s, and the rest starts on that frame.
  RunUntil(leftAt + 1.02);
  EXPECT_TRUE(Near(Local(v), v->EndPos));
  EXPECT_TRUE(DrawnOnScreen(v));
  RunUntil(leftAt + 4.9);
  EXPECT_TRUE(Near(Local(v), v->EndPos)) << "the pause holds it there";
  while (Shown(v) && Now() - appearedAt_ < leftAt + 10.5) {
    ASSERT_FALSE(Resting());
    app_->StepFrame();
  }
  EXPECT_FALSE(Shown(v));
  EXPECT_LE(Now() - appearedAt_ - leftAt, 10.0 + 1e-6);
  EXPECT_TRUE(Resting()) << "the fly-out's end starts the rest";
  EXPECT_TRUE(Near(Local(v), {v->SpawnPos.x * static_cast<float>(v->Dir), v->SpawnPos.y, v->SpawnPos.z}));
  EXPECT_FALSE(Moving(v));

  // The draw itself, many times over: the other side, never the last point.
  for (int i = 0; i < 200; ++i) {
    const std::int32_t last = v->RandomIndex;
    const float lastX = v->RepeatPos.x;
    FlyingObjectViewSystem::RandomPos(v);
    ASSERT_NE(v->RandomIndex, last);
    ASSERT_NE(v->RepeatPos.x, lastX);
  }
}

TEST_F(FlyingObjectViewTest, ATapHidesTheObjectAndOpensItsWindowWhoseFreeMoneyFliesCoins) {
  FlyingObjectView* v = ComeIn(/*boostFirst=*/true);
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v, FlyingObjectViewSystem::Of(Object(EFlyingObjectType::FreeMoney))) << "the speed-up runs";
  RunUntil(5.0);  // on its first leg
  Tap(v);
  EXPECT_FALSE(Shown(v));
  EXPECT_TRUE(v->IsRecycle);
  EXPECT_FALSE(Moving(v));
  ASSERT_TRUE(WindowShown());
  EXPECT_EQ(UIComponentSystem::GetWindow<UIFlyingObject>(Ui())->data.Get(), Object(EFlyingObjectType::FreeMoney));

  // Nothing of the flight goes on behind the window, and no rest runs while it is open.
  RunUntil(30.0);
  EXPECT_FALSE(Shown(v));
  EXPECT_FALSE(Resting());
  const Vector3 at = Local(v);
  // The collect pays and flies ten coins to the HUD's money counter; the close starts the rest.
  const double money = e2e::Wallet()->money;
  CloseWindowByItsDecline();
  EXPECT_GT(e2e::Wallet()->money, money);
  app_->RunFrames(30);
  EXPECT_EQ(CoinsInFlight(), 10u);
  EXPECT_TRUE(Resting());
  app_->RunFrames(570);
  EXPECT_TRUE(Near(Local(v), at)) << "the view starts nothing more";
}

TEST_F(FlyingObjectViewTest, ATapDuringTheFlyOutKillsItsPathAndOnlyTheWindowStartsTheRest) {
  FlyingObjectView* v = ComeIn();
  ASSERT_NE(v, nullptr);
  RunUntil(15.0 + 6.0 + 1.0);  // a second into the fly-out
  ASSERT_TRUE(Engine::Tweens::Instance().IsActive(v->RepeatTw));
  Tap(v);
  EXPECT_FALSE(Shown(v));
  EXPECT_FALSE(Engine::Tweens::Instance().IsActive(v->RepeatTw));
  ASSERT_TRUE(WindowShown());
  RunUntil(30.0);
  EXPECT_FALSE(Resting()) << "the killed fly-out starts no rest";
  CloseWindowByItsDecline();
  EXPECT_TRUE(Resting());
}

TEST_F(FlyingObjectViewTest, ATapDuringThePauseBeforeTheFlyOutLetsItRunAndTheSecondRestartIsRefused) {
  FlyingObjectView* v = ComeIn();
  ASSERT_NE(v, nullptr);
  RunUntil(15.0 + 3.0);  // in the pause at EndPos
  Tap(v);
  EXPECT_FALSE(Shown(v));
  ASSERT_TRUE(WindowShown());
  const Vector3 at = Local(v);
  RunUntil(15.0 + 5.0 + 2.0);
  EXPECT_FALSE(Near(Local(v), at, 1e-2f)) << "the fly-out runs on the hidden object";
  EXPECT_FALSE(Resting());
  RunUntil(15.0 + 5.0 + 4.0 + 0.1);
  ASSERT_TRUE(Resting()) << "the fly-out's end starts the rest";
  EXPECT_FALSE(Shown(v));
  const std::int64_t timer = Objects()->reappearTimer->timerId;
  CloseWindowByItsDecline();
  EXPECT_EQ(Objects()->reappearTimer->timerId, timer) << "the window's restart is refused while the rest runs";
}

TEST_F(FlyingObjectViewTest, APauseWhoseViewWentAwayEndsQuietlyAndTheInstanceIsReleased) {
  struct Case {
    const char* pause;
    double at;  // s after the appearance
  };
  for (const Case c : {Case{"between two legs", 7.0}, Case{"before the fly-out", 18.0}}) {
    SCOPED_TRACE(c.pause);
    FlyingObjectView* v = ComeIn();
    ASSERT_NE(v, nullptr);
    RunUntil(c.at);
    ASSERT_FALSE(Moving(v));
    const Engine::SceneObjectRef instance = v->TemplateObjTransform;
    FlyingObject* object = v->GetParent<FlyingObject>();
    object->RemoveComponent<FlyingObjectView>();
    app_->StepFrame();
    EXPECT_FALSE(instance.IsAlive());
    RunUntil(c.at + 8.0);  // past the pause's end: nothing runs, nothing is logged
    EXPECT_FALSE(Resting());
    TearDown();
    SetUp();
  }
}

// Flying-object rows that name templates without a button or a label, and a row of a type
// outside EFlyingObjectType, in a copy of the default content.
class FlyingObjectBadRowsTest : public e2e::SaveGameFixture {
 protected:
  void TearDown() override {
    if (app_) app_->Quit();
    app_.reset();
    e2e::SaveGameFixture::TearDown();
  }
  testsupport::ScopedLogCapture log_;
  Engine::test::ConsoleCapture console_;  // what the button's dispatch logs
  std::unique_ptr<GameApp> app_;
};

TEST_F(FlyingObjectBadRowsTest, ATemplateWithoutALabelOrAButtonLoadsAndATypeOutsideTheEnumerationFailsTheRewardButtons) {
  const auto other = static_cast<EFlyingObjectType>(3);
  std::vector<DocFlyingObject> rows(3);
  rows[0] = {};
  rows[0].Id = 1, rows[0].Type = EFlyingObjectType::SpeedUp, rows[0].RewardDuration = 75, rows[0].RewardValue = 100;
  rows[0].PrefabPath = "CuttingBoard";  // a label, no button
  rows[1].Id = 2, rows[1].Type = EFlyingObjectType::FreeMoney, rows[1].RewardValue = 30, rows[1].UIInfoSwitcherIndex = 1;
  rows[1].PrefabPath = "Stove_Grill";  // neither
  rows[2].Id = 3, rows[2].Type = other, rows[2].RewardValue = 30, rows[2].PrefabPath = "FlyingObject_SpeedUp";
  app_ = AppWithTable("tbflyingobject", rows);
  e2e::StartNewGame(*app_);
  ASSERT_TRUE(log_->errors.empty()) << log_->errors.front();

  const auto instance = [](std::int32_t type) {
    return FlyingObjectViewSystem::Of(FlyingObjectComponentSystem::GetChild(Objects(), type))->TemplateObjTransform.Get();
  };
  for (std::int32_t type : {1, 2, 3}) {
    SCOPED_TRACE(type);
    ASSERT_NE(instance(type), nullptr) << "loaded";
    EXPECT_FALSE(instance(type)->ActiveSelf()) << "hidden until it appears";
  }
  EXPECT_EQ(instance(1)->GetBehaviourInChildren<Engine::Button>(true), nullptr);
  EXPECT_EQ(instance(1)->GetBehaviourInChildren<Engine::Label>(true)->text, "01:15");
  EXPECT_EQ(instance(2)->GetBehaviourInChildren<Engine::Button>(true), nullptr);
  EXPECT_EQ(instance(2)->GetBehaviourInChildren<Engine::Label>(true), nullptr);

  // The third type's window shows no reward; its decline fails with the out-of-range error and
  // its ad button, without a placement, drops the request with the empty-placement error, both
  // logged; nothing is paid and the window stays.
  FlyingObject* third = FlyingObjectComponentSystem::GetChild(Objects(), 3);
  UIComponentSystem::ShowWindow(Ui(), UIWindowIds::UIFlyingObject, third).Forget();
  app_->RunFrames(130);  // the decline button fades in
  ASSERT_TRUE(WindowShown());
  UIFlyingObject* w = UIComponentSystem::GetWindow<UIFlyingObject>(Ui());
  const double money = e2e::Wallet()->money;
  InputScript::Parse("tap " + w->View()->ESMessageNoThanksBtn()->View()->E_ButtonButton()->Owner().Path() +
                         "\nframes 2\n",
                     "tap.txt")
      .Play(*app_);
  EXPECT_TRUE(console_.Contains(Engine::LogLevel::Error, "flying object type 3 has no reward"));
  EXPECT_TRUE(WindowShown());
  InputScript::Parse("tap " + w->View()->ESMoneyAdBtn()->View()->ButtonAt(0)->Owner().Path() + "\nframes 2\n", "tap.txt")
      .Play(*app_);
  EXPECT_TRUE(log_->HasError("ShowRewarded eventName"));
  EXPECT_TRUE(WindowShown());
  EXPECT_EQ(e2e::Wallet()->money, money);
  EXPECT_FALSE(Resting());
}

}  // namespace
