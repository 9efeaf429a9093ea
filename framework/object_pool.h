#pragma once
// ObjectPool: idle objects by exact class, first in first out. The pool neither
// resets nor checks what it receives: callers clear objects before recycling
// them and recycle each object once. A queue keeps at most 1001 objects.
#include <typeindex>

#include "framework/class_key.h"
#include "framework/object.h"
#include "framework/ordered_map.h"
#include "framework/ring_queue.h"
#include "framework/singleton.h"

namespace Velloran {

class ObjectPool final : public Singleton<ObjectPool> {
 public:
  static constexpr std::size_t MaxIdle = 1000;  // a queue takes objects while it holds this many or fewer

  template <class T>
  Ref<T> Fetch() {
    Ref<Object> o = TryFetch(ComponentKeyOf<T>());
    if (o) return Ref<T>(static_cast<T*>(o.Detach()), AdoptRef);
    return MakeRef<T>();
  }
  // The oldest idle object of that class, or null.
  Ref<Object> TryFetch(std::type_index type) { return TryFetch(ComponentKey(type)); }
  Ref<Object> TryFetch(const ComponentKey& type) {
    RingQueue<Ref<Object>>* queue = pool.Find(type);
    if (queue == nullptr || queue->Empty()) return nullptr;
    return queue->Dequeue();
  }
  // False when the queue was full and the object was not taken.
  bool Recycle(Ref<Object> obj);
  // The same for a caller that knows the object's exact class.
  bool Recycle(Ref<Object> obj, const ComponentKey& type) {
    if (!obj) return false;
    RingQueue<Ref<Object>>& queue = pool[type];
    if (queue.Count() > MaxIdle) return false;
    queue.Enqueue(std::move(obj));
    return true;
  }

  std::size_t IdleCount(std::type_index type) const;

 private:
  OrderedMap<ComponentKey, RingQueue<Ref<Object>>, ComponentKeyHash> pool;
};

}  // namespace Velloran
