#pragma once
// ObjectPool: idle objects by exact class, first in first out. The pool neither
// resets nor checks what it receives: callers clear objects before recycling
// them and recycle each object once. A queue keeps at most 1001 objects.
#include <cstdint>
#include <memory>
#include <typeindex>
#include <utility>

#include "framework/class_key.h"
#include "framework/object.h"
#include "framework/ordered_map.h"
#include "framework/singleton.h"

namespace Velloran {

class ObjectPool final : public Singleton<ObjectPool> {
 public:
  static constexpr std::size_t MaxIdle = 1000;  // a queue takes objects while it holds this many or fewer

  // The idle objects of one class, oldest first, on a ring that grows to its
  // working size and then allocates nothing. It holds one reference to each.
  class Queue {
   public:
    Queue() = default;
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;
    ~Queue() {
      while (count_ != 0) Take()->Release();
    }
    std::size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    // The oldest object with its reference; the queue must not be empty.
    Object* Take() {
      Object* o = ring_[head_];
      head_ = (head_ + 1) & mask_;
      --count_;
      return o;
    }
    // Takes over the caller's reference to `o`.
    void Put(Object* o) {
      if (count_ == capacity_) Grow();
      ring_[(head_ + count_) & mask_] = o;
      ++count_;
    }

   private:
    void Grow() {
      const std::size_t capacity = capacity_ == 0 ? 8 : capacity_ * 2;
      auto ring = std::make_unique<Object*[]>(capacity);
      for (std::size_t i = 0; i < count_; ++i) ring[i] = ring_[(head_ + i) & mask_];
      ring_ = std::move(ring);
      capacity_ = capacity;
      mask_ = capacity - 1;
      head_ = 0;
    }
    std::unique_ptr<Object*[]> ring_;
    std::size_t capacity_ = 0;
    std::size_t mask_ = 0;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
  };

  template <class T>
  Ref<T> Fetch() {
    const KeyedClass& c = KeyedClassOf<T>();
    return Fetch<T>(c.key, c.cache);
  }
  // The same for a caller that keeps the class's queue in a cache of its own.
  template <class T>
  Ref<T> Fetch(const ComponentKey& type, const ClassCache& cache) {
    Queue* queue = Find(type, cache);
    if (queue != nullptr && !queue->Empty()) return Ref<T>(static_cast<T*>(queue->Take()), AdoptRef);
    return MakeRef<T>();
  }
  // The oldest idle object of that class, or null.
  Ref<Object> TryFetch(std::type_index type) { return TryFetch(ComponentKey(type)); }
  Ref<Object> TryFetch(const ComponentKey& type) {
    std::unique_ptr<Queue>* queue = pool.Find(type);
    if (queue == nullptr || (*queue)->Empty()) return nullptr;
    return Ref<Object>((*queue)->Take(), AdoptRef);
  }
  // False when the queue was full and the object was not taken.
  bool Recycle(Ref<Object> obj);
  // The same for a caller that knows the object's exact class.
  bool Recycle(Ref<Object> obj, const ComponentKey& type) { return Take(obj, QueueOf(type)); }
  bool Recycle(Ref<Object> obj, const ComponentKey& type, const ClassCache& cache) {
    return Take(obj, QueueOf(type, cache));
  }
  // Like Recycle, for an object of that exact class, taking the reference out of
  // `obj` only when the queue takes it (false, `obj` untouched, when it is full).
  template <class T>
  bool Keep(Ref<T>& obj, const ComponentKey& type, const ClassCache& cache) {
    Queue& queue = QueueOf(type, cache);
    if (queue.Count() > MaxIdle) return false;
    queue.Put(obj.Detach());
    return true;
  }
  // The same for an object of exact class T.
  template <class T>
  bool RecycleAs(Ref<Object> obj) {
    const KeyedClass& c = KeyedClassOf<T>();
    return Recycle(std::move(obj), c.key, c.cache);
  }

  std::size_t IdleCount(std::type_index type) const;

 private:
  static bool Take(Ref<Object>& obj, Queue& queue) {
    if (!obj || queue.Count() > MaxIdle) return false;
    queue.Put(obj.Detach());
    return true;
  }
  Queue* Find(const ComponentKey& type, const ClassCache& cache) {
    if (cache.owner == id_) return static_cast<Queue*>(const_cast<void*>(cache.found));
    std::unique_ptr<Queue>* queue = pool.Find(type);
    if (queue == nullptr) return nullptr;
    cache.found = queue->get();
    cache.owner = id_;
    return queue->get();
  }
  Queue& QueueOf(const ComponentKey& type, const ClassCache& cache) {
    if (cache.owner == id_) return *static_cast<Queue*>(const_cast<void*>(cache.found));
    Queue& queue = QueueOf(type);
    cache.found = &queue;
    cache.owner = id_;
    return queue;
  }
  Queue& QueueOf(const ComponentKey& type) {
    std::unique_ptr<Queue>& queue = pool[type];
    if (!queue) queue = std::make_unique<Queue>();
    return *queue;
  }

  // Queues are made once per class and never move or go while the pool lives, so
  // that the classes' caches can point at them.
  OrderedMap<ComponentKey, std::unique_ptr<Queue>, ComponentKeyHash> pool;
  static inline std::uint64_t lastId_ = 0;
  const std::uint64_t id_ = ++lastId_;
};

}  // namespace Velloran
