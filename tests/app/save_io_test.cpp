// The save file's triggers (periodic, focus loss, quit), failed writes, and the
// recovery of damaged files at load, over a real DiskFileStorage in a temp folder.
#include "save/save_io_component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/framework_events.h"
#include "framework/time_info.h"
#include "framework/timer.h"
#include "platform/console.h"
#include "platform/file_storage.h"
#include "platform/test_util.h"
#include "save/save_codec_helper.h"
#include "save/save_component.h"
#include "save/save_records.h"
#include "support/game_fixture.h"

using namespace Velloran;
namespace fs = std::filesystem;

namespace {

// The literal has to equal the name the component writes for slot 1. The storage callback in SetUp
// compares against it and silently drops other names, so a mismatch would leave `writes` empty.
const std::string kMain = "SaveFile1.data";
const std::string kBackup = SaveIOComponent::BackupFileName(1);

// Gives the file bytes of a root whose money alone is set. Tests compare a moved file with a
// second call such as Encode(8), so Serialize must give equal bytes for equal records.
Engine::Bytes Encode(double money) {
  auto root = std::make_shared<SaveInfo>();
  root->PlayerSaveInfo->money = money;
  return SaveCodecHelper::Serialize(root);
}

Engine::Bytes ReadBytes(const fs::path& path) {
  std::string text = Engine::test::ReadFileText(path);
  return Engine::Bytes(text.begin(), text.end());
}

// The string is built from a range and not from a C string, so the zero byte inside the "not a
// save" case does not cut the file short.
void WriteBytes(const fs::path& path, const Engine::Bytes& bytes) {
  Engine::test::WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

// Names of the entries of a folder, sorted.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  // The iteration order of a folder is unspecified, hence the sort below. A folder that does not
  // exist makes the iterator throw.
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Files moved aside by a failed load of `name`.
std::vector<std::string> AsideFiles(const fs::path& dir, const std::string& name) {
  std::vector<std::string> found;
  // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
  for (const std::string& e : Entries(dir))
    if (e.rfind(name + ".damaged-", 0) == 0) found.push_back(e);
  return found;
}

// A DiskFileStorage whose writes can be made to fail and are reported after they succeed.
class ScriptedStorage final : public Engine::IFileStorage {
 public:
  explicit ScriptedStorage(fs::path root) : disk(std::move(root)) {}

  // Reads, listings, deletes and renames go straight to the disk whatever failWrites says, so
  // failing saves leave loading and moving files aside unaffected.
  const fs::path& Root() const override { return disk.Root(); }
  bool Exists(std::string_view name) const override { return disk.Exists(name); }
  Engine::Bytes ReadAll(std::string_view name) const override { return disk.ReadAll(name); }
  void WriteAtomic(std::string_view name, std::span<const std::uint8_t> bytes,
                   std::string_view previousAs = {}) override {
    // Counted before the failure check, so this is the number of attempts. A test that expects 0
    // proves that nothing was even tried.
    ++writeCalls;
    // Thrown before the disk is touched, so the files of the last good save stay as they were. The
    // exception type matters: the component adds the "IO" mark to its log line for this one and
    // not for a std::logic_error.
    if (failWrites) throw Engine::FileStorageError("cannot write " + std::string(name) + ": No space left on device");
    disk.WriteAtomic(name, bytes, previousAs);
    // Reached after the disk write has returned, so a write that threw is not reported.
    if (onWritten) onWritten(name, bytes);
  }
  std::vector<std::string> ListFiles() const override { return disk.ListFiles(); }
  bool Delete(std::string_view name) override { return disk.Delete(name); }
  void Rename(std::string_view from, std::string_view to) override { disk.Rename(from, to); }
  bool DirectoryExists(const fs::path& path) const override { return disk.DirectoryExists(path); }
  bool DeleteDirectoryRecursive(const fs::path& path) override { return disk.DeleteDirectoryRecursive(path); }

  Engine::DiskFileStorage disk;
  bool failWrites = false;
  int writeCalls = 0;
  std::function<void(std::string_view, std::span<const std::uint8_t>)> onWritten;
};

// Entities that a test restore adds; their destroy systems record the order.
std::vector<std::string> destroyed;
// The three types differ by type alone because components are added and looked up by type. Their
// letters make the removal order readable in `destroyed`.
class RestoredA final : public Entity, public IDestroy {
 public:
  static constexpr const char* kName = "A";
};
class RestoredB final : public Entity, public IDestroy {
 public:
  static constexpr const char* kName = "B";
};
class RestoredC final : public Entity, public IDestroy {
 public:
  static constexpr const char* kName = "C";
};
template <class T>
class RecordDestroy final : public DestroySystem<T> {
 protected:
  // Reads the static name of the type and not the entity, so recording does not depend on what
  // state the entity is in.
  void Destroy(T*) override { destroyed.push_back(T::kName); }
};

// Runs the real save components against a scripted disk storage. The fixture swaps two
// process-wide settings, the installed storage and the root operations, and puts both back in
// TearDown. Tests set the root with UseRoot or Load, advance time in frames, and then look at
// `writes`, at the files and at the two logs.
class SaveIOTest : public testsupport::GameFixture {
 protected:
  struct Written {
    std::int64_t wallMs;  // frame time since StartTimer
    std::int64_t gameMs;  // unscaled game clock since StartTimer, as last read by its timers
    // Decoded from the bytes handed to the storage, so it shows what was saved and not what the
    // live record holds later.
    double money;
    std::int64_t lastLoginTime;
  };

  void SetUp() override {
    GameFixture::SetUp();
    previousStorage = Engine::Storage::Installed();
    previousOps = SaveRootOperations::Installed();
    // The data folder is one level below the temp folder, which leaves room for files beside it
    // that a delete must not reach.
    storage = std::make_unique<ScriptedStorage>(tmp.Path() / "data");
    storage->onWritten = [this](std::string_view name, std::span<const std::uint8_t> bytes) {
      if (name != kMain) return;
      auto root = SaveCodecHelper::Deserialize<SaveInfo>(bytes);
      // Both times are offsets from the origins taken in StartTimer. Without that call the origins
      // are 0 and the times are plain clock readings.
      writes.push_back({Now() - wallStart, GameNow() - gameStart, root->PlayerSaveInfo->money,
                        root->PlayerSaveInfo->lastLoginTime});
    };
    // Has to come before the components are added below, because SaveIOComponent takes the
    // storage's default settings when it awakes.
    Engine::Storage::SetFiles(storage.get());

    auto& ops = SaveRootOperations::Installed();
    // `ops` refers to the installed record itself, so this clears every hook for the whole
    // process. The copy in previousOps is what brings them back.
    ops = {};
    ops.stampLoginTime = [](EntityScene* scene) {
      auto* owner = scene ? scene->GetComponent<SaveComponent>() : nullptr;
      if (owner && owner->SaveInfo) owner->SaveInfo->PlayerSaveInfo->lastLoginTime = TimeHelper::ClientNowSeconds();
    };
    // Only notes which root it was given and builds nothing in the scene. Tests that need entities
    // or a failure install their own hook.
    ops.restore = [this](EntityScene*, const std::shared_ptr<SaveInfo>& root) { restored.push_back(root); };

    saves = Scene()->AddComponent<SaveComponent>();
    // The IO component is a child of SaveComponent, so removing SaveComponent disposes both and
    // triggers the quit save.
    io = saves->AddComponent<SaveIOComponent>();
  }

  void TearDown() override {
    GameFixture::TearDown();  // the quit save still reaches the storage
    // Put back before the fixture is destroyed, and with it the unique_ptr that owns the test
    // storage. The global pointer would dangle otherwise.
    Engine::Storage::SetFiles(previousStorage);
    SaveRootOperations::Installed() = previousOps;
    // The list lives at file scope and would carry over to the next test. It is cleared last
    // because taking down the scene may still add names.
    destroyed.clear();
  }

  void ExtraTypes(TypeTable& t) override {
    t.push_back(SystemRow<RecordDestroy<RestoredA>>());
    t.push_back(SystemRow<RecordDestroy<RestoredB>>());
    t.push_back(SystemRow<RecordDestroy<RestoredC>>());
  }

  std::int64_t GameNow() const { return static_cast<std::int64_t>(timeScale->unscaleTimerComponent->deltaTimeNow); }
  fs::path Data() const { return tmp.Path() / "data"; }
  fs::path File(const std::string& name) const { return Data() / name; }
  // Reads the disk directly, past the storage under test. Meant for a file that should be whole,
  // since the decoded root is used without a check.
  double MoneyIn(const std::string& name) const {
    return SaveCodecHelper::Deserialize<SaveInfo>(ReadBytes(File(name)))->PlayerSaveInfo->money;
  }

  // Holds a root record as the start-up load would have left it.
  std::shared_ptr<SaveInfo> UseRoot(double money) {
    saves->SaveInfo = std::make_shared<SaveInfo>();
    saves->SaveInfo->PlayerSaveInfo->money = money;
    // Returns the same object the component holds, so a test that changes the money through it
    // changes what the next save writes.
    return saves->SaveInfo;
  }
  // Starts the periodic save; write times count from here.
  void StartTimer() {
    // No frame runs between the start and the two origins below, so a save exactly one period
    // later has a wallMs of 60000.
    SaveIOComponentSystem::StartSaveTimer(io);
    gameStart = GameNow();
    wallStart = Now();
  }
  // Tests look at `writes` right after this call without running a frame, so the save has to
  // happen before Publish returns.
  void LoseFocus() { Events()->Publish(Scene(), AppFocusEvent{false}); }
  std::vector<std::int64_t> WriteTimes() const {
    std::vector<std::int64_t> t;
    for (const Written& w : writes) t.push_back(w.wallMs);
    return t;
  }
  // Frames of 250 ms (exact in binary: due times stay exact) until `ms` have passed.
  void Run(std::int64_t ms) { RunFor(ms, 250); }

  // Declared before the storage and therefore destroyed after it, as members go in reverse order.
  Engine::test::TempDir tmp;
  Engine::test::ConsoleCapture console;
  std::unique_ptr<ScriptedStorage> storage;
  Engine::IFileStorage* previousStorage = nullptr;
  SaveRootOperations previousOps;
  // Owned by the scene. Both pointers are stale once a test removes SaveComponent.
  SaveComponent* saves = nullptr;
  SaveIOComponent* io = nullptr;
  std::vector<Written> writes;
  std::vector<std::shared_ptr<SaveInfo>> restored;
  std::int64_t gameStart = 0;
  std::int64_t wallStart = 0;
};

// ---------------------------------------------------------------------------
// Triggers
// ---------------------------------------------------------------------------

TEST_F(SaveIOTest, PeriodicSaveComesOnePeriodAfterStartThenOnePeriodAfterEachFiringsClockTime) {
  auto root = UseRoot(10);
  // Time that passes before the start must not count towards the first period.
  Run(1000);
  StartTimer();
  // One 250 ms frame short of the period, so the next frame is the one that must fire.
  Run(59750);
  EXPECT_TRUE(writes.empty());
  Run(250);
  ASSERT_EQ(WriteTimes(), (std::vector<std::int64_t>{60000}));
  // Every write stamps the login time (s) and holds the record as it is then.
  EXPECT_EQ(writes[0].lastLoginTime, (testsupport::kDefaultNowMs + 61000) / 1000);
  EXPECT_EQ(writes[0].money, 10);
  root->PlayerSaveInfo->money = 20;

  // A frame that overshoots the due time: the next period counts from the firing.
  Run(59750);  // 119750
  Step(750);   // fires at 120500
  ASSERT_EQ(WriteTimes(), (std::vector<std::int64_t>{60000, 120500}));
  EXPECT_EQ(writes[1].money, 20);
  // The clock is now at 180250. A timer armed from the due time of 120000 would have fired at
  // 180000, one armed from the firing at 120500 is due at 180500.
  Run(59750);
  EXPECT_EQ(writes.size(), 2u) << "re-armed from the due time instead of the firing";
  Run(250);
  EXPECT_EQ(WriteTimes(), (std::vector<std::int64_t>{60000, 120500, 180500}));
  EXPECT_EQ(MoneyIn(kMain), 20);
  // The three writes held 10, 20 and 20, so the backup is the second write and not the first.
  EXPECT_EQ(MoneyIn(kBackup), 20);  // the previous good save is kept beside

  // Disposing the component (quit) writes once more, with the record tree still there.
  root->PlayerSaveInfo->money = 30;
  Scene()->RemoveComponent<SaveComponent>();
  EXPECT_EQ(writes.size(), 4u);
  EXPECT_EQ(MoneyIn(kMain), 30);
  EXPECT_EQ(MoneyIn(kBackup), 20);
  // Two whole periods without a write show that the timer went away with the component.
  Run(120000);
  EXPECT_EQ(writes.size(), 4u);
}

TEST_F(SaveIOTest, FocusLossSavesAtOnceAndRestartsThePeriod) {
  UseRoot(1);
  StartTimer();
  Run(60000);
  ASSERT_EQ(WriteTimes(), (std::vector<std::int64_t>{60000}));
  Run(20000);
  LoseFocus();
  EXPECT_EQ(WriteTimes(), (std::vector<std::int64_t>{60000, 80000}));
  // Reaches 139750, well past 120000 where the old period would have ended.
  Run(59750);
  EXPECT_EQ(writes.size(), 2u) << "the periodic save kept its old period";
  Run(250);
  EXPECT_EQ(WriteTimes(), (std::vector<std::int64_t>{60000, 80000, 140000}));
  // Focus gained writes nothing.
  Events()->Publish(Scene(), AppFocusEvent{true});
  EXPECT_EQ(writes.size(), 3u);
}

TEST_F(SaveIOTest, FocusLossWithoutARootWritesNothingAndLeavesTheFileUntouched) {
  // A good file is on disk but no root is loaded, which is the state in which a careless save
  // would replace real progress.
  const Engine::Bytes previous = Encode(77);
  WriteBytes(File(kMain), previous);
  LoseFocus();
  EXPECT_EQ(storage->writeCalls, 0);
  EXPECT_EQ(ReadBytes(File(kMain)), previous);
  EXPECT_EQ(Entries(Data()), (std::vector<std::string>{kMain})) << "no backup made of a file that was not replaced";

  // The periodic save already runs; the start-up's StartSaveTimer leaves it as it is.
  const std::int64_t id = io->saveTimerId;
  // Nothing has called StartSaveTimer in this test, so the focus loss itself has armed the timer,
  // even though it wrote nothing.
  EXPECT_NE(id, 0);
  const std::size_t timers = timeScale->unscaleTimerComponent->TimerCount();
  SaveIOComponentSystem::StartSaveTimer(io);
  EXPECT_EQ(io->saveTimerId, id);
  EXPECT_EQ(timeScale->unscaleTimerComponent->TimerCount(), timers);
  Run(120000);
  EXPECT_EQ(storage->writeCalls, 0) << "a periodic save without a root wrote";
  EXPECT_EQ(ReadBytes(File(kMain)), previous);
}

TEST_F(SaveIOTest, StartTwiceMakesOneTimerAndStopWithoutOneIsHarmless) {
  UseRoot(1);
  // Other timers may live in the same component, so the counts are compared with this one and not
  // with fixed numbers.
  const std::size_t before = timeScale->unscaleTimerComponent->TimerCount();
  SaveIOComponentSystem::StopSaveTimer(io);  // none runs
  EXPECT_EQ(io->saveTimerId, 0);
  EXPECT_EQ(timeScale->unscaleTimerComponent->TimerCount(), before);

  StartTimer();
  const std::int64_t id = io->saveTimerId;
  SaveIOComponentSystem::StartSaveTimer(io);
  EXPECT_EQ(io->saveTimerId, id);
  EXPECT_EQ(timeScale->unscaleTimerComponent->TimerCount(), before + 1);
  Run(60000);
  // A second timer would have shown up here as a second write at the same time.
  EXPECT_EQ(WriteTimes(), (std::vector<std::int64_t>{60000}));

  SaveIOComponentSystem::StopSaveTimer(io);
  EXPECT_EQ(io->saveTimerId, 0);
  EXPECT_EQ(timeScale->unscaleTimerComponent->TimerCount(), before);
  SaveIOComponentSystem::StopSaveTimer(io);
  Run(180000);
  EXPECT_EQ(writes.size(), 1u);
}

TEST_F(SaveIOTest, APausedGameClockDelaysThePeriodicSave) {
  UseRoot(1);
  StartTimer();
  Run(10000);
  timeScale->Pause();  // an advertisement is shown for 30 s
  Run(30000);
  timeScale->Restart();
  // The game clock is now at 10000 + 49750 = 59750 while 89750 ms of frame time have passed, so
  // one more frame completes the period on the paused clock.
  Run(49750);
  EXPECT_TRUE(writes.empty());
  Run(250);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].gameMs, 60000);
  EXPECT_EQ(writes[0].wallMs, 90000);
}

