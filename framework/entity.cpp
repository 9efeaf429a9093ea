/*
 * Maintains the entity tree: an entity holds components by class and children by id, and takes its
 * domain from its parent. Entering a first domain assigns the InstanceId, files the entity in
 * Root, registers it with the event system and carries the domain down to its members. Dispose
 * undoes this: it unregisters, zeroes the InstanceId, disposes the members, runs the destroy
 * system, leaves the parent and ends in the pool or the Graveyard. IdGenerator must exist before
 * an entity first enters a domain; a missing Root or event system is tolerated.
 */
#include "framework/entity.h"

#include <memory>
#include <unordered_map>

#include "framework/event_system.h"
#include "framework/id_generator.h"
#include "framework/root.h"

namespace Velloran {

Entity::~Entity() {
  // The containers are made on first use, so any of them may be null.
  for (Object* c : {static_cast<Object*>(components_), static_cast<Object*>(children_),
                    static_cast<Object*>(componentsDB_), static_cast<Object*>(childrenDB_)})
    if (c) c->Release();
}

const EntityClass& Entity::FindClass() const {
  // Interned by class: an entity made outside Create (a factory, a scene)
  // finds its class once.
  // Never destroyed: entities may still be disposed by other objects' destructors at exit.
  static auto& classes = *new std::unordered_map<std::type_index, std::unique_ptr<EntityClass>>();
  // typeid names the most derived class only once construction is complete: a first call from a
  // base constructor would intern the base class instead. The interface casts below run once per
  // class, and class_ then spares this entity the map lookup.
  std::unique_ptr<EntityClass>& c = classes[std::type_index(typeid(*this))];
  if (!c)
    c = std::make_unique<EntityClass>(EntityClass{ComponentKey(typeid(*this)),
                                                  dynamic_cast<const ISerializeToEntity*>(this) != nullptr,
                                                  dynamic_cast<const IDestroy*>(this) != nullptr, {}, {}});
  class_ = c.get();
  return *class_;
}

std::int64_t Entity::NextId() {
  IdGenerator* ids = IdGenerator::Instance();
  if (ids == nullptr) throw std::runtime_error("IdGenerator is not registered");
  return ids->GenerateId();
}

Entity::ChildMap& Entity::Children() {
  // Made on demand, so code that only reads tests children_ itself and leaves a childless entity
  // without a map.
  if (!children_) children_ = TakeContainer<ChildMap>();
  return *children_;
}

Entity::ComponentMap& Entity::Components() {
  if (!components_) components_ = TakeContainer<ComponentMap>();
  return *components_;
}

// Root files entities by instanceId_, so the id must be set before registering and still be intact
// when unregistering. The event system is told only of registration.
void Entity::SetIsRegister(bool v) {
  if (IsRegister() == v) return;
  Set(EntityStatus::IsRegister, v);
  Root* root = Root::Instance();
  if (v) {
    if (root) root->Add(this);
    RegisterWithEventSystem();
  } else if (root) {
    root->Remove(instanceId_);
  }
}

void Entity::RegisterWithEventSystem() {
  if (EntityEventSystem* es = EntityEventSystem::Instance()) es->RegisterSystem(this);
}

void Entity::CheckAttach(Entity* parent) const {
  if (parent == nullptr) throw std::runtime_error("cant set parent null: " + ClassName());
  if (parent == this) throw std::runtime_error("cant set parent self: " + ClassName());
  parent->CheckOwner(typeid(*this));
}

// Both paths throw; the domain only selects the message.
void Entity::RefuseMember(std::type_index member) const {
  if (domain_ == nullptr)
    throw std::runtime_error("cant set parent because parent domain is null: " + ShortTypeName(member) + " " +
                             ClassName());
  // In a domain but without an InstanceId: this entity is being disposed (a
  // member's destroy system is running), and its members go with it.
  throw std::runtime_error("cant set parent because parent is being disposed: " + ShortTypeName(member) + " " +
                           ClassName());
}

void Entity::SetParent(Entity* parent) { Attach(parent, false); }
void Entity::SetComponentParent(Entity* parent) { Attach(parent, true); }

// The attach steps: checks first (nothing changes on a refusal), then leave
// the old container, whichever it is, then join the new one and its domain.
void Entity::Attach(Entity* parent, bool asComponent) {
  CheckAttach(parent);
  // Only the same parent in the same role is a no-op: a child can still become a component of the
  // parent it already has.
  if (parent_ == parent && IsComponent() == asComponent) return;
  // A parent takes one component per class but one child per id: a second component of a class is
  // refused, while two children of one class with ids 7 and 8 both fit. Finding this very entity
  // in the slot is no conflict.
  if (asComponent) {
    const ComponentKey& type = Class().key;
    if (parent->components_) {
      if (Ref<Entity>* taken = parent->components_->Find(type); taken && taken->Get() != this)
        throw std::runtime_error("entity already has component: " + FullTypeName(type.type));
    }
  } else if (parent->children_) {
    if (Ref<Entity>* taken = parent->children_->Find(id_); taken && taken->Get() != this)
      throw std::runtime_error("entity already has child: " + std::to_string(id_) + " " + parent->ClassName() +
                               " " + ClassName());
  }
  // The old container may hold the last reference; without this one, leaving it could free the
  // entity before it joins the new parent.
  Ref<Entity> keep(this);
  if (parent_) {
    // The flag still describes the old role here, so it must be read before Set changes it below.
    if (IsComponent())
      parent_->RemoveFromComponents(this);
    else
      parent_->RemoveFromChildren(this);
  }
  parent_ = parent;
  Set(EntityStatus::IsComponent, asComponent);
  if (asComponent)
    parent->AddToComponents(this);
  else
    parent->AddToChildren(this);
  // Comes last because a first domain registers and may deserialise the entity, and that code
  // should find the parent already in place.
  SetDomain(parent->Domain());
}

// The short path for a new entity: there is no old container to leave, and the duplicate test is
// left to the map's Add. CheckAttach is not run here, so the parent must be non-null and already
// checked. parent_ is set only after a successful Add, so a refused entity stays unattached.
void Entity::AttachCreated(Entity* parent, bool asComponent) {
  if (parent_ != nullptr || domain_ != nullptr) return Attach(parent, asComponent);
  if (asComponent) {
    if (!parent->AddToComponents(this))
      throw std::runtime_error("entity already has component: " + FullTypeName(Class().key.type));
  } else if (!parent->AddToChildren(this)) {
    throw std::runtime_error("entity already has child: " + std::to_string(id_) + " " + parent->ClassName() + " " +
                             ClassName());
  }
  parent_ = parent;
  Set(EntityStatus::IsComponent, asComponent);
  SetDomain(parent->Domain());
}

// False for an id already present, with both containers unchanged. The DB list repeats just the
// members whose class is ISerializeToEntity; SetDomain rebuilds the maps from it.
bool Entity::AddToChildren(Entity* child) {
  if (!Children().Add(child->Id(), Ref<Entity>(child))) return false;
  if (child->Class().serializeToEntity) {
    if (!childrenDB_) childrenDB_ = TakeContainer<MemberList>();
    childrenDB_->push_back(Ref<Entity>(child));
  }
  return true;
}

bool Entity::AddToComponents(Entity* component) {
  if (!Components().Add(component->Class().key, Ref<Entity>(component))) return false;
  if (component->Class().serializeToEntity) {
    if (!componentsDB_) componentsDB_ = TakeContainer<MemberList>();
    componentsDB_->push_back(Ref<Entity>(component));
  }
  return true;
}

void Entity::RemoveFromDB(MemberList*& db, Entity* e, bool isNew) {
  if (!db) return;
  for (auto it = db->begin(); it != db->end(); ++it) {
    if (it->Get() == e) {
      db->erase(it);
      break;
    }
  }
  // An emptied list is given back only when the owner is flagged IsNew; otherwise the empty list
  // stays with it.
  if (db->empty() && isNew) GiveBack(db);
}

// The callers hold a reference to the member, so leaving the map frees nothing.
void Entity::RemoveFromChildren(Entity* child) {
  if (children_) {
    children_->Remove(child->Id());
    // The map goes back once its last member leaves, so children_ must be tested again after this
    // call.
    if (children_->Empty()) GiveBack(children_);
  }
  if (child->Class().serializeToEntity) RemoveFromDB(childrenDB_, child, IsNew());
}

void Entity::RemoveFromComponents(Entity* component) {
  if (components_) {
    components_->Remove(component->Class().key);
    if (components_->Empty()) GiveBack(components_);
  }
  if (component->Class().serializeToEntity) RemoveFromDB(componentsDB_, component, IsNew());
}

// Moves the entity and everything below it to a domain. Only the first domain assigns an
// InstanceId and registers; a later move from one scene to another keeps both. An entity already
// in the domain returns at once, and its members are not visited.
void Entity::SetDomain(Entity* domain) {
  if (domain == nullptr) throw std::runtime_error("domain cant set null: " + ClassName());
  if (domain_ == domain) return;
  Entity* previous = domain_;
  domain_ = domain;
  if (previous == nullptr) {
    IdGenerator* ids = IdGenerator::Instance();
    if (ids == nullptr) throw std::runtime_error("IdGenerator is not registered");
    // Must precede SetIsRegister, which files the entity in Root under this id.
    instanceId_ = ids->GenerateInstanceId();
    SetIsRegister(true);
    // Rebuild the maps of an entity restored from a serialised form.
    if (componentsDB_) {
      // The map is filled directly because AddToComponents would append to the very list being
      // walked. The members get their domain from the loops further down.
      for (Ref<Entity>& c : *componentsDB_) {
        c->Set(EntityStatus::IsComponent, true);
        Components().Set(c->Class().key, c);
        c->parent_ = this;
      }
    }
    if (childrenDB_) {
      for (Ref<Entity>& c : *childrenDB_) {
        c->Set(EntityStatus::IsComponent, false);
        Children().Set(c->Id(), c);
        c->parent_ = this;
      }
    }
  }
  // ChildList is a copy, so a deserialise system run for one member may add or remove siblings
  // without upsetting the loop.
  if (children_)
    for (Entity* child : ChildList()) child->SetDomain(domain);
  if (components_)
    for (Entity* component : ComponentList()) component->SetDomain(domain);
  // Entities made by AddComponent are flagged IsCreated beforehand and skip this. A restored one
  // is deserialised once, after its members, since their SetDomain has already returned.
  if (!IsCreated()) {
    Set(EntityStatus::IsCreated, true);
    RunDeserialize();
  }
}

Entity* Entity::AddComponent(std::type_index type, const std::function<Ref<Entity>()>& factory, bool isFromPool) {
  CheckOwner(type);
  if (components_ && components_->Contains(ComponentKey(type)))
    throw std::runtime_error("entity already has component: " + FullTypeName(type));
  Ref<Entity> component;
  if (isFromPool) {
    ObjectPool* pool = ObjectPool::Instance();
    if (pool == nullptr) throw std::runtime_error("ObjectPool is not registered");
    Ref<Object> o = pool->TryFetch(type);
    // An empty pool falls back to the factory. If the pooled object is not an Entity, the cast
    // gives null and the method returns null.
    component = o ? Ref<Entity>(dynamic_cast<Entity*>(o.Get())) : factory();
  } else {
    component = factory();
  }
  if (!component) return nullptr;
  component->SetIsFromPool(isFromPool);
  // The flags must be set before attaching: SetDomain reads IsCreated and would otherwise run the
  // deserialise system on a new component.
  component->Set(EntityStatus::IsCreated, true);
  component->Set(EntityStatus::IsNew, true);
  // A component shares its owner's Id; its own InstanceId is what tells the two apart.
  component->SetId(id_);
  component->SetComponentParent(this);
  Entity* raw = component.Get();
  // Awake runs last, when the component already has its parent, domain and InstanceId.
  detail::AwakeEntity(raw);
  return raw;
}

// Takes over an existing entity: it keeps its own Id, and this overload runs no awake system.
Entity* Entity::AddComponent(Entity* component) {
  const ComponentKey& type = component->Class().key;
  if (components_ && components_->Contains(type))
    throw std::runtime_error("entity already has component: " + FullTypeName(type.type));
  component->SetComponentParent(this);
  return component;
}

Entity* Entity::AddChild(Entity* child) {
  child->SetParent(this);
  return child;
}

Entity* Entity::GetComponent(const ComponentKey& type) const {
  if (!components_) return nullptr;
  const Ref<Entity>* c = components_->Find(type);
  return c ? c->Get() : nullptr;
}

Entity* Entity::GetChildEntity(std::int64_t id) const {
  if (!children_) return nullptr;
  const Ref<Entity>* c = children_->Find(id);
  return c ? c->Get() : nullptr;
}

// A snapshot of plain pointers: the caller may change the map while walking it, but the list keeps
// no member alive.
std::vector<Entity*> Entity::ComponentList() const {
  std::vector<Entity*> out;
  if (components_) components_->ForEach([&](const ComponentKey&, const Ref<Entity>& e) { out.push_back(e.Get()); });
  return out;
}

std::vector<Entity*> Entity::ChildList() const {
  std::vector<Entity*> out;
  if (children_) children_->ForEach([&](const std::int64_t&, const Ref<Entity>& e) { out.push_back(e.Get()); });
  return out;
}

void Entity::RemoveComponent(const ComponentKey& type) {
  if (IsDisposed() || !components_) return;
  Ref<Entity>* found = components_->Find(type);
  if (!found) return;
  // Holds the member across the removal, which drops the map's reference and may give back the map
  // that `found` points into. The member leaves before it is disposed, so its destroy system no
  // longer finds it through the owner.
  Ref<Entity> c = *found;
  RemoveFromComponents(c.Get());
  c->Dispose();
}

void Entity::RemoveComponent(Entity* component) {
  if (IsDisposed() || !components_ || component == nullptr) return;
  Ref<Entity>* found = components_->Find(component->Class().key);
  // Dispose calls this with its InstanceId already 0. If the map still holds that component, 0
  // equals 0: it is removed, and the nested Dispose returns at once. If another component of the
  // class has taken the slot, its InstanceId is not 0 and it stays.
  if (!found || (*found)->InstanceId() != component->InstanceId()) return;
  Ref<Entity> c = *found;
  RemoveFromComponents(c.Get());
  c->Dispose();
}

void Entity::RunDestroy() {
  if (EntityEventSystem* es = EntityEventSystem::Instance()) es->Destroy(this);
}

void Entity::RunDeserialize() {
  if (EntityEventSystem* es = EntityEventSystem::Instance()) es->Deserialize(this);
}

void Entity::Dispose() {
  // Makes a repeated or nested call harmless, for instance when a destroy system disposes its own
  // entity.
  if (instanceId_ == 0) return;
  // Leaving the parent's map may drop the last reference while this method is still running.
  Ref<Entity> keep(this);
  // Has to come before the id is zeroed, because Root removes the entry by that id.
  SetIsRegister(false);
  instanceId_ = 0;

  // The maps are walked in place: with InstanceId 0 nothing can join or leave
  // them (members do not leave a disposed owner, and attaching is refused).
  if (components_) {
    components_->ForEach([](const ComponentKey&, const Ref<Entity>& c) { c->Dispose(); });
    GiveBack(components_);
    if (componentsDB_) {
      componentsDB_->clear();
      if (IsNew()) GiveBack(componentsDB_);
    }
  }
  if (children_) {
    children_->ForEach([](const std::int64_t&, const Ref<Entity>& c) { c->Dispose(); });
    GiveBack(children_);
    if (childrenDB_) {
      childrenDB_->clear();
      if (IsNew()) GiveBack(childrenDB_);
    }
  }

  // The members are gone by now, but domain_ and parent_ are still set, so a destroy system can
  // reach its scene and its parent.
  if (Class().destroy) RunDestroy();

  domain_ = nullptr;
  // A parent that is being disposed is walking its own map, so its members must not remove
  // themselves from it.
  if (parent_ && !parent_->IsDisposed()) {
    if (IsComponent())
      parent_->RemoveComponent(this);
    else
      parent_->RemoveFromChildren(this);
  }
  parent_ = nullptr;
  // Read before status_ is cleared. The clearing lets a pooled entity come back without its old
  // flags.
  bool fromPool = IsFromPool();
  status_ = 0;
  // A full pool does not take it: it is freed at the end of the frame like
  // any other entity, so raw pointers taken this frame stay readable.
  ObjectPool* pool = fromPool ? ObjectPool::Instance() : nullptr;
  if (!pool || !pool->Keep(keep, Class().key, Class().poolQueue)) Graveyard::Keep(std::move(keep));
}

namespace {
std::vector<Ref<Object>>& Graves() {
  // A function-local static exists from its first use, whatever the order in which other statics
  // are initialised.
  static std::vector<Ref<Object>> graves;
  return graves;
}
}  // namespace

void Graveyard::Keep(Ref<Object> o) { Graves().push_back(std::move(o)); }

void Graveyard::Flush() {
  // Releasing may dispose nothing further (the objects are disposed), but a
  // destructor may release others into the list: loop until it stays empty.
  // Both lists keep their storage, so a steady flow of disposals allocates nothing. A flush
  // asked for from inside one is left to the loop that runs.
  static std::vector<Ref<Object>> batch;
  static bool flushing = false;
  if (flushing) return;
  flushing = true;
  while (!Graves().empty()) {
    // After the swap, objects released by a destructor land in the other list, not in the one
    // being cleared.
    batch.swap(Graves());
    batch.clear();
  }
  flushing = false;
}

// Objects in the batch that Flush is clearing are not counted.
std::size_t Graveyard::Count() { return Graves().size(); }

// ---------------------------------------------------------------------------
// Scenes
// ---------------------------------------------------------------------------

EntityScene::EntityScene(std::int64_t id, std::int64_t instanceId, std::string sceneName, Entity* parent)
    : SceneName(std::move(sceneName)) {
  // Both ids come first: the parent's map files the scene by Id, and Root by InstanceId.
  SetId(id);
  SetInstanceId(instanceId);
  Set(EntityStatus::IsCreated, true);
  Set(EntityStatus::IsNew, true);
  if (parent == nullptr) {
    // A scene without a parent is its own parent. Attach would refuse that, hence the raw setter.
    SetRawParent(this);
  } else {
    SetRawParent(parent);
    parent->Children().Add(Id(), Ref<Entity>(this));
  }
  // Being its own domain, the scene passes itself, not its parent's domain, to what is attached
  // below it. The raw setter skips SetDomain, which would replace the given InstanceId with a
  // generated one.
  SetRawDomain(this);
  SetIsRegister(true);
}

Ref<EntityScene> EntitySceneFactory::CreateScene(const std::string& sceneName, Entity* parent) {
  IdGenerator* ids = IdGenerator::Instance();
  if (ids == nullptr) throw std::runtime_error("IdGenerator is not registered");
  std::int64_t instanceId = ids->GenerateInstanceId();
  // One generated number serves as both Id and InstanceId.
  return MakeRef<EntityScene>(instanceId, instanceId, sceneName, parent);
}

Ref<EntityScene> EntitySceneFactory::CreateScene(std::int64_t id, std::int64_t instanceId, const std::string& sceneName,
                                                 Entity* parent) {
  // The caller's ids are used as given; with a Root present, an InstanceId already in use makes
  // the constructor throw.
  return MakeRef<EntityScene>(id, instanceId, sceneName, parent);
}

EntityScene* EntitySceneHelper::DomainScene(const Entity* entity) {
  // Null for a null entity, for one without a domain, and when the domain is not an EntityScene.
  return entity ? dynamic_cast<EntityScene*>(entity->Domain()) : nullptr;
}

// ---------------------------------------------------------------------------
// Root
// ---------------------------------------------------------------------------

void Root::Add(Entity* entity) {
  // The map holds plain pointers and keeps nothing alive, so an entity must be removed before it
  // is freed. A duplicate id throws instead of replacing the entry, which would hide a live
  // entity.
  if (!allEntities.Add(entity->InstanceId(), entity))
    throw std::runtime_error("An item with the same key has already been added. Key: " +
                             std::to_string(entity->InstanceId()));
}

void Root::Remove(std::int64_t instanceId) { allEntities.Remove(instanceId); }

Entity* Root::Get(std::int64_t instanceId) const {
  // An id whose entity was disposed gives null. A reused entity gets a new InstanceId, so an old
  // id does not lead to it.
  Entity* const* e = allEntities.Find(instanceId);
  return e ? *e : nullptr;
}

}  // namespace Velloran
