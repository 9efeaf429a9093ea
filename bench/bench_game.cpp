/*
 * Sets up the game that benchmarks run against: a started GameApp in a temporary folder of its
 * own, on the default content or on a kitchen generated from it. For a generated kitchen, default
 * rows are cloned and relinked, written over a copy of the default content, and the world
 * templates rebuilt to match. The app object is also the console sink while it lives, which is how
 * logged errors reach RequireNoErrors. BuyWholeKitchen acts on the running world, so it needs a
 * started game.
 */
#include "bench_game.h"

#include <unistd.h>

#include <fstream>

#include "alloc_counter.h"
#include "bench_support.h"
#include "config/table_writer.h"
#include "model/player_info_component.h"
#include "config/tables.h"
#include "model/chef.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/cutting_board.h"
#include "model/player_info_component.h"
#include "model/producer.h"
#include "model/production_line.h"
#include "model/world.h"
#include "tools/core/world_templates.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("generated content", "cannot write " + path.string());
}

}  // namespace

// Ids run on from the first default line and producer without gaps, so the links can be computed
// instead of looked up. The default rows are reused in turn when more are needed than exist.
std::map<std::string, std::vector<std::uint8_t>> GeneratedTableAssets(int producers) {
  auto assets = DefaultTableAssets();
  const Velloran::Tables tables = CheckOnce("generated content", [&] {
    return Velloran::Tables::Load([&](const std::string& key) -> std::span<const std::uint8_t> {
      return assets.at(key);
    });
  });
  const auto& lineRows = tables.TbProductionLine().DataList();
  const auto& producerRows = tables.TbProducer().DataList();
  const int firstLine = tables.TbWorld().DataList().front().ProductionLineId;
  const int firstProducer = producerRows.front().Id;
  constexpr int kPerLine = 25;
  // Rounds up, so a partly filled last line still counts: 150 producers give 6 lines, 30 give 2.
  const int lineCount = (producers + kPerLine - 1) / kPerLine;
  std::vector<Velloran::DocProductionLine> lines;
  std::vector<Velloran::DocProducer> cooks;
  for (int l = 0; l < lineCount; ++l) {
    Velloran::DocProductionLine line = lineRows[static_cast<std::size_t>(l) % lineRows.size()];
    line.Id = firstLine + l;
    // 0 ends the chain at either side; the producers' links below follow the same rule within
    // their line.
    line.PreId = l == 0 ? 0 : line.Id - 1;
    line.NextId = l + 1 < lineCount ? line.Id + 1 : 0;
    // Must equal the id that the inner loop gives this line's producer with p == 0, which is
    // firstProducer + k for k = l * kPerLine.
    line.FirstChildId = firstProducer + l * kPerLine;
    lines.push_back(line);
    const int inLine = std::min(kPerLine, producers - l * kPerLine);
    for (int p = 0; p < inLine; ++p) {
      const int k = l * kPerLine + p;
      // The copied row keeps its floor, so that prices stay those of the default kitchen.
      Velloran::DocProducer cook = producerRows[static_cast<std::size_t>(k) % producerRows.size()];
      cook.Id = firstProducer + k;
      cook.PreId = p == 0 ? 0 : cook.Id - 1;
      cook.NextId = p + 1 < inLine ? cook.Id + 1 : 0;
      cooks.push_back(cook);
    }
  }
  // The new tables go in only now, when the default rows have been copied and linked.
  assets["tbproductionline"] = Velloran::EncodeTable(lines);
  assets["tbproducer"] = Velloran::EncodeTable(cooks);
  return assets;
}

namespace {

// The whole default folder is copied first, and then only the two changed tables and the world
// templates are overwritten. dir is created by the copy.
void GenerateContent(const fs::path& dir, int producers) {
  fs::copy(Engine::ContentAssetStore::DefaultContentDir(), dir, fs::copy_options::recursive);
  const auto assets = GeneratedTableAssets(producers);
  for (const char* key : {"tbproductionline", "tbproducer"})
    WriteFile(dir / "tables" / (std::string(key) + ".bytes"), assets.at(key));
  // The world templates hold one node per line and producer: built again for the new chains.
  const Velloran::Tables tables = Velloran::Tables::Load(
      [&](const std::string& key) -> std::span<const std::uint8_t> { return assets.at(key); });
  // The parts come from the source tree, not from the copied content, so that tree must be present
  // when the benchmark runs.
  const auto parts = Velloran::Tools::ReadWorldParts(fs::path(VELLORAN_SOURCE_DIR) / "content" / "world" / "parts");
  for (const auto& [key, json] : Velloran::Tools::BuildWorldTemplates(parts, tables)) {
    std::ofstream out(dir / "world" / (key + ".json"), std::ios::binary | std::ios::trunc);
    out << json;
    if (!out) Fail("generated content", "cannot write the world template " + key);
  }
}

}  // namespace