// ---------------------------------------------------------------------------
// Failed writes
// ---------------------------------------------------------------------------

TEST_F(SaveIOTest, AFailedWriteIsLoggedAndThePeriodicSaveGoesOn) {
  auto root = UseRoot(1);
  StartTimer();
  Run(60000);
  ASSERT_EQ(writes.size(), 1u);

  root->PlayerSaveInfo->money = 2;
  storage->failWrites = true;
  // Emptied so that the size check below counts the lines of this one failure.
  console.lines.clear();
  Run(60000);  // 120000: fails
  EXPECT_TRUE(console.Contains(Engine::LogLevel::Error, "SaveIOComponent.SaveToDisk IO cannot write SaveFile1.data"));
  EXPECT_EQ(console.lines.size(), 1u) << "the failure was printed more than once";
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log->errors.empty()) << "logged again: " << log->errors.front();
  EXPECT_TRUE(SaveIOComponentSystem::LastWriteFailed());
  EXPECT_EQ(writes.size(), 1u);
  // The last good save stays under its own name.
  ASSERT_TRUE(storage->Exists(kMain));
  EXPECT_EQ(MoneyIn(kMain), 1);

  storage->failWrites = false;
  Run(60000);
  // The gap at 120000 is the failed attempt. The timer re-armed after it, and the next save
  // carried the money changed before the failure.
  ASSERT_EQ(WriteTimes(), (std::vector<std::int64_t>{60000, 180000}));
  EXPECT_EQ(MoneyIn(kMain), 2);
  EXPECT_FALSE(SaveIOComponentSystem::LastWriteFailed());

  // A failed focus-loss save: logged by the event's dispatcher; the period restarts from it.
  Run(10000);
  root->PlayerSaveInfo->money = 3;
  storage->failWrites = true;
  console.lines.clear();
  LoseFocus();  // 190000
  EXPECT_TRUE(console.Contains(Engine::LogLevel::Error, "SaveIOComponent.SaveToDisk IO"));
  EXPECT_EQ(console.lines.size(), 1u) << "the failure was printed more than once";
  EXPECT_NE(io->saveTimerId, 0) << "a failed SaveImmediate left the periodic save stopped";
  storage->failWrites = false;
  // Reaches 249750. The old period would have ended at 240000, so a count still at 2 shows that
  // the failed save at 190000 restarted it.
  Run(59750);
  EXPECT_EQ(writes.size(), 2u);
  Run(250);
  ASSERT_EQ(WriteTimes(), (std::vector<std::int64_t>{60000, 180000, 250000}));
  EXPECT_EQ(MoneyIn(kMain), 3);

  // A failed quit save is logged once and kept as the last write's status; the last good
  // save stays loadable.
  root->PlayerSaveInfo->money = 4;
  storage->failWrites = true;
  console.lines.clear();
  EXPECT_NO_THROW(Scene()->RemoveComponent<SaveComponent>());
  EXPECT_TRUE(console.Contains(Engine::LogLevel::Error, "SaveIOComponent.SaveToDisk IO"));
  EXPECT_EQ(console.lines.size(), 1u) << "the failure was printed more than once";
  EXPECT_TRUE(log->errors.empty()) << "logged again: " << log->errors.front();
  EXPECT_TRUE(SaveIOComponentSystem::LastWriteFailed());
  EXPECT_EQ(Scene()->GetComponent<SaveComponent>(), nullptr);
  EXPECT_EQ(MoneyIn(kMain), 3);
  // The status belongs to no component and outlives the one removed above, so it is reset here for
  // the tests that follow.
  SaveIOComponentSystem::ResetWriteStatus();
}

