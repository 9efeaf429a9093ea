// The world templates' figures: building the template JSON of a world from the parts, loading it
// into a template (what the asset store does once per key) and instantiating it (what the world
// view does per world), for the default world (World_1: 6 lines, 24 producers, 8 boards) and a
// generated one (10 lines of 15 producers, 8 boards); allocations per operation.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "alloc_counter.h"
#include "app/core/template_readers.h"
#include "bench_support.h"
#include "config/tables.h"
#include "platform/content_asset_store.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "tools/core/world_templates.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;
using Velloran::Tools::WorldShape;

const TemplateReaders& Readers() {
  const TemplateReaders& readers = Velloran::GameTemplateReaders();
  return readers;
}

// The built content's templates, which the world templates include.
const Engine::TemplateSources& Library() {
  // The store is declared before the library, so it is built first and destroyed last. Both are
  // made once, at the first call.
  static const Engine::ContentAssetStore store{[] {
    Engine::ContentAssetStore::Options o;
    o.contentDir = fs::path(VELLORAN_BINARY_DIR) / "content";
    o.readers = &Readers();
    return o;
  }()};
  static const Engine::TemplateSources library = store.TemplateFiles();
  return library;
}

const Velloran::Tools::WorldParts& Parts() {
  // Read from disk at the first call only, so callers fetch it before they open their allocation
  // window.
  static const Velloran::Tools::WorldParts parts =
      bench::CheckOnce("world parts", [] { return Velloran::Tools::ReadWorldParts(fs::path(VELLORAN_SOURCE_DIR) / "content/world/parts"); });
  return parts;
}

// Arg 0: the default world of the built tables; 1: 10 lines of 15 producers and 8 boards.
WorldShape Shape(std::int64_t arg) {
  // The tables live only in this branch. The shape is returned by value, so it is copied out
  // before the list it comes from is destroyed.
  if (arg == 0) {
    const auto& assets = bench::DefaultTableAssets();
    const Velloran::Tables tables = bench::CheckOnce("default tables", [&] {
      return Velloran::Tables::Load([&](const std::string& key) -> std::span<const std::uint8_t> { return assets.at(key); });
    });
    return Velloran::Tools::WorldShapes(tables).front();
  }
  WorldShape s;
  s.key = "World_Generated";
  // Ids run on across lines from 1: the first line gets producers 1 to 15, the second 16 to 30,
  // the tenth 136 to 150.
  for (int l = 0; l < 10; ++l) {
    s.lineIds.push_back(1 + l);
    s.producerIds.emplace_back();
    for (int p = 0; p < 15; ++p) s.producerIds.back().push_back(1 + l * 15 + p);
  }
  for (int b = 0; b < 8; ++b) s.boardIds.push_back(1 + b);
  return s;
}

// Building and checking must use the same spacing, so both take it from here.
constexpr float kSpacing = 12.0f;

// Counts the object itself and everything below it, so a leaf is 1.
std::size_t CountNodes(const SceneObject& o) {
  std::size_t n = 1;
  for (const SceneObject* c : o.Children()) n += CountNodes(*c);
  return n;
}

void BM_BuildWorldJson(benchmark::State& state) {
  // Shape and parts are prepared before the window opens, so reading files and tables costs the
  // figure nothing.
  const WorldShape shape = Shape(state.range(0));
  const Velloran::Tools::WorldParts& parts = Parts();
  std::size_t bytes = 0;
  const bench::AllocationWindow allocs;
  for (auto _ : state) {
    std::string json = Velloran::Tools::BuildWorldTemplate(parts, shape, kSpacing);
    bytes = json.size();
    benchmark::DoNotOptimize(json);
  }
  state.counters["allocs/op"] = allocs.Per(state.iterations());
  state.counters["json bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildWorldJson)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadWorldTemplate(benchmark::State& state) {
  // Starts from an empty scene graph, so objects left by an earlier benchmark do not weigh on this
  // one.
  SceneGraph::Instance().Reset();
  const WorldShape shape = Shape(state.range(0));
  const std::string json = Velloran::Tools::BuildWorldTemplate(Parts(), shape, kSpacing);
  {
    // An untimed trial load: it stops the run on template issues and takes the node count. It also
    // makes the first call of Library(), so opening the content store stays out of the timed loop.
    TemplateBuildResult r = Velloran::Tools::BuildWorldInstance(shape.key, json, Readers(), Library());
    // The message argument is evaluated even when the check passes, hence the guard before
    // front().
    bench::Require(r.issues.empty(), "LoadWorldTemplate", r.issues.empty() ? "" : r.issues.front().Text());
    state.counters["nodes"] = static_cast<double>(CountNodes(*r.root.Get()));
    r.root.Get()->Destroy();
    SceneGraph::Instance().FlushDestroyed();
  }
  const bench::AllocationWindow allocs;
  for (auto _ : state) {
    TemplateBuildResult r = Velloran::Tools::BuildWorldInstance(shape.key, json, Readers(), Library());
    // Tearing down is part of each timed iteration. Without the flush the destroyed worlds would
    // pile up over the run.
    r.root.Get()->Destroy();
    SceneGraph::Instance().FlushDestroyed();
  }
  state.counters["allocs/op"] = allocs.Per(state.iterations());
}
BENCHMARK(BM_LoadWorldTemplate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_InstantiateWorldTemplate(benchmark::State& state) {
  SceneGraph::Instance().Reset();
  const WorldShape shape = Shape(state.range(0));
  const std::string json = Velloran::Tools::BuildWorldTemplate(Parts(), shape, kSpacing);
  TemplateBuildResult r = Velloran::Tools::BuildWorldInstance(shape.key, json, Readers(), Library());
  bench::Require(r.issues.empty(), "InstantiateWorldTemplate", r.issues.empty() ? "" : r.issues.front().Text());
  // The template has to outlive the loop, which copies it every time. It is destroyed at the end.
  SceneObject& templ = *r.root.Get();
  {
    // One instance is checked against the shape before timing, so the benchmark cannot measure an
    // incomplete world.
    SceneObject& probe = SceneObject::Instantiate(templ);
    const std::vector<std::string> findings = Velloran::Tools::CheckWorldInstance(probe, shape, kSpacing);
    bench::Require(findings.empty(), "InstantiateWorldTemplate", findings.empty() ? "" : findings.front());
    probe.Destroy();
    SceneGraph::Instance().FlushDestroyed();
  }
  const bench::AllocationWindow allocs;
  for (auto _ : state) {
    SceneObject& instance = SceneObject::Instantiate(templ);
    benchmark::DoNotOptimize(&instance);
    instance.Destroy();
    SceneGraph::Instance().FlushDestroyed();
  }
  state.counters["allocs/op"] = allocs.Per(state.iterations());
  // Counted after the allocation figure has been taken, so the walk cannot affect it.
  state.counters["nodes"] = static_cast<double>(CountNodes(templ));
  templ.Destroy();
  SceneGraph::Instance().FlushDestroyed();
}
BENCHMARK(BM_InstantiateWorldTemplate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
