// The settings window on the default content: its toggles show the saved
// switches, and each tap writes its switch into the save file and starts or
// stops the music or publishes the sound event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/catalogue.h"
#include "app/core/game_app.h"
#include "app/core/input_script.h"
#include "e2e/save_game_fixture.h"
#include "framework/code_loader.h"
#include "framework/root.h"
#include "ui/ui_component.h"
#include "view/audio_view_component.h"
#include "view/view_events.h"
#include "windows/ui_setting.h"

namespace {

using namespace Velloran;

// Drives the real settings window with scripted taps and compares the toggles, the decoded save,
// the music source and the published sound events. The static list returned here is shared:
// SoundRecorder, added to the game's type table, appends the value of each sound event, and Launch
// clears it so that every run counts from nothing. A window has to be opened after Launch before
// its toggles can be tapped, and SavedPlayer forces a save before it decodes the file.
std::vector<bool>& Sounds() {
  static std::vector<bool> seen;
  return seen;
}
class SoundRecorder final : public AEvent<OnSoundValueChangeEvent> {
 protected:
  ET::ETTask Run(EntityScene*, OnSoundValueChangeEvent a) override {
    Sounds().push_back(a.data);
    return ET::ETTask::FromCompleted();
  }
};
// Extends a copy of the game's own table, so the game's handlers stay registered beside the
// recorder.
TypeTable CatalogueWithRecorder() {
  TypeTable t = GameCatalogue();
  t.push_back(EventRow<SoundRecorder>());
  return t;
}

class SettingWindowTest : public e2e::SaveGameFixture {
 protected:
  std::unique_ptr<GameApp> Launch() {
    Sounds().clear();
    auto app = NewApp();
    // Has to come before the first frames, because the start-up runs in them and the recorder must
    // be known by then.
    CodeLoader::SetTypeTable(&CatalogueWithRecorder);
    app->RunFrames(60);
    EXPECT_TRUE(app->StartupDone()) << app->StartupError();
    return app;
  }
  static UISetting* Open(GameApp& app) {
    UIComponent* ui = Root::RootScene()->GetComponent<UIComponent>();
    UIComponentSystem::ShowWindow(ui, UIWindowIds::UISetting).Forget();
    // The task of ShowWindow is not awaited, so these frames let the window appear before it is
    // checked.
    app.RunFrames(2);
    EXPECT_TRUE(UIComponentSystem::IsWindowInVisible(ui, UIWindowIds::UISetting));
    return UIComponentSystem::GetWindow<UISetting>(ui);
  }
  static void Tap(GameApp& app, Engine::Behaviour* target) {
    // Ends only this helper on a null target; the calling test goes on.
    ASSERT_NE(target, nullptr);
    InputScript::Parse("tap " + target->Owner().Path() + "\nframes 2\n", "tap.txt").Play(app);
  }
  static bool MusicPlaying() {
    auto* audio = Root::RootScene()->GetComponent<AudioViewComponent>();
    Engine::AudioSource* source = audio->bgmAudioSrc.Get();
    // A missing source counts as silence.
    return source != nullptr && source->IsPlaying();
  }
  std::shared_ptr<PlayerSaveInfo> SavedPlayer(GameApp& app) {
    app.Host().SetFocus(false);  // a focus loss saves at once
    app.RunFrames(1);
    app.Host().SetFocus(true);
    app.RunFrames(1);
    // The returned pointer keeps the player record alive after the decoded tree around it is gone.
    return Decode()->PlayerSaveInfo;
  }
};

TEST_F(SettingWindowTest, EachToggleWritesItsSwitchThroughAndTheNextRunShowsIt) {
  {
    auto app = Launch();
    UISetting* window = Open(*app);
    ASSERT_NE(window, nullptr);
    UISettingViewComponent* view = window->View();
    EXPECT_TRUE(view->E_MusicSettingToggleToggle()->IsOn());
    EXPECT_TRUE(view->E_SoundSettingToggleToggle()->IsOn());
    EXPECT_TRUE(view->E_VibrationSettingToggleToggle()->IsOn());
    EXPECT_TRUE(Sounds().empty()) << "a show whose toggles match runs no handler";
    const bool playingAtStart = MusicPlaying();

    Tap(*app, view->E_SoundSettingToggleToggle());
    EXPECT_EQ(Sounds(), std::vector<bool>{false});
    EXPECT_FALSE(SavedPlayer(*app)->SoundOn);

    Tap(*app, view->E_MusicSettingToggleToggle());
    EXPECT_FALSE(MusicPlaying());
    EXPECT_FALSE(SavedPlayer(*app)->MusicOn);
    Tap(*app, view->E_MusicSettingToggleToggle());
    EXPECT_TRUE(SavedPlayer(*app)->MusicOn);
    // The music must be back only if it played at the start; otherwise the check passes without
    // it.
    EXPECT_TRUE(MusicPlaying() || !playingAtStart);
    Tap(*app, view->E_MusicSettingToggleToggle());
    EXPECT_FALSE(MusicPlaying());

    Tap(*app, view->E_VibrationSettingToggleToggle());
    const auto saved = SavedPlayer(*app);
    EXPECT_FALSE(saved->VibrationOn);
    EXPECT_FALSE(saved->MusicOn);
    EXPECT_FALSE(saved->SoundOn);
    // Still the one entry from the sound tap: the music and vibration taps published no sound
    // event.
    EXPECT_EQ(Sounds(), std::vector<bool>{false});
    app->Quit();
  }
  // The first game ended with its block, so this one can show only what the file kept.
  auto app = Launch();
  UISetting* window = Open(*app);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->View()->E_MusicSettingToggleToggle()->IsOn());
  EXPECT_FALSE(window->View()->E_SoundSettingToggleToggle()->IsOn());
  EXPECT_FALSE(window->View()->E_VibrationSettingToggleToggle()->IsOn());
  // The template starts on, so the first show turns the sound off as a tap would.
  EXPECT_EQ(Sounds(), std::vector<bool>{false});
  EXPECT_FALSE(MusicPlaying());
  app->Quit();
}

}  // namespace
