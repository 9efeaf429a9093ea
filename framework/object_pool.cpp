#include "framework/object_pool.h"

namespace Velloran {

Ref<Object> ObjectPool::TryFetch(const ComponentKey& type) {
  RingQueue<Ref<Object>>* queue = pool.Find(type);
  if (queue == nullptr || queue->Empty()) return nullptr;
  return queue->Dequeue();
}

bool ObjectPool::Recycle(Ref<Object> obj) {
  if (!obj) return false;
  const ComponentKey type(typeid(*obj));
  return Recycle(std::move(obj), type);
}

bool ObjectPool::Recycle(Ref<Object> obj, const ComponentKey& type) {
  if (!obj) return false;
  RingQueue<Ref<Object>>& queue = pool[type];
  if (queue.Count() > MaxIdle) return false;
  queue.Enqueue(std::move(obj));
  return true;
}

std::size_t ObjectPool::IdleCount(std::type_index type) const {
  const RingQueue<Ref<Object>>* queue = pool.Find(ComponentKey(type));
  return queue == nullptr ? 0 : queue->Count();
}

}  // namespace Velloran
