/*
 * Drives the tween engine through a headless host and compares the values it writes with numbers
 * worked out by hand. A typical test starts a tween on a scene object or one of its behaviours,
 * adjusts it through the returned handle, runs whole frames of 20 ms and reads the target back.
 * The tweens, the scene graph and the clock are shared by the whole process, so the fixture resets
 * them around its tests; a tween left running would otherwise step in the next one. Knob supplies
 * a bare float and text as targets, while the last test uses real UI elements.
 */
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/host.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "platform/ui_tweens.h"

namespace Engine {
namespace {

// A behaviour with one float and one text, standing for an element's alpha and a label.
class Knob : public Behaviour {
 public:
  float value = 0.0f;
  std::string text;
  // The getter and setter through which a tween reaches the float without knowing the type. Both
  // cast without a check, so the channel may only be paired with a Knob.
  static constexpr FloatChannel kChannel{
      [](const Behaviour& b) { return static_cast<const Knob&>(b).value; },
      [](Behaviour& b, float v) { static_cast<Knob&>(b).value = v; },
  };
  static void Write(Behaviour& b, std::string_view t) { static_cast<Knob&>(b).text = t; }
};

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneGraph::Instance().Reset();
    tweens.Clear();
  }
  void TearDown() override {
    tweens.Clear();
    SceneGraph::Instance().Reset();
    // The time scale lives in the shared clock, so a value set by one test would slow or stop the
    // tweens of the next.
    Time::HostAccess::Reset();
  }
  void Frames(int n) { host.RunFrames(n); }

  // The frame length sets the arithmetic of the whole fixture: 0.1 s is 5 frames, 0.04 s is 2 and
  // 3 s is 150.
  HeadlessHost host{HeadlessHost::Options{.frameMs = 20}};
  Tweens& tweens = Tweens::Instance();
};

