/*
 * Holds the pool operations that look up a queue by an object's runtime class or by a given type.
 */
#include "framework/object_pool.h"

namespace Velloran {

bool ObjectPool::Recycle(Ref<Object> obj) {
  if (!obj) return false;
  // Read before obj is moved from.
  const ComponentKey type(typeid(*obj));
  return Recycle(std::move(obj), type);
}

std::size_t ObjectPool::IdleCount(std::type_index type) const {
  const std::unique_ptr<Queue>* queue = pool.Find(ComponentKey(type));
  return queue == nullptr ? 0 : (*queue)->Count();
}

}  // namespace Velloran
