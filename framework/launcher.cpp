#include "framework/launcher.h"

#include "framework/app_focus.h"
#include "framework/code_loader.h"
#include "framework/event_system.h"
#include "framework/game.h"
#include "framework/game_var_settings.h"
#include "framework/id_generator.h"
#include "framework/object_pool.h"
#include "framework/time_info.h"

namespace Velloran {

void Launcher::OnAwake() {
  auto* settings = new GameVarSettings();  // becomes GameVarSettings::Instance (kept for the process)
  settings->Init(gameShortenName);
}

void Launcher::OnStart() {
  Game::AddSingleton<TimeInfo>();
  Game::AddSingleton<ObjectPool>();
  Game::AddSingleton<IdGenerator>();
  Game::AddSingleton<EntityEventSystem>();
  Game::AddSingleton<AppFocusSingleton>();
  Game::AddSingleton<CodeLoader>()->Start();
}

void Launcher::OnUpdate() { Game::Update(); }
void Launcher::OnLateUpdate() { Game::LateUpdate(); }
void Launcher::OnFocus(bool hasFocus) { Game::Focus(hasFocus); }
void Launcher::OnPause(bool pauseStatus) { Game::Pause(pauseStatus); }
void Launcher::OnQuit() { Game::Close(); }

}  // namespace Velloran
