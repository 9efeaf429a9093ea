// The desktop front's per-frame draw list: the started default game with a stand-in kitchen of 3D
// visuals (a tablecloth, 3 lines of 8 producer slots with labels, 6 boards) and a panel of 40
// images and labels on the window canvas; and the default kitchen itself, bought whole and
// cooking everywhere, built once per game frame. Allocations per build once warm.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "bench_game.h"
#include "bench_support.h"
#include "app/core/game_app.h"
#include "framework/root.h"
#include "platform/draw_list.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui_graphics.h"
#include "platform/visual.h"
#include "ui/ui_component.h"
#include "windows/ui_new_producer_unlock.h"

namespace {

using namespace Engine;

// Needs a started app: both Launcher nodes are looked up by path and dereferenced at once. The
// camera is moved as well, to look down on the new kitchen.
void AddKitchen() {
  SceneObject& camera = *SceneGraph::Instance().Find("Launcher/MainCameraRoot");
  camera.GetTransform().SetPosition({0, 6, -8});
  camera.GetTransform().SetRotation(Quaternion::Euler(35, 0, 0));
  SceneObject& kitchen = SceneObject::Create("Kitchen");
  SceneObject& cloth = SceneObject::Create("Tablecloth", &kitchen);
  cloth.GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
  cloth.AddBehaviour<Visual>(VisualShape::Quad, Vector3{10, 8, 1}, Color{0.9f, 0.85f, 0.7f, 1});
  for (int line = 0; line < 3; ++line) {
    for (int slot = 0; slot < 8; ++slot) {
      SceneObject& s = SceneObject::Create("Slot" + std::to_string(slot), &kitchen);
      // Slots are one unit apart and centred on x = 0, from -3.5 to 3.5; the three lines lie at z
      // = -2, 0 and 2.
      s.GetTransform().SetPosition({-3.5f + slot, 0.5f, -2.0f + 2.0f * line});
      s.AddBehaviour<Visual>(VisualShape::Box, Vector3{0.8f, 0.8f, 0.8f}, Color{0.7f, 0.3f, 0.2f, 1}, "炒锅炉灶");
    }
  }
  for (int board = 0; board < 6; ++board) {
    SceneObject& b = SceneObject::Create("Board" + std::to_string(board), &kitchen);
    // The boards run from x = -2.5 to 2.5 at z = -3.5, between the first line of slots and the
    // camera at z = -8.
    b.GetTransform().SetPosition({-2.5f + board, 0.05f, -3.5f});
    b.AddBehaviour<Visual>(VisualShape::Disc, Vector3{0.8f, 0.1f, 0.8f}, Color{0.6f, 0.45f, 0.3f, 1}, "砧板");
  }
  SceneObject& layer = *SceneGraph::Instance().Find("Launcher/UIRoot/NormalRoot");
  for (int i = 0; i < 20; ++i) {
    SceneObject& row = SceneObject::Create("Row" + std::to_string(i), &layer);
    RectTransform& rt = row.AddBehaviour<RectTransform>();
    // Anchors and pivot share the (0, 0) corner, so the position below is the distance between the
    // parent's corner and the row's own.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    // Rows are 50 high and start 60 apart, at 20, 80, 140 and so on, which leaves gaps of 10 and
    // no overlap.
    rt.SetAnchoredPosition({20, 20.0f + 60.0f * i});
    rt.SetSizeDelta({600, 50});
    // Each row names a sprite of its own, so the 20 images don't share one name.
    row.AddBehaviour<Image>().SetSprite("UI/T_按钮背景_" + std::to_string(i), {600, 50});
    SceneObject& text = SceneObject::Create("Text", &row);
    text.AddBehaviour<RectTransform>().SetSizeDelta({600, 50});
    text.AddBehaviour<Label>("<sprite name=T_钱> 1.23K 每秒收入");
  }
}

// Measures the build alone on a scene that stands still: no game frame runs between iterations, so
// each build sees the same objects.
void BM_KitchenDrawList(benchmark::State& state) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("velloran_bench_draw_" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  {
    Velloran::GameApp::Options options;
    options.dataDir = data.string();
    Velloran::GameApp app(options);
    app.RunFrames(50);
    Screen::SetSize(540, 960);
    // Comes after the frames above, because the nodes it attaches to must exist by then.
    AddKitchen();
    std::vector<DrawItem> items;
    BuildDrawList(items);  // warm
    // The same vector is passed to each build, so storage it gained in the warm-up is there for
    // the timed ones.
    BuildDrawList(items);
    // One difference over the whole loop is enough here, as the loop does nothing but build; the
    // cooking variant below has to read the counter around each build.
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
      BuildDrawList(items);
      benchmark::DoNotOptimize(items.data());
    }
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    state.counters["items"] = static_cast<double>(items.size());
    app.Quit();
  }
  // The inner scope has ended, so the app is destroyed before its data folder is deleted.
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_KitchenDrawList);

// Unlike the benchmark above, the scene changes between builds, because one game frame runs before
// each of them.
void BM_DefaultKitchenDrawList(benchmark::State& state) {
  bench::BenchGameApp game("default_kitchen_draw_list");
  Velloran::GameApp& app = game.App();
  Screen::SetSize(540, 960);
  Velloran::UIComponentSystem::HideWindow(Velloran::Root::RootScene()->GetComponent<Velloran::UIComponent>(),
                                          Velloran::UIWindowIds::UINewProducerUnlock);
  app.RunFrames(60);
  bench::Require(bench::BuyWholeKitchen(), "DefaultKitchenDrawList", "the kitchen could not be bought whole");
  app.RunFrames(50 * 60);  // a game minute: every pot cooking
  std::vector<DrawItem> items;
  // Warm over 20 game seconds: the list's slots take on the longest texts that pass through them.
  for (int i = 0; i < 1000; ++i) {
    // Frame and build alternate just as in the timed loop, so the list meets the same kind of
    // changes while it warms up.
    app.RunFrames(1);
    BuildDrawList(items);
  }
  std::uint64_t allocations = 0;
  std::size_t most = 0;
  for (auto _ : state) {
    // The frame is needed to move the kitchen on but is not part of the figure. Pausing stops only
    // the clock, not the allocation counter, which is why the counter is read after the frame and
    // again right after the build.
    state.PauseTiming();
    app.RunFrames(1);
    state.ResumeTiming();
    const std::uint64_t before = bench::AllocationCount();
    BuildDrawList(items);
    allocations += bench::AllocationCount() - before;
    // The number of items can differ from frame to frame, so the largest list is reported, not the
    // last one.
    most = std::max(most, items.size());
    benchmark::DoNotOptimize(items.data());
  }
  state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["items"] = static_cast<double>(most);
  // Covers everything logged since the game was created, including the warm-up and the purchases.
  game.RequireNoErrors("DefaultKitchenDrawList");
}
BENCHMARK(BM_DefaultKitchenDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