TEST_F(SaveIOTest, AFailureOtherThanIOIsLoggedWithoutTheIOMark) {
  UseRoot(1);
  // The stamp runs before anything reaches the storage, which is why writeCalls stays 0 although
  // SaveToDisk was entered.
  SaveRootOperations::Installed().stampLoginTime = [](EntityScene*) { throw std::logic_error("no player"); };
  EXPECT_THROW(SaveIOComponentSystem::SaveToDisk(io, 1), std::logic_error);
  EXPECT_TRUE(console.Contains(Engine::LogLevel::Error, "SaveIOComponent.SaveToDisk no player"));
  EXPECT_FALSE(console.Contains(Engine::LogLevel::Error, "SaveIOComponent.SaveToDisk IO"));
  EXPECT_EQ(storage->writeCalls, 0);
  saves->SaveInfo = nullptr;  // no quit save through the throwing stamp
}

// ---------------------------------------------------------------------------
// Load and recovery
// ---------------------------------------------------------------------------

struct Damage {
  const char* name;
  // A function and not the bytes themselves, so the table holds plain pointers at static
  // initialisation and Encode first runs inside a test.
  Engine::Bytes (*bytes)();
};

// The null marker differs from the other cases: it is a well-formed encoding of no record, and the
// load must treat it as damage all the same.
const Damage kDamages[] = {
    {"empty", [] { return Engine::Bytes{}; }},
    {"truncated", [] {
       Engine::Bytes b = Encode(5);
       b.resize(b.size() / 2);
       return b;
     }},
    {"null marker alone", [] { return SaveCodecHelper::Serialize(std::shared_ptr<SaveInfo>()); }},
    {"not a save", [] { return Engine::Bytes{'h', 'e', 'l', 'l', 'o', 0xFF, 0xFE, 0x00, 0x13}; }},
};

