#pragma once
// The sound service (root scene): one music source and pooled one-shot sounds.
//
// Its awake makes the scene object "AudioPoolRoot" (kept across scene loads) and instantiates the
// music template "背景音乐音效" under it; every pooled sound instance plays under that root too.
// Each call reads the player's switches (PlayerInfoComponent.MusicOn, SoundOn) when it is made.
#include <string>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "platform/audio.h"
#include "platform/scene_object.h"

namespace Velloran {

class AudioViewComponent final : public Entity, public IAwake {
 public:
  static constexpr const char* kMusicTemplate = "背景音乐音效";
  static constexpr const char* kMusicClip = "背景音乐";
  static constexpr const char* kMoneySound = "钱音效";
  static constexpr const char* kUpgradeSound = "升级音效";

  Engine::SceneObjectRef audioRootTransform;                // "AudioPoolRoot"
  Engine::BehaviourRef<Engine::AudioSource> bgmAudioSrc;  // on the music template's instance

  // With sound on: a pooled instance of the sound template under "AudioPoolRoot" plays its clip,
  // and goes back to its pool once the clip's length has passed on the scaled game clock (at once
  // without a clip). A template without an audio source fails naming the key; an instance
  // destroyed during its wait is not handed back.
  ET::ETTask PlaySound(std::string audioPrefabPath);
  // With music on: loads the clip "背景音乐" into the music source on first use, then plays it.
  ET::ETTask PlayMusic();
  void StopBgm();
};

class AudioViewComponentSystem {
 public:
  // PlaySound of "钱音效" started without waiting, then VibrationViewComponent.Play of the same
  // scene (std::logic_error when the scene has none).
  static void PlayMoneySound(AudioViewComponent* self);
  // The same with "升级音效".
  static void PlayUpgradeSound(AudioViewComponent* self);
};

// "AudioPoolRoot" and the music source; a music template without an audio source fails naming it.
class AudioViewComponentAwakeSystem final : public AwakeSystem<AudioViewComponent> {
 protected:
  void Awake(AudioViewComponent* self) override;
};

}  // namespace Velloran
