#include "app/core/startup_sequence.h"

#include "config/tavisk_config_component.h"
#include "framework/asset_container.h"
#include "framework/object_wait.h"
#include "framework/startup.h"
#include "framework/timer.h"
#include "platform/screen.h"
#include "platform/template_registry.h"
#include "save/save_io_component.h"

namespace Velloran {

ET::ETTask RunStartupSequence(EntityScene* scene) {
  // 1. The screen never dims or sleeps while the game runs.
  Engine::Screen::SetSleepTimeout(Engine::Screen::kNeverSleep);

  // 2. The scene-wide services.
  scene->AddComponent<TimeScaleComponent>();
  StartupSequence::Placeholder("SaveComponent with SaveIOComponent");
  scene->AddComponent<TaviskConfigComponent>()->Load();
  StartupSequence::Placeholder("view services (vibration, effects, input, audio, camera)");
  StartupSequence::Placeholder("UIComponent");
  StartupSequence::Placeholder("NumericalCalculationComponent");
  StartupSequence::Placeholder("OfflineRevenueComponent");
  scene->AddComponent<ObjectWait>();

  // 3. The loading window.
  StartupSequence::Placeholder("show UILoading");

  // 4. Load the save or make a new game, then the periodic save.
  StartupSequence::Placeholder("SaveUtil.Load and the save timer");

  // 5. The advertising view.
  StartupSequence::Placeholder("AdViewComponent");

  // 6. The kitchen scene, replacing the loaded scenes (the launcher is kept).
  co_await AssetContainerComponentSystem::LoadSceneAsync(scene->GetComponent<AssetContainerComponent>(), "GameScene1",
                                                          Engine::SceneLoadMode::Single, true);

  // 7. The worlds and their views.
  StartupSequence::Placeholder("WorldComponentSystem.LoadWorlds");

  // 8. One second of real time.
  co_await TimerComponent::Instance()->WaitAsync(1000);

  // 9. The main HUD, then the loading window goes.
  StartupSequence::Placeholder("show UIMain, hide UILoading");

  // 10. Running offer timers continue.
  StartupSequence::Placeholder("ContinueActionTimer of side-bar ads and flying objects");

  // 11. Enter the current world.
  StartupSequence::Placeholder("WorldComponentSystem.EnterWorld");

  // 12. Offline revenue.
  StartupSequence::Placeholder("OfflineRevenueViewComponent.ShowOfflineRevenue");

  // 13. The time scale.
  scene->GetComponent<TimeScaleComponent>()->RefreshTimeScale();
  LogPrinter::Info("start-up complete");
}

void InstallGameStartup() {
  StartupSequence::Set(&RunStartupSequence);
  Engine::TemplateRegistry& templates = Engine::TemplateRegistry::Global();
  if (!templates.FindScene("GameScene1")) templates.AddScene("GameScene1", [](Engine::Scene&) {});
}

}  // namespace Velloran
