/*
 * Implements the per-object side of the scene tree: lookup by name path, walks to the root,
 * reparenting and attaching behaviours, while creation, cloning and destruction are handed to
 * SceneGraph. Scene membership and the template mark are stored on the root alone, so a child
 * answers by walking up parent_. SceneObjectRef lets code hold on to an object that may be
 * destroyed: it stores a slot and generation and has SceneGraph resolve them at each use.
 */
#include "platform/scene_object.h"

#include "platform/scene.h"

namespace Engine {

namespace {

// The first object reached by the '/'-separated names in `rest` (no empty names) starting among
// `candidates`, depth-first with backtracking over siblings of equal names.
const SceneObject* FindByNames(const std::vector<SceneObject*>& candidates, std::string_view rest, bool includeInactive) {
  // For A/B the name is A and B is passed down. Without a slash, find gives npos and substr takes
  // the whole string as the name.
  const std::size_t slash = rest.find('/');
  const std::string_view name = rest.substr(0, slash);
  for (const SceneObject* c : candidates) {
    if (c->IsDestroyed() || c->Name() != name) continue;
    // Each level checks only its own flag. The ancestors on the path were checked on the way down,
    // so a match that started from a loaded scene's roots is active in hierarchy.
    if (!includeInactive && !c->ActiveSelf()) continue;
    if (slash == std::string_view::npos) return c;
    if (const SceneObject* hit = FindByNames(c->Children(), rest.substr(slash + 1), includeInactive)) return hit;
  }
  return nullptr;
}

}  // namespace

namespace detail {

// One leading '/' is allowed; an empty name anywhere else matches nothing.
const SceneObject* FindInCandidates(const std::vector<SceneObject*>& candidates, std::string_view path, bool includeInactive) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty() || path.back() == '/' || path.front() == '/' || path.find("//") != std::string_view::npos) {
    return nullptr;
  }
  return FindByNames(candidates, path, includeInactive);
}

}  // namespace detail

SceneObject::SceneObject(std::string name, int instanceId, std::uint32_t slot, std::uint32_t generation)
    : name_(std::move(name)), instanceId_(instanceId), slot_(slot), generation_(generation), transform_(*this) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
  return SceneGraph::Instance().CreateObject(std::move(name), parent);
}

SceneObject& SceneObject::Instantiate(const SceneObject& original, SceneObject* parent, bool instantiateInWorldSpace) {
  return SceneGraph::Instance().Clone(original, parent, instantiateInWorldSpace);
}

void SceneObject::Destroy() { SceneGraph::Instance().Destroy(*this); }

SceneObjectRef SceneObject::Ref() const { return SceneObjectRef(this); }

SceneObject& SceneObject::Root() { return const_cast<SceneObject&>(RootConst()); }

const SceneObject& SceneObject::RootConst() const {
  const SceneObject* o = this;
  while (o->parent_ != nullptr) o = o->parent_;
  return *o;
}

SceneObject& SceneObject::Child(std::size_t index) const {
  if (index >= children_.size()) {
    throw std::out_of_range("child index " + std::to_string(index) + " out of range for " + Path() + " (" +
                            std::to_string(children_.size()) + " children)");
  }
  return *children_[index];
}

std::size_t SceneObject::SiblingIndex() const {
  const std::vector<SceneObject*>* list = nullptr;
  if (parent_ != nullptr) {
    list = &parent_->children_;
  } else if (scene_ != nullptr) {
    list = &scene_->roots_;
  } else {
    return 0;
  }
  for (std::size_t i = 0; i < list->size(); ++i)
    if ((*list)[i] == this) return i;
  return 0;
}

SceneObject* SceneObject::FindChild(std::string_view relativePath) const {
  return const_cast<SceneObject*>(detail::FindInCandidates(children_, relativePath, true));
}

