/*
 * Keeps scene objects in a table of reusable slots, links them into trees under scenes or as
 * templates, and runs their behaviours. NewObject fills a slot, then LinkChild or AttachAsRoot
 * gives the object its place; Detach must take it out of an old place before it gets another.
 * Destroy only unlinks and marks a subtree; the memory goes in FlushDestroyed, so pointers held by
 * a frame pass outlast a destroy made by a hook. RunUpdate and RunLateUpdate collect a list of
 * behaviours first and then call hooks on it.
 */
#include "platform/scene.h"

#include <algorithm>
#include <climits>

#include "platform/console.h"

namespace Engine {

namespace detail {
const SceneObject* FindInCandidates(const std::vector<SceneObject*>& candidates, std::string_view path, bool includeInactive);
}  // namespace detail

namespace {

// Erases by shifting rather than swapping in the last entry, because the order of siblings and
// roots decides the order of updates and of Find. An absent object is ignored.
void RemoveFrom(std::vector<SceneObject*>& list, const SceneObject* object) {
  const auto it = std::find(list.begin(), list.end(), object);
  if (it != list.end()) list.erase(it);
}

void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
  out.push_back(&root);
  for (SceneObject* c : root.Children()) CollectSubtree(*c, out);
}

}  // namespace

SceneObject& Scene::CreateRoot(std::string name) { return SceneGraph::Instance().CreateObject(std::move(name), nullptr, this); }

SceneObject* Scene::FindRoot(std::string_view name) const {
  for (SceneObject* r : roots_)
    if (r->Name() == name) return r;
  return nullptr;
}

SceneGraph& SceneGraph::Instance() {
  // Never destroyed: behaviours' destructors must not run during static destruction.
  static SceneGraph* graph = new SceneGraph();
  return *graph;
}

SceneGraph::SceneGraph() { Reset(); }

SceneObject& SceneGraph::NewObject(std::string name) {
  if (nextInstanceId_ == INT_MAX) throw std::overflow_error("scene object instance ids exhausted");
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  const int id = nextInstanceId_++;
  Slot& s = slots_[slot];
  s.object.reset(new SceneObject(std::move(name), id, slot, s.generation));
  slotByInstanceId_.emplace(id, slot);
  ++liveCount_;
  return *s.object;
}

Scene& SceneGraph::NewScene(std::string name) {
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), nextSceneHandle_++)));
  return *scenes_.back();
}

void SceneGraph::AttachAsRoot(SceneObject& object, Scene& scene) {
  object.parent_ = nullptr;
  object.scene_ = &scene;
  object.templateRoot_ = false;
  scene.roots_.push_back(&object);
  RefreshActiveInHierarchy(object);
}

void SceneGraph::LinkChild(SceneObject& parent, SceneObject& child) {
  child.parent_ = &parent;
  parent.children_.push_back(&child);
  // The child may arrive with a filled subtree, so its whole count goes to the parent and each
  // ancestor: a finished copy holding 3 counted behaviours raises them by 3.
  if (child.frameBehaviours_ != 0) AddFrameBehaviours(&parent, static_cast<int>(child.frameBehaviours_));
  RefreshActiveInHierarchy(child);
}

