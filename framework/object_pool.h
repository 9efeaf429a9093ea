#pragma once
// ObjectPool: idle objects by exact class, first in first out. The pool neither
// resets nor checks what it receives: callers clear objects before recycling
// them and recycle each object once. A queue keeps at most 1001 objects.
#include <typeindex>
#include <unordered_map>

#include "framework/object.h"
#include "framework/ring_queue.h"
#include "framework/singleton.h"

namespace Velloran {

class ObjectPool final : public Singleton<ObjectPool> {
 public:
  static constexpr std::size_t MaxIdle = 1000;  // a queue takes objects while it holds this many or fewer

  template <class T>
  Ref<T> Fetch() {
    Ref<Object> o = TryFetch(typeid(T));
    if (o) return Ref<T>(static_cast<T*>(o.Get()));
    return MakeRef<T>();
  }
  // The oldest idle object of that class, or null.
  Ref<Object> TryFetch(std::type_index type);
  // False when the queue was full and the object was not taken.
  bool Recycle(Ref<Object> obj);

  std::size_t IdleCount(std::type_index type) const;

 private:
  std::unordered_map<std::type_index, RingQueue<Ref<Object>>> pool;
};

}  // namespace Velloran