// Follows the current parent links. The top of a destroyed subtree is already detached, so an
// object destroyed at /A/B reports /B.
std::string SceneObject::Path() const {
  std::string path = "/" + name_;
  for (const SceneObject* p = parent_; p != nullptr; p = p->parent_) path.insert(0, "/" + p->name_);
  return path;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (destroyed_) throw std::logic_error("cannot set the parent of destroyed scene object " + name_);
  if (parent == parent_) return;
  if (parent != nullptr) {
    if (parent->destroyed_) throw std::logic_error("cannot parent " + Path() + " under destroyed scene object " + parent->name_);
    // Starts at parent itself, so an object is also refused as its own parent. A cycle would make
    // the walks up parent_ endless.
    for (const SceneObject* p = parent; p != nullptr; p = p->parent_) {
      if (p == this) throw std::invalid_argument("cannot parent " + Path() + " under its own descendant " + parent->Path());
    }
    if (parent->IsTemplate() != IsTemplate()) {
      throw std::logic_error("cannot move " + Path() + " between a template and a scene (under " + parent->Path() + ")");
    }
  }
  // World values, scene and template state are read before Detach, which clears the links they are
  // worked out from.
  const Vector3 worldPos = transform_.Position();
  const Quaternion worldRot = transform_.Rotation();
  const Vector3 worldScale = transform_.LossyScale();
  Scene* scene = GetScene();
  const bool wasTemplate = IsTemplate();

  SceneGraph& graph = SceneGraph::Instance();
  graph.Detach(*this);
  if (parent != nullptr) {
    parent_ = parent;
    parent->children_.push_back(this);
  } else if (wasTemplate) {
    // A child taken out of a template becomes a template root of its own instead of entering a
    // scene.
    templateRoot_ = true;
  } else {
    graph.AttachAsRoot(*this, scene != nullptr ? *scene : graph.ActiveScene());
  }
  // Must follow the relinking: the kept world scale is divided by the new parent's, so 4 under a
  // parent scaled by 0.5 is stored as 8.
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    const Transform* p = transform_.Parent();
    transform_.SetLocalScale(p != nullptr ? SafeDivide(worldScale, p->LossyScale()) : worldScale);
  }
  detail::RefreshEnableNotices(*this);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (!destroyed_) detail::RefreshEnableNotices(*this);
}

// One inactive flag on the way up gives false. The root must also belong to a loaded scene, which
// a template or a destroyed subtree does not.
bool SceneObject::ActiveInHierarchy() const {
  const SceneObject* o = this;
  for (; o->parent_ != nullptr; o = o->parent_)
    if (!o->activeSelf_) return false;
  return o->activeSelf_ && !o->destroyed_ && o->scene_ != nullptr && o->scene_->IsLoaded();
}

Scene* SceneObject::GetScene() const {
  if (destroyed_) return nullptr;
  return RootConst().scene_;
}

bool SceneObject::IsTemplate() const { return RootConst().templateRoot_; }

void SceneObject::KeepAcrossSceneLoads() {
  if (destroyed_) throw std::logic_error("cannot keep destroyed scene object " + name_ + " across scene loads");
  // The whole tree moves, since scene membership belongs to the root: a call on /A/B takes /A and
  // its other children along.
  SceneObject& root = Root();
  if (root.templateRoot_) throw std::logic_error("cannot keep template " + root.name_ + " across scene loads");
  SceneGraph& graph = SceneGraph::Instance();
  if (root.scene_ == &graph.KeptScene()) return;
  graph.Detach(root);
  graph.AttachAsRoot(root, graph.KeptScene());
}

bool SceneObject::IsKeptAcrossSceneLoads() const {
  return !destroyed_ && RootConst().scene_ == &SceneGraph::Instance().KeptScene();
}

void SceneObject::SetLayerRecursively(const std::string& layer) {
  layer_ = layer;
  for (SceneObject* c : children_) c->SetLayerRecursively(layer);
}

void SceneObject::AttachBehaviour(std::unique_ptr<Behaviour> behaviour, Behaviour::CloneFn clone) {
  if (destroyed_) throw std::logic_error("cannot add " + behaviour->TypeName() + " to destroyed scene object " + name_);
  Behaviour& b = *behaviour;
  b.owner_ = this;
  b.clone_ = clone;
  behaviours_.push_back(std::move(behaviour));
  // Runs for templates too. OnAwake is left to live objects; behaviours copied from a template
  // into a scene get theirs in Clone.
  b.OnAttached();
  if (!IsTemplate()) {
    // Set first, so FlushDestroyed calls OnDestroy even when OnAwake throws. Here the exception
    // reaches the caller, whereas Clone logs it.
    b.awoken_ = true;
    b.OnAwake();
    detail::RefreshEnableNotice(b);
  }
}

SceneObjectRef::SceneObjectRef(const SceneObject* object) {
  // A null or destroyed object leaves the reference empty. Get recognises that by id 0, which no
  // object has because ids start at 1.
  if (object == nullptr || object->IsDestroyed()) return;
  slot_ = object->slot_;
  generation_ = object->generation_;
  instanceId_ = object->InstanceId();
}

SceneObject* SceneObjectRef::Get() const {
  if (instanceId_ == 0) return nullptr;
  return SceneGraph::Instance().Resolve(slot_, generation_);
}

SceneObject& SceneObjectRef::operator*() const {
  SceneObject* o = Get();
  if (o == nullptr) throw std::logic_error("scene object " + std::to_string(instanceId_) + " is destroyed");
  return *o;
}

}  // namespace Engine
