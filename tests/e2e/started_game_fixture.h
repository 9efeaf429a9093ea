#pragma once
// A new game on the default content, run through its start-up, quit at the end of the test.
#include <gtest/gtest.h>

#include <memory>

#include "app/core/game_app.h"
#include "e2e/save_game_fixture.h"
#include "framework/entity.h"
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

}  // namespace e2e
