#pragma once
// New games run through their start-up and quit at the end of the test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/core/game_app.h"
#include "e2e/save_game_fixture.h"
#include "framework/code_loader.h"
#include "framework/entity.h"
#include "framework/type_table.h"
#include "ui/ui_component.h"

namespace e2e {

class StartedGameFixture : public SaveGameFixture {
 protected:
  void Start() {
    app_ = NewApp();
    while (!app_->StartupDone() && !app_->StartupFailed()) app_->RunFrames(1);
    ASSERT_TRUE(app_->StartupDone()) << app_->StartupError();
    scene_ = Velloran::Root::RootScene();
    ui_ = scene_->GetComponent<Velloran::UIComponent>();
  }
  void TearDown() override {
    if (app_) app_->Quit();
    SaveGameFixture::TearDown();
  }

  std::unique_ptr<Velloran::GameApp> app_;
  Velloran::EntityScene* scene_ = nullptr;
  Velloran::UIComponent* ui_ = nullptr;
};

// The game in the test's data folder "data", on the built default content or on `contentDir`,
// with `catalogue` in place of the game's own when given; Start runs it past its start-up.
class GameAppFixture : public SaveGameFixture {
 protected:
  void Start(const std::string& contentDir = {}, std::function<Velloran::TypeTable()> catalogue = {}) {
    Velloran::GameApp::Options options;
    options.dataDir = (dir_ / "data").string();
    options.contentDir = contentDir;
    app = std::make_unique<Velloran::GameApp>(options);
    if (catalogue) Velloran::CodeLoader::SetTypeTable(std::move(catalogue));
    app->RunFrames(60);
    ASSERT_TRUE(app->StartupDone()) << app->StartupError();
  }
  void TearDown() override {
    if (app) app->Quit();
    app.reset();
    SaveGameFixture::TearDown();
  }

  std::unique_ptr<Velloran::GameApp> app;
};

}  // namespace e2e
