#pragma once
// The whole game on the headless host's virtual clock, started on a fresh data folder, for the UI
// behaviours' tests. TearDown fails the test on any error logged (a test that expects one clears
// the log).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/core/game_app.h"
#include "support/log_capture.h"

namespace Velloran::testsupport_ui {

class UIGameTest : public ::testing::Test {
 protected:
  // Content other than the built default one: set before SetUp.
  std::string contentDir;
  int frameMs = 20;

  void SetUp() override {
    data_ = std::filesystem::temp_directory_path() /
            ("velloran_ui_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(data_);
    GameApp::Options options;
    options.dataDir = data_.string();
    options.contentDir = contentDir;
    options.frameMs = frameMs;
    app_ = std::make_unique<GameApp>(options);
    app_->RunFrames(3000 / frameMs);
    ASSERT_TRUE(app_->StartupDone()) << app_->StartupError();
  }
  void TearDown() override {
    app_->Quit();
    app_.reset();
    std::filesystem::remove_all(data_);
    EXPECT_TRUE(log->errors.empty()) << log->errors.front();
  }
  void Frames(int n) { app_->RunFrames(n); }

  ::testsupport::ScopedLogCapture log;

 private:
  std::filesystem::path data_;
  std::unique_ptr<GameApp> app_;
};

}  // namespace Velloran::testsupport_ui
