/*
 * Builds or finds the launcher's object tree, starts the framework on it and passes engine notices
 * on to Game. Waking prepares the settings and scene objects; starting registers the singletons,
 * which rely on both. After that the frame, focus, pause and quit hooks only forward.
 */
#include "framework/launcher.h"

#include "framework/app_focus.h"
#include "framework/asset_container.h"
#include "framework/code_loader.h"
#include "framework/event_system.h"
#include "framework/game.h"
#include "framework/game_var_settings.h"
#include "framework/id_generator.h"
#include "framework/object_pool.h"
#include "framework/scene_object_pool.h"
#include "framework/time_info.h"
#include "framework/timer.h"
#include "platform/scene.h"
#include "platform/ui_root.h"

namespace Velloran {

Engine::SceneObject& Launcher::CreateLauncherObject() {
  // An existing tree is returned untouched, so repeated calls don't build a second one.
  if (Engine::SceneObject* existing = Engine::SceneGraph::Instance().Find("/Launcher", true)) return *existing;
  Engine::SceneObject& launcher = Engine::SceneObject::Create("Launcher");
  Engine::SceneObject& events = Engine::SceneObject::Create("EventSystem", &launcher);
  events.AddBehaviour<Engine::EventSystem>();
  Engine::SceneObject& uiRoot = Engine::SceneObject::Create("UIRoot", &launcher);
  for (const char* layer : {"UnderRoot", "NormalRoot", "FixedRoot", "PopupRoot", "OtherRoot"})
    Engine::SceneObject::Create(layer, &uiRoot);
  Engine::SceneObject::Create("UICamera", &launcher);
  Engine::SceneObject::Create("MainCameraRoot", &launcher);
  Engine::SetUpLauncherUi(launcher);
  return launcher;
}

void Launcher::OnAwake() {
  // One object for the process: a later launcher's Init keeps the first name.
  static GameVarSettings settings;
  settings.Init(gameShortenName);
  Engine::SceneObject& launcher = CreateLauncherObject();
  // The dispatcher sits on a child object, hence the search below the launcher.
  EventSystem = launcher.GetBehaviourInChildren<Engine::EventSystem>(true);
  launcher.KeepAcrossSceneLoads();
}

void Launcher::OnStart() {
  // The order matters: IdGenerator's constructor already reads the frame time, so TimeInfo
  // precedes it.
  Game::AddSingleton<TimeInfo>();
  Game::AddSingleton<ObjectPool>();
  Game::AddSingleton<IdGenerator>();
  Game::AddSingleton<EntityEventSystem>();
  Game::AddSingleton<TimerComponent>();
  Game::AddSingleton<AppFocusSingleton>();
  Game::AddSingleton<AssetGlobal>()->Init();
  Game::AddSingleton<SceneObjectPoolContainer>();
  // Last, because Start files types with EntityEventSystem, adds Root and publishes the load
  // event, whose handlers may need the singletons above.
  Game::AddSingleton<CodeLoader>()->Start();
}

void Launcher::OnUpdate() { Game::Update(); }
void Launcher::OnLateUpdate() { Game::LateUpdate(); }
void Launcher::OnFocus(bool hasFocus) { Game::Focus(hasFocus); }
void Launcher::OnPause(bool pauseStatus) { Game::Pause(pauseStatus); }
// Close destroys newest first, so Root, added during CodeLoader's Start, goes before the
// singletons registered here.
void Launcher::OnQuit() { Game::Close(); }

}  // namespace Velloran