TEST_F(SaveIOTest, ADamagedMainFileIsKeptAsideAndTheBackupRestored) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    // Each case starts from an empty folder, otherwise the files set aside by the previous one
    // would add to the count.
    fs::remove_all(Data());
    restored.clear();
    saves->SaveInfo = nullptr;
    const Engine::Bytes damaged = d.bytes();
    WriteBytes(File(kMain), damaged);
    WriteBytes(File(kBackup), Encode(42));

    ASSERT_TRUE(SaveIOComponentSystem::Load(io));
    ASSERT_EQ(restored.size(), 1u);
    ASSERT_EQ(saves->SaveInfo, restored[0]);
    EXPECT_EQ(saves->SaveInfo->PlayerSaveInfo->money, 42);
    EXPECT_FALSE(fs::exists(File(kMain)));
    EXPECT_EQ(MoneyIn(kBackup), 42);
    const auto aside = AsideFiles(Data(), kMain);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(File(aside[0])), damaged);
    EXPECT_TRUE(log->HasError("could not be read")) << "the log does not say what happened";
    EXPECT_TRUE(log->HasError(aside[0])) << "the log does not name the kept file";
    EXPECT_TRUE(console.lines.empty()) << "printed a second time: " << console.lines.front().second;
    // Without this, the HasError checks of the next case could pass on entries left by this one.
    log->Clear();

    // The next save writes the main file again and keeps the backup it came from.
    saves->SaveInfo->PlayerSaveInfo->money = 43;
    SaveIOComponentSystem::SaveToDisk(io, 1);
    EXPECT_EQ(MoneyIn(kMain), 43);
    // There was no main file for this save to replace, so the backup of 42 was not pushed out by
    // anything.
    EXPECT_EQ(MoneyIn(kBackup), 42);
    EXPECT_EQ(ReadBytes(File(aside[0])), damaged);
  }
}

