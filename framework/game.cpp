#include "framework/game.h"

#include <stdexcept>

#include "framework/entity.h"
#include "framework/log.h"

namespace Velloran {

namespace {
// A singleton with one of its hooks, found once at registration.
template <class Hook>
struct Hooked {
  ISingleton* singleton;
  Hook* hook;
};
}  // namespace

struct Game::State {
  std::unordered_map<std::type_index, ISingleton*> singletonTypes;
  std::vector<ISingleton*> singletons;  // a stack: newest at the back
  // The hook lists in registration order (focus and pause are walked newest first).
  std::vector<Hooked<ISingletonUpdate>> updates;
  std::vector<Hooked<ISingletonLateUpdate>> lateUpdates;
  std::vector<Hooked<ISingletonFocus>> focuses;
  std::vector<Hooked<ISingletonPause>> pauses;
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
  LogPrinter::Debug("singleton registered: " + ShortTypeName(type));
  if (auto* awake = dynamic_cast<ISingletonAwake*>(raw)) awake->Awake();
  if (auto* h = dynamic_cast<ISingletonUpdate*>(raw)) s.updates.push_back({raw, h});
  if (auto* h = dynamic_cast<ISingletonLateUpdate*>(raw)) s.lateUpdates.push_back({raw, h});
  if (auto* h = dynamic_cast<ISingletonFocus*>(raw)) s.focuses.push_back({raw, h});
  if (auto* h = dynamic_cast<ISingletonPause*>(raw)) s.pauses.push_back({raw, h});
}

namespace {

// Runs one hook of every singleton that has it, skipping disposed ones; a
// failing hook is logged and the walk goes on.
template <class Hook, class Call>
void RunHooks(const std::vector<Hooked<Hook>>& list, bool newestFirst, Call&& call) {
  const std::size_t n = list.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Hooked<Hook>& entry = list[newestFirst ? n - 1 - k : k];
    if (entry.singleton->IsDisposed()) continue;
    try {
      call(*entry.hook);
    } catch (...) {
      LogPrinter::Error(std::current_exception());
    }
  }
}

}  // namespace

void Game::Update() {
  Graveyard::Flush();
  RunHooks<ISingletonUpdate>(S().updates, false, [](ISingletonUpdate& h) { h.Update(); });
}

void Game::LateUpdate() {
  RunHooks<ISingletonLateUpdate>(S().lateUpdates, false, [](ISingletonLateUpdate& h) { h.LateUpdate(); });
}

void Game::Focus(bool hasFocus) {
  RunHooks<ISingletonFocus>(S().focuses, true, [hasFocus](ISingletonFocus& h) { h.Focus(hasFocus); });
}

void Game::Pause(bool pauseStatus) {
  RunHooks<ISingletonPause>(S().pauses, true, [pauseStatus](ISingletonPause& h) { h.Pause(pauseStatus); });
}

void Game::Close() {
  State& s = S();
  while (!s.singletons.empty()) {
    ISingleton* singleton = s.singletons.back();
    s.singletons.pop_back();
    singleton->Destroy();
    LogPrinter::Debug("singleton destroyed: " + ShortTypeName(typeid(*singleton)));
  }
  s.singletonTypes.clear();
}

void Game::Reset() {
  Close();
  State& s = S();
  s.updates.clear();
  s.lateUpdates.clear();
  s.focuses.clear();
  s.pauses.clear();
  Graveyard::Flush();
  // Newest first, as they were destroyed.
  while (!s.owned.empty()) s.owned.pop_back();
  Graveyard::Flush();
}

std::size_t Game::SingletonCount() { return S().singletons.size(); }

}  // namespace Velloran
