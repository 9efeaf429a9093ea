// Camera panning figures: one frame of the two panning behaviours (the camera root's and a
// world's tablecloth) while both glide, beside writing the same two positions directly; and one
// frame of a drag in the running game (a finger move delivered through the pointer input, with
// the UI raycast of each behaviour and the published target, then the scene's update pass).
// Allocations per frame once warm.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "bench_game.h"
#include "bench_support.h"
#include "framework/root.h"
#include "platform/pointer_input.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "platform/touch.h"
#include "ui/ui_component.h"
#include "ui/window_id.h"
#include "view/camera_view_component.h"
#include "view/touch_move.h"

namespace {

using Engine::SceneGraph;
using Engine::SceneObject;
using Engine::Vector3;
using Velloran::TouchMove;

void Frame(std::int64_t& frame) {
  ++frame;
  Engine::Time::HostAccess::BeginFrame(0.02f, frame, static_cast<double>(frame) * 0.02);
}

// Far targets, swapped every frame: both behaviours glide in every frame measured.
void Glide(TouchMove& a, TouchMove& b, std::int64_t frame) {
  const float x = (frame & 1) != 0 ? 1000.0f : -1000.0f;
  a.SetTargetPos({x, 0, 0});
  b.SetTargetPos({-x, 0, 3});
}

void BM_PanTwoGlidingBaseline(benchmark::State& state) {
  SceneGraph::Instance().Reset();
  Engine::Transform& a = SceneObject::Create("MainCameraRoot").GetTransform();
  Engine::Transform& b = SceneObject::Create("桌布").GetTransform();
  std::int64_t frame = 0;
  bench::Stopwatch watch;
  for (auto _ : state) {
    Frame(frame);
    const float x = (frame & 1) != 0 ? 1000.0f : -1000.0f;
    const float t = Engine::Time::DeltaTime() * 2.5f;
    a.SetPosition(a.Position() + (Vector3{x, 0, 0} - a.Position()) * t);
    b.SetPosition(b.Position() + (Vector3{-x, 0, 3} - b.Position()) * t);
    benchmark::ClobberMemory();
  }
  bench::FileBaseline("pan_direct", watch.SecondsPer(state.iterations()));
  SceneGraph::Instance().Reset();
}
BENCHMARK(BM_PanTwoGlidingBaseline);

void BM_PanTwoGlidingFrame(benchmark::State& state) {
  SceneGraph::Instance().Reset();
  TouchMove& a = SceneObject::Create("MainCameraRoot").AddBehaviour<TouchMove>();
  TouchMove& b = SceneObject::Create("桌布").AddBehaviour<TouchMove>();
  std::int64_t frame = 0;
  Frame(frame);
  SceneGraph::Instance().RunUpdate();  // both start
  bench::Require(a.Started() && b.Started(), "BM_PanTwoGlidingFrame", "the panning behaviours did not start");
  a.SetCanMove(true);
  b.SetCanMove(true);
  for (int i = 0; i < 10; ++i) {
    Frame(frame);
    Glide(a, b, frame);
    SceneGraph::Instance().RunUpdate();
  }
  const bench::AllocationWindow allocations;
  bench::Stopwatch watch;
  for (auto _ : state) {
    Frame(frame);
    Glide(a, b, frame);
    SceneGraph::Instance().RunUpdate();
  }
  const double seconds = watch.SecondsPer(state.iterations());
  state.counters["allocs/frame"] = allocations.Per(state.iterations());
  bench::SetRatio(state, "x_direct", seconds, bench::Baseline("pan_direct"));
  SceneGraph::Instance().Reset();
}
BENCHMARK(BM_PanTwoGlidingFrame);

void BM_PanTwoDragFrameInTheGame(benchmark::State& state) {
  bench::BenchGameApp game("touch_drag");
  Velloran::CameraViewComponent* cameras = Velloran::CameraViewComponentSystem::Get();
  bench::Require(cameras != nullptr && cameras->mainCameraRootTouchMove, "BM_PanTwoDragFrameInTheGame",
                 "no camera root panning behaviour");
  TouchMove& a = *cameras->mainCameraRootTouchMove.Get();
  // The first unlock's window over the kitchen would take the finger.
  Velloran::UIComponentSystem::HideWindow(Velloran::Root::RootScene()->GetComponent<Velloran::UIComponent>(),
                                          Velloran::UIWindowIds::UINewProducerUnlock);
  // A world's tablecloth: a second instance with the same settings.
  TouchMove& b = SceneObject::Create("桌布").AddBehaviour<TouchMove>(a);
  SceneGraph& graph = SceneGraph::Instance();
  std::int64_t frame = 1000;
  Frame(frame);
  graph.RunUpdate();
  for (TouchMove* t : {&a, &b}) {
    t->offsetMinRange = {-100, 0, -100};
    t->offsetMaxRange = {100, 0, 100};
    t->SetCanMove(true);
  }
  const float w = static_cast<float>(Engine::Screen::Width());
  Engine::PointerInput::Push({0, Engine::PointerPhase::Down, {w * 0.5f, 300}, {}});
  Engine::PointerInput::Deliver();
  const auto step = [&] {
    Frame(frame);
    Engine::PointerInput::Push({0, Engine::PointerPhase::Move, {(frame & 1) != 0 ? w * 0.9f : w * 0.1f, 300}, {}});
    Engine::PointerInput::Deliver();
    graph.RunUpdate();
  };
  for (int i = 0; i < 20; ++i) step();
  bench::Require(a.TargetPos().x != 0.0f && b.TargetPos().x != 0.0f, "BM_PanTwoDragFrameInTheGame", "the drag pans nothing");
  const bench::AllocationWindow allocations;
  for (auto _ : state) step();
  state.counters["allocs/frame"] = allocations.Per(state.iterations());
  Engine::PointerInput::Push({0, Engine::PointerPhase::Up, {w * 0.5f, 300}, {}});
  Engine::PointerInput::Deliver();
  game.RequireNoErrors("BM_PanTwoDragFrameInTheGame");
}
BENCHMARK(BM_PanTwoDragFrameInTheGame);

}  // namespace
