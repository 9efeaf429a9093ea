// Encoding and decoding save trees with the save codec, beside the same tree through
// msgpack-cxx in the same run: the running game's own tree on the default content
// (Arg 0) and a large tree of 10 worlds of 50 lines of 50 producers (Arg 1). Each
// codec's MB/s counts its own encoded bytes; vs_msgpack is msgpack's time per
// operation divided by the save codec's (above 1: the save codec is faster; target
// for decoding: 1.5 or more).
//
// The periodic save of the running game on its frame, through the same calls the save
// file makes: the encode (SaveCodecHelper::Serialize), the atomic write with its syncs
// (the file storage's WriteAtomic) and the whole SaveIOComponentSystem::SaveToDisk with its
// allocations (target 0 once warm).
//
// The save write as the game makes it (encode, then the file storage's atomic
// write that keeps the backup: two syncs, the file and its folder) of the default
// content's new game, of its late game (every world, line and producer unlocked
// and levelled) and of the large tree above, each beside a plain write of the
// same bytes without sync; vs_plain is the save write's time divided by the plain
// write's, both on the wall clock (a sync waits for the disk, which the CPU time
// does not show). The files go to the system's temporary folder.
#define MSGPACK_NO_BOOST
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <msgpack.hpp>
#include <string>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "alloc_counter.h"
#include "bench_game.h"
#include "bench_support.h"
#include "app/core/game_app.h"
#include "framework/log.h"
#include "model/config_id_child_dict_component.h"
#include "model/player_info_component.h"
#include "model/producer.h"
#include "model/production_line.h"
#include "model/world.h"
#include "framework/root.h"
#include "platform/file_storage.h"
#include "save/save_codec_helper.h"
#include "save/save_component.h"
#include "save/save_io_component.h"
#include "save/save_codec.h"
#include "save/save_compare.h"
#include "save/save_records.h"

// ---------------------------------------------------------------------------
// msgpack adaptors for the save records, driven by their member lists: a record is
// an array of its members, a null record, list or text is nil, a list is an array.
// ---------------------------------------------------------------------------

namespace msgpack {
MSGPACK_API_VERSION_NAMESPACE(MSGPACK_DEFAULT_API_NS) {
  namespace adaptor {

  template <class R>
  struct pack<R, std::enable_if_t<Velloran::SaveRecord<R>>> {
    template <class Stream>
    packer<Stream>& operator()(packer<Stream>& o, const R& record) const {
      o.pack_array(static_cast<std::uint32_t>(Velloran::kSaveMemberCount<R>));
      std::apply([&](const auto&... member) { (PackValue(o, record.*member.pointer), ...); },
                 R::SaveMembers());
      return o;
    }

    template <class Stream, class V>
    static void PackValue(packer<Stream>& o, const V& value) {
      if constexpr (Velloran::IsSaveRecordRef<V>::value) {
        if (value) {
          o.pack(*value);
        } else {
          o.pack_nil();
        }
      } else if constexpr (Velloran::IsSaveRecordList<V>::value) {
        if (value.IsNull()) {
          o.pack_nil();
          return;
        }
        o.pack_array(static_cast<std::uint32_t>(value.Count()));
        for (const auto& element : value.Items()) PackValue(o, element);
      } else {
        o.pack(value);
      }
    }
  };

  template <class R>
  struct convert<R, std::enable_if_t<Velloran::SaveRecord<R>>> {
    const msgpack::object& operator()(const msgpack::object& o, R& record) const {
      if (o.type != msgpack::type::ARRAY) throw msgpack::type_error();
      if (o.via.array.size > Velloran::kSaveMemberCount<R>) throw msgpack::type_error();
      std::size_t index = 0;
      std::apply([&](const auto&... member) { (ConvertValue(o, index++, record.*member.pointer), ...); },
                 R::SaveMembers());
      return o;
    }

    template <class V>
    static void ConvertValue(const msgpack::object& array, std::size_t index, V& value) {
      if (index >= array.via.array.size) {
        if constexpr (Velloran::IsSaveRecordList<V>::value) {
          value = V::Null();
        } else {
          value = V{};
        }
        return;
      }
      ConvertElement(array.via.array.ptr[index], value);
    }

    template <class V>
    static void ConvertElement(const msgpack::object& o, V& value) {
      if constexpr (Velloran::IsSaveRecordRef<V>::value) {
        if (o.is_nil()) {
          value = nullptr;
          return;
        }
        value = Velloran::SaveNewBare<typename V::element_type>();
        o.convert(*value);
      } else if constexpr (Velloran::IsSaveRecordList<V>::value) {
        if (o.is_nil()) {
          value = V::Null();
          return;
        }
        if (o.type != msgpack::type::ARRAY) throw msgpack::type_error();
        value = V{};
        auto& items = value.Items();
        items.resize(o.via.array.size);
        for (std::uint32_t i = 0; i < o.via.array.size; ++i) ConvertElement(o.via.array.ptr[i], items[i]);
      } else {
        o.convert(value);
      }
    }
  };

  }  // namespace adaptor
}  // MSGPACK_API_VERSION_NAMESPACE
}  // namespace msgpack

