// The view's effect services per call once their pools are warm, with heap allocations: the call
// itself (timed by hand), and the whole effect until its instances are back in their pools (the
// call and the frames it lasts, less the same frames of the game without it):
//   PlaySound of "钱音效" (0.6 s), PlayParticlePool of "金币特效1" (1 s),
//   PlayVfxInCircle of 10 "UI飞钱特效" with the money sound (1.2 s)
// beside the baseline of what every effect costs at least: a task that waits 600 ms on the game
// clock (its pooled task frame and timer).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "alloc_counter.h"
#include "bench_game.h"
#include "bench_support.h"
#include "framework/root.h"
#include "framework/scene_object_pool.h"
#include "framework/timer.h"
#include "platform/scene.h"
#include "view/audio_view_component.h"
#include "view/vfx_view_component.h"

namespace {

using namespace Velloran;

constexpr int kFrameMs = 20;

ET::ETTask WaitOnly(ScaleTimerComponent* clock) { co_await ScaleTimerComponentSystem::WaitAsync(clock, 600); }

template <class Call>
void RunEffect(benchmark::State& state, const char* name, const char* pooledKey, std::size_t instances, int effectMs,
               Call call) {
  bench::BenchGameApp game(name);
  EntityScene* scene = Root::RootScene();
  const int frames = effectMs / kFrameMs + 2;
  for (int i = 0; i < 3; ++i) {
    call(scene);
    game.App().RunFrames(frames);
  }
  game.RequireNoErrors("warm-up");
  SceneObjectPool* pool = pooledKey != nullptr ? SceneObjectPoolContainer::Instance()->AddNewPool(pooledKey) : nullptr;
  bench::Require(pool == nullptr || pool->IdleCount() == instances, name, "the warm pool does not hold the effect's instances");
  const std::size_t objects = Engine::SceneGraph::Instance().ObjectCount();

  std::uint64_t idle = 0;
  constexpr int kIdleRounds = 20;
  for (int i = 0; i < kIdleRounds; ++i) {
    const std::uint64_t before = bench::AllocationCount();
    game.App().RunFrames(frames);
    idle += bench::AllocationCount() - before;
  }

  std::uint64_t inCall = 0;
  std::uint64_t inEffect = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCount();
    const auto t0 = std::chrono::steady_clock::now();
    call(scene);
    const auto t1 = std::chrono::steady_clock::now();
    const std::uint64_t afterCall = bench::AllocationCount();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    game.App().RunFrames(frames);
    inCall += afterCall - before;
    inEffect += bench::AllocationCount() - before;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["allocs/call"] = static_cast<double>(inCall) / n;
  state.counters["allocs/effect"] = static_cast<double>(inEffect) / n - static_cast<double>(idle) / kIdleRounds;
  bench::Require(pool == nullptr || pool->IdleCount() == instances, name, "instances did not come back to their pool");
  bench::Require(Engine::SceneGraph::Instance().ObjectCount() == objects, name, "the effect made new scene objects");
  game.RequireNoErrors(name);
}

void BM_WaitBaseline(benchmark::State& state) {
  RunEffect(state, "WaitBaseline", nullptr, 0, 600, [](EntityScene* s) {
    WaitOnly(s->GetComponent<TimeScaleComponent>()->unscaleTimerComponent).Forget();
  });
}
BENCHMARK(BM_WaitBaseline)->UseManualTime()->Iterations(1000);

void BM_PlaySound(benchmark::State& state) {
  RunEffect(state, "PlaySound", "钱音效", 1, 600,
            [](EntityScene* s) { s->GetComponent<AudioViewComponent>()->PlaySound("钱音效").Forget(); });
}
BENCHMARK(BM_PlaySound)->UseManualTime()->Iterations(1000);

void BM_PlayParticlePool(benchmark::State& state) {
  Engine::SceneObject* parent = nullptr;
  RunEffect(state, "PlayParticlePool", "金币特效1", 1, 1000, [&parent](EntityScene* s) {
    if (parent == nullptr) parent = &Engine::SceneObject::Create("Panel");
    VfxViewComponentSystem::PlayParticlePool(s->GetComponent<VfxViewComponent>(), "金币特效1", parent);
  });
}
BENCHMARK(BM_PlayParticlePool)->UseManualTime()->Iterations(1000);

void BM_PlayVfxInCircle10(benchmark::State& state) {
  RunEffect(state, "PlayVfxInCircle10", "UI飞钱特效", 10, 1200, [](EntityScene* s) {
    Engine::SceneObject* counter = Engine::SceneGraph::Instance().Find("Launcher/UIRoot/FixedRoot");
    VfxViewComponentSystem::PlayVfxInCircle(s->GetComponent<VfxViewComponent>(), "UI飞钱特效", {0, 0, 0}, counter, 10,
                                            false);
  });
}
BENCHMARK(BM_PlayVfxInCircle10)->UseManualTime()->Iterations(300);

}  // namespace
