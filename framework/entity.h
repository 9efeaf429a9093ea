#pragma once
// Entity: a node of the one entity tree under the root scene "RootScene".
// An entity owns components (at most one per exact class) and children (by
// Id); its behaviour lives in systems that the event system runs at awake,
// update, destroy and deserialize.
//
// Lifetime: an entity's memory is reference counted (Ref<T>); its owner holds
// it, and disposing it detaches it, disposes its members and sets InstanceId
// to 0. Code that keeps an entity across a co_await, a timer or a callback
// holds an EntityRef<T>, which resolves to null once that incarnation is
// disposed, and checks it after every resume.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/class_key.h"
#include "framework/object.h"
#include "framework/ordered_map.h"
#include "framework/type_name.h"

namespace Velloran {

enum class EntityStatus : std::uint8_t {
  None = 0,
  IsFromPool = 1,
  IsRegister = 2,
  IsComponent = 4,
  IsCreated = 8,
  IsNew = 16,
};

// Marker interfaces: the entity classes that have systems of these kinds.
// Only IDestroy has an effect at run time (Dispose runs destroy systems).
class IAwake {};
template <class... A>
class IAwakeArgs {};
class IUpdate {};
class ILateUpdate {};
class ILoad {};
class IDestroy {};
class IDeserialize {};
class IGetComponent {};

// Entities that belong in a serialised form of their owner.
class ISerializeToEntity {};

class EntityScene;
class Entity;

// What the framework needs of an entity's exact class, found once per class:
// the key its components, systems and pool queue are filed under, and whether
// it belongs in a serialised form of its owner and has destroy systems.
struct EntityClass {
  ComponentKey key;
  bool serializeToEntity;
  bool destroy;
  // The class's systems in EntityEventSystem and its queue in ObjectPool, as they last
  // found them.
  ClassCache systems;
  ClassCache poolQueue;
};
template <class T>
const EntityClass& EntityClassOf() {
  static const EntityClass c{ComponentKeyOf<T>(), std::is_convertible_v<T*, ISerializeToEntity*>,
                             std::is_convertible_v<T*, IDestroy*>, {}, {}};
  return c;
}

// Short-lived lists taken from ObjectPool: Create hands out an empty list,
// Dispose clears it and gives it back. Without a pool the list is simply freed.
template <class T>
class ListComponent final : public Object, public std::vector<T> {
 public:
  static Ref<ListComponent> Create();
  // Once per Create; the caller drops its reference afterwards.
  void Dispose();
  void Clear() { this->clear(); }
};

// A ListComponent held for one scope: taken from ObjectPool when made, given back
// when it goes. Reads as the list it holds (range-for, size, indexing).
template <class T>
class PooledList {
 public:
  PooledList();
  PooledList(PooledList&& o) noexcept : list_(std::move(o.list_)) {}
  PooledList(const PooledList&) = delete;
  PooledList& operator=(const PooledList&) = delete;
  PooledList& operator=(PooledList&&) = delete;
  ~PooledList();
  ListComponent<T>* operator->() const { return list_.Get(); }
  ListComponent<T>& operator*() const { return *list_; }
  auto begin() const { return list_->begin(); }
  auto end() const { return list_->end(); }
  std::size_t size() const { return list_->size(); }
  bool empty() const { return list_->empty(); }
  T& operator[](std::size_t i) const { return (*list_)[i]; }

 private:
  Ref<ListComponent<T>> list_;
};

class Entity : public Object {
 public:
  Entity() = default;
  ~Entity() override;

  std::int64_t InstanceId() const { return instanceId_; }
  void SetInstanceId(std::int64_t id) { instanceId_ = id; }
  std::int64_t Id() const { return id_; }
  void SetId(std::int64_t id) { id_ = id; }
  bool IsDisposed() const { return instanceId_ == 0; }

  bool IsFromPool() const { return Has(EntityStatus::IsFromPool); }
  void SetIsFromPool(bool v) { Set(EntityStatus::IsFromPool, v); }
  bool IsRegister() const { return Has(EntityStatus::IsRegister); }
  void SetIsRegister(bool v);
  bool IsComponent() const { return Has(EntityStatus::IsComponent); }
  bool IsCreated() const { return Has(EntityStatus::IsCreated); }
  bool IsNew() const { return Has(EntityStatus::IsNew); }
  std::uint8_t Status() const { return status_; }

