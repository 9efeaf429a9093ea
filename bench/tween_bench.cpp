// Tween and template figures: one frame's step of 200 running tweens (and of 200 that keep ending
// and starting again from their completion callbacks) beside writing the same 200 positions
// directly; allocations per frame once warm.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alloc_counter.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace {

using namespace Engine;

class Level : public Behaviour {
 public:
  float value = 0.0f;
  static constexpr FloatChannel kChannel{
      [](const Behaviour& b) { return static_cast<const Level&>(b).value; },
      [](Behaviour& b, float v) { static_cast<Level&>(b).value = v; },
  };
  static void Write(Behaviour& b, std::string_view t) { benchmark::DoNotOptimize(t.data()); (void)b; }
};

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                                                      static_cast<double>(state.iterations()));
}

std::vector<SceneObject*> MakeTargets(int count) {
  SceneGraph::Instance().Reset();
  Tweens::Instance().Clear();
  Time::HostAccess::Reset();
  SceneObject& root = SceneObject::Create("Root");
  std::vector<SceneObject*> out;
  for (int i = 0; i < count; ++i) {
    SceneObject& o = SceneObject::Create("Item" + std::to_string(i), &root);
    o.AddBehaviour<Level>();
    out.push_back(&o);
  }
  return out;
}

const Vector3 kPath[] = {{1, 1, 0}, {2, 0, 0}, {3, 1, 1}, {-1, 0, 2}};

// One tween of each kind in turn.
TweenHandle StartTween(SceneObject& o, int i, float duration) {
  Tweens& t = Tweens::Instance();
  Level& level = *o.GetBehaviour<Level>();
  switch (i % 6) {
    case 0:
      return t.Move(o, {1, 2, 3}, duration);
    case 1:
      return t.LocalMove(o, {3, 2, 1}, duration);
    case 2:
      return t.LocalPath(o, kPath, duration);
    case 3:
      return t.Scale(o, {2, 2, 2}, duration);
    case 4:
      return t.Value(level, TweenKind::Fade, Level::kChannel, 1.0f, duration);
    default:
      return t.Counter(level, &Level::Write, 0, 1000, duration);
  }
}

void Frame(std::int64_t& frame) {
  ++frame;
  Time::HostAccess::BeginFrame(0.02f, frame, static_cast<double>(frame) * 0.02);
  Tweens::Instance().Pump();
}

void BM_Tweens200Running(benchmark::State& state) {
  const std::vector<SceneObject*> targets = MakeTargets(200);
  for (int i = 0; i < 200; ++i) StartTween(*targets[static_cast<std::size_t>(i)], i, 1e9f);
  std::int64_t frame = 0;
  for (int i = 0; i < 10; ++i) Frame(frame);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) Frame(frame);
  ReportAllocations(state, before);
  Tweens::Instance().Clear();
  SceneGraph::Instance().Reset();
}
BENCHMARK(BM_Tweens200Running);

// Each tween lasts 5 frames and starts its successor from its completion callback.
void Restart(SceneObject* o, int i) {
  const TweenHandle h = StartTween(*o, i, 0.1f);
  Tweens::Instance().OnComplete(h, [o, i] { Restart(o, i + 1); });
}

void BM_Tweens200EndingAndRestarting(benchmark::State& state) {
  const std::vector<SceneObject*> targets = MakeTargets(200);
  for (int i = 0; i < 200; ++i) Restart(targets[static_cast<std::size_t>(i)], i);
  std::int64_t frame = 0;
  for (int i = 0; i < 50; ++i) Frame(frame);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) Frame(frame);
  ReportAllocations(state, before);
  Tweens::Instance().Clear();
  SceneGraph::Instance().Reset();
}
BENCHMARK(BM_Tweens200EndingAndRestarting);

// Baseline: the same 200 objects moved by a plain loop.
void BM_Direct200Writes(benchmark::State& state) {
  const std::vector<SceneObject*> targets = MakeTargets(200);
  float f = 0.0f;
  for (auto _ : state) {
    f += 0.001f;
    for (SceneObject* o : targets) o->GetTransform().SetLocalPosition({f, f, f});
    benchmark::ClobberMemory();
  }
  SceneGraph::Instance().Reset();
}
BENCHMARK(BM_Direct200Writes);

}  // namespace