// An object counts as active when its own flag is set, it is not destroyed and its parent is
// active. A root needs a loaded scene instead, so template roots come out inactive. Unchanged
// values end the recursion, as descendants depend on nothing else here.
void SceneGraph::RefreshActiveInHierarchy(SceneObject& object) {
  const SceneObject* p = object.parent_;
  const bool active = object.activeSelf_ && !object.destroyed_ &&
                      (p != nullptr ? p->activeInHierarchy_ : object.scene_ != nullptr && object.scene_->loaded_);
  if (active == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = active;
  for (SceneObject* c : object.children_) RefreshActiveInHierarchy(*c);
}

void SceneGraph::AddFrameBehaviours(SceneObject* object, int count) {
  for (; object != nullptr; object = object->parent_) {
    object->frameBehaviours_ = static_cast<std::uint32_t>(static_cast<int>(object->frameBehaviours_) + count);
  }
}

// The frameCounted_ flag makes sure a behaviour is subtracted at most once; otherwise a later pass
// would lower the ancestors' counts again.
void SceneGraph::UncountIfDone(Behaviour& b) {
  if (!b.frameCounted_ || b.WantsFrameHooks()) return;
  b.frameCounted_ = false;
  AddFrameBehaviours(b.owner_, -1);
}

// The ancestors' counts are lowered while parent_ still leads to them. The object keeps its own
// count, which LinkChild can add elsewhere. A template root is in no list and just loses its mark.
void SceneGraph::Detach(SceneObject& object) {
  if (object.parent_ != nullptr) {
    if (object.frameBehaviours_ != 0) AddFrameBehaviours(object.parent_, -static_cast<int>(object.frameBehaviours_));
    RemoveFrom(object.parent_->children_, &object);
    object.parent_ = nullptr;
  } else if (object.scene_ != nullptr) {
    RemoveFrom(object.scene_->roots_, &object);
    object.scene_ = nullptr;
  }
  object.templateRoot_ = false;
}

SceneObject& SceneGraph::CreateObject(std::string name, SceneObject* parent, Scene* scene) {
  if (parent != nullptr && parent->destroyed_) {
    throw std::logic_error("cannot create " + name + " under destroyed scene object " + parent->Name());
  }
  Scene* target = scene != nullptr ? scene : active_;
  if (parent == nullptr && !target->loaded_) {
    throw std::logic_error("cannot create " + name + " in unloaded scene " + target->Name());
  }
  SceneObject& o = NewObject(std::move(name));
  if (parent != nullptr) {
    LinkChild(*parent, o);
  } else {
    AttachAsRoot(o, *target);
  }
  return o;
}

SceneObject& SceneGraph::CreateTemplate(std::string name) {
  SceneObject& o = NewObject(std::move(name));
  o.templateRoot_ = true;
  return o;
}

// Copies depth first, each object's flags and behaviours before its children. The new behaviours
// are gathered in woken in that order for Clone to wake later; OnAttached runs here, when the
// copy's children do not exist yet.
void SceneGraph::CloneInto(const SceneObject& src, SceneObject& copy, std::vector<Behaviour*>& woken) {
  copy.activeSelf_ = src.activeSelf_;
  copy.layer_ = src.layer_;
  copy.transform_.localPosition_ = src.transform_.localPosition_;
  copy.transform_.localRotation_ = src.transform_.localRotation_;
  copy.transform_.localScale_ = src.transform_.localScale_;
  for (const auto& b : src.behaviours_) {
    std::unique_ptr<Behaviour> cb = b->clone_(*b);
    cb->owner_ = &copy;
    cb->clone_ = b->clone_;
    // Same class as the original: what its hooks are is known already.
    cb->noUpdateHook_ = b->noUpdateHook_;
    cb->noLateUpdateHook_ = b->noLateUpdateHook_;
    cb->frameCounted_ = true;
    woken.push_back(cb.get());
    copy.behaviours_.push_back(std::move(cb));
    AddFrameBehaviours(&copy, 1);
    copy.behaviours_.back()->OnAttached();
  }
  for (const SceneObject* c : src.children_) {
    SceneObject& child = NewObject(c->name_);
    // Linked while still empty, so LinkChild adds no count; the behaviours copied into it next are
    // counted up through copy to the root.
    LinkChild(copy, child);
    CloneInto(*c, child, woken);
  }
}

SceneObject& SceneGraph::Clone(const SceneObject& original, SceneObject* parent, bool instantiateInWorldSpace) {
  if (original.destroyed_) throw std::logic_error("cannot clone destroyed scene object " + original.Name());
  if (parent != nullptr && parent->destroyed_) {
    throw std::logic_error("cannot clone " + original.Name() + " under destroyed scene object " + parent->Name());
  }
  if (parent == nullptr && !active_->loaded_) throw std::logic_error("active scene is unloaded");
  std::vector<Behaviour*> behaviours;
  // Built as a detached template first, so a failure leaves nothing reachable.
  SceneObject* root = &NewObject(original.name_);
  root->templateRoot_ = true;
  try {
    CloneInto(original, *root, behaviours);
  } catch (...) {
    FreeSubtree(*root);
    throw;
  }
  // Linking the copy only now also means that cloning an object under itself does not walk into
  // the growing copy, since the original's children have all been visited.
  root->templateRoot_ = false;
  if (parent != nullptr) {
    LinkChild(*parent, *root);
  } else {
    AttachAsRoot(*root, *active_);
  }
  // Done after linking, because the local scale depends on the new parent: a world scale of 6
  // under a parent scaled by 2 becomes a local 3.
  if (instantiateInWorldSpace) {
    root->transform_.SetPosition(original.transform_.Position());
    root->transform_.SetRotation(original.transform_.Rotation());
    const Transform* p = root->transform_.Parent();
    const Vector3 scale = original.transform_.LossyScale();
    root->transform_.SetLocalScale(p != nullptr ? SafeDivide(scale, p->LossyScale()) : scale);
  }
  if (!root->IsTemplate()) {
    for (Behaviour* b : behaviours) {
      // An earlier OnAwake may have destroyed part of the copy. Destroy does not free it, so the
      // flag can still be read.
      if (b->owner_->destroyed_) continue;
      // Set before the call, so a behaviour whose OnAwake throws still gets its OnDestroy.
      b->awoken_ = true;
      try {
        b->OnAwake();
      } catch (const std::exception& e) {
        Console::Error(b->TypeName() + ".OnAwake on " + b->owner_->Path() + ": " + e.what());
      }
    }
    if (!root->destroyed_) detail::RefreshEnableNotices(*root);
  }
  return *root;
}

void SceneGraph::MarkDestroyed(SceneObject& object) {
  object.destroyed_ = true;
  object.activeInHierarchy_ = false;
  --liveCount_;
  ++destroyedCount_;
  for (SceneObject* c : object.children_) MarkDestroyed(*c);
}

// Detaching first removes the subtree's counts and list entry from the live tree, and keeps queued
// subtrees from overlapping: a child destroyed before its parent is queued on its own, and one
// destroyed after it returns at the flag.
void SceneGraph::Destroy(SceneObject& object) {
  if (object.destroyed_) return;
  Detach(object);
  MarkDestroyed(object);
  pendingDestroy_.push_back(&object);
  detail::RefreshEnableNotices(object);
}

// Takes destroyed trees from the queue and also a half-built copy from a failed Clone, which is
// detached and marked here so that the object counters stay right.
void SceneGraph::FreeSubtree(SceneObject& object) {
  std::vector<SceneObject*> all;
  CollectSubtree(object, all);
  if (!object.destroyed_) {
    Detach(object);
    MarkDestroyed(object);
  }
  std::vector<std::unique_ptr<SceneObject>> dead;
  dead.reserve(all.size());
  for (SceneObject* o : all) {
    Slot& s = slots_[o->slot_];
    slotByInstanceId_.erase(o->instanceId_);
    // Raising the generation makes references to this occupant stale. When the counter wraps to 0
    // it goes on at 1, the value a new slot starts with.
    if (++s.generation == 0) s.generation = 1;
    freeSlots_.push_back(o->slot_);
    dead.push_back(std::move(s.object));
  }
  // Destructors run last, after the slot table no longer names these objects.
  dead.clear();
}

void SceneGraph::FlushDestroyed() {
  while (!pendingDestroy_.empty()) {
    // Objects destroyed by the hooks below land in the emptied pendingDestroy_ and wait for the
    // next turn of the outer loop. The hooks of a batch run before any of it is freed, so they can
    // still reach each other's objects.
    std::vector<SceneObject*> batch;
    batch.swap(pendingDestroy_);
    std::vector<SceneObject*> all;
    for (SceneObject* root : batch) CollectSubtree(*root, all);
    for (SceneObject* o : all) {
      for (const auto& b : o->behaviours_) {
        if (!b->awoken_) continue;
        try {
          b->OnDestroy();
        } catch (const std::exception& e) {
          Console::Error(b->TypeName() + ".OnDestroy on " + o->Path() + ": " + e.what());
        }
      }
    }
    for (SceneObject* root : batch) FreeSubtree(*root);
  }
}

SceneObject* SceneGraph::Find(std::string_view path, bool includeInactive) const {
  for (const auto& scene : scenes_) {
    if (!scene->loaded_ || scene.get() == kept_) continue;
    if (const SceneObject* hit = detail::FindInCandidates(scene->roots_, path, includeInactive)) {
      return const_cast<SceneObject*>(hit);
    }
  }
  // Reset creates the kept scene first, so it sits at the front of scenes_; the loop skips it and
  // it is searched here to come last.
  return const_cast<SceneObject*>(detail::FindInCandidates(kept_->roots_, path, includeInactive));
}

SceneObject* SceneGraph::FindByInstanceId(int instanceId) const {
  const auto it = slotByInstanceId_.find(instanceId);
  if (it == slotByInstanceId_.end()) return nullptr;
  SceneObject* o = slots_[it->second].object.get();
  return (o != nullptr && !o->destroyed_) ? o : nullptr;
}

SceneObject* SceneGraph::Resolve(std::uint32_t slot, std::uint32_t generation) const {
  if (slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[slot];
  // Once a slot has been freed its generation is 2, so a reference holding 1 gets nullptr even if
  // a new object lives there.
  if (s.generation != generation) return nullptr;
  SceneObject* o = s.object.get();
  return (o != nullptr && !o->destroyed_) ? o : nullptr;
}

void SceneGraph::SetActiveScene(Scene& scene) {
  if (!scene.loaded_ || &scene == kept_) {
    throw std::logic_error("cannot make scene " + scene.Name() + " active: it is " +
                           (&scene == kept_ ? "the scene of objects kept across loads" : "unloaded"));
  }
  active_ = &scene;
}

std::vector<Scene*> SceneGraph::LoadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_)
    if (s->loaded_ && s.get() != kept_) out.push_back(s.get());
  return out;
}

