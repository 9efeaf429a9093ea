#pragma once
// Callback lists of the engine's services and the handles that take a callback off again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.h"

namespace Engine {

// A callback's place in a CallbackList. Destroying or resetting the handle removes the callback;
// a handle whose list is gone does nothing. Move-only.
class Subscription {
 public:
  class ISource {
   public:
    virtual ~ISource() = default;
    virtual void Remove(std::uint64_t id) = 0;
  };

  Subscription() = default;
  Subscription(std::weak_ptr<ISource> source, std::uint64_t id) : source_(std::move(source)), id_(id) {}
  ~Subscription() { Reset(); }
  Subscription(Subscription&& other) noexcept
      : source_(std::move(other.source_)), id_(std::exchange(other.id_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      source_ = std::move(other.source_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  // Removes the callback; a callback removed while its list is being invoked is not called after
  // that. Later calls do nothing.
  void Reset() {
    if (id_ == 0) return;
    if (auto source = source_.lock()) source->Remove(id_);
    source_.reset();
    id_ = 0;
  }
  // Whether the callback is still in a list that still exists.
  bool IsActive() const { return id_ != 0 && !source_.expired(); }

 private:
  std::weak_ptr<ISource> source_;
  std::uint64_t id_ = 0;
};

// Callbacks called in the order they were added. Main thread only.
template <class... Args>
class CallbackList {
 public:
  CallbackList() : core_(std::make_shared<Core>()) {}
  CallbackList(const CallbackList&) = delete;
  CallbackList& operator=(const CallbackList&) = delete;

  // An empty callback throws std::invalid_argument.
  [[nodiscard]] Subscription Add(std::function<void(Args...)> callback) {
    if (!callback) throw std::invalid_argument("CallbackList::Add: empty callback");
    const std::uint64_t id = ++core_->lastId;
    core_->entries.push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(callback))});
    return Subscription(core_, id);
  }

  // Calls each callback that was in the list when the call began and is still in it. An exception
  // from a callback is logged as "<label>: <what>" and the others still run.
  void Invoke(std::string_view label, Args... args) {
    Core& core = *core_;
    const std::size_t count = core.entries.size();
    ++core.invoking;
    for (std::size_t i = 0; i < count; ++i) {
      // The shared copy keeps the callback alive should it remove itself.
      const std::shared_ptr<std::function<void(Args...)>> fn = core.entries[i].fn;
      if (fn == nullptr) continue;
      try {
        (*fn)(args...);
      } catch (const std::exception& e) {
        Console::Error(std::string(label) + ": " + e.what());
      }
    }
    if (--core.invoking == 0) core.Compact();
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (const Entry& e : core_->entries)
      if (e.fn != nullptr) ++n;
    return n;
  }

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<std::function<void(Args...)>> fn;  // nullptr: removed while invoking
  };
  struct Core final : Subscription::ISource {
    void Remove(std::uint64_t id) override {
      for (Entry& e : entries) {
        if (e.id == id) e.fn = nullptr;
      }
      if (invoking == 0) Compact();
    }
    void Compact() {
      std::erase_if(entries, [](const Entry& e) { return e.fn == nullptr; });
    }
    std::vector<Entry> entries;
    std::uint64_t lastId = 0;
    int invoking = 0;
  };
  std::shared_ptr<Core> core_;
};

}  // namespace Engine