namespace {

using namespace Velloran;

std::shared_ptr<SaveInfo> MakeLargeTree() {
  auto root = std::make_shared<SaveInfo>();
  root->PlayerSaveInfo->money = 9.87654321e15;
  root->PlayerSaveInfo->gem = 4200;
  std::int32_t next = 0;
  for (int w = 0; w < 10; ++w) {
    auto world = std::make_shared<WorldSaveInfo>();
    world->configId = w + 1;
    world->WrapUnlockComponentSaveInfo->isUnlock = w < 4;
    for (int l = 0; l < 50; ++l) {
      auto line = std::make_shared<ProductionLineSaveInfo>();
      line->configId = ++next;
      line->WrapUnlockComponentSaveInfo->isUnlock = l % 3 != 0;
      line->isAvailable = l % 2 == 0;
      for (int p = 0; p < 50; ++p) {
        auto producer = std::make_shared<ProducerSaveInfo>();
        producer->configId = ++next;
        producer->WrapUnlockComponentSaveInfo->isUnlock = p % 5 != 0;
        producer->WrapLevelComponentSaveInfo->level = 1 + (next % 300);
        producer->WrapLevelComponentSaveInfo->exp = static_cast<float>(next % 977) * 0.25f;
        producer->WrapLevelComponentSaveInfo->totalExp = 100.0f + static_cast<float>(next % 1000);
        producer->WrapResetComponentSaveInfo->reset = next % 4;
        producer->WrapResetComponentSaveInfo->maxReset = 5;
        producer->chefIsunlock = p % 7 == 0;
        producer->WrapStarComponentSaveInfo->star = next % 6;
        producer->WrapStarComponentSaveInfo->maxStar = 5;
        producer->WrapStarComponentSaveInfo->interval = 25;
        line->ProducerSaveInfos.Add(producer);
      }
      world->ProductionLineComponentSaveInfo->ProductionLineSaveInfos.Add(line);
    }
    root->WorldComponentSaveInfo->WorldSaveInfos.Add(world);
  }
  for (int i = 0; i < 4; ++i) {
    auto ad = std::make_shared<SideBarAdSaveInfo>();
    ad->configId = i + 1;
    ad->adRewardEvent = "side_bar_ad_" + std::to_string(i);
    root->SideBarAdComponentSaveInfo->SideBarAdSaveInfos.Add(ad);
  }
  return root;
}

const std::shared_ptr<SaveInfo>& LargeTree() {
  static const auto tree = MakeLargeTree();
  return tree;
}

// The running game's root record on the default content, a minute after a new game.
const std::shared_ptr<SaveInfo>& GameTree() {
  static const auto tree = [] {
    bench::BenchGameApp game("save_tree");
    game.App().RunFrames(3000);
    const auto* saves = Root::RootScene()->GetComponent<SaveComponent>();
    bench::Require(saves != nullptr && saves->SaveInfo != nullptr, "save tree", "the game holds no save root");
    // A copy of its own, which outlives the game.
    return DecodeSaveRecord<SaveInfo>(EncodeSaveRecord(saves->SaveInfo));
  }();
  return tree;
}

const std::shared_ptr<SaveInfo>& TreeOf(const benchmark::State& state) {
  return state.range(0) == 0 ? GameTree() : LargeTree();
}

std::vector<std::uint8_t> MsgpackEncode(const std::shared_ptr<SaveInfo>& root) {
  msgpack::sbuffer buffer;
  msgpack::pack(buffer, *root);
  return std::vector<std::uint8_t>(buffer.data(), buffer.data() + buffer.size());
}

std::shared_ptr<SaveInfo> MsgpackDecode(const std::vector<std::uint8_t>& bytes) {
  const msgpack::object_handle handle =
      msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  auto root = SaveNewBare<SaveInfo>();
  handle.get().convert(*root);
  return root;
}

enum class Codec { Save, Msgpack };

template <class F>
void Measure(benchmark::State& state, Codec codec, const char* operation, std::size_t bytes, F&& body) {
  const std::string key = std::string(operation) + "/" + std::to_string(state.range(0));
  const bench::AllocationWindow allocations;
  const bench::Stopwatch watch;
  for (auto _ : state) body();
  const double seconds = watch.SecondsPer(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.counters["allocs"] = allocations.Per(state.iterations());
  if (codec == Codec::Msgpack) {
    bench::FileBaseline(key, seconds);
  } else {
    bench::SetRatio(state, "vs_msgpack", bench::Baseline(key), seconds);
  }
}

void BM_MsgpackEncode(benchmark::State& state) {
  const auto& tree = TreeOf(state);
  const std::size_t size = bench::CheckOnce("MsgpackEncode", [&] { return MsgpackEncode(tree).size(); });
  Measure(state, Codec::Msgpack, "encode", size, [&] { benchmark::DoNotOptimize(MsgpackEncode(tree)); });
}

void BM_SaveEncode(benchmark::State& state) {
  const auto& tree = TreeOf(state);
  const std::size_t size = bench::CheckOnce("SaveEncode", [&] { return EncodeSaveRecord(tree).size(); });
  Measure(state, Codec::Save, "encode", size, [&] { benchmark::DoNotOptimize(EncodeSaveRecord(tree)); });
}

void BM_MsgpackDecode(benchmark::State& state) {
  const auto bytes = MsgpackEncode(TreeOf(state));
  const auto decoded = bench::CheckOnce("MsgpackDecode", [&] { return MsgpackDecode(bytes); });
  bench::Require(*decoded == *TreeOf(state), "MsgpackDecode", "msgpack round trip differs");
  Measure(state, Codec::Msgpack, "decode", bytes.size(),
          [&] { benchmark::DoNotOptimize(MsgpackDecode(bytes)); });
}

void BM_SaveDecode(benchmark::State& state) {
  const auto bytes = EncodeSaveRecord(TreeOf(state));
  const auto decoded = bench::CheckOnce("SaveDecode", [&] { return DecodeSaveRecord<SaveInfo>(bytes); });
  bench::Require(decoded != nullptr && *decoded == *TreeOf(state), "SaveDecode", "save round trip differs");
  Measure(state, Codec::Save, "decode", bytes.size(),
          [&] { benchmark::DoNotOptimize(DecodeSaveRecord<SaveInfo>(bytes)); });
}

// Each msgpack figure runs first, so that the save codec's run can report the ratio.
BENCHMARK(BM_MsgpackEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MsgpackDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// --- the periodic save of the running game ---------------------------------------

struct PeriodicSave {
  bench::BenchGameApp game{"periodic_save"};
  SaveComponent* saves = nullptr;
  SaveIOComponent* io = nullptr;
  PeriodicSave() {
    game.App().RunFrames(3000);
    saves = Root::RootScene()->GetComponent<SaveComponent>();
    io = saves != nullptr ? saves->GetComponent<SaveIOComponent>() : nullptr;
    bench::Require(io != nullptr && saves->SaveInfo != nullptr, "periodic save", "the game has no save file");
  }
};

void BM_PeriodicSaveEncode(benchmark::State& state) {
  PeriodicSave save;
  bench::CheckOnce("PeriodicSaveEncode", [&] { return SaveCodecHelper::Serialize(save.saves->SaveInfo); });
  const bench::AllocationWindow allocations;
  for (auto _ : state) benchmark::DoNotOptimize(SaveCodecHelper::Serialize(save.saves->SaveInfo));
  state.counters["allocs"] = allocations.Per(state.iterations());
}
BENCHMARK(BM_PeriodicSaveEncode)->Unit(benchmark::kMicrosecond);

void BM_PeriodicSaveWriteAndSync(benchmark::State& state) {
  PeriodicSave save;
  const auto bytes = SaveCodecHelper::Serialize(save.saves->SaveInfo);
  Engine::IFileStorage& files = Engine::Storage::Files();
  const std::string name = SaveIOComponent::GetSaveFileName(1);
  bench::CheckOnce("PeriodicSaveWriteAndSync", [&] {
    files.WriteAtomic(name, bytes);
    return 0;
  });
  bench::Require(files.ReadAll(name) == bytes, "PeriodicSaveWriteAndSync", "the file does not hold what was written");
  for (auto _ : state) files.WriteAtomic(name, bytes);
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PeriodicSaveWriteAndSync)->Unit(benchmark::kMicrosecond);

void BM_PeriodicSaveToDisk(benchmark::State& state) {
  PeriodicSave save;
  bench::CheckOnce("PeriodicSaveToDisk", [&] {
    SaveIOComponentSystem::SaveToDisk(save.io, 1);
    return 0;
  });
  const bench::AllocationWindow allocations;
  for (auto _ : state) SaveIOComponentSystem::SaveToDisk(save.io, 1);
  state.counters["allocs"] = allocations.Per(state.iterations());
  save.game.RequireNoErrors("periodic save");
}
BENCHMARK(BM_PeriodicSaveToDisk)->Unit(benchmark::kMicrosecond);


// ---------------------------------------------------------------------------
// The save write
// ---------------------------------------------------------------------------

namespace fs = std::filesystem;

class QuietLog final : public ILogOutput {
 public:
  void Info(std::string_view) override {}
  void Warning(std::string_view) override {}
  void Error(std::string_view msg) override { std::fprintf(stderr, "%.*s\n", static_cast<int>(msg.size()), msg.data()); }
};

// The root record of a game on the default content after its start-up; with
// `late`, every world, line and producer unlocked and each producer levelled
// as far as money allows, up to 100 level-ups.
std::shared_ptr<SaveInfo> PlayedTree(bool late) {
  LogPrinter::Setup(std::make_shared<QuietLog>());
  const fs::path data = fs::temp_directory_path() / ("velloran_save_bench_" + std::to_string(::getpid()));
  fs::remove_all(data);
  std::shared_ptr<SaveInfo> root;
  {
    GameApp::Options options;
    options.dataDir = data.string();
    GameApp app(options);
    app.RunFrames(60);
    if (!app.StartupDone()) throw std::runtime_error("start-up failed: " + app.StartupError());
    EntityScene* scene = Root::RootScene();
    if (late) {
      auto* wallet = scene->GetComponent<PlayerInfoComponent>();
      auto* all = scene->GetComponent<WorldComponent>();
      using Dict = ConfigIdChildDictComponentSystem;
      for (const EntityRef<World>& world : Dict::Children<World>(WorldComponentSystem::GetChildDict(all))) {
        PlayerInfoComponentSystem::SetMoney(wallet, 1e300);
        WorldSystem::Unlock(world.Get(), all);
        auto* lines = WorldSystem::GetProductionLineComponent(world.Get());
        for (const EntityRef<ProductionLine>& line :
             Dict::Children<ProductionLine>(ProductionLineComponentSystem::GetChildDict(lines))) {
          PlayerInfoComponentSystem::SetMoney(wallet, 1e300);
          ProductionLineSystem::Unlock(line.Get(), lines);
          for (const EntityRef<Producer>& producer :
               Dict::Children<Producer>(ProductionLineSystem::GetChildDict(line.Get()))) {
            PlayerInfoComponentSystem::SetMoney(wallet, 1e300);
            ProducerSystem::Unlock(producer.Get(), line.Get());
            for (int i = 0; i < 100 && ProducerSystem::LevelUp(producer.Get()); ++i) {
            }
          }
        }
      }
    }
    root = scene->GetComponent<SaveComponent>()->SaveInfo;
    app.RunFrames(1);
  }
  fs::remove_all(data);
  LogPrinter::Setup(nullptr);
  return root;
}

const std::shared_ptr<SaveInfo>& NewGameTree() {
  static const auto tree = PlayedTree(false);
  return tree;
}

const std::shared_ptr<SaveInfo>& LateGameTree() {
  static const auto tree = PlayedTree(true);
  return tree;
}

// Seconds per plain write, by tree.
std::map<std::string, double>& PlainSeconds() {
  static std::map<std::string, double> seconds;
  return seconds;
}

struct BenchFolder {
  BenchFolder() : path(fs::temp_directory_path() / ("velloran_save_write_" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~BenchFolder() { fs::remove_all(path); }
  fs::path path;
};

template <class F>
double SecondsPerRun(benchmark::State& state, F&& body) {
  const auto start = std::chrono::steady_clock::now();
  std::int64_t runs = 0;
  for (auto _ : state) {
    body();
    ++runs;
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / static_cast<double>(runs);
}

// What a tree holds: its producer records, how many are unlocked, their levels in all.
void DescribeTree(const std::shared_ptr<SaveInfo>& root, benchmark::State& state) {
  double producers = 0, unlocked = 0, levels = 0;
  for (const auto& world : root->WorldComponentSaveInfo->WorldSaveInfos.Items())
    for (const auto& line : world->ProductionLineComponentSaveInfo->ProductionLineSaveInfos.Items())
      for (const auto& producer : line->ProducerSaveInfos.Items()) {
        ++producers;
        unlocked += producer->WrapUnlockComponentSaveInfo->isUnlock ? 1 : 0;
        levels += producer->WrapLevelComponentSaveInfo->level;
      }
  state.counters["producers"] = producers;
  state.counters["unlocked"] = unlocked;
  state.counters["levels"] = levels;
}

void PlainWrite(const std::string& tree, const std::shared_ptr<SaveInfo>& root, benchmark::State& state) {
  BenchFolder folder;
  const std::vector<std::uint8_t> bytes = SaveCodecHelper::Serialize(root);
  const std::string file = (folder.path / "SaveFile1.data").string();
  PlainSeconds()[tree] = SecondsPerRun(state, [&] {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::close(fd) != 0)
      bench::Fail("PlainWrite", "plain write failed");
  });
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes.size()) * state.iterations());
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void SaveWrite(const std::string& tree, const std::shared_ptr<SaveInfo>& root, benchmark::State& state) {
  BenchFolder folder;
  Engine::DiskFileStorage storage(folder.path);
  std::size_t size = 0;
  const double seconds = SecondsPerRun(state, [&] {
    const std::vector<std::uint8_t> bytes = SaveCodecHelper::Serialize(root);
    storage.WriteAtomic("SaveFile1.data", bytes, "SaveFile1.data.bak");
    size = bytes.size();
  });
  state.SetBytesProcessed(static_cast<std::int64_t>(size) * state.iterations());
  state.counters["file_bytes"] = static_cast<double>(size);
  DescribeTree(root, state);
  if (const auto it = PlainSeconds().find(tree); it != PlainSeconds().end()) state.counters["vs_plain"] = seconds / it->second;
}

void BM_PlainWriteNewGame(benchmark::State& state) { PlainWrite("new", NewGameTree(), state); }
void BM_SaveWriteNewGame(benchmark::State& state) { SaveWrite("new", NewGameTree(), state); }
void BM_PlainWriteLateGame(benchmark::State& state) { PlainWrite("late", LateGameTree(), state); }
void BM_SaveWriteLateGame(benchmark::State& state) { SaveWrite("late", LateGameTree(), state); }
void BM_PlainWriteLargeTree(benchmark::State& state) { PlainWrite("large", LargeTree(), state); }
void BM_SaveWriteLargeTree(benchmark::State& state) { SaveWrite("large", LargeTree(), state); }

// Each plain write runs first, so that the save write's run can report the ratio.
BENCHMARK(BM_PlainWriteNewGame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveWriteNewGame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlainWriteLateGame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveWriteLateGame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlainWriteLargeTree)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveWriteLargeTree)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
