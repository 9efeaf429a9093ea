// Tween and template figures: one frame's step of 200 running tweens (and of 200 that keep ending
// and starting again from their completion callbacks) beside writing the same 200 positions
// directly, with allocations per frame once warm; loading every shipped template from its file;
// instantiating a 300-node window template read from JSON beside cloning the same tree made in
// code.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "alloc_counter.h"
#include "app/core/template_readers.h"
#include "bench_support.h"
#include "platform/content_asset_store.h"
#include "platform/rect_transform.h"
#include "platform/template_format.h"
#include "platform/template_registry.h"
#include "platform/ui_graphics.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "tools/core/world_templates.h"

namespace {

using namespace Engine;

// The tween benchmarks build targets with MakeTargets, start tweens on them and move a hand-driven
// clock on by 0.02 s with each Frame, so a step does not depend on real time. Warm-up frames run
// before the allocation count is read, which keeps first-use allocations out of the figure. The
// template benchmarks build scene objects from JSON or from code, and destroy and flush them in
// each iteration so that the graph does not grow. All of them work on the shared SceneGraph and
// reset it first, so they cannot run side by side.
class Level : public Behaviour {
 public:
  float value = 0.0f;
  // Both lambdas cast without a check, so this channel may only be handed to a tween together with
  // a Level.
  static constexpr FloatChannel kChannel{
      [](const Behaviour& b) { return static_cast<const Level&>(b).value; },
      [](Behaviour& b, float v) { static_cast<Level&>(b).value = v; },
  };
  // The text is consumed but not stored, so the sink itself adds no allocation to the count.
  static void Write(Behaviour& b, std::string_view t) { benchmark::DoNotOptimize(t.data()); (void)b; }
};

// Call it straight after the timed loop: the window runs from the read of before to the read here,
// so cleanup done earlier would be counted. 400 allocations over 200 iterations report 2.
void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                                                      static_cast<double>(state.iterations()));
}

// Leftover objects, tweens and clock time of an earlier run go first. The graph owns the objects,
// so the returned pointers are good only until its next Reset. Each object gets a Level because
// StartTween dereferences that lookup unchecked.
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

// Static storage lets the points outlive any tween started with them.
const Vector3 kPath[] = {{1, 1, 0}, {2, 0, 0}, {3, 1, 1}, {-1, 0, 2}};

// One tween of each kind in turn.
TweenHandle StartTween(SceneObject& o, int i, float duration) {
  Tweens& t = Tweens::Instance();
  Level& level = *o.GetBehaviour<Level>();
  // With i from 0 to 199 the mix is nearly even: 34 objects each get remainders 0 and 1, and 33
  // each get the other four.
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

// The clock has to advance before Pump, so that the tweens step by this frame's delta. The counter
// is raised first: starting from 0, the first call is frame 1 at 0.02 s and the tenth is at 0.2 s.
void Frame(std::int64_t& frame) {
  ++frame;
  Time::HostAccess::BeginFrame(0.02f, frame, static_cast<double>(frame) * 0.02);
  Tweens::Instance().Pump();
}

void BM_Tweens200Running(benchmark::State& state) {
  const std::vector<SceneObject*> targets = MakeTargets(200);
  // At 0.02 s a frame, 1e9 s would take 5e10 frames, so no tween ends and the loop measures pure
  // stepping.
  for (int i = 0; i < 200; ++i) StartTween(*targets[static_cast<std::size_t>(i)], i, 1e9f);
  std::int64_t frame = 0;
  for (int i = 0; i < 10; ++i) Frame(frame);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) Frame(frame);
  ReportAllocations(state, before);
  // These tweens would never finish by themselves, so they are dropped here along with their
  // targets.
  Tweens::Instance().Clear();
  SceneGraph::Instance().Reset();
}
BENCHMARK(BM_Tweens200Running);

// Each tween lasts 5 frames and starts its successor from its completion callback.
void Restart(SceneObject* o, int i) {
  const TweenHandle h = StartTween(*o, i, 0.1f);
  // Passing i + 1 moves the object on to the next kind of tween each time. The callback holds a
  // bare pointer, so the object must live until the tweens are cleared.
  Tweens::Instance().OnComplete(h, [o, i] { Restart(o, i + 1); });
}

// All 200 tweens start together with equal durations, so they also end together: most frames only
// step, and about one in five carries the whole burst of completions and restarts. The reported
// figures are averages over both.
void BM_Tweens200EndingAndRestarting(benchmark::State& state) {
  const std::vector<SceneObject*> targets = MakeTargets(200);
  for (int i = 0; i < 200; ++i) Restart(targets[static_cast<std::size_t>(i)], i);
  std::int64_t frame = 0;
  // Fifty frames cover about ten tweens per object, enough to pass through all six kinds before
  // counting starts.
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
    // Makes the compiler treat the written positions as observed, so it cannot drop the stores.
    benchmark::ClobberMemory();
  }
  SceneGraph::Instance().Reset();
}
BENCHMARK(BM_Direct200Writes);