TEST(Ease, ValuesAtQuarters) {
  struct Case {
    Ease ease;
    float expected[5];
  };
  // Worked at a quarter: InOutQuad gives 2 * 0.25^2 = 0.125, and OutQuad gives 1 - 0.75^2 =
  // 0.4375.
  const Case cases[] = {
      {Ease::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
      {Ease::InOutQuad, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
      {Ease::OutQuad, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 5; ++i) {
      EXPECT_FLOAT_EQ(Evaluate(c.ease, 0.25f * static_cast<float>(i)), c.expected[i])
          << "ease " << static_cast<int>(c.ease) << " at " << 0.25f * static_cast<float>(i);
    }
    // Input outside 0 to 1 is held to the ends, so a step that overshoots the duration cannot
    // overshoot the value.
    EXPECT_EQ(Evaluate(c.ease, -1.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 2.0f), 1.0f);
  }
}

// Each kind over 0.1 s (5 frames of 20 ms): not at its end after 4 frames, exactly at it after 5.
TEST_F(TweenTest, EveryKindReachesItsEndValueExactlyAtItsDuration) {
  struct Case {
    const char* name;
    std::function<TweenHandle(SceneObject&, Knob&)> make;
    // Wraps each kind of value in a Vector3, with scalars in x and zeros elsewhere, so one
    // comparison serves all the cases.
    std::function<Vector3(SceneObject&, Knob&)> read;
    Vector3 end;
  };
  const Vector3 path[] = {{1.0f, 2.0f, 0.0f}, {3.0f, -1.0f, 0.5f}, {0.3f, 0.7f, 0.1f}};
  // Ends such as 0.7 and 1.1 have no exact float form, so computing start + (end - start) could
  // miss them by a rounding. The exact comparison below therefore asks for the end value itself in
  // the last step.
  const Case cases[] = {
      {"move", [](SceneObject& o, Knob&) { return Tweens::Instance().Move(o, {1.1f, 2.3f, -0.7f}, 0.1f); },
       [](SceneObject& o, Knob&) { return o.GetTransform().Position(); }, {1.1f, 2.3f, -0.7f}},
      {"local move", [](SceneObject& o, Knob&) { return Tweens::Instance().LocalMove(o, {-3.3f, 0.1f, 9.9f}, 0.1f); },
       [](SceneObject& o, Knob&) { return o.GetTransform().LocalPosition(); }, {-3.3f, 0.1f, 9.9f}},
      {"local path", [&](SceneObject& o, Knob&) { return Tweens::Instance().LocalPath(o, path, 0.1f); },
       [](SceneObject& o, Knob&) { return o.GetTransform().LocalPosition(); }, path[2]},
      {"scale", [](SceneObject& o, Knob&) { return Tweens::Instance().Scale(o, {1.3f, 1.3f, 1.3f}, 0.1f); },
       [](SceneObject& o, Knob&) { return o.GetTransform().LocalScale(); }, {1.3f, 1.3f, 1.3f}},
      {"fade", [](SceneObject&, Knob& k) { return Tweens::Instance().Value(k, TweenKind::Fade, Knob::kChannel, 0.7f, 0.1f); },
       [](SceneObject&, Knob& k) { return Vector3{k.value, 0, 0}; }, {0.7f, 0, 0}},
      {"fill", [](SceneObject&, Knob& k) { return Tweens::Instance().Value(k, TweenKind::Fill, Knob::kChannel, 0.1f, 0.1f); },
       [](SceneObject&, Knob& k) { return Vector3{k.value, 0, 0}; }, {0.1f, 0, 0}},
      {"counter", [](SceneObject&, Knob& k) { return Tweens::Instance().Counter(k, &Knob::Write, 50, 0, 0.1f); },
       [](SceneObject&, Knob& k) { return Vector3{static_cast<float>(std::stoi(k.text)), 0, 0}; }, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = SceneObject::Create("Target");
    o.GetTransform().SetLocalPosition({0.5f, 0.5f, 0.5f});
    Knob& knob = o.AddBehaviour<Knob>();
    knob.value = 1.0f;
    // The counter case reads this text with std::stoi, which throws on text without a number, so
    // it starts out as one.
    knob.text = "5";
    const TweenHandle h = c.make(o, knob);
    tweens.SetEase(h, Ease::InOutQuad);
    // Four of five frames are 0.8 of the time, where InOutQuad gives 1 - 2 * 0.2^2 = 0.92. The
    // counter from 50 to 0 then stands near 4, so even whole numbers are visibly short of the end.
    Frames(4);
    EXPECT_TRUE(tweens.IsActive(h));
    EXPECT_NE(c.read(o, knob), c.end);
    Frames(1);
    EXPECT_FALSE(tweens.IsActive(h));
    EXPECT_EQ(c.read(o, knob), c.end);
    o.Destroy();
  }
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCounterWritesWholeNumbers) {
  SceneObject& o = SceneObject::Create("Target");
  Knob& knob = o.AddBehaviour<Knob>();
  tweens.LocalMove(o, {10.0f, 0.0f, 0.0f}, 0.1f);
  const TweenHandle counter = tweens.Counter(knob, &Knob::Write, 10, 0, 0.1f);
  tweens.SetEase(counter, Ease::Linear);
  Frames(2);  // 40% of the time
  // The move was given no ease, so it must follow OutQuad: 1 - 0.6^2 = 0.64, which puts x at 6.4.
  EXPECT_FLOAT_EQ(o.GetTransform().LocalPosition().x, 10.0f * Evaluate(Ease::OutQuad, 0.4f));
  // The linear counter from 10 to 0 has covered 4 of its 10 at this point.
  EXPECT_EQ(knob.text, "6");
}

TEST_F(TweenTest, RelativeModeAddsTheAmountToTheValueAtStart) {
  SceneObject& o = SceneObject::Create("Target");
  Knob& knob = o.AddBehaviour<Knob>();
  knob.value = 0.25f;
  o.GetTransform().SetLocalPosition({3.0f, 3.0f, 3.0f});
  o.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
  tweens.SetRelative(tweens.LocalMove(o, {1.0f, 2.0f, 0.0f}, 0.1f));
  tweens.SetRelative(tweens.Scale(o, {0.5f, -1.0f, 0.0f}, 0.1f));
  tweens.SetRelative(tweens.Value(knob, TweenKind::Fade, Knob::kChannel, 0.5f, 0.1f));
  // Each offset is measured from the starting point, not from the offset before it. From (-1, 0,
  // 0) the last one leads to (0, 1, 0); adding them up would lead to (1, 1, 0).
  const Vector3 offsets[] = {{1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}};
  SceneObject& walker = SceneObject::Create("Walker");
  walker.GetTransform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
  tweens.SetRelative(tweens.LocalPath(walker, offsets, 0.1f));
  // The start is read at the first step: a move made after the tween counts.
  o.GetTransform().SetLocalPosition({4.0f, 4.0f, 4.0f});
  Frames(5);
  // Built on the late position of 4: 4 + 1, 4 + 2 and 4 + 0. A start read when the tween was
  // created would give (4, 5, 3).
  EXPECT_EQ(o.GetTransform().LocalPosition(), (Vector3{5.0f, 6.0f, 4.0f}));
  EXPECT_EQ(o.GetTransform().LocalScale(), (Vector3{2.5f, 1.0f, 2.0f}));
  // 0.25 + 0.5 is exact in binary, so plain equality is enough.
  EXPECT_EQ(knob.value, 0.75f);
  EXPECT_EQ(walker.GetTransform().LocalPosition(), (Vector3{0.0f, 1.0f, 0.0f}));
}

TEST_F(TweenTest, UnscaledTimeIgnoresTheTimeScale) {
  struct Case {
    float timeScale;
    int scaledFramesToEnd;  // -1: never
  };
  // At half speed a 20 ms frame counts as 10 ms, so 0.1 s takes 10 frames. At scale 0 the scaled
  // tween gains no time and can never end.
  for (const Case c : {Case{0.5f, 10}, Case{0.0f, -1}}) {
    SCOPED_TRACE(c.timeScale);
    SceneObject& o = SceneObject::Create("Target");
    Knob& scaledKnob = o.AddBehaviour<Knob>();
    SceneObject& u = SceneObject::Create("Unscaled");
    Knob& unscaledKnob = u.AddBehaviour<Knob>();
    Time::SetTimeScale(c.timeScale);
    const TweenHandle scaled = tweens.Value(scaledKnob, TweenKind::Fade, Knob::kChannel, 1.0f, 0.1f);
    const TweenHandle unscaled = tweens.Value(unscaledKnob, TweenKind::Fade, Knob::kChannel, 1.0f, 0.1f);
    tweens.SetUnscaled(unscaled);
    // Five frames finish the unscaled tween under either time scale.
    Frames(5);
    EXPECT_FALSE(tweens.IsActive(unscaled));
    EXPECT_EQ(unscaledKnob.value, 1.0f);
    EXPECT_TRUE(tweens.IsActive(scaled));
    if (c.scaledFramesToEnd < 0) {
      EXPECT_EQ(scaledKnob.value, 0.0f);
      Frames(50);
      EXPECT_EQ(scaledKnob.value, 0.0f);
    } else {
      // Five frames have run already, so this brings the total to 9, one short of the end; the
      // single frame after it must finish the tween.
      Frames(c.scaledFramesToEnd - 6);
      EXPECT_TRUE(tweens.IsActive(scaled));
      Frames(1);
      EXPECT_EQ(scaledKnob.value, 1.0f);
      EXPECT_FALSE(tweens.IsActive(scaled));
    }
    // At scale 0 the scaled tween is still alive here and would start to run once the scale
    // returns to 1.
    tweens.Clear();
    Time::SetTimeScale(1.0f);
  }
}

TEST_F(TweenTest, CompletionRunsOnceAndATweenItStartsStepsFromTheNextFrame) {
  SceneObject& o = SceneObject::Create("Target");
  int done = 0;
  TweenHandle second;
  const TweenHandle first = tweens.LocalMove(o, {1.0f, 0.0f, 0.0f}, 0.04f);
  // Holds the object through its reference and the counters by C++ reference, so `done` and
  // `second` have to outlive the tween.
  tweens.OnComplete(first, [&, target = o.Ref()] {
    ++done;
    second = tweens.LocalMove(*target, {2.0f, 0.0f, 0.0f}, 0.04f);
  });
  Frames(2);
  EXPECT_EQ(done, 1);
  // The second tween exists by now but has not stepped: x is still exactly the end of the first.
  // Two further frames, its full 0.04 s, then take it to 2.
  EXPECT_EQ(o.GetTransform().LocalPosition().x, 1.0f);
  EXPECT_TRUE(tweens.IsActive(second));
  Frames(2);
  EXPECT_EQ(o.GetTransform().LocalPosition().x, 2.0f);
  Frames(5);
  EXPECT_EQ(done, 1);
  // Killing with completion writes the end and calls once.
  int killedDone = 0;
  const TweenHandle third = tweens.LocalMove(o, {7.0f, 0.0f, 0.0f}, 1.0f);
  tweens.OnComplete(third, [&] { ++killedDone; });
  Frames(1);
  tweens.Kill(third, true);
  // The handle is already spent, so this repeat must not call the completion again.
  tweens.Kill(third, true);
  EXPECT_EQ(killedDone, 1);
  EXPECT_EQ(o.GetTransform().LocalPosition().x, 7.0f);
}

TEST_F(TweenTest, KillBeforeTheEndLeavesTheValueAndCallsNothing) {
  SceneObject& o = SceneObject::Create("Target");
  Knob& knob = o.AddBehaviour<Knob>();
  int calls = 0;
  const TweenHandle move = tweens.LocalMove(o, {1.0f, 1.0f, 1.0f}, 0.1f);
  const TweenHandle fade = tweens.Value(knob, TweenKind::Fade, Knob::kChannel, 1.0f, 0.1f);
  tweens.OnComplete(move, [&] { ++calls; });
  tweens.OnComplete(fade, [&] { ++calls; });
  Frames(2);
  const Vector3 where = o.GetTransform().LocalPosition();
  const float alpha = knob.value;
  tweens.Kill(move);
  // The fade runs on a behaviour of the object and still counts as one of its tweens. The count is
  // 1, not 2, because the move was killed just before.
  EXPECT_EQ(tweens.KillTweensOf(o), 1);
  Frames(10);
  EXPECT_EQ(o.GetTransform().LocalPosition(), where);
  EXPECT_EQ(knob.value, alpha);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(tweens.IsActive(move));
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  // A stale handle never reaches the tween that reuses its slot.
  const TweenHandle next = tweens.LocalMove(o, {5.0f, 5.0f, 5.0f}, 0.1f);
  // Kills through the old handle of the first move; the tween started just above must be
  // unaffected.
  tweens.Kill(move);
  EXPECT_TRUE(tweens.IsActive(next));
}

TEST_F(TweenTest, CatmullRomPathPassesThroughItsPoints) {
  const Vector3 points[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 1}};
  TweenPath path;
  path.Build(points, Tweens::kPathResolution);
  // Three segments of 10 samples each plus the starting point make 31, so point i sits at sample i
  // * 10.
  ASSERT_EQ(path.Samples().size(), 31u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(path.Samples()[i * 10], points[i]) << i;
    // At() takes a share of the whole length, not a sample index, so the length reached at the
    // sample is divided by the total.
    const Vector3 at = path.At(path.LengthsAtSamples()[i * 10] / path.Length());
    EXPECT_NEAR(at.x, points[i].x, 1e-5f) << i;
    EXPECT_NEAR(at.y, points[i].y, 1e-5f) << i;
  }
  // A curve, not the straight line: halfway along the first segment lies off its chord y = x.
  const Vector3 mid = path.Samples()[5];
  // The first two points are (0, 0) and (1, 1), so any difference between x and y at sample 5 is
  // the bend of the curve.
  EXPECT_GT(std::abs(mid.y - mid.x), 0.01f);

  // The tween starts from the local position and ends on the last point.
  SceneObject& o = SceneObject::Create("Flyer");
  const TweenHandle h = tweens.LocalPath(o, std::span(points).subspan(1), 0.2f);
  tweens.SetEase(h, Ease::InOutQuad);
  Frames(10);
  EXPECT_EQ(o.GetTransform().LocalPosition(), points[3]);
}

TEST_F(TweenTest, TweenOnADestroyedObjectStopsQuietly) {
  SceneObject& o = SceneObject::Create("Target");
  SceneObject& child = SceneObject::Create("Child", &o);
  Knob& knob = child.AddBehaviour<Knob>();
  int calls = 0;
  // One tween on the object itself and two on a behaviour of its child, so that destroying the
  // parent must end both sorts.
  tweens.OnComplete(tweens.LocalMove(o, {1.0f, 0.0f, 0.0f}, 0.1f), [&] { ++calls; });
  tweens.OnComplete(tweens.Value(knob, TweenKind::Fade, Knob::kChannel, 1.0f, 0.1f), [&] { ++calls; });
  tweens.OnComplete(tweens.Counter(knob, &Knob::Write, 0, 9, 0.1f), [&] { ++calls; });
  Frames(2);
  o.Destroy();
  Frames(1);  // freed at the end of this frame
  Frames(10);
  // Tweens that lose their target end without completing, so none of the three callbacks may run.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ZeroOrNegativeDurationEndsAtTheFirstStep) {
  SceneObject& o = SceneObject::Create("Target");
  int calls = 0;
  // NaN is in the list because each ordered comparison with it is false: a bare test for d <= 0
  // would let it through. All three tweens write the same scale, and each still completes once.
  for (float d : {0.0f, -1.0f, std::nanf("")}) tweens.OnComplete(tweens.Scale(o, {3, 3, 3}, d), [&] { ++calls; });
  Frames(1);
  EXPECT_EQ(o.GetTransform().LocalScale(), (Vector3{3, 3, 3}));
  EXPECT_EQ(calls, 3);
}

// The element bindings: a 3 s countdown (fill 1 to 0 and a counter 3 to 0, both linear) and a
// button's target graphic faded in, with a group faded out beside it.
TEST_F(TweenTest, ElementValuesReachTheirEnds) {
  SceneObject& o = SceneObject::Create("Tip");
  Image& bar = o.AddBehaviour<Image>();
  Label& seconds = SceneObject::Create("Text", &o).AddBehaviour<Label>();
  CanvasGroup& group = o.AddBehaviour<CanvasGroup>();
  bar.SetFillAmount(1.0f);
  bar.color.a = 0.0f;
  // Fill and alpha are tweened on the same image with different lengths, so the two must run side
  // by side without one replacing the other.
  tweens.SetEase(TweenFill(bar, 0.0f, 3.0f), Ease::Linear);
  tweens.SetEase(TweenCounter(seconds, 3, 0, 3.0f), Ease::Linear);
  TweenAlpha(bar, 1.0f, 0.5f);
  TweenAlpha(group, 0.0f, 0.5f);
  // Both fades take 0.5 s, 25 frames, and are long finished by now, while the fill and the counter
  // stand exactly halfway.
  Frames(75);  // 1.5 s
  EXPECT_NEAR(bar.FillAmount(), 0.5f, 1e-5f);
  EXPECT_EQ(seconds.text, "2");  // 1.5 rounds half to even
  EXPECT_EQ(bar.color.a, 1.0f);
  EXPECT_EQ(group.alpha, 0.0f);
  Frames(75);
  // Halfway a small rounding error is tolerated; at the end the value has to be exact.
  EXPECT_EQ(bar.FillAmount(), 0.0f);
  EXPECT_EQ(seconds.text, "0");
}

}  // namespace
}  // namespace Engine
