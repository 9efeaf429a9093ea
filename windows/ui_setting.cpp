/*
 * Connects the three setting toggles to the player's saved switches in both directions. A show
 * copies the switches into the toggles; a toggle change goes through the listener made by Listen
 * to OnMusic, OnSound or OnVibration, which store the value and pass on its effect.
 */
#include "windows/ui_setting.h"

#include "framework/event_system.h"
#include "model/player_info_component.h"
#include "view/audio_view_component.h"
#include "view/view_events.h"

namespace Velloran {
namespace {

PlayerInfoComponent* Player(Entity* self) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  return scene ? scene->GetComponent<PlayerInfoComponent>() : nullptr;
}

// The listener holds a reference instead of the raw pointer, so a change that arrives after the
// window is disposed is ignored.
void Listen(UISetting* self, Engine::Toggle* toggle, void (*handler)(UISetting*, bool)) {
  if (toggle == nullptr) return;
  toggle->onValueChanged.AddListener([window = EntityRef<UISetting>(self), handler](bool on) {
    if (UISetting* w = window.Get()) handler(w, on);
  });
}

void Show(Engine::Toggle* toggle, bool on) {
  if (toggle != nullptr) toggle->SetIsOn(on);
}

}  // namespace

void UISettingSystem::RegisterUIEvent(UISetting* self) {
  UISettingViewComponent* view = self->View();
  Listen(self, view->E_MusicSettingToggleToggle(), &OnMusic);
  Listen(self, view->E_SoundSettingToggleToggle(), &OnSound);
  Listen(self, view->E_VibrationSettingToggleToggle(), &OnVibration);
  ESCloseBtn1System::RegisterUIEvent(view->ESCloseBtn1());
}

void UISettingSystem::ShowWindow(UISetting* self, Entity*) {
  UISettingViewComponent* view = self->View();
  // Set up before the player check, so the window can be closed even without player data.
  ESCloseBtn1System::ShowWindow(view->ESCloseBtn1(), self->Parent());
  PlayerInfoComponent* player = Player(self);
  if (player == nullptr) return;
  // Read all three first: a handler run by one toggle writes its switch only.
  const bool music = player->MusicOn;
  const bool sound = player->SoundOn;
  const bool vibration = player->VibrationOn;
  // If MusicOn is true and the toggle stands off, this call changes it, so OnMusic stores true
  // again and calls PlayMusic. A toggle that already matches stays quiet.
  Show(view->E_MusicSettingToggleToggle(), music);
  Show(view->E_SoundSettingToggleToggle(), sound);
  Show(view->E_VibrationSettingToggleToggle(), vibration);
}

// A missing player only skips the saving; the music still follows the toggle. PlayMusic is started
// without waiting for it to finish.
void UISettingSystem::OnMusic(UISetting* self, bool on) {
  if (PlayerInfoComponent* player = Player(self)) PlayerInfoComponentSystem::SetMusicOn(player, on);
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  AudioViewComponent* audio = scene ? scene->GetComponent<AudioViewComponent>() : nullptr;
  if (audio == nullptr) return;
  if (on)
    audio->PlayMusic().Forget();
  else
    audio->StopBgm();
}

void UISettingSystem::OnSound(UISetting* self, bool on) {
  if (PlayerInfoComponent* player = Player(self)) PlayerInfoComponentSystem::SetSoundOn(player, on);
  // The event carries the new value, so subscribers need not read it from the player.
  EntityEventSystem::Instance()->Publish(EntitySceneHelper::DomainScene(self), OnSoundValueChangeEvent{on});
}

void UISettingSystem::OnVibration(UISetting* self, bool on) {
  if (PlayerInfoComponent* player = Player(self)) PlayerInfoComponentSystem::SetVibrationOn(player, on);
}

}  // namespace Velloran
