#include "app/core/startup_sequence.h"

#include "config/tavisk_config_component.h"
#include "app/core/save_root.h"
#include "framework/asset_container.h"
#include "framework/object_wait.h"
#include "framework/startup.h"
#include "framework/timer.h"
#include "model/numerical_calculation_component.h"
#include "model/offline_revenue_component.h"
#include "model/world.h"
#include "monetisation/ad_component.h"
#include "monetisation/ad_view_component.h"
#include "monetisation/flying_object.h"
#include "monetisation/flying_object_component.h"
#include "monetisation/side_bar_ad.h"
#include "monetisation/side_bar_ad_component.h"
#include "platform/screen.h"
#include "platform/template_registry.h"
#include "save/save_component.h"
#include "save/save_io_component.h"
#include "ui/ui_component.h"
#include "view/audio_view_component.h"
#include "view/camera_view_component.h"
#include "view/input_view_component.h"
#include "view/vfx_view_component.h"
#include "view/vibration_view_component.h"
#include "windows/ui_offline_revenue.h"

namespace Velloran {

ET::ETTask RunStartupSequence(EntityScene* scene) {
  // Each wait may outlast the root scene (a quit): re-checked after every one.
  const EntityRef<EntityScene> root(scene);
  // 1. The screen never dims or sleeps while the game runs.
  Engine::Screen::SetSleepTimeout(Engine::Screen::kNeverSleep);

  // 2. The scene-wide services.
  scene->AddComponent<TimeScaleComponent>();
  scene->AddComponent<SaveComponent>()->AddComponent<SaveIOComponent>();
  scene->AddComponent<TaviskConfigComponent>()->Load();
  scene->AddComponent<VibrationViewComponent>();
  scene->AddComponent<VfxViewComponent>();
  scene->AddComponent<InputViewComponent>();
  scene->AddComponent<AudioViewComponent>();
  CameraViewComponentSystem::RequireLauncherObjects(scene->AddComponent<CameraViewComponent>());
  scene->AddComponent<UIComponent>();
  scene->AddComponent<NumericalCalculationComponent>();
  scene->AddComponent<OfflineRevenueComponent>();
  scene->AddComponent<ObjectWait>();

  // 3. The loading window.
  co_await UIComponentSystem::ShowWindow(scene->GetComponent<UIComponent>(), UIWindowIds::UILoading);
  if ((scene = root.Get()) == nullptr) co_return;

  // 4. Load the save or make a new game, then the periodic save.
  SaveUtil::Load(scene);
  SaveIOComponentSystem::StartSaveTimer(scene->GetComponent<SaveComponent>()->GetComponent<SaveIOComponent>());

  // 5. The advertising view.
  scene->GetComponent<AdComponent>()->AddComponent<AdViewComponent>();

  // 6. The kitchen scene, replacing the loaded scenes (the launcher is kept).
  co_await AssetContainerComponentSystem::LoadSceneAsync(scene->GetComponent<AssetContainerComponent>(), "GameScene1",
                                                          Engine::SceneLoadMode::Single, true);
  if ((scene = root.Get()) == nullptr) co_return;

  // 7. The worlds and their views.
  co_await WorldComponentSystem::LoadWorlds(scene->GetComponent<WorldComponent>());
  if ((scene = root.Get()) == nullptr) co_return;

  // 8. One second of real time.
  co_await TimerComponent::Instance()->WaitAsync(1000);
  if ((scene = root.Get()) == nullptr) co_return;

  // 9. The main HUD, then the loading window goes.
  co_await UIComponentSystem::ShowWindow(scene->GetComponent<UIComponent>(), UIWindowIds::UIMain);
  if ((scene = root.Get()) == nullptr) co_return;
  UIComponentSystem::HideWindow(scene->GetComponent<UIComponent>(), UIWindowIds::UILoading);

  // 10. Running offer timers continue.
  SideBarAdComponentSystem::ForEach(scene->GetComponent<SideBarAdComponent>(),
                                    [](SideBarAd* ad) { SideBarAdSystem::ContinueActionTimer(ad); });
  FlyingObjectComponentSystem::ForEach(scene->GetComponent<FlyingObjectComponent>(),
                                       [](FlyingObject* object) { FlyingObjectSystem::ContinueActionTimer(object); });

  // 11. Enter the current world.
  co_await WorldComponentSystem::EnterWorld(scene->GetComponent<WorldComponent>());
  if ((scene = root.Get()) == nullptr) co_return;

  // 12. The offline revenue offer.
  co_await OfflineRevenueViewComponentSystem::ShowOfflineRevenue(
      scene->GetComponent<OfflineRevenueComponent>()->AddComponent<OfflineRevenueViewComponent>());
  if ((scene = root.Get()) == nullptr) co_return;

  // 13. The time scale.
  scene->GetComponent<TimeScaleComponent>()->RefreshTimeScale();
  LogPrinter::Info("start-up complete");
}

void InstallGameStartup() {
  StartupSequence::Set(&RunStartupSequence);
  SaveRoot::Install();
  Engine::TemplateRegistry& templates = Engine::TemplateRegistry::Global();
  if (!templates.FindScene("GameScene1")) templates.AddScene("GameScene1", [](Engine::Scene&) {});
}

}  // namespace Velloran
