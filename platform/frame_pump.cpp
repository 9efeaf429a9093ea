/*
 * Keeps a process-wide list of pumps and runs them in the order they registered. Pumps may
 * register and unregister while PumpAll is running, so removal then only empties a slot, and the
 * outermost PumpAll drops the empty slots at its end. Nothing here locks.
 */
#include "platform/frame_pump.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/behaviour.h"
#include "platform/console.h"

namespace Engine {

namespace {

struct PumpList {
  std::vector<IFramePump*> pumps;  // nullptr: unregistered while pumping
  // Depth of running PumpAll calls; above zero, entries must not move.
  int pumping = 0;
};

// Never destroyed: services made on first use unregister from their destructors at exit, after
// ordinary statics may already be gone.
PumpList& List() {
  static PumpList* list = new PumpList();
  return *list;
}

}  // namespace

void FramePumps::Register(IFramePump* pump) {
  if (pump == nullptr) throw std::invalid_argument("FramePumps::Register: null pump");
  PumpList& list = List();
  if (std::find(list.pumps.begin(), list.pumps.end(), pump) != list.pumps.end()) return;
  list.pumps.push_back(pump);
}

void FramePumps::Unregister(const IFramePump* pump) {
  if (pump == nullptr) return;
  PumpList& list = List();
  auto it = std::find(list.pumps.begin(), list.pumps.end(), pump);
  if (it == list.pumps.end()) return;
  // Erasing would shift the entries under the loop: with A, B, C and A removing itself at index 0,
  // B would move to 0 and index 1 would run C, skipping B.
  if (list.pumping > 0) {
    *it = nullptr;
  } else {
    list.pumps.erase(it);
  }
}

bool FramePumps::IsRegistered(const IFramePump* pump) {
  if (pump == nullptr) return false;
  const PumpList& list = List();
  return std::find(list.pumps.begin(), list.pumps.end(), pump) != list.pumps.end();
}

std::size_t FramePumps::Count() {
  const PumpList& list = List();
  return static_cast<std::size_t>(
      std::count_if(list.pumps.begin(), list.pumps.end(), [](const IFramePump* p) { return p != nullptr; }));
}

void FramePumps::PumpAll() {
  PumpList& list = List();
  // Fixed before the loop so that pumps added during it wait for the next call. Indexes are used
  // because push_back may reallocate the vector.
  const std::size_t count = list.pumps.size();
  ++list.pumping;
  for (std::size_t i = 0; i < count; ++i) {
    IFramePump* pump = list.pumps[i];
    if (pump == nullptr) continue;
    try {
      pump->Pump();
    } catch (const std::exception& e) {
      Console::Error(std::string("frame pump ") + DemangledName(typeid(*pump)) + ": " + e.what());
    }
  }
  if (--list.pumping == 0) {
    list.pumps.erase(std::remove(list.pumps.begin(), list.pumps.end(), nullptr), list.pumps.end());
  }
}

}  // namespace Engine
