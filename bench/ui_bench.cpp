// The 2D UI's figures: one UI raycast over a window layer of 300 nodes and one world-space canvas
// beside a plain walk of the same tree (the baseline), one pointer event through the dispatcher,
// a forced rebuild of a 1000-row vertical layout; allocations per call once warm.
#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/event_system.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "platform/ui_root.h"
#include "platform/vertical_layout.h"

namespace {

using namespace Engine;

// BuildUi lays out one fixed launcher scene in the shared SceneGraph, and each benchmark then
// times a single kind of work on it: a raycast, a tree walk, pointer events or a layout rebuild.
// Apart from the plain walk, the work is done once before the allocation count is read, so
// first-use growth is left out. Allocations are reported right after the loop and the graph is
// reset last, because the pointers in UiScene refer to objects that the graph owns. That scene
// record is static, so only one benchmark may use it at a time.
void ReportAllocations(benchmark::State& state, std::uint64_t before, double perIteration = 1.0) {
  state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                                                   (static_cast<double>(state.iterations()) * perIteration));
}

// With both anchors and the pivot at (0, 0), the anchored position is the offset from the parent's
// (0, 0) corner and the size delta is the plain size, so r can be read as a rectangle in the
// parent. The object must not have a RectTransform yet, since one is added.
RectTransform& Placed(SceneObject& o, Rect r) {
  RectTransform& rt = o.AddBehaviour<RectTransform>();
  rt.SetAnchors({0, 0}, {0, 0});
  rt.SetPivot({0, 0});
  rt.SetAnchoredPosition({r.x, r.y});
  rt.SetSizeDelta({r.width, r.height});
  return rt;
}