// An untimed pass first builds every template and demands that none reports an issue; the timed
// loop can then skip that check.
void BM_LoadEveryShippedTemplate(benchmark::State& state) {
  SceneGraph::Instance().Reset();
  ContentAssetStore store;
  const std::vector<std::string> keys = store.TemplateFileKeys();
  const TemplateSources sources = store.TemplateFiles();
  const TemplateReaders& readers = Velloran::GameTemplateReaders();
  for (const std::string& key : keys) {
    TemplateBuildResult r = BuildTemplateFromFile(key, sources, readers);
    // The message is evaluated even when the check passes, so front() must be guarded against an
    // empty list.
    bench::Require(r.issues.empty(), "LoadEveryShippedTemplate", r.issues.empty() ? "" : r.issues.front().Text());
    if (SceneObject* o = r.root.Get()) o->Destroy();
  }
  SceneGraph::Instance().FlushDestroyed();
  for (auto _ : state) {
    for (const std::string& key : keys) {
      TemplateBuildResult r = BuildTemplateFromFile(key, sources, readers);
      if (SceneObject* o = r.root.Get()) o->Destroy();
    }
    // Destroyed trees are flushed once per round, after all keys, so the flush is part of the
    // measured time.
    SceneGraph::Instance().FlushDestroyed();
  }
  // The time is per round over all templates; divide it by this counter for the cost of one.
  state.counters["templates"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_LoadEveryShippedTemplate);

// A window of 300 nodes: 30 rows of a rectangle with an image, each with 9 children that
// alternate labels and images.
std::string WindowJson() {
  std::string rows;
  for (int r = 0; r < 30; ++r) {
    std::string children;
    for (int c = 0; c < 9; ++c) {
      // JSON allows no trailing comma, so the separator goes before each item except the first.
      if (c > 0) children += ",";
      // Even columns are labels: five labels and four images per row. With the row's own image
      // that makes 150 of each in the window.
      children += "{\"name\": \"C" + std::to_string(c) + "\", \"rect\": {\"size\": [40, 40]}, \"behaviours\": [" +
                  (c % 2 == 0 ? std::string("{\"type\": \"Label\", \"text\": \"1.23K\"}") : std::string("{\"type\": \"Image\"}")) +
                  "]}";
    }
    if (r > 0) rows += ",";
    rows += "{\"name\": \"Row" + std::to_string(r) +
            "\", \"rect\": {\"size\": [1000, 60]}, \"behaviours\": [{\"type\": \"Image\"}], \"children\": [" + children + "]}";
  }
  return "{\"rect\": {\"size\": [1080, 1920]}, \"children\": [" + rows + "]}";
}

// Names, sizes, behaviours and label text must match WindowJson node for node, or the two
// instantiate benchmarks would compare different trees.
void BuildWindowInCode(SceneObject& root) {
  root.AddBehaviour<RectTransform>().SetSizeDelta({1080, 1920});
  for (int r = 0; r < 30; ++r) {
    SceneObject& row = SceneObject::Create("Row" + std::to_string(r), &root);
    row.AddBehaviour<RectTransform>().SetSizeDelta({1000, 60});
    row.AddBehaviour<Image>();
    for (int c = 0; c < 9; ++c) {
      SceneObject& cell = SceneObject::Create("C" + std::to_string(c), &row);
      cell.AddBehaviour<RectTransform>().SetSizeDelta({40, 40});
      if (c % 2 == 0) {
        cell.AddBehaviour<Label>("1.23K");
      } else {
        cell.AddBehaviour<Image>();
      }
    }
  }
}

// Both variants use the same files, key and loop; they differ only in whether the registry also
// holds a template made in code.
void InstantiateWindow(benchmark::State& state, bool fromJson) {
  SceneGraph::Instance().Reset();
  char pattern[] = "/tmp/velloran-bench-XXXXXX";
  // mkdtemp replaces the X characters in place, which is why the pattern is a writable array and
  // not a literal pointer.
  const std::filesystem::path dir = ::mkdtemp(pattern);
  std::filesystem::create_directories(dir / "ui");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // store is created.
  std::ofstream(dir / "ui" / "UI_Big.json") << WindowJson();
  std::ofstream(dir / "manifest.tsv") << "UI_Big\tui/UI_Big.json\n";
  TemplateRegistry registry;
  if (!fromJson) registry.AddTemplate("UI_Big", &BuildWindowInCode);
  {
    // The block ends the store's life before the graph is reset and the directory removed, while
    // the registry it points to, declared outside, is still alive.
    ContentAssetStore::Options o;
    o.contentDir = dir;
    o.templates = &registry;
    ContentAssetStore store(o);
    // Loaded ahead of the loop and not released inside it, so the iterations time instancing and
    // not the load.
    const AssetHandle held = store.LoadAsset<TemplateAsset>("UI_Big");
    bench::Require(held.Status() == AsyncStatus::Succeeded, "InstantiateWindow", held.ErrorMessage());
    for (auto _ : state) {
      AssetHandle h = store.Instantiate("UI_Big", nullptr, false);
      // Releasing and flushing in the same iteration keeps the live object count level, and both
      // are included in the time.
      store.Release(h);
      SceneGraph::Instance().FlushDestroyed();
    }
  }
  SceneGraph::Instance().Reset();
  std::filesystem::remove_all(dir);
}
void BM_InstantiateWindowFromJson(benchmark::State& state) { InstantiateWindow(state, true); }
void BM_InstantiateWindowMadeInCode(benchmark::State& state) { InstantiateWindow(state, false); }
BENCHMARK(BM_InstantiateWindowFromJson);
BENCHMARK(BM_InstantiateWindowMadeInCode);

// Reading the 300-node window from its JSON into a template (once per load of the window).
void BM_ReadWindowTemplate(benchmark::State& state) {
  SceneGraph::Instance().Reset();
  const std::string json = WindowJson();
  TemplateSources sources;
  sources.fileOf = [](std::string_view) { return std::string("ui/UI_Big.json"); };
  // The text comes from memory, so no disk access is timed, but each read does return a fresh copy
  // of the string.
  sources.read = [&json](const std::string&) { return json; };
  for (auto _ : state) {
    TemplateBuildResult r = BuildTemplateFromFile("UI_Big", sources);
    // The root may be gone or never built, so it is tested before use.
    if (SceneObject* o = r.root.Get()) o->Destroy();
    SceneGraph::Instance().FlushDestroyed();
  }
}
BENCHMARK(BM_ReadWindowTemplate);

}  // namespace
