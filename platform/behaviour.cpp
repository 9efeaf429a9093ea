#include "platform/behaviour.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/console.h"
#include "platform/scene_object.h"

namespace Engine {

Transform& Behaviour::GetTransform() const { return owner_->GetTransform(); }

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && owner_ != nullptr && owner_->ActiveInHierarchy(); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_ != nullptr) detail::RefreshEnableNotice(*this);
}

namespace detail {

namespace {
void Collect(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (SceneObject* c : o.Children()) Collect(*c, out);
}
}  // namespace

void RefreshEnableNotice(Behaviour& b) {
  if (!b.awoken_) return;
  const bool want = b.IsActiveAndEnabled();
  if (want == b.enableNotified_) return;
  b.enableNotified_ = want;
  try {
    if (want) {
      b.OnEnable();
    } else {
      b.OnDisable();
    }
  } catch (const std::exception& e) {
    Console::Error(b.TypeName() + (want ? ".OnEnable" : ".OnDisable") + " on " + b.owner_->Path() + ": " + e.what());
  }
}

namespace {
// The snapshot buffers of RefreshEnableNotices, one pair per nesting level (a hook may change the
// tree again), kept with their capacity so that a warm walk allocates nothing.
struct Snapshot {
  std::vector<SceneObject*> objects;
  std::vector<SceneObjectRef> refs;
};
std::vector<std::unique_ptr<Snapshot>> gSnapshots;
std::size_t gDepth = 0;

class SnapshotLease {
 public:
  SnapshotLease() {
    if (gSnapshots.size() <= gDepth) gSnapshots.push_back(std::make_unique<Snapshot>());
    snapshot_ = gSnapshots[gDepth++].get();
    snapshot_->objects.clear();
    snapshot_->refs.clear();
  }
  ~SnapshotLease() { --gDepth; }
  SnapshotLease(const SnapshotLease&) = delete;
  SnapshotLease& operator=(const SnapshotLease&) = delete;
  Snapshot& operator*() const { return *snapshot_; }

 private:
  Snapshot* snapshot_;
};
}  // namespace

void RefreshEnableNotices(SceneObject& object) {
  // A snapshot: hooks may add, move or destroy objects of the subtree. A destroyed object stays
  // in memory until the end of the frame, so the snapshot of a destroyed subtree is raw; objects
  // destroyed by a hook are skipped here (their own Destroy sent their notices).
  const bool destroyedRoot = object.IsDestroyed();
  const SnapshotLease lease;
  std::vector<SceneObject*>& objects = (*lease).objects;
  std::vector<SceneObjectRef>& refs = (*lease).refs;
  Collect(object, objects);
  if (!destroyedRoot) {
    refs.reserve(objects.size());
    for (SceneObject* o : objects) refs.push_back(o->Ref());
  }
  for (std::size_t k = 0; k < objects.size(); ++k) {
    SceneObject* o = destroyedRoot ? objects[k] : refs[k].Get();
    if (o == nullptr) continue;
    for (std::size_t i = 0; i < o->Behaviours().size(); ++i) RefreshEnableNotice(*o->Behaviours()[i]);
  }
}

}  // namespace detail

std::string Behaviour::TypeName() const { return DemangledName(typeid(*this)); }

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string result = (status == 0 && readable != nullptr) ? readable : type.name();
  std::free(readable);
  return result;
}

}  // namespace Engine