Scene* SceneGraph::FindScene(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->loaded_ && s.get() != kept_ && s->name_ == name) return s.get();
  return nullptr;
}

Scene* SceneGraph::SceneByHandle(int handle) const {
  for (const auto& s : scenes_)
    if (s->handle_ == handle) return s.get();
  return nullptr;
}

void SceneGraph::UnloadSceneContents(Scene& scene) {
  // A copy, because Destroy removes each root from scene.roots_ during the loop. The Scene itself
  // stays in scenes_, so SceneByHandle still finds it.
  const std::vector<SceneObject*> roots = scene.roots_;
  for (SceneObject* r : roots) Destroy(*r);
  scene.loaded_ = false;
}

Scene& SceneGraph::LoadScene(std::string name, SceneLoadMode mode, const std::function<void(Scene&)>& build) {
  Scene* previous = active_;
  Scene& scene = NewScene(std::move(name));
  active_ = &scene;
  if (build) {
    try {
      build(scene);
    } catch (...) {
      UnloadSceneContents(scene);
      active_ = previous;
      throw;
    }
  }
  if (mode == SceneLoadMode::Single) {
    for (const auto& s : scenes_) {
      if (s.get() != &scene && s.get() != kept_ && s->loaded_) UnloadSceneContents(*s);
    }
  } else {
    active_ = previous;
  }
  return scene;
}