  Entity* Parent() const { return parent_; }
  Entity* Domain() const { return domain_; }
  // The attach steps: as a child of, or as a component of, `parent`.
  void SetParent(Entity* parent);
  void SetComponentParent(Entity* parent);
  void SetDomain(Entity* domain);

  template <class T>
  T* GetParent() const {
    return dynamic_cast<T*>(parent_);
  }

  // --- components ---------------------------------------------------------
  // Creates a T, attaches it as a component and runs its awake systems with
  // the arguments (awake kind = the argument types as given). Throws
  // "entity already has component: <full class name>" for a second T.
  template <class T, class... A>
  T* AddComponent(A... args) {
    return AddComponentImpl<T, A...>(false, std::move(args)...);
  }
  template <class T, class... A>
  T* AddComponentFromPool(A... args) {
    return AddComponentImpl<T, A...>(true, std::move(args)...);
  }
  // A class known at run time: made by `factory`; its Id becomes the owner's.
  Entity* AddComponent(std::type_index type, const std::function<Ref<Entity>()>& factory, bool isFromPool = false);
  // Attaches an existing entity; no awake systems.
  Entity* AddComponent(Entity* component);

  template <class T>
  T* GetComponent() const {
    return static_cast<T*>(GetComponent(ComponentKeyOf<T>()));
  }
  Entity* GetComponent(std::type_index type) const { return GetComponent(ComponentKey(type)); }
  Entity* GetComponent(const ComponentKey& key) const;

  template <class T>
  void RemoveComponent() {
    RemoveComponent(ComponentKeyOf<T>());
  }
  void RemoveComponent(std::type_index type) { RemoveComponent(ComponentKey(type)); }
  void RemoveComponent(const ComponentKey& key);
  // Only when `component` is still the one stored under its class.
  void RemoveComponent(Entity* component);

  // --- children -----------------------------------------------------------
  template <class T, class... A>
  T* AddChild(A... args) {
    return AddChildImpl<T, A...>(false, NextId(), std::move(args)...);
  }
  template <class T, class... A>
  T* AddChildFromPool(A... args) {
    return AddChildImpl<T, A...>(true, NextId(), std::move(args)...);
  }
  template <class T, class... A>
  T* AddChildWithId(std::int64_t id, A... args) {
    return AddChildImpl<T, A...>(false, id, std::move(args)...);
  }
  // Attaches an existing entity; no awake systems.
  Entity* AddChild(Entity* child);

  template <class T>
  T* GetChild(std::int64_t id) const {
    return dynamic_cast<T*>(GetChildEntity(id));
  }
  Entity* GetChildEntity(std::int64_t id) const;

  // Members in enumeration order (copies: safe to walk while they change).
  std::vector<Entity*> ComponentList() const;
  std::vector<Entity*> ChildList() const;
  std::size_t ComponentCount() const { return components_ ? components_->Count() : 0; }
  std::size_t ChildCount() const { return children_ ? children_->Count() : 0; }
  bool HasComponentsMap() const { return components_ != nullptr; }
  bool HasChildrenMap() const { return children_ != nullptr; }

  // Disposes the entity and everything under it; nothing when disposed.
  virtual void Dispose();

  std::string ClassName() const { return ShortTypeName(typeid(*this)); }
  // This entity's exact class (found on first use when it was not made by Create).
  const EntityClass& Class() const { return class_ ? *class_ : FindClass(); }

 protected:
  friend class EntityScene;
  // The containers come from ObjectPool when first needed and go back to it
  // as soon as they are empty (and at Dispose), so leaf entities carry none.
  class ComponentMap final : public Object, public OrderedMap<ComponentKey, Ref<Entity>, ComponentKeyHash> {};
  class ChildMap final : public Object, public OrderedMap<std::int64_t, Ref<Entity>> {};
  using MemberList = ListComponent<Ref<Entity>>;

  bool Has(EntityStatus f) const { return (status_ & static_cast<std::uint8_t>(f)) != 0; }
  void Set(EntityStatus f, bool v) {
    if (v)
      status_ |= static_cast<std::uint8_t>(f);
    else
      status_ &= static_cast<std::uint8_t>(~static_cast<std::uint8_t>(f));
  }
  void SetRawParent(Entity* p) { parent_ = p; }
  void SetRawDomain(Entity* d) { domain_ = d; }
  ChildMap& Children();
  ComponentMap& Components();