TEST_F(SaveIOTest, BothFilesDamagedLoadFailsAndKeepsBothAside) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    fs::remove_all(Data());
    restored.clear();
    const Engine::Bytes main = d.bytes();
    const Engine::Bytes backup = Engine::Bytes{0x0B};  // cut short after its first byte
    WriteBytes(File(kMain), main);
    WriteBytes(File(kBackup), backup);
    EXPECT_FALSE(SaveIOComponentSystem::Load(io));
    EXPECT_TRUE(restored.empty());
    EXPECT_EQ(saves->SaveInfo, nullptr);
    EXPECT_FALSE(fs::exists(File(kMain)));
    EXPECT_FALSE(fs::exists(File(kBackup)));
    const auto mainAside = AsideFiles(Data(), kMain);
    const auto backupAside = AsideFiles(Data(), kBackup);
    ASSERT_EQ(backupAside.size(), 1u);
    ASSERT_EQ(mainAside.size(), 1u);
    EXPECT_EQ(ReadBytes(File(mainAside[0])), main);
    EXPECT_EQ(ReadBytes(File(backupAside[0])), backup);
    log->Clear();
  }
}

TEST_F(SaveIOTest, RepeatedFailedLoadsInOneSecondKeepEveryDamagedFile) {
  for (std::uint8_t n = 1; n <= 3; ++n) {
    // The second byte tells the three files apart, so a later one overwriting an earlier one would
    // be noticed.
    WriteBytes(File(kMain), Engine::Bytes{0xEE, n});
    EXPECT_FALSE(SaveIOComponentSystem::Load(io));
  }
  const auto aside = AsideFiles(Data(), kMain);
  ASSERT_EQ(aside.size(), 3u);
  std::vector<Engine::Bytes> kept;
  for (const std::string& a : aside) kept.push_back(ReadBytes(File(a)));
  // The order of the file names need not follow the order of the loads, so the contents are sorted
  // before the comparison.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<Engine::Bytes>{{0xEE, 1}, {0xEE, 2}, {0xEE, 3}}));
  log->Clear();
}

