/*
 * Plays particle effects and icon bursts with instances borrowed from the object pools. A particle
 * request becomes its own task, which spawns an instance, plays it, waits for its duration and
 * recycles it. An icon burst is only prepared here: the start and end points are worked out, then
 * UIUtil runs the flight and comes back to RecyclePoolObj for each icon. The component itself
 * holds no effect state and serves mainly to find the scene.
 */
#include "view/vfx_view_component.h"

#include <stdexcept>

#include "framework/scene_object_pool.h"
#include "framework/timer.h"
#include "platform/particle_effect.h"
#include "platform/rect_transform.h"
#include "platform/tween.h"
#include "view/audio_view_component.h"
#include "view/ui_util.h"
#include "view/view_scene_services.h"

namespace Velloran {

namespace {

EntityScene* SceneOf(const Entity* self) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  if (scene == nullptr) throw std::logic_error("VfxViewComponent outside a scene");
  return scene;
}

// The task outlives the call that started it, so it owns a copy of the key and holds the component
// and the parent as checked references.
ET::ETTask PlayParticleTask(EntityRef<VfxViewComponent> self, std::string key, Engine::SceneObjectRef parent) {
  Engine::SceneObject* p = parent.Get();
  if (p == nullptr) co_return;
  EntityScene* scene = SceneOf(self.Get());
  // The clock is looked up before anything is spawned, so a scene without one leaves no instance
  // out of its pool.
  auto* timeScale = scene->GetComponent<TimeScaleComponent>();
  if (timeScale == nullptr) throw std::logic_error("the root scene has no TimeScaleComponent: cannot play " + key);
  Engine::SceneObject* instance = VfxViewComponentSystem::SpawnObjFromPool(self.Get(), key, p, p->GetTransform().Position());
  if (instance == nullptr) co_return;
  auto* effect = instance->GetBehaviour<Engine::ParticleEffect>();
  if (effect == nullptr) {
    // The instance goes back before the throw; otherwise it would stay active under the parent
    // with nothing left to recycle it.
    VfxViewComponentSystem::RecyclePoolObj(self.Get(), instance);
    throw std::runtime_error("particle template " + key + " has no ParticleEffect");
  }
  effect->Play();
  // The cast drops any fraction of a millisecond.
  const auto ms = static_cast<std::int64_t>(effect->duration * static_cast<float>(TimeScaleComponent::milliSecondUnit));
  const Engine::SceneObjectRef held = instance->Ref();
  co_await ScaleTimerComponentSystem::WaitAsync(timeScale->unscaleTimerComponent, ms);
  // The component or the instance may have gone during the wait. RecyclePoolObj does not use its
  // first argument and ignores a null instance, so neither needs a test here.
  VfxViewComponentSystem::RecyclePoolObj(self.Get(), held.Get());
}

}  // namespace

void VfxViewComponentSystem::PlayMoneyParticle1(VfxViewComponent* self, Engine::SceneObject* parentTransform) {
  PlayParticlePool(self, VfxViewComponent::kMoneyParticle1, parentTransform);
}

void VfxViewComponentSystem::PlayMoneyParticle3(VfxViewComponent* self, Engine::SceneObject* parentTransform) {
  PlayParticlePool(self, VfxViewComponent::kMoneyParticle3, parentTransform);
}

void VfxViewComponentSystem::PlayParticlePool(VfxViewComponent* self, const std::string& particlePath,
                                              Engine::SceneObject* parentTransform) {
  // Wrapping both pointers in references lets the task notice when either object is destroyed.
  PlayParticleTask(EntityRef<VfxViewComponent>(self), particlePath, Engine::SceneObjectRef(parentTransform)).Forget();
}

Engine::SceneObject* VfxViewComponentSystem::SpawnObjFromPool(VfxViewComponent*, const std::string& key,
                                                              Engine::SceneObject* parentTransform,
                                                              Engine::Vector3 startPos) {
  SceneObjectPoolContainer* pools = SceneObjectPoolContainer::Instance();
  if (pools == nullptr) throw std::logic_error("no SceneObjectPoolContainer: cannot spawn " + key);
  pools->AddNewPool(key);
  Engine::SceneObject* instance = pools->Fetch(key, parentTransform);
  if (instance == nullptr) return nullptr;
  if (!instance->ActiveSelf()) instance->SetActive(true);
  // The world position is set after the fetch has placed the instance under its parent, so the
  // parent's own transform does not shift it.
  instance->GetTransform().SetPosition(startPos);
  return instance;
}

void VfxViewComponentSystem::RecyclePoolObj(VfxViewComponent*, Engine::SceneObject* instance) {
  // The destroyed check has to come first, because the tween call below dereferences the instance.
  if (instance == nullptr || instance->IsDestroyed()) return;
  // A tween still running would move the instance after its next fetch.
  Engine::Tweens::Instance().KillTweensOf(*instance);
  // Spawning throws without a pool container, but recycling just leaves the instance alone, so an
  // effect that ends late does not fail.
  if (SceneObjectPoolContainer* pools = SceneObjectPoolContainer::Instance()) pools->Recycle(instance);
}

void VfxViewComponentSystem::PlayVfxInCircle(VfxViewComponent* self, std::string_view key, Engine::Vector3 flyStartPos,
                                             Engine::SceneObject* endTransform, int moneyCount, bool isWorldStartPos) {
  EntityScene* scene = SceneOf(self);
  UIUtil::PlayMoneySound(scene);
  if (endTransform == nullptr) throw std::invalid_argument("PlayVfxInCircle of " + std::string(key) + " without an end transform");
  // The end point is read once, so icons fly to where the counter stood at the call even if it
  // moves later.
  const Engine::Vector3 endPos = endTransform->GetTransform().Position();
  Engine::Vector3 start = flyStartPos;
  // When the flag is false, flyStartPos is used as it stands and the end transform needs no
  // RectTransform.
  if (isWorldStartPos) {
    auto* rect = endTransform->GetBehaviour<Engine::RectTransform>();
    if (rect == nullptr) throw std::invalid_argument("PlayVfxInCircle: end transform without a RectTransform: " + endTransform->Path());
    UIUtil::ObjectPositionMapToUICoordsFromEntity(scene, *rect, flyStartPos, start);
  }
  UIUtil::FlyBurst(scene, key, start, endPos, moneyCount).Forget();
}

ET::ETTask VfxViewComponentSystem::MoveToEnd(VfxViewComponent* self, Engine::SceneObject* instance, Engine::Vector3 endPos) {
  // This is a plain function that returns UIUtil's task, not a coroutine, so a missing scene
  // throws at the call itself.
  return UIUtil::MoveToEnd(SceneOf(self), instance, endPos);
}

}  // namespace Velloran
