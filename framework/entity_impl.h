/*
 * Makes entities, containers and scratch lists, from ObjectPool or the heap, and attaches new
 * members to their owner. AddComponentImpl and AddChildImpl share one order: check the owner,
 * create, attach, then run awake, so awake code starts on an attached entity. Pooled entities need
 * a registered ObjectPool, while containers and lists fall back to MakeRef.
 */
#pragma once
// Template members of Entity (included at the end of entity.h).
#include "framework/object_pool.h"

namespace Velloran {

template <class T>
Ref<T> Entity::Create(bool fromPool) {
  static_assert(std::is_base_of_v<Entity, T>, "entities derive from Entity");
  Ref<T> e;
  if (fromPool) {
    ObjectPool* pool = ObjectPool::Instance();
    if (pool == nullptr) throw std::runtime_error("ObjectPool is not registered");
    const EntityClass& c = EntityClassOf<T>();
    e = pool->Fetch<T>(c.key, c.poolQueue);
  } else {
    e = MakeRef<T>();
  }
  // Qualified: an entity class may have members of these names (NumericComponent::Set).
  e->class_ = &EntityClassOf<T>();
  e->Entity::SetIsFromPool(fromPool);
  e->Entity::Set(EntityStatus::IsCreated, true);
  e->Entity::Set(EntityStatus::IsNew, true);
  return e;
}

// Detach leaves one counted reference in the raw pointer; GiveBack must adopt it later, or the
// container is never released.
template <class C>
C* Entity::TakeContainer() {
  ObjectPool* pool = ObjectPool::Instance();
  Ref<C> c = pool ? pool->Fetch<C>() : MakeRef<C>();
  return c.Detach();
}

template <class C>
void Entity::GiveBack(C*& container) {
  // The owner's field is null before Clear releases the members, so code run by their destructors
  // finds no half-cleared container.
  Ref<C> c(std::exchange(container, nullptr), AdoptRef);
  c->Clear();
  if (ObjectPool* pool = ObjectPool::Instance()) {
    const KeyedClass& k = KeyedClassOf<C>();
    pool->Keep(c, k.key, k.cache);
  }
}

template <class T>
Ref<ListComponent<T>> ListComponent<T>::Create() {
  ObjectPool* pool = ObjectPool::Instance();
  return pool ? pool->Fetch<ListComponent>() : MakeRef<ListComponent>();
}

template <class T>
void ListComponent<T>::Dispose() {
  this->clear();
  if (ObjectPool* pool = ObjectPool::Instance()) pool->RecycleAs<ListComponent>(Ref<Object>(this));
}

template <class T>
PooledList<T>::PooledList() : list_(ListComponent<T>::Create()) {}

template <class T>
PooledList<T>::~PooledList() {
  // A moved-from PooledList holds null, so only the final holder gives the list back.
  if (list_) list_->Dispose();
}

template <class T, class... A>
T* Entity::AddComponentImpl(bool fromPool, A... args) {
  CheckOwner(typeid(T));
  // Tested before Create, so a refused duplicate takes nothing from the pool and runs no awake.
  if (components_ && components_->Contains(ComponentKeyOf<T>()))
    throw std::runtime_error("entity already has component: " + FullTypeName<T>());
  Ref<T> component = Create<T>(fromPool);
  component->AttachCreated(this, true);
  T* raw = component.Get();
  if constexpr (sizeof...(A) == 0)
    detail::AwakeEntity(raw);
  else
    detail::AwakeEntityArgs<A...>(raw, std::move(args)...);
  return raw;
}

template <class T, class... A>
T* Entity::AddChildImpl(bool fromPool, std::int64_t id, A... args) {
  CheckOwner(typeid(T));
  Ref<T> child = Create<T>(fromPool);
  // Children are filed by Id, so it has to be set before attaching.
  child->SetId(id);
  child->AttachCreated(this, false);
  T* raw = child.Get();
  if constexpr (sizeof...(A) == 0)
    detail::AwakeEntity(raw);
  else
    detail::AwakeEntityArgs<A...>(raw, std::move(args)...);
  return raw;
}

}  // namespace Velloran

#include "framework/event_system.h"