TEST_F(SaveIOTest, AFailedRestoreRemovesWhatItAddedNewestFirstThenTriesTheBackup) {
  const std::vector<Entity*> before = Scene()->ComponentList();
  int calls = 0;
  SaveRootOperations::Installed().restore = [&](EntityScene* scene, const std::shared_ptr<SaveInfo>& root) {
    scene->AddComponent<RestoredA>();
    scene->AddComponent<RestoredB>();
    // The first call, for the main file, adds three entities and then throws. The second, for the
    // backup, adds two and succeeds.
    if (++calls == 1) {
      scene->AddComponent<RestoredC>();
      throw std::runtime_error("producer 9 has no row");
    }
    restored.push_back(root);
  };
  WriteBytes(File(kMain), Encode(8));
  WriteBytes(File(kBackup), Encode(7));

  ASSERT_TRUE(SaveIOComponentSystem::Load(io));
  EXPECT_EQ(destroyed, (std::vector<std::string>{"C", "B", "A"}));
  ASSERT_EQ(restored.size(), 1u);
  EXPECT_EQ(saves->SaveInfo->PlayerSaveInfo->money, 7);
  std::vector<Entity*> after = Scene()->ComponentList();
  ASSERT_EQ(after.size(), before.size() + 2);
  // The components from before must still be the first ones and in the same order, followed by the
  // two of the second restore.
  EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin())) << "a component that was there was removed";
  EXPECT_NE(Scene()->GetComponent<RestoredA>(), nullptr);
  EXPECT_EQ(Scene()->GetComponent<RestoredC>(), nullptr);
  const auto aside = AsideFiles(Data(), kMain);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(File(aside[0])), Encode(8));
  EXPECT_TRUE(log->HasError("producer 9 has no row"));
  log->Clear();
}

