#include "framework/game.h"

#include <stdexcept>

#include "framework/entity.h"
#include "framework/log.h"

namespace Velloran {

struct Game::State {
  std::unordered_map<std::type_index, ISingleton*> singletonTypes;
  std::vector<ISingleton*> singletons;  // a stack: newest at the back
  std::vector<ISingleton*> updates;
  std::vector<ISingleton*> lateUpdates;
  std::vector<std::unique_ptr<ISingleton>> owned;  // every singleton ever added, until Reset
};

Game::State& Game::S() {
  static State state;
  return state;
}

void Game::AddSingleton(std::unique_ptr<ISingleton> singleton) {
  State& s = S();
  std::type_index type(typeid(*singleton));
  if (s.singletonTypes.count(type)) throw std::runtime_error("already exist singleton: " + ShortTypeName(type));
  ISingleton* raw = singleton.get();
  s.owned.push_back(std::move(singleton));
  s.singletonTypes.emplace(type, raw);
  s.singletons.push_back(raw);
  raw->Register();
  LogPrinter::Info("singleton registered: " + ShortTypeName(type));
  if (auto* awake = dynamic_cast<ISingletonAwake*>(raw)) awake->Awake();
  if (dynamic_cast<ISingletonUpdate*>(raw)) s.updates.push_back(raw);
  if (dynamic_cast<ISingletonLateUpdate*>(raw)) s.lateUpdates.push_back(raw);
}

void Game::Update() {
  Graveyard::Flush();
  // Index loop: a hook may not add singletons, but stay safe if one does.
  auto& list = S().updates;
  for (std::size_t i = 0; i < list.size(); ++i) {
    ISingleton* singleton = list[i];
    if (singleton->IsDisposed()) continue;
    try {
      dynamic_cast<ISingletonUpdate*>(singleton)->Update();
    } catch (const std::exception& e) {
      LogPrinter::Error(e);
    }
  }
}

void Game::LateUpdate() {
  auto& list = S().lateUpdates;
  for (std::size_t i = 0; i < list.size(); ++i) {
    ISingleton* singleton = list[i];
    if (singleton->IsDisposed()) continue;
    try {
      dynamic_cast<ISingletonLateUpdate*>(singleton)->LateUpdate();
    } catch (const std::exception& e) {
      LogPrinter::Error(e);
    }
  }
}

void Game::Focus(bool hasFocus) {
  auto& stack = S().singletons;
  for (std::size_t i = stack.size(); i-- > 0;) {
    ISingleton* singleton = stack[i];
    if (singleton->IsDisposed()) continue;
    auto* hook = dynamic_cast<ISingletonFocus*>(singleton);
    if (!hook) continue;
    try {
      hook->Focus(hasFocus);
    } catch (const std::exception& e) {
      LogPrinter::Error(e);
    }
  }
}

void Game::Pause(bool pauseStatus) {
  auto& stack = S().singletons;
  for (std::size_t i = stack.size(); i-- > 0;) {
    ISingleton* singleton = stack[i];
    if (singleton->IsDisposed()) continue;
    auto* hook = dynamic_cast<ISingletonPause*>(singleton);
    if (!hook) continue;
    try {
      hook->Pause(pauseStatus);
    } catch (const std::exception& e) {
      LogPrinter::Error(e);
    }
  }
}

void Game::Close() {
  State& s = S();
  while (!s.singletons.empty()) {
    ISingleton* singleton = s.singletons.back();
    s.singletons.pop_back();
    singleton->Destroy();
    LogPrinter::Info("singleton destroyed: " + ShortTypeName(typeid(*singleton)));
  }
  s.singletonTypes.clear();
}

void Game::Reset() {
  Close();
  State& s = S();
  s.updates.clear();
  s.lateUpdates.clear();
  Graveyard::Flush();
  // Newest first, as they were destroyed.
  while (!s.owned.empty()) s.owned.pop_back();
  Graveyard::Flush();
}

std::size_t Game::SingletonCount() { return S().singletons.size(); }

}  // namespace Velloran