void SceneGraph::UnloadScene(Scene& scene) {
  if (&scene == kept_) throw std::logic_error("cannot unload the scene of objects kept across loads");
  if (!scene.loaded_) throw std::logic_error("scene " + scene.Name() + " is not loaded");
  // Taken before unloading, so it still contains this scene: size 1 means nothing would be left,
  // and a longer list has a successor for active_. With A, B and C loaded, unloading the active A
  // makes B active.
  const std::vector<Scene*> loaded = LoadedScenes();
  if (loaded.size() == 1) throw std::logic_error("cannot unload " + scene.Name() + ": it is the only loaded scene");
  UnloadSceneContents(scene);
  if (active_ == &scene) {
    for (Scene* s : loaded) {
      if (s != &scene) {
        active_ = s;
        break;
      }
    }
  }
}

void SceneGraph::CollectBehaviours(std::vector<Behaviour*>& out, bool startedOnly) {
  out.clear();
  // The walk runs twice a frame over the whole graph, so it works on raw arrays: only objects that
  // are active and hold behaviours with hooks to run go on the stack, and each object goes on it at
  // most once, so the stack never holds more entries than there are slots.
  if (walkStack_.size() < slots_.size()) walkStack_.resize(slots_.size());
  const SceneObject** const stack = walkStack_.data();
  std::size_t top = 0;
  // Pushes backwards so that the first sibling is popped first: children A, B go on as B, A, and
  // A's subtree is listed before B. Skipping an object here skips its whole subtree.
  auto pushLive = [&](const std::vector<SceneObject*>& objects) {
    SceneObject* const* const first = objects.data();
    for (SceneObject* const* p = first + objects.size(); p != first;) {
      const SceneObject* o = *--p;
      if (o->activeSelf_ && o->frameBehaviours_ != 0) stack[top++] = o;
    }
  };
  auto walkScene = [&](const Scene& scene) {
    pushLive(scene.roots_);
    while (top != 0) {
      const SceneObject* o = stack[--top];
      const std::unique_ptr<Behaviour>* const bs = o->behaviours_.data();
      const std::size_t n = o->behaviours_.size();
      for (std::size_t i = 0; i != n; ++i) {
        Behaviour* b = bs[i].get();
        if (!b->frameCounted_ || !b->enabled_ || !b->awoken_) continue;
        // The update pass also takes a behaviour without an OnUpdate hook while it still needs
        // OnStart; the late pass takes only started ones.
        const bool wanted = startedOnly ? b->started_ && !b->noLateUpdateHook_ : !b->started_ || !b->noUpdateHook_;
        if (wanted) out.push_back(b);
      }
      pushLive(o->children_);
    }
  };
  for (const auto& s : scenes_)
    if (s->loaded_ && s.get() != kept_) walkScene(*s);
  walkScene(*kept_);
}

