/*
 * Maps 3D positions to points on the UI and flies pooled icons across it. Each flight fetches an
 * instance, starts its tweens, waits on the unscaled clock and hands the instance to
 * VfxViewComponentSystem::RecyclePoolObj. FlyMoney plays the sound and starts FlyBurst, which
 * scatters the icons and then starts one MoveToEnd for each survivor. Instances can be destroyed
 * during a wait, so the tasks keep checked references across it and read them again afterwards.
 */
#include "view/ui_util.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/entity.h"
#include "framework/scene_object_pool.h"
#include "framework/timer.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "view/audio_view_component.h"
#include "view/vfx_view_component.h"
#include "view/view_scene_services.h"

namespace Velloran {

namespace {

// A null scene and a scene without the component end in the same exception, so code after this
// call can rely on having found the component.
ScaleTimerComponent* UnscaledClock(EntityScene* scene) {
  auto* timeScale = scene != nullptr ? scene->GetComponent<TimeScaleComponent>() : nullptr;
  if (timeScale == nullptr) throw std::logic_error("the scene has no TimeScaleComponent for the fly effects");
  return timeScale->unscaleTimerComponent;
}

// A pooled instance of `key` under the normal layer root, active; nullptr when the pool gave none.
Engine::SceneObject* FetchUnderNormalRoot(EntityScene* scene, std::string_view key) {
  Engine::SceneObject& parent = NormalLayerRoot(scene);
  SceneObjectPoolContainer* pools = SceneObjectPoolContainer::Instance();
  if (pools == nullptr) throw std::logic_error("no SceneObjectPoolContainer: cannot fly " + std::string(key));
  // AddNewPool comes before every Fetch, so callers need not register the key first.
  pools->AddNewPool(key);
  Engine::SceneObject* instance = pools->Fetch(key, &parent);
  if (instance != nullptr && !instance->ActiveSelf()) instance->SetActive(true);
  return instance;
}

}  // namespace

bool UIUtil::PositionMapToUICoords(const Engine::RectTransform& rect, Engine::Vector3 worldPos, const Engine::Camera& camera3D,
                                   const Engine::Camera& uiCamera, Engine::Vector3& out) {
  const Engine::Vector3 screen = camera3D.WorldToScreenPoint(worldPos);
  // Only x and y of the screen point go on; its depth is dropped because the rectangle's plane
  // decides the depth of the result. The returned flag reports this second step alone.
  return uiCamera.ScreenPointToWorldPointInRectangle(rect, Engine::Vector2{screen.x, screen.y}, out);
}

bool UIUtil::PositionAtZeroMapToUICoords(const Engine::RectTransform& rect, const Engine::Camera& camera3D,
                                         const Engine::Camera& uiCamera, Engine::Vector3& out) {
  return PositionMapToUICoords(rect, Engine::Vector3{}, camera3D, uiCamera, out);
}

bool UIUtil::ObjectPositionMapToUICoordsFromEntity(const Entity* entity, const Engine::RectTransform& rect,
                                                   Engine::Vector3 worldPos, Engine::Vector3& out) {
  // CamerasOf throws when either camera is missing, which is why both pointers are dereferenced
  // below without a test.
  const SceneCameras cameras = CamerasOf(entity);
  return PositionMapToUICoords(rect, worldPos, *cameras.mainCamera, *cameras.uiCamera, out);
}

bool UIUtil::PositionAtZeroMapToUICoordsFromEntity(const Entity* entity, const Engine::RectTransform& rect,
                                                   Engine::Vector3& out) {
  const SceneCameras cameras = CamerasOf(entity);
  return PositionAtZeroMapToUICoords(rect, *cameras.mainCamera, *cameras.uiCamera, out);
}

void UIUtil::PlayMoneySound(EntityScene* scene) {
  auto* audio = scene != nullptr ? scene->GetComponent<AudioViewComponent>() : nullptr;
  if (audio == nullptr) throw std::logic_error("the scene has no AudioViewComponent for the money sound");
  AudioViewComponentSystem::PlayMoneySound(audio);
}

ET::ETTask UIUtil::FlyADiamond(EntityScene* scene, Engine::Vector3 startPos, Engine::Vector3 endPos, int) {
  const EntityRef<EntityScene> held(scene);
  PlayMoneySound(scene);
  ScaleTimerComponent* clock = UnscaledClock(scene);
  Engine::SceneObject* gem = FetchUnderNormalRoot(scene, kDiamondEffect);
  if (gem == nullptr) co_return;
  Engine::Tweens& tweens = Engine::Tweens::Instance();
  gem->GetTransform().SetPosition(startPos);
  constexpr float kBig = 1.3f;
  // A gem that has flown before was last scaled to 1, so the scale is set to zero before growing
  // again.
  gem->GetTransform().SetLocalScale(Engine::Vector3{0, 0, 0});
  tweens.Scale(*gem, Engine::Vector3{kBig, kBig, kBig}, 0.2f);
  const Engine::SceneObjectRef ref = gem->Ref();
  // The growth takes 0.2 s, so at normal time scale the gem rests at full size for about 150 ms
  // before it leaves.
  co_await ScaleTimerComponentSystem::WaitAsync(clock, 350);
  // The raw pointers may be stale after the wait; the gem is read again through its reference, and
  // the scene is checked before its clock is needed.
  if ((gem = ref.Get()) == nullptr || held.Get() == nullptr) co_return;
  tweens.Move(*gem, endPos, 0.8f);
  tweens.Scale(*gem, Engine::Vector3{1, 1, 1}, 0.8f);
  // The clock is looked up again through the held scene instead of being carried over from before
  // the first wait.
  co_await ScaleTimerComponentSystem::WaitAsync(UnscaledClock(held.Get()), 800);
  VfxViewComponentSystem::RecyclePoolObj(nullptr, ref.Get());
}

void UIUtil::FlyMoney(EntityScene* scene, Engine::Vector3 startPos, Engine::Vector3 endPos, int number) {
  PlayMoneySound(scene);
  FlyBurst(scene, kMoneyEffect, startPos, endPos, number).Forget();
}

ET::ETTask UIUtil::FlyBurst(EntityScene* scene, std::string_view key, Engine::Vector3 start, Engine::Vector3 endPos, int count) {
  const EntityRef<EntityScene> held(scene);
  ScaleTimerComponent* clock = UnscaledClock(scene);
  // The result is not used: the call makes a missing layer root throw before the list is created,
  // even when count is 0.
  NormalLayerRoot(scene);
  Ref<ListComponent<Engine::SceneObjectRef>> icons = ListComponent<Engine::SceneObjectRef>::Create();
  Engine::Tweens& tweens = Engine::Tweens::Instance();
  for (int i = 0; i < count; ++i) {
    Engine::SceneObject* icon = FetchUnderNormalRoot(scene, key);
    // A failed fetch costs one icon only; the burst goes on with fewer.
    if (icon == nullptr) continue;
    icons->push_back(icon->Ref());
    icon->GetTransform().SetPosition(start);
    const Engine::Vector2 r = Engine::Random::InsideUnitCircle();
    // The target is an offset from the icon's own position: r = (0.6, -0.8) ends 0.6 to the right
    // of start and 0.8 below it, at the same z.
    tweens.SetRelative(tweens.Move(*icon, Engine::Vector3{r.x, r.y, 0}, 0.5f));
  }
  co_await ScaleTimerComponentSystem::WaitAsync(clock, 500);
  if (EntityScene* s = held.Get()) {
    // The moves are not awaited, so the flights overlap and the loop starts them all in one pass.
    // Icons destroyed during the wait are skipped.
    for (const Engine::SceneObjectRef& ref : *icons)
      if (Engine::SceneObject* icon = ref.Get()) MoveToEnd(s, icon, endPos).Forget();
  }
  // This runs whether or not the scene survived, so the list is emptied and disposed of in both
  // cases.
  icons->Clear();
  icons->Dispose();
}

ET::ETTask UIUtil::MoveToEnd(EntityScene* scene, Engine::SceneObject* coin, Engine::Vector3 endPos) {
  // This test comes before the clock lookup, so a null coin ends quietly even in a scene without a
  // TimeScaleComponent.
  if (coin == nullptr) co_return;
  ScaleTimerComponent* clock = UnscaledClock(scene);
  Engine::Tweens& tweens = Engine::Tweens::Instance();
  tweens.SetUnscaled(tweens.Move(*coin, endPos, 0.7f));
  const Engine::SceneObjectRef ref = coin->Ref();
  // The wait matches the 0.7 s tween. A shorter one would cut the flight off, because recycling
  // kills the tweens still running on the coin.
  co_await ScaleTimerComponentSystem::WaitAsync(clock, 700);
  VfxViewComponentSystem::RecyclePoolObj(nullptr, ref.Get());
}

}  // namespace Velloran
