// The whole game on the headless host: start-up on the default content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/core/game_app.h"
#include "support/log_capture.h"

namespace fs = std::filesystem;

namespace {

// Runs the whole game in temporary folders and judges it by its start-up state and its log. One
// test starts twice on the same data folder, first as a new game and then on the file that the
// first run saved; the other starts on content with a damaged table. Each folder is declared
// before the game that uses it, so it is removed only after that game is destroyed.
fs::path BuiltContent() { return fs::path(VELLORAN_BINARY_DIR) / "content"; }

class TempDir {
 public:
  // The process id keeps test processes that run at the same time apart, and anything left under
  // the same name is cleared first.
  explicit TempDir(const std::string& name)
      : path_(fs::temp_directory_path() / ("velloran_e2e_" + std::to_string(::getpid()) + "_" + name)) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

TEST(Startup, RunsEveryStepOnTheDefaultContentAndQuitsCleanly) {
  testsupport::ScopedLogCapture log;
  TempDir data("data");
  Velloran::GameApp::Options options;
  options.dataDir = data.Path().string();
  {
    Velloran::GameApp app(options);
    app.RunFrames(100);
    EXPECT_TRUE(app.StartupDone()) << app.StartupError();
    app.Quit();
    EXPECT_FALSE(app.LastSaveFailed());
  }
  EXPECT_TRUE(log->errors.empty()) << log->errors.front();
  EXPECT_TRUE(log->warnings.empty()) << log->warnings.front();
  // Without --verbose: what happened to the save, the end of the start-up, the quit save.
  EXPECT_EQ(log->infos, (std::vector<std::string>{"new game saved: SaveFile1.data", "start-up complete",
                                                  "saved at quit: SaveFile1.data"}));

  log->Clear();
  Velloran::LogPrinter::SetVerbose(true);
  {
    Velloran::GameApp app(options);  // the first game's lock went with it
    app.RunFrames(100);
    EXPECT_TRUE(app.StartupDone()) << app.StartupError();
  }
  // The setting outlives the game, so it is put back for later tests in this process.
  Velloran::LogPrinter::SetVerbose(false);
  EXPECT_EQ(log->infos.front(), "singleton registered: TimeInfo");
  // TimeInfo is first in and last out. Destroying the app is enough for this, as the second run
  // never calls Quit.
  EXPECT_EQ(log->infos.back(), "singleton destroyed: TimeInfo");
}

TEST(Startup, ATruncatedTableAssetEndsStartUpNamingIt) {
  testsupport::ScopedLogCapture log;
  TempDir content("content");
  TempDir data("data2");
  // Works on a copy, since the built content is shared with other tests.
  fs::copy(BuiltContent(), content.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::path world = content.Path() / "tables" / "tbworld.bytes";
  ASSERT_TRUE(fs::exists(world));
  fs::resize_file(world, fs::file_size(world) / 2);
  Velloran::GameApp::Options options;
  options.contentDir = content.Path().string();
  options.dataDir = data.Path().string();
  Velloran::GameApp app(options);
  app.RunFrames(100);
  EXPECT_TRUE(app.StartupFailed());
  EXPECT_NE(app.StartupError().find("tbworld"), std::string::npos) << app.StartupError();
}

}  // namespace