void SceneGraph::RunUpdate() {
  if (inFramePass_) throw std::logic_error("SceneGraph::RunUpdate called from inside a frame pass");
  inFramePass_ = true;
  std::vector<Behaviour*> list;
  list.swap(scratch_);
  CollectBehaviours(list, false);
  for (Behaviour* b : list) {
    if (!b->IsActiveAndEnabled()) continue;
    try {
      if (!b->started_) {
        // Set before the call, so an OnStart that throws is not repeated. The exception also skips
        // OnUpdate for this frame.
        b->started_ = true;
        b->OnStart();
      }
      b->OnUpdate();
    } catch (const std::exception& e) {
      Console::Error(b->TypeName() + " on " + b->owner_->Path() + ": " + e.what());
    }
    UncountIfDone(*b);
  }
  list.swap(scratch_);
  inFramePass_ = false;
}

void SceneGraph::RunLateUpdate() {
  if (inFramePass_) throw std::logic_error("SceneGraph::RunLateUpdate called from inside a frame pass");
  inFramePass_ = true;
  std::vector<Behaviour*> list;
  list.swap(scratch_);
  // Only started behaviours are collected, so OnLateUpdate cannot come before OnStart. One whose
  // OnStart threw counts as started.
  CollectBehaviours(list, true);
  for (Behaviour* b : list) {
    // Asked again at call time, because a hook earlier in the pass may have disabled this
    // behaviour or destroyed its object.
    if (!b->IsActiveAndEnabled()) continue;
    try {
      b->OnLateUpdate();
    } catch (const std::exception& e) {
      Console::Error(b->TypeName() + ".OnLateUpdate on " + b->owner_->Path() + ": " + e.what());
    }
    UncountIfDone(*b);
  }
  list.swap(scratch_);
  inFramePass_ = false;
}

void SceneGraph::DestroyAll() {
  for (Slot& s : slots_) {
    SceneObject* o = s.object.get();
    // Parentless objects are enough, since Destroy marks their descendants: scene roots, kept
    // roots and template roots alike. Those already destroyed are in the queue.
    if (o != nullptr && !o->destroyed_ && o->parent_ == nullptr) Destroy(*o);
  }
  FlushDestroyed();
}

void SceneGraph::Reset(std::string initialSceneName) {
  // Objects go before the scenes, because Detach and the hooks still reach the scenes through
  // them.
  DestroyAll();
  scenes_.clear();
  kept_ = &NewScene("KeptAcrossSceneLoads");
  active_ = &NewScene(std::move(initialSceneName));
}

}  // namespace Engine
