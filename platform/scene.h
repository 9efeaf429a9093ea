#pragma once
// Scenes and the process-wide scene graph that owns every scene object.
//
// The graph holds the loaded scenes in load order, the active scene (where new roots go), a scene
// of objects kept across scene loads, and templates (object trees outside every scene that are
// cloned into scenes; they are never updated, found or raycast).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene_object.h"

namespace Engine {

enum class SceneLoadMode {
  Single,    // the new scene replaces every loaded scene; objects kept across loads stay
  Additive,  // the new scene joins the loaded ones
};

class Scene {
 public:
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  // Unique for the process's lifetime, never reused.
  int Handle() const { return handle_; }
  bool IsLoaded() const { return loaded_; }
  const std::vector<SceneObject*>& RootObjects() const { return roots_; }
  // A new active root object in this scene. Throws std::logic_error when the scene is unloaded.
  SceneObject& CreateRoot(std::string name);
  SceneObject* FindRoot(std::string_view name) const;

 private:
  friend class SceneGraph;
  friend class SceneObject;
  Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

  std::string name_;
  int handle_;
  bool loaded_ = true;
  std::vector<SceneObject*> roots_;
};

class SceneGraph {
 public:
  // The one graph of the process; it starts with one empty scene named "Init".
  static SceneGraph& Instance();

  SceneGraph(const SceneGraph&) = delete;
  SceneGraph& operator=(const SceneGraph&) = delete;

  // ---- objects
  // A new active object under `parent`, else a root of `scene`, else a root of the active scene.
  // Throws std::logic_error for a destroyed parent or an unloaded scene.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr, Scene* scene = nullptr);
  // A new template root (outside every scene).
  SceneObject& CreateTemplate(std::string name);
  // Copies `original` with its whole subtree: names, active flags, local transforms, behaviours
  // (copy-constructed) and child order; references between objects held by behaviours are copied
  // as they are. The copy goes under `parent` (nullptr: a root of the active scene; a template
  // parent makes the copy part of that template). With instantiateInWorldSpace the copy takes the
  // original's world position, rotation and scale, otherwise its local values. Behaviours of a
  // live copy are woken after the whole copy exists. On failure nothing is left behind.
  SceneObject& Clone(const SceneObject& original, SceneObject* parent = nullptr, bool instantiateInWorldSpace = false);
  // Deferred destruction (see scene_object.h).
  void Destroy(SceneObject& object);
  // Runs OnDestroy of the destroyed objects' woken behaviours and frees them; objects destroyed by
  // those hooks are freed in the same call. The host calls it at the end of every frame.
  void FlushDestroyed();

  // An object active in hierarchy (or any, with includeInactive) at a path of names starting at
  // a root: "/Launcher" and "Launcher/UIRoot/NormalRoot" both start at a root named "Launcher".
  // Loaded scenes are searched in load order, then the kept scene; the first match wins.
  SceneObject* Find(std::string_view path, bool includeInactive = false) const;
  // The live object with that instance id (templates included), or nullptr.
  SceneObject* FindByInstanceId(int instanceId) const;
  // Objects not destroyed, templates included.
  std::size_t ObjectCount() const { return liveCount_; }
  // Counts every object ever marked destroyed: unchanged, no reference has gone stale since.
  std::uint64_t DestroyedCount() const { return destroyedCount_; }

