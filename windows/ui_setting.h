#pragma once
// UISetting: the music, sound and vibration switches of the player, each
// written through to PlayerInfoComponent and the save. Music also starts or
// stops the background music; sound publishes OnSoundValueChangeEvent.
#include "framework/entity.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "ui/es_close_widgets.h"
#include "ui/view_binding.h"
#include "ui/window_event_handler.h"

namespace Velloran {

class UISettingViewComponent final : public ViewComponentOf<UISettingViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"E_MusicSettingToggleToggle", "Bg1/EG_Toggles/E_MusicSettingToggle", "Toggle"},
      {"E_SoundSettingToggleToggle", "Bg1/EG_Toggles/E_SoundSettingToggle", "Toggle"},
      {"E_VibrationSettingToggleToggle", "Bg1/EG_Toggles/E_VibrationSettingToggle", "Toggle"},
      {"ESCloseBtn1", "Bg1/ES_CloseBtn1", "ESCloseBtn1"},
      {"E_BlackBGImage", "E_BlackBG", "Image"},
      {"E_MusicIconImage", "Bg1/EG_Toggles/E_MusicSettingToggle/E_MusicIcon", "Image"},
      {"E_MusicTextText", "Bg1/EG_Toggles/E_MusicSettingToggle/E_MusicText", "Label"},
      {"E_SoundIconImage", "Bg1/EG_Toggles/E_SoundSettingToggle/E_SoundIcon", "Image"},
      {"E_SoundTextText", "Bg1/EG_Toggles/E_SoundSettingToggle/E_SoundText", "Label"},
      {"E_VibrationIconImage", "Bg1/EG_Toggles/E_VibrationSettingToggle/E_VibrationIcon", "Image"},
      {"E_VibrationTextText", "Bg1/EG_Toggles/E_VibrationSettingToggle/E_VibrationText", "Label"},
      {"E_TitleBgImage", "Bg1/E_TitleBg", "Image"},
      {"E_TitleTxtText", "Bg1/E_TitleBg/E_TitleTxt", "Label"},
  };
  Engine::Toggle* E_MusicSettingToggleToggle() { return Element<Engine::Toggle>(0); }
  Engine::Toggle* E_SoundSettingToggleToggle() { return Element<Engine::Toggle>(1); }
  Engine::Toggle* E_VibrationSettingToggleToggle() { return Element<Engine::Toggle>(2); }
  Velloran::ESCloseBtn1* ESCloseBtn1() { return Widget<Velloran::ESCloseBtn1>(3); }
  Engine::Image* E_BlackBGImage() { return Element<Engine::Image>(4); }
  Engine::Image* E_MusicIconImage() { return Element<Engine::Image>(5); }
  Engine::Label* E_MusicTextText() { return Element<Engine::Label>(6); }
  Engine::Image* E_SoundIconImage() { return Element<Engine::Image>(7); }
  Engine::Label* E_SoundTextText() { return Element<Engine::Label>(8); }
  Engine::Image* E_VibrationIconImage() { return Element<Engine::Image>(9); }
  Engine::Label* E_VibrationTextText() { return Element<Engine::Label>(10); }
  Engine::Image* E_TitleBgImage() { return Element<Engine::Image>(11); }
  Engine::Label* E_TitleTxtText() { return Element<Engine::Label>(12); }
};

class UISetting final : public Entity {
 public:
  using ViewComponentType = UISettingViewComponent;
  UISettingViewComponent* View() const { return GetComponent<UISettingViewComponent>(); }
};

class UISettingSystem {
 public:
  // The toggles' changes run OnMusic, OnSound and OnVibration; the close
  // button hides the window.
  static void RegisterUIEvent(UISetting* self);
  // The close button takes this window; the toggles take the saved switches
  // (a toggle that changes runs its handler as a click would).
  static void ShowWindow(UISetting* self, Entity* contextData);
  static void OnMusic(UISetting* self, bool on);
  static void OnSound(UISetting* self, bool on);
  static void OnVibration(UISetting* self, bool on);
};

class UISettingEventHandler final : public SystemWindowEventHandler<UISetting, UISettingSystem> {};

}  // namespace Velloran