TEST_F(SaveIOTest, RestoreFailingForBothFilesLeavesNoRootAndNothingAdded) {
  const std::vector<Entity*> before = Scene()->ComponentList();
  SaveRootOperations::Installed().restore = [&](EntityScene* scene, const std::shared_ptr<SaveInfo>&) {
    scene->AddComponent<RestoredA>();
    scene->AddComponent<RestoredB>();
    throw std::runtime_error("world 2 missing");
  };
  WriteBytes(File(kMain), Encode(8));
  WriteBytes(File(kBackup), Encode(7));
  EXPECT_FALSE(SaveIOComponentSystem::Load(io));
  // One pair for each file: the entities of the main file's attempt are gone before the backup's
  // attempt begins.
  EXPECT_EQ(destroyed, (std::vector<std::string>{"B", "A", "B", "A"}));
  EXPECT_EQ(saves->SaveInfo, nullptr);
  EXPECT_EQ(Scene()->ComponentList(), before);
  EXPECT_EQ(AsideFiles(Data(), kBackup).size(), 1u);
  EXPECT_EQ(AsideFiles(Data(), kMain).size(), 1u);
  // No root: no trigger overwrites anything.
  LoseFocus();
  Run(120000);
  EXPECT_EQ(storage->writeCalls, 0);
  log->Clear();
}

