// The vertical list in the running game with 1000 rows (one cell each, 90 tall with 10 of
// spacing, from the scene-object pool): a refill after clearing, and one whole game frame of
// scrolling with every row live, while the finger drags (a drag step) and right after a release
// (the glide toward an end); a game frame without the list is the baseline. Allocations per
// operation once warm.
#include <benchmark/benchmark.h>

#include <string>

#include "app/core/template_readers.h"
#include "bench_game.h"
#include "bench_support.h"
#include "platform/event_system.h"
#include "platform/pointer_input.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/template_format.h"
#include "ui/loop_vertical_scroll_view.h"
#include "ui/scroll_view_helper.h"

namespace {

using namespace Velloran;

constexpr int kRows = 1000;

constexpr const char* kListJson = R"({
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
  "behaviours": [
    {"type": "Image", "color": [0, 0, 0, 0.2]},
    {"type": "LoopVerticalScrollView", "templateRectTransform": "BenchCell", "viewRectTransform": "View",
     "contentRectTransform": "View/Content"}
  ],
  "children": [
    {"name": "BenchCell", "active": false, "rect": {"size": [400, 90]},
     "behaviours": [{"type": "Image", "color": [1, 1, 1, 1]}]},
    {"name": "View", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "children": [
      {"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 0]},
       "behaviours": [{"type": "VerticalLayout", "spacing": 10, "fitHeight": true}]}
    ]}
  ]
})";

// The list on the popup layer, filled with kRows rows.
LoopVerticalScrollView& MakeList() {
  const std::string json = kListJson;
  Engine::TemplateSources sources;
  sources.fileOf = [](std::string_view) { return std::string("ui/BenchList.json"); };
  sources.read = [json](const std::string&) { return json; };
  const Engine::TemplateBuildResult built = Engine::BuildTemplateFromFile("BenchList", sources, GameTemplateReaders());
  bench::Require(built.issues.empty(), "scroll_view", built.issues.empty() ? "" : built.issues.front().Text());
  Engine::SceneObject* popup = Engine::SceneGraph::Instance().Find("Launcher/UIRoot/PopupRoot");
  bench::Require(popup != nullptr, "scroll_view", "no PopupRoot");
  Engine::SceneObject& object = Engine::SceneObject::Instantiate(*built.root.Get(), popup, false);
  built.root.Get()->Destroy();
  LoopVerticalScrollView& list = *object.GetBehaviour<LoopVerticalScrollView>();
  bench::CheckOnce("scroll_view", [&] {
    ScrollViewHelper::SetVisible(list, true, kRows);
    return 0;
  });
  return list;
}

void Pointer(Engine::PointerPhase phase, float y) {
  Engine::EventSystem::Current()->OnPointerEvent({0, phase, {Engine::Screen::Width() * 0.5f, y}, {}});
}

// One step of a finger moving up and down over the middle of the screen: 200 steps each way.
float FingerY(int i) {
  const float mid = Engine::Screen::Height() * 0.5f;
  const int phase = i % 400;
  return mid + static_cast<float>(phase < 200 ? phase : 400 - phase) * 4.0f - 400.0f;
}

template <class Op>
void Measure(benchmark::State& state, bench::BenchGameApp& game, Op op) {
  for (int w = 0; w < 200; ++w) op(w);
  int i = 200;
  const bench::AllocationWindow allocations;
  for (auto _ : state) op(i++);
  state.counters["allocs/op"] = allocations.Per(state.iterations());
  game.RequireNoErrors("scroll_view");
}

void BM_Baseline_GameFrameWithoutTheList(benchmark::State& state) {
  bench::BenchGameApp game{"scroll_view"};
  Measure(state, game, [&](int) { game.App().RunFrames(1); });
}

void BM_Refill_1000Rows(benchmark::State& state) {
  bench::BenchGameApp game{"scroll_view"};
  LoopVerticalScrollView& list = MakeList();
  Measure(state, game, [&](int) {
    list.ClearCells();
    list.RefillCells();
  });
  bench::Require(list.CellEndIndex() == kRows, "scroll_view", "the refill lost rows");
}

void BM_GameFrame_DragStep_1000LiveRows(benchmark::State& state) {
  bench::BenchGameApp game{"scroll_view"};
  LoopVerticalScrollView& list = MakeList();
  Pointer(Engine::PointerPhase::Down, FingerY(0));
  Pointer(Engine::PointerPhase::Move, FingerY(0) + 20);
  bench::Require(list.IsDragging(), "scroll_view", "the drag did not begin");
  Measure(state, game, [&](int i) {
    Pointer(Engine::PointerPhase::Move, FingerY(i));
    game.App().RunFrames(1);
  });
  Pointer(Engine::PointerPhase::Up, FingerY(0));
}

void BM_GameFrame_Glide_1000LiveRows(benchmark::State& state) {
  bench::BenchGameApp game{"scroll_view"};
  LoopVerticalScrollView& list = MakeList();
  // A short flick each frame, toward the end and back, released at once: the frame glides.
  Measure(state, game, [&](int i) {
    const float y = Engine::Screen::Height() * 0.5f;
    const float flick = (i / 50) % 2 == 0 ? 30.0f : -30.0f;
    Pointer(Engine::PointerPhase::Down, y);
    Pointer(Engine::PointerPhase::Move, y + flick);
    Pointer(Engine::PointerPhase::Up, y + flick);
    game.App().RunFrames(1);
  });
  bench::Require(list.CanDrag(), "scroll_view", "the list is not ready");
}

}  // namespace

BENCHMARK(BM_Baseline_GameFrameWithoutTheList);
BENCHMARK(BM_Refill_1000Rows);
BENCHMARK(BM_GameFrame_DragStep_1000LiveRows);
BENCHMARK(BM_GameFrame_Glide_1000LiveRows);