  // ---- scenes
  Scene& ActiveScene() const { return *active_; }
  // Throws std::logic_error for an unloaded scene or the kept scene.
  void SetActiveScene(Scene& scene);
  // Loaded scenes in load order, without the kept scene.
  std::vector<Scene*> LoadedScenes() const;
  // Calls visit(const Scene&) for each loaded scene in load order, then for the kept scene.
  template <class F>
  void ForEachSceneInOrder(F&& visit) const {
    for (const auto& s : scenes_)
      if (s->loaded_ && s.get() != kept_) visit(static_cast<const Scene&>(*s));
    visit(static_cast<const Scene&>(*kept_));
  }
  // Calls visit(const SceneObject&) for every object active in the hierarchy, depth first, scenes
  // in the order of ForEachSceneInOrder.
  template <class F>
  void ForEachActiveObject(F&& visit) const {
    ForEachSceneInOrder([&](const Scene& s) {
      for (const SceneObject* r : s.RootObjects()) VisitActive(*r, visit);
    });
  }
  Scene& KeptScene() const { return *kept_; }
  // The first loaded scene of that name (not the kept one), or nullptr.
  Scene* FindScene(std::string_view name) const;
  // A loaded or unloaded scene by handle, or nullptr (scenes are kept until Reset).
  Scene* SceneByHandle(int handle) const;
  // Makes a scene named `name` and runs `build` on it, with the new scene active while it runs.
  // Single mode then unloads every other loaded scene and keeps the new one active; additive mode
  // restores the previous active scene. When `build` throws, the new scene is unloaded again,
  // the loaded scenes stay as they were, and the exception propagates.
  Scene& LoadScene(std::string name, SceneLoadMode mode, const std::function<void(Scene&)>& build = {});
  // Destroys the scene's roots and marks it unloaded. Throws std::logic_error for the kept scene,
  // an unloaded scene or the only loaded scene.
  void UnloadScene(Scene& scene);

  // ---- frames (called by the host)
  // OnStart (first time) and OnUpdate of every enabled behaviour active in hierarchy, scenes in
  // load order then the kept scene, depth-first. Behaviours added during the pass wait for the
  // next frame. A hook's exception is logged to the console with the object's path; the pass goes on.
  void RunUpdate();
  void RunLateUpdate();

  // Destroys every object (kept ones and templates included) and flushes.
  void DestroyAll();
  // DestroyAll, then forgets every scene and starts over with one empty scene `initialSceneName`.
  // Scene pointers taken before are invalid afterwards; instance ids keep counting.
  void Reset(std::string initialSceneName = "Init");

  // Used by SceneObjectRef.
  SceneObject* Resolve(std::uint32_t slot, std::uint32_t generation) const;

 private:
  SceneGraph();

  struct Slot {
    std::unique_ptr<SceneObject> object;
    std::uint32_t generation = 1;
  };

  template <class F>
  static void VisitActive(const SceneObject& o, F& visit) {
    if (!o.ActiveSelf()) return;
    visit(o);
    for (const SceneObject* c : o.Children()) VisitActive(*c, visit);
  }
  SceneObject& NewObject(std::string name);
  Scene& NewScene(std::string name);
  void AttachAsRoot(SceneObject& object, Scene& scene);
  // Appends `child` (detached) to `parent`'s children.
  void LinkChild(SceneObject& parent, SceneObject& child);
  void Detach(SceneObject& object);
  // Recomputes the cached ActiveInHierarchy() of `object` and, where it changed, of its descendants.
  static void RefreshActiveInHierarchy(SceneObject& object);
  // Adds `count` (negative: removes) to the frame-behaviour counts of `object` and its ancestors.
  static void AddFrameBehaviours(SceneObject* object, int count);
  // Takes `b` out of the counts once the passes have nothing left to run on it.
  static void UncountIfDone(Behaviour& b);
  void MarkDestroyed(SceneObject& object);
  void FreeSubtree(SceneObject& object);
  void CloneInto(const SceneObject& src, SceneObject& copy, std::vector<Behaviour*>& woken);
  void CollectBehaviours(std::vector<Behaviour*>& out, bool startedOnly);
  void UnloadSceneContents(Scene& scene);
  friend class SceneObject;

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::unordered_map<int, std::uint32_t> slotByInstanceId_;
  std::vector<SceneObject*> pendingDestroy_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // every scene made since the last Reset
  std::vector<Behaviour*> scratch_;
  std::vector<const SceneObject*> walkStack_;
  Scene* active_ = nullptr;
  Scene* kept_ = nullptr;
  std::size_t liveCount_ = 0;
  std::uint64_t destroyedCount_ = 0;
  int nextInstanceId_ = 1;
  int nextSceneHandle_ = 1;
  bool inFramePass_ = false;
};

}  // namespace Engine