// The sink is set before the app is created, so errors logged during start-up are counted too and
// fail the run at the end of this constructor.
BenchGameApp::BenchGameApp(const char* name, Options options) : name_(name) {
  previousSink_ = &Engine::Console::Sink();
  Engine::Console::SetSink(this);
  // The process id and the name keep the folders of parallel runs apart; whatever an earlier
  // process with the same id left there is removed.
  root_ = fs::temp_directory_path() / ("velloran_bench_" + std::to_string(::getpid()) + "_" + name_);
  fs::remove_all(root_);
  dataDir_ = root_ / "data";
  fs::create_directories(dataDir_);
  Velloran::GameApp::Options o;
  o.dataDir = dataDir_.string();
  o.startUtcMs = 1773576000000LL;
  if (options.producers > 0) {
    GenerateContent(root_ / "content", options.producers);
    o.contentDir = (root_ / "content").string();
  }
  app_ = std::make_unique<Velloran::GameApp>(o);
  app_->RunFrames(60);  // past the start-up's one-second wait
  if (!app_->StartupDone()) Fail(name_, "start-up did not finish: " + app_->StartupError());
  RequireNoErrors("start-up");
}

// The app quits and is destroyed while its sink and data folder still exist; the sink is handed
// back next, and the folder goes last.
BenchGameApp::~BenchGameApp() {
  app_->Quit();
  app_.reset();
  // A pointer to this object must not stay behind as the sink, since the object is about to end.
  Engine::Console::SetSink(previousSink_ == this ? nullptr : previousSink_);
  std::error_code ec;
  // With an error code, a folder that can't be removed doesn't throw out of the destructor.
  fs::remove_all(root_, ec);
}

void BenchGameApp::RequireNoErrors(const char* what) const {
  if (errors_ != 0) Fail(name_, std::string(what) + ": " + std::to_string(errors_) + " errors logged, first: " + firstError_);
}

void BenchGameApp::Write(Engine::LogLevel level, std::string_view text) {
  if (level != Engine::LogLevel::Error) return;
  // Only the first text is kept, as a copy, because the view need not outlive the call; later
  // errors just raise the count.
  if (errors_++ == 0) firstError_ = text;
}

// Works down from each line to its producers and their chefs, then buys the boards, skipping what
// is already unlocked.
bool BuyWholeKitchen() {
  using namespace Velloran;
  World* world = WorldComponentSystem::GetFirstChild(WorldComponentSystem::Instance());
  ProductionLineComponent* lines = WorldSystem::GetProductionLineComponent(world);
  CuttingBoardComponent* boards = WorldSystem::GetCuttingBoardComponent(world);
  // At 1e300 a double's steps are so wide that subtracting an ordinary price leaves the value as
  // it was, so the money can't run out.
  PlayerInfoComponentSystem::SetMoney(PlayerInfoComponentSystem::Wallet(), 1e300);
  bool ok = true;
  for (const auto& line : ConfigIdChildDictComponentSystem::Children<ProductionLine>(ProductionLineComponentSystem::GetChildDict(lines))) {
    // The call stands left of "&& ok", so it is still made after an earlier failure, and one
    // failure keeps the result false.
    if (!ProductionLineSystem::IsUnlock(line.Get()))
      ok = ProductionLineComponentSystem::UnlockChild(lines, ConfigIdComponentSystem::ConfigIdOf(line.Get())) && ok;
    for (const auto& p : ConfigIdChildDictComponentSystem::Children<Producer>(ProductionLineSystem::GetChildDict(line.Get()))) {
      if (!ProducerSystem::IsUnlock(p.Get()))
        ok = ProductionLineSystem::UnlockChild(line.Get(), ConfigIdComponentSystem::ConfigIdOf(p.Get())) && ok;
      if (auto* chef = p.Get()->GetComponent<Chef>(); chef != nullptr && !chef->isUnlock) ok = ChefSystem::Unlock(chef) && ok;
    }
  }
  for (const auto& b : ConfigIdChildDictComponentSystem::Children<CuttingBoard>(CuttingBoardComponentSystem::GetChildDict(boards)))
    if (!CuttingBoardSystem::IsUnlock(b.Get()))
      ok = CuttingBoardComponentSystem::UnlockChild(boards, CuttingBoardSystem::ConfigId(b.Get())) && ok;
  return ok;
}

void BenchGameApp::TimeMoneyChanges(benchmark::State& state, const char* what, int warm) {
  Velloran::PlayerInfoComponent* wallet = Velloran::PlayerInfoComponentSystem::Wallet();
  Require(wallet != nullptr, what, "no wallet");
  double money = 1000;
  // Each call sets a new amount, so none repeats the value before it: with warm = 10 the untimed
  // calls end at 1010 and the first timed one sets 1011.
  for (int i = 0; i < warm; ++i) Velloran::PlayerInfoComponentSystem::SetMoney(wallet, money += 1);
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    // Read right around the call, so that allocations elsewhere in the loop stay out of the
    // figure.
    const std::uint64_t before = AllocationCount();
    Velloran::PlayerInfoComponentSystem::SetMoney(wallet, money += 1);
    allocations += AllocationCount() - before;
  }
  RequireNoErrors(what);
  state.counters["allocs/change"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

}  // namespace bench
