#pragma once
// The game's start-up sequence: the thirteen steps that turn the empty root
// scene into the running game, installed into the framework's start-up handler.
#include "framework/et_task.h"
#include "framework/entity.h"

namespace Velloran {

// Installs the sequence (StartupSequence::Set) and the scene "GameScene1".
void InstallGameStartup();

ET::ETTask RunStartupSequence(EntityScene* scene);

}  // namespace Velloran