TEST_F(SaveIOTest, AFileThatCannotBeReadIsNotDamagedAndNothingIsTouched) {
  // A folder where a file should be cannot be read, by root either.
  const struct {
    const char* name;
    std::string folderAt;
  } cases[] = {{"the save", kMain}, {"the backup", kBackup}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Data());
    restored.clear();
    saves->SaveInfo = nullptr;
    // The inner folder makes the blocking folder non-empty and lets the test see afterwards that
    // its content survived.
    fs::create_directories(File(c.folderAt) / "inside");
    if (c.folderAt != kMain) WriteBytes(File(kMain), Engine::Bytes{0x0B});  // damaged: the backup is read next
    if (c.folderAt != kBackup) WriteBytes(File(kBackup), Encode(42));
    const std::vector<std::string> before = Entries(Data());
    try {
      // Goes through the start-up path and not through SaveIOComponentSystem::Load, because it is
      // the start-up that could go on to make a new game.
      SaveUtil::Load(Scene());
      ADD_FAILURE() << "the load went on";
    } catch (const Engine::FileStorageError& e) {
      EXPECT_NE(std::string(e.what()).find("save file " + c.folderAt + " is there but cannot be read"),
                std::string::npos)
          << e.what();
    }
    EXPECT_TRUE(restored.empty());
    EXPECT_EQ(saves->SaveInfo, nullptr) << "a new game was made";
    EXPECT_EQ(storage->writeCalls, 0);
    EXPECT_TRUE(fs::is_directory(File(c.folderAt) / "inside"));
    // The listing is compared in the first case alone. In the second, the main file holds damaged
    // bytes that the load meets before the unreadable backup.
    if (c.folderAt == kMain) {
      EXPECT_EQ(Entries(Data()), before) << "a file was moved, deleted or written";
      EXPECT_EQ(MoneyIn(kBackup), 42);
    }
    log->Clear();
  }
}

TEST_F(SaveIOTest, TheStoragesDefaultSettingsAreTakenOnAwake) {
  EXPECT_EQ(io->storageSettings, storage->DefaultSettings());
  EXPECT_EQ(io->storageSettings.location, Data());
}

TEST_F(SaveIOTest, StartUpLoadRestoresTheBackupWhenTheMainFileIsMissing) {
  WriteBytes(File(kBackup), Encode(12));
  // A backup alone counts as an existing save.
  EXPECT_TRUE(SaveIOComponentSystem::ExistSaveFile(io, 1));
  SaveUtil::Load(Scene());
  ASSERT_EQ(restored.size(), 1u);
  EXPECT_EQ(saves->SaveInfo->PlayerSaveInfo->money, 12);
  // A missing file is not a damaged one, so there is nothing to set aside.
  EXPECT_TRUE(AsideFiles(Data(), kMain).empty());
}

// ---------------------------------------------------------------------------
// Deleting the save
// ---------------------------------------------------------------------------

TEST_F(SaveIOTest, DeleteSaveFolderRemovesTheSaveAndNothingOutsideTheDataFolder) {
  const fs::path outside = tmp.Path() / "outside";
  Engine::test::WriteFile(outside / "keep.txt", "mine");
  Engine::test::WriteFile(outside / "Save" / "keep.txt", "mine too");
  Engine::test::WriteFile(tmp.Path() / "victim.data", "not the game's");

  WriteBytes(File(kMain), Encode(1));
  WriteBytes(File(kBackup), Encode(0));
  Engine::test::WriteFile(File("other.data"), "kept");
  Engine::test::WriteFile(Data() / "Save" / "slot" / "x.bin", "gone");
  SaveIOComponent::DeleteSaveFolder(1);
  EXPECT_FALSE(fs::exists(File(kMain)));
  EXPECT_FALSE(fs::exists(Data() / "Save"));
  // Since a lone backup counts as a save, this also proves that the backup was deleted.
  EXPECT_FALSE(SaveIOComponentSystem::ExistSaveFile(io, 1)) << "a deleted save would come back at the next start";
  EXPECT_TRUE(fs::exists(File("other.data")));

  // Links that lead out of the data folder: only the links may go.
  fs::create_directory_symlink(outside, Data() / "Save");
  fs::create_symlink(tmp.Path() / "victim.data", File(kMain));
  // Either outcome is accepted: the call may return, or refuse with an exception. What counts is
  // that the targets checked below are unchanged.
  try {
    SaveIOComponent::DeleteSaveFolder(1);
  } catch (const Engine::FileStorageError& e) {
    EXPECT_NE(std::string(e.what()).find("refused"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Engine::test::ReadFileText(outside / "keep.txt"), "mine");
  EXPECT_EQ(Engine::test::ReadFileText(outside / "Save" / "keep.txt"), "mine too");
  EXPECT_EQ(Engine::test::ReadFileText(tmp.Path() / "victim.data"), "not the game's");
  EXPECT_EQ(SaveIOComponent::SaveFolderPath(), (Data() / "Save").string());
}

}  // namespace
