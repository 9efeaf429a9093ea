/*
 * Runs the game in-process against a temporary folder and gives tests access to both sides of a
 * save: the live model and the file. A test usually starts an app, changes the model through the
 * free functions, quits so that the file is written, then decodes or edits that file and starts
 * another app on the same folder. The model functions go through the root scene, so they need an
 * app that has started, and their pointers belong to that run. The record functions work on a
 * decoded tree and need no running app.
 */
#pragma once
// Whole runs of the game on the headless host and the default content, in a
// data folder of their own, with the save file read and written between runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/core/game_app.h"
#include "config/table_writer.h"
#include "framework/root.h"
#include "model/chef.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_component.h"
#include "model/player_info_component.h"
#include "model/producer.h"
#include "model/production_line.h"
#include "model/world.h"
#include "model/wrap_level_component.h"
#include "save/save_codec_helper.h"
#include "save/save_records.h"

namespace e2e {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// File, Read, Write, Decode and FilesStarting look directly in dir_, which is the data folder of
// NewApp. AppWithTable keeps its data in dir_/data, so these helpers do not see its save by
// default.
class SaveGameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id, suite and test name keep tests that run in parallel out of each other's
    // folder. The folder is removed before it is created because an earlier process with the same
    // id may have left one behind.
    dir_ = fs::temp_directory_path() /
           ("velloran_save_game_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // Calling TearDown and then SetUp inside a test gives it an empty folder again, as the rate
  // window test does for each button.
  void TearDown() override { fs::remove_all(dir_); }

  // The app is returned before any frame has run. Calling this again after a quit continues from
  // the save in dir_.
  std::unique_ptr<Velloran::GameApp> NewApp() {
    Velloran::GameApp::Options options;
    options.dataDir = dir_.string();
    return std::make_unique<Velloran::GameApp>(options);
  }
  // A whole run: start-up, `play` on the live model, a few more frames, quit.
  template <class Play>
  void Run(Play&& play, int framesAfter = 10) {
    auto app = NewApp();
    app->RunFrames(60);  // past the start-up's one-second wait
    // A failed ASSERT returns from Run but not from the calling test, so the test goes on without
    // play having run.
    ASSERT_TRUE(app->StartupDone()) << app->StartupError();
    play();
    // These frames let tasks started by play go on before the quit. With framesAfter 0 the quit
    // follows play directly, so values read at its end are the ones saved.
    app->RunFrames(framesAfter);
    app->Quit();
  }
  void Run() {
    Run([] {});
  }
  // A game on a copy of the built content whose table `file` ("tbrateconfig") holds `rows`.
  template <class R>
  std::unique_ptr<Velloran::GameApp> AppWithTable(const std::string& file, const std::vector<R>& rows) {
    const fs::path content = dir_ / "content";
    // Without an overwrite option the copy throws when a file is already there, so this can be
    // called once per test folder.
    fs::copy(fs::path(VELLORAN_BINARY_DIR) / "content", content, fs::copy_options::recursive);
    const Bytes bytes = Velloran::EncodeTable(rows);
    // The temporary stream closes at the end of this statement, so the table is complete on disk
    // before the app is made.
    std::ofstream(content / "tables" / (file + ".bytes"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Velloran::GameApp::Options options;
    options.dataDir = (dir_ / "data").string();
    options.contentDir = content.string();
    return std::make_unique<Velloran::GameApp>(options);
  }

  fs::path File(const std::string& name = "SaveFile1.data") const { return dir_ / name; }
  Bytes Read(const std::string& name = "SaveFile1.data") const {
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream in(File(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const Bytes& bytes, const std::string& name = "SaveFile1.data") const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void Write(const std::shared_ptr<Velloran::SaveInfo>& root) const {
    Write(Velloran::SaveCodecHelper::Serialize(root));
  }
  std::shared_ptr<Velloran::SaveInfo> Decode(const std::string& name = "SaveFile1.data") const {
    return Velloran::SaveCodecHelper::Deserialize<Velloran::SaveInfo>(Read(name));
  }
  // Files whose name starts with `prefix`.
  std::vector<std::string> FilesStarting(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      // Searching backwards from position 0 can match only at the start. The prefix
      // "SaveFile1.data" therefore finds the save and also "SaveFile1.data.bak"; the order of the
      // names is unspecified.
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }

  fs::path dir_;
};

// --- the live model ---------------------------------------------------------------

inline Velloran::PlayerInfoComponent* Wallet() {
  return Velloran::Root::RootScene()->GetComponent<Velloran::PlayerInfoComponent>();
}
inline Velloran::World* FirstWorld() {
  return Velloran::WorldComponentSystem::GetFirstChild(
      Velloran::Root::RootScene()->GetComponent<Velloran::WorldComponent>());
}
inline Velloran::ProductionLineComponent* Lines() {
  return Velloran::WorldSystem::GetProductionLineComponent(FirstWorld());
}
inline Velloran::ProductionLine* FirstLine() { return Velloran::ProductionLineComponentSystem::GetFirstChild(Lines()); }
inline Velloran::Producer* FirstProducer() { return Velloran::ProductionLineSystem::GetFirstChild(FirstLine()); }
inline std::int32_t FirstProducerLevel() {
  return FirstProducer()->GetComponent<Velloran::WrapLevelComponent>()->level;
}

// Everything unlocked and the kitchen at its top level: the world can be reset.
inline void MakeResettable() {
  using namespace Velloran;
  // Enough for every unlock below, while still under the largest double, about 1.8e308.
  PlayerInfoComponentSystem::SetMoney(Wallet(), 1e300);
  ProductionLineComponent* lines = Lines();
  for (const auto& line : ConfigIdChildDictComponentSystem::Children<ProductionLine>(
           ProductionLineComponentSystem::GetChildDict(lines))) {
    // The world's show may have unlocked some already, so these are skipped. A line is unlocked
    // before its producers.
    if (!ProductionLineSystem::IsUnlock(line.Get())) {
      ASSERT_TRUE(ProductionLineSystem::Unlock(line.Get(), lines));
    }
    for (const auto& p :
         ConfigIdChildDictComponentSystem::Children<Producer>(ProductionLineSystem::GetChildDict(line.Get()))) {
      if (!ProducerSystem::IsUnlock(p.Get())) {
        ASSERT_TRUE(ProducerSystem::Unlock(p.Get(), line.Get()));
      }
    }
  }
  auto* level = FirstWorld()->GetComponent<WrapLevelComponent>();
  // Sets the level field directly instead of earning it, then checks below that the reset
  // condition really holds.
  level->level = level->maxLevel;
  ASSERT_TRUE(WorldSystem::CanReset(FirstWorld()));
}

// With the first line and its first producer unlocked (the world's show does it), levels the
// producer to 7 and unlocks its chef.
inline void PlayALittle() {
  using namespace Velloran;
  PlayerInfoComponentSystem::SetMoney(Wallet(), 1e12);
  // The gems are still 1000 when this function ends, which the focus test relies on when it reads
  // the save.
  PlayerInfoComponentSystem::SetGem(Wallet(), 1000);
  ASSERT_TRUE(ProductionLineSystem::IsUnlock(FirstLine()));
  ASSERT_TRUE(ProducerSystem::IsUnlock(FirstProducer()));
  // A new game's producer is at level 1, so six level-ups bring it to 7.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(ProducerSystem::LevelUp(FirstProducer()));
  ASSERT_TRUE(ChefSystem::Unlock(FirstProducer()->GetComponent<Chef>()));
}

// --- the record tree ------------------------------------------------------------

inline Velloran::WorldSaveInfo& FirstWorldRecord(Velloran::SaveInfo& root) {
  // These functions return references into the tree, so root must stay alive, and each member on
  // the path must be non-null.
  return *root.WorldComponentSaveInfo->WorldSaveInfos.At(0);
}
inline Velloran::ProductionLineSaveInfo& FirstLineRecord(Velloran::SaveInfo& root) {
  return *FirstWorldRecord(root).ProductionLineComponentSaveInfo->ProductionLineSaveInfos.At(0);
}
inline Velloran::ProducerSaveInfo& FirstProducerRecord(Velloran::SaveInfo& root) {
  return *FirstLineRecord(root).ProducerSaveInfos.At(0);
}

// The root with the login time cleared (every write stamps it).
inline std::shared_ptr<Velloran::SaveInfo> WithoutLoginTime(std::shared_ptr<Velloran::SaveInfo> root) {
  // Changes the given tree in place and returns the same pointer, so pass a tree decoded for the
  // comparison.
  root->PlayerSaveInfo->lastLoginTime = 0;
  return root;
}

}  // namespace e2e
