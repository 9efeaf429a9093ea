#include "framework/object_pool.h"

namespace Velloran {

Ref<Object> ObjectPool::TryFetch(std::type_index type) {
  auto it = pool.find(type);
  if (it == pool.end() || it->second.Empty()) return nullptr;
  return it->second.Dequeue();
}

bool ObjectPool::Recycle(Ref<Object> obj) {
  if (!obj) return false;
  auto& queue = pool[std::type_index(typeid(*obj))];
  if (queue.Count() > MaxIdle) return false;
  queue.Enqueue(std::move(obj));
  return true;
}

std::size_t ObjectPool::IdleCount(std::type_index type) const {
  auto it = pool.find(type);
  return it == pool.end() ? 0 : it->second.Count();
}

}  // namespace Velloran