 private:
  template <class T>
  static Ref<T> Create(bool fromPool);
  static std::int64_t NextId();

  template <class T, class... A>
  T* AddComponentImpl(bool fromPool, A... args);
  template <class T, class... A>
  T* AddChildImpl(bool fromPool, std::int64_t id, A... args);

  void CheckAttach(Entity* parent) const;
  // Refuses a new member of class `member` while this entity has no domain
  // or is being disposed (the texts name the member's class, then this one's).
  void CheckOwner(std::type_index member) const {
    if (domain_ == nullptr || instanceId_ == 0) RefuseMember(member);
  }
  [[noreturn, gnu::cold]] void RefuseMember(std::type_index member) const;
  void Attach(Entity* parent, bool asComponent);
  // Attach for an entity just made by Create (no parent, no domain) to an owner
  // that CheckOwner has passed.
  void AttachCreated(Entity* parent, bool asComponent);
  // False (and no change) when the slot is taken.
  bool AddToChildren(Entity* child);
  bool AddToComponents(Entity* component);
  void RemoveFromChildren(Entity* child);
  void RemoveFromComponents(Entity* component);
  void RunAwake();  // awake with no arguments, through the event system
  void RunDestroy();
  void RunDeserialize();
  void RegisterWithEventSystem();
  static void RecycleToPool(Entity* e);
  static void RemoveFromDB(MemberList*& db, Entity* e, bool isNew);
  const EntityClass& FindClass() const;

  template <class C>
  static C* TakeContainer();
  template <class C>
  static void GiveBack(C*& container);

  ComponentMap* components_ = nullptr;
  ChildMap* children_ = nullptr;
  MemberList* componentsDB_ = nullptr;
  MemberList* childrenDB_ = nullptr;
  mutable const EntityClass* class_ = nullptr;
  std::int64_t instanceId_ = 0;
  std::int64_t id_ = 0;
  Entity* parent_ = nullptr;
  Entity* domain_ = nullptr;
  std::uint8_t status_ = 0;
};

// A domain: an entity that is its own scene. The game has one, "RootScene".
class EntityScene final : public Entity {
 public:
  // parent null: the scene is its own parent; else it is added to the
  // parent's children under its Id, without a domain change.
  EntityScene(std::int64_t id, std::int64_t instanceId, std::string sceneName, Entity* parent);
  std::string SceneName;
};

class EntitySceneFactory {
 public:
  static Ref<EntityScene> CreateScene(const std::string& sceneName, Entity* parent);
  static Ref<EntityScene> CreateScene(std::int64_t id, std::int64_t instanceId, const std::string& sceneName,
                                      Entity* parent);
};

class EntitySceneHelper {
 public:
  static EntityScene* DomainScene(const Entity* entity);
};

// A checked reference: Get() is the entity while the incarnation it was made
// from lives, and null once that one is disposed (or recycled and reused).
template <class T>
class EntityRef {
 public:
  EntityRef() = default;
  EntityRef(T* entity) : ref_(entity), instanceId_(entity ? entity->InstanceId() : 0) {}
  T* Get() const {
    T* e = ref_.Get();
    return e && instanceId_ != 0 && e->InstanceId() == instanceId_ ? e : nullptr;
  }
  T* operator->() const {
    T* e = Get();
    if (!e) throw std::runtime_error("entity reference is gone: " + ShortTypeName<T>());
    return e;
  }
  // The entity, or null once gone: an EntityRef reads like the pointer it checks.
  operator T*() const { return Get(); }
  std::int64_t InstanceId() const { return instanceId_; }
  void Reset() {
    ref_ = nullptr;
    instanceId_ = 0;
  }

 private:
  Ref<T> ref_;
  std::int64_t instanceId_ = 0;
};

// Disposed entities are kept alive until the end of the frame, so a raw pointer
// taken during the frame stays valid (reads IsDisposed) until then. Flushed by
// Game at the start of every frame and at Reset.
class Graveyard {
 public:
  static void Keep(Ref<Object> o);
  static void Flush();
  static std::size_t Count();
};

// Runs the awake systems of a kind (declared in event_system.h).
namespace detail {
void AwakeEntity(Entity* e);
template <class... A>
void AwakeEntityArgs(Entity* e, A... args);
}  // namespace detail

}  // namespace Velloran

#include "framework/entity_impl.h"
