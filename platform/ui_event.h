#pragma once
// Listener lists of UI elements (a button's click, a toggle's value change).
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"

namespace Engine {

// Listeners called in the order they were added. A notice reaches exactly the listeners present
// when it began: one removed while it runs is still called by it, one added while it runs waits
// for the next notice. Copies (cloned elements) start without listeners. Main thread only.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent&) {}
  UiEvent& operator=(const UiEvent&) = delete;

  // Returns the listener's id (> 0) for RemoveListener. An empty listener throws std::invalid_argument.
  int AddListener(Listener listener) {
    if (!listener) throw std::invalid_argument("UiEvent::AddListener: empty listener");
    entries_.push_back({++lastId_, std::make_shared<Listener>(std::move(listener))});
    return lastId_;
  }
  // False when no listener has that id.
  bool RemoveListener(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->id == id) {
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }
  void RemoveAllListeners() { entries_.clear(); }
  std::size_t ListenerCount() const { return entries_.size(); }

  // An exception from a listener is logged and the others still run.
  void Invoke(Args... args) {
    // The outermost notice reuses one snapshot (no allocation once warm); a nested one copies.
    std::vector<std::shared_ptr<Listener>> nested;
    std::vector<std::shared_ptr<Listener>>& list = invoking_ == 0 ? snapshot_ : nested;
    list.clear();
    for (const Entry& e : entries_) list.push_back(e.fn);
    ++invoking_;
    for (std::size_t i = 0; i < list.size(); ++i) {
      try {
        (*list[i])(args...);
      } catch (const std::exception& e) {
        Console::Error(std::string("UI listener: ") + e.what());
      }
    }
    --invoking_;
    list.clear();
  }

 private:
  struct Entry {
    int id;
    std::shared_ptr<Listener> fn;
  };
  std::vector<Entry> entries_;
  std::vector<std::shared_ptr<Listener>> snapshot_;
  int lastId_ = 0;
  int invoking_ = 0;
};

}  // namespace Engine
