#pragma once
// Game: the static registry of the framework singletons. Singletons run their
// hooks in registration order (focus and pause newest first) and are destroyed
// newest first by Close.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/singleton.h"

namespace Velloran {

class Game {
 public:
  // Makes a T and registers it (AddSingleton(ISingleton&)); returns it.
  template <class T>
  static T* AddSingleton() {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    AddSingleton(std::move(owned));
    return raw;
  }
  // Throws "already exist singleton: <class>" when the class is registered;
  // otherwise registers it, runs its Awake hook and files its frame hooks.
  static void AddSingleton(std::unique_ptr<ISingleton> singleton);

  static void Update();
  static void LateUpdate();
  static void Focus(bool hasFocus);
  static void Pause(bool pauseStatus);
  // Destroys the singletons newest first; the frame lists keep their
  // (disposed, skipped) entries.
  static void Close();

  // Drops every singleton object and hook list, so that a new launch starts
  // from nothing (tests and a second run in one process). Close first.
  static void Reset();

  static std::size_t SingletonCount();

 private:
  struct State;
  static State& S();
};

}  // namespace Velloran