// Borrowed pointers into the scene graph; they dangle after its Reset.
struct UiScene {
  EventSystem* events = nullptr;
  SceneObject* root = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

// The launcher's UI with 300 nodes on NormalRoot (30 panels of a background, 4 buttons with a
// label each) and a world-space canvas of 10 images in front of the main camera.
UiScene& BuildUi() {
  // Static, so the returned reference stays valid and the click listener below can use it without
  // a capture.
  static UiScene scene;
  // The library may run a benchmark function several times. Without this, a stale button pointer
  // would survive and the test for the first button would never pick the new one.
  scene = UiScene{};
  SceneGraph::Instance().Reset();
  Screen::Reset();
  SceneObject& launcher = SceneObject::Create("Launcher");
  SceneObject::Create("EventSystem", &launcher).AddBehaviour<EventSystem>();
  SceneObject& ui = SceneObject::Create("UIRoot", &launcher);
  for (const char* n : {"UnderRoot", "NormalRoot", "FixedRoot", "PopupRoot", "OtherRoot"}) SceneObject::Create(n, &ui);
  SceneObject::Create("UICamera", &launcher);
  SceneObject& mainRoot = SceneObject::Create("MainCameraRoot", &launcher);
  // Runs once the layers and camera objects exist. It must also come before the Camera lookup
  // below, as nothing else here gives MainCameraRoot that behaviour.
  SetUpLauncherUi(launcher);
  scene.events = launcher.FindChild("EventSystem")->GetBehaviour<EventSystem>();
  SceneObject& layer = *launcher.FindChild("UIRoot/NormalRoot");
  scene.root = &layer;
  for (int p = 0; p < 30; ++p) {
    SceneObject& panel = SceneObject::Create("Panel" + std::to_string(p), &layer);
    // Five columns of 200 and six rows of 300 tile an area of 1000 by 1800 without overlap. Panel
    // 7, for example, is in column 2, row 1, at (400, 300).
    Placed(panel, {static_cast<float>(p % 5) * 200.0f, static_cast<float>(p / 5) * 300.0f, 200, 300});
    panel.AddBehaviour<Image>();
    for (int b = 0; b < 4; ++b) {
      SceneObject& button = SceneObject::Create("Button" + std::to_string(b), &panel);
      // Each button is 60 tall at a step of 70, which leaves gaps of 10; the last one spans 220 to
      // 280 and still fits in the 300 of the panel.
      Placed(button, {10, 10 + static_cast<float>(b) * 70.0f, 180, 60});
      button.AddBehaviour<Image>();
      Button& bt = button.AddBehaviour<Button>();
      // Keeps the first button of panel 0, which covers x 10 to 190 and y 10 to 70. The point
      // (100, 50) used by the benchmarks lies inside it.
      if (scene.button == nullptr) scene.button = &bt;
      SceneObject& label = SceneObject::Create("Label", &button);
      Placed(label, {5, 5, 170, 50});
      label.AddBehaviour<Label>("<sprite name=T_钱> 1.23K");
    }
  }
  scene.button->onClick.AddListener([] { ++scene.clicks; });
  Camera& main = *mainRoot.GetBehaviour<Camera>();
  mainRoot.GetTransform().SetPosition({0, 0, -10});
  SceneObject& world = SceneObject::Create("3DCanvas");
  // Brings the 400-unit canvas down to 4 world units, in view of the camera placed 10 units back.
  world.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
  world.AddBehaviour<RectTransform>().SetSizeDelta({400, 400});
  world.AddBehaviour<Canvas>(CanvasMode::World).SetCamera(&main);
  for (int i = 0; i < 10; ++i) {
    SceneObject& img = SceneObject::Create("Img" + std::to_string(i), &world);
    // A step of 20 at a width of 40 makes neighbouring images overlap by half.
    Placed(img, {static_cast<float>(i) * 20.0f, 0, 40, 40});
    img.AddBehaviour<Image>();
  }
  return scene;
}

// Counts the object itself, its enabled behaviours and, by recursion, its whole subtree. A button
// with three enabled behaviours and a label with two gives 4 + 3 = 7.
int CountNodes(const SceneObject& o) {
  int n = 1;
  for (const auto& b : o.Behaviours()) n += b->Enabled() ? 1 : 0;
  for (const SceneObject* c : o.Children()) n += CountNodes(*c);
  return n;
}

void BM_UiRaycast(benchmark::State& state) {
  UiScene& s = BuildUi();
  std::vector<RaycastResult> hits;
  const Vector2 point{100, 50};  // over the first panel's first button and label
  // The first call lets hits grow; the vector is reused in the loop, so its capacity carries over.
  s.events->RaycastAll(point, hits);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    s.events->RaycastAll(point, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  ReportAllocations(state, before);
  // A zero here would show that the raycast met nothing and the timing is meaningless.
  state.counters["hits"] = static_cast<double>(hits.size());
  SceneGraph::Instance().Reset();
}
BENCHMARK(BM_UiRaycast);

// The baseline: a walk of the same tree that only visits each object and behaviour.
void BM_PlainTreeWalk(benchmark::State& state) {
  UiScene& s = BuildUi();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    int n = 0;
    SceneGraph::Instance().ForEachSceneInOrder([&](const Scene& sc) {
      for (const SceneObject* r : sc.RootObjects()) n += CountNodes(*r);
    });
    // Uses the total, so the compiler cannot discard the walk.
    benchmark::DoNotOptimize(n);
  }
  ReportAllocations(state, before);
  state.counters["objects+behaviours"] = static_cast<double>(CountNodes(*s.root));
  SceneGraph::Instance().Reset();
}
BENCHMARK(BM_PlainTreeWalk);

// One pointer event: moves that go on and off a button (raycast, exit and enter notices).
void BM_PointerMoveDispatch(benchmark::State& state) {
  UiScene& s = BuildUi();
  const PointerEvent on{0, PointerPhase::Move, {100, 50}, {}};
  // Lies beyond the 1000 by 1800 panel grid, so moving here from the button leaves it.
  const PointerEvent off{0, PointerPhase::Move, {1050, 1900}, {}};
  s.events->OnPointerEvent(on);
  s.events->OnPointerEvent(off);
  const std::uint64_t before = bench::AllocationCount();
  // The warm-up ends on the off point and the loop starts there too, so from the second iteration
  // on each event crosses the button's edge.
  bool flip = false;
  for (auto _ : state) {
    s.events->OnPointerEvent(flip ? on : off);
    flip = !flip;
  }
  ReportAllocations(state, before);
  SceneGraph::Instance().Reset();
}
BENCHMARK(BM_PointerMoveDispatch);

// A click: a down and an up (two events, reported per event) that reach a click listener.
void BM_PointerClickDispatch(benchmark::State& state) {
  UiScene& s = BuildUi();
  const PointerEvent down{0, PointerPhase::Down, {100, 50}, {}};
  // Same pointer id and position as the press, so the pair lands on one button and counts as a
  // click.
  const PointerEvent up{0, PointerPhase::Up, {100, 50}, {}};
  s.events->OnPointerEvent(down);
  s.events->OnPointerEvent(up);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    s.events->OnPointerEvent(down);
    s.events->OnPointerEvent(up);
  }
  // Each iteration sends two events, so the allocations are halved to give a figure per event.
  ReportAllocations(state, before, 2.0);
  // The warm-up click is in the total as well, hence the + 1: 1001 clicks after 1000 iterations
  // give exactly 1, and a lower value means lost clicks.
  state.counters["clicks/iter"] = static_cast<double>(s.clicks) / static_cast<double>(state.iterations() + 1);
  state.SetItemsProcessed(state.iterations() * 2);
  SceneGraph::Instance().Reset();
}
BENCHMARK(BM_PointerClickDispatch);

// The list hangs under NormalRoot beside the panels, but the rebuild is asked for on its own
// rectangle.
void BM_VerticalLayoutForcedRebuild(benchmark::State& state) {
  UiScene& s = BuildUi();
  SceneObject& list = SceneObject::Create("List", s.root);
  RectTransform& rt = Placed(list, {0, 0, 600, 100});
  VerticalLayout& layout = list.AddBehaviour<VerticalLayout>();
  layout.spacing = 4;
  layout.fitHeight = true;
  layout.controlChildWidth = true;
  const int rows = static_cast<int>(state.range(0));
  for (int i = 0; i < rows; ++i) {
    SceneObject& row = SceneObject::Create("Row", &list);
    // Width 0 leaves the width to the layout, which controls it. The heights add up: 1000 rows of
    // 80 with 999 gaps of 4 need 83996 units.
    row.AddBehaviour<RectTransform>().SetSizeDelta({0, 80});
    row.AddBehaviour<Image>();
  }
  // The first rebuild sizes the fresh rows; the timed ones repeat the work on a layout that is
  // already settled.
  VerticalLayout::ForceRebuildLayoutImmediate(rt);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    VerticalLayout::ForceRebuildLayoutImmediate(rt);
    benchmark::DoNotOptimize(rt.SizeDelta());
  }
  ReportAllocations(state, before);
  // Counts rows as items, so the rate reads as rows laid out per second.
  state.SetItemsProcessed(state.iterations() * rows);
  SceneGraph::Instance().Reset();
}
BENCHMARK(BM_VerticalLayoutForcedRebuild)->Arg(1000);

}  // namespace
