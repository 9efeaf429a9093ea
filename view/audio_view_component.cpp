/*
 * Plays pooled one-shot sounds and a single music source, both kept under one root object that
 * Awake creates. Each public call wraps the component in an EntityRef and hands it to a coroutine,
 * which checks the player's switch, then plays. The money and upgrade sounds add a vibration on
 * top. Awake has to run first, because both coroutines throw when the object it set up is gone.
 */
#include "view/audio_view_component.h"

#include <stdexcept>

#include "framework/asset_container.h"
#include "framework/scene_object_pool.h"
#include "framework/timer.h"
#include "model/player_info_component.h"
#include "view/vibration_view_component.h"
#include "view/vfx_view_component.h"

namespace Velloran {

namespace {

// Throws instead of returning null, so callers can use the scene without a check of their own.
EntityScene& SceneOf(const Entity* self) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  if (scene == nullptr) throw std::logic_error("AudioViewComponent outside a scene");
  return *scene;
}

AssetContainerComponent* AssetsOf(const Entity* self) {
  auto* assets = SceneOf(self).GetComponent<AssetContainerComponent>();
  if (assets == nullptr) throw std::logic_error("the root scene has no AssetContainerComponent");
  return assets;
}

ET::ETTask PlaySoundTask(EntityRef<AudioViewComponent> self, std::string key) {
  // The switch is read once, before an instance is taken from the pool; turning sound off later
  // does not cut a sound that is already playing.
  if (!PlayerInfoComponentSystem::Wallet()->SoundOn) co_return;
  Engine::SceneObject* root = self->audioRootTransform.Get();
  if (root == nullptr) throw std::logic_error("AudioPoolRoot is gone: cannot play " + key);
  auto* timeScale = SceneOf(self.Get()).GetComponent<TimeScaleComponent>();
  if (timeScale == nullptr) throw std::logic_error("the root scene has no TimeScaleComponent: cannot play " + key);
  SceneObjectPoolContainer* pools = SceneObjectPoolContainer::Instance();
  // Fetch finds its pool by this key, so the pool is registered first.
  pools->AddNewPool(key);
  Engine::SceneObject* instance = pools->Fetch(key, root);
  if (instance == nullptr) co_return;  // the pool has logged it
  if (!instance->ActiveSelf()) instance->SetActive(true);
  auto* source = instance->GetBehaviour<Engine::AudioSource>();
  if (source == nullptr) {
    // The instance goes back before the throw; otherwise it would stay under the root, taken from
    // its pool for good.
    pools->Recycle(instance);
    throw std::runtime_error("sound template " + key + " has no AudioSource");
  }
  if (source->Clip() != nullptr) {
    source->Play();
    const auto ms = static_cast<std::int64_t>(source->Clip()->Length() * static_cast<float>(TimeScaleComponent::milliSecondUnit));
    // The object may be destroyed during the wait, which would leave the raw pointer dangling. The
    // reference is read again afterwards and gives null in that case.
    const Engine::SceneObjectRef held = instance->Ref();
    co_await ScaleTimerComponentSystem::WaitAsync(timeScale->scaleTimerComponent, ms);
    instance = held.Get();
  }
  VfxViewComponentSystem::RecyclePoolObj(nullptr, instance);
}

ET::ETTask PlayMusicTask(EntityRef<AudioViewComponent> self) {
  if (!PlayerInfoComponentSystem::Wallet()->MusicOn) co_return;
  if (self->bgmAudioSrc.Get() == nullptr) throw std::logic_error("the music source is gone: cannot play music");
  if (self->bgmAudioSrc->Clip() == nullptr) {
    auto clip = co_await AssetContainerComponentSystem::LoadAssetAsync<Engine::AudioClip>(
        AssetsOf(self.Get()), AudioViewComponent::kMusicClip);
    // The component or its source may have gone while the clip was loading; the music call then
    // ends without an error.
    if (self.Get() == nullptr || self->bgmAudioSrc.Get() == nullptr) co_return;
    // Two calls made before the first load ends both reach this point. The first one sets the clip
    // and the second keeps it.
    if (self->bgmAudioSrc->Clip() == nullptr) self->bgmAudioSrc->SetClip(std::move(clip));
  }
  self->bgmAudioSrc->Play();
}

void PlayWithPulse(AudioViewComponent* self, const char* key) {
  // Forget lets the vibration start without waiting for the sound to end. The vibration call is
  // made even when SoundOn is off.
  self->PlaySound(key).Forget();
  auto* vibration = SceneOf(self).GetComponent<VibrationViewComponent>();
  if (vibration == nullptr) throw std::logic_error("the root scene has no VibrationViewComponent");
  vibration->Play();
}

}  // namespace

ET::ETTask AudioViewComponent::PlaySound(std::string audioPrefabPath) {
  // The coroutine keeps its own copy of the key, so the caller's string need not outlive the call.
  return PlaySoundTask(EntityRef<AudioViewComponent>(this), std::move(audioPrefabPath));
}

ET::ETTask AudioViewComponent::PlayMusic() { return PlayMusicTask(EntityRef<AudioViewComponent>(this)); }

void AudioViewComponent::StopBgm() {
  if (Engine::AudioSource* source = bgmAudioSrc.Get()) source->Stop();
}

void AudioViewComponentSystem::PlayMoneySound(AudioViewComponent* self) {
  PlayWithPulse(self, AudioViewComponent::kMoneySound);
}

void AudioViewComponentSystem::PlayUpgradeSound(AudioViewComponent* self) {
  PlayWithPulse(self, AudioViewComponent::kUpgradeSound);
}

void AudioViewComponentAwakeSystem::Awake(AudioViewComponent* self) {
  Engine::SceneObject& root = Engine::SceneObject::Create("AudioPoolRoot");
  // The music instance is created under this root, so the root has to exist and be kept across
  // loads first.
  root.KeepAcrossSceneLoads();
  self->audioRootTransform = root.Ref();
  Engine::SceneObject* music =
      AssetContainerComponentSystem::Instantiate(AssetsOf(self), AudioViewComponent::kMusicTemplate, &root, false);
  auto* source = music->GetBehaviour<Engine::AudioSource>();
  if (source == nullptr) {
    throw std::runtime_error(std::string("music template ") + AudioViewComponent::kMusicTemplate + " has no AudioSource");
  }
  self->bgmAudioSrc = Engine::BehaviourRef<Engine::AudioSource>(source);
}

}  // namespace Velloran
