/*
 * Carries an asset request from pending to its result and gives access to the process-wide store.
 * A store completes the shared operation once, with a result or an error; that fixes the status
 * first and then runs the waiting callbacks. Handles only read this shared state, apart from
 * adding callbacks or asking for completion now.
 */
#include "platform/asset_store.h"

#include <atomic>

#include "platform/console.h"
#include "platform/content_asset_store.h"

namespace Engine {

std::string_view AssetTypeName(AssetType type) {
  switch (type) {
    case AssetType::Text:
      return "text asset";
    case AssetType::Template:
      return "template";
    case AssetType::Scene:
      return "scene";
    case AssetType::Sprite:
      return "sprite";
    case AssetType::AudioClip:
      return "audio clip";
  }
  return "asset";
}

// Looks the scene up by handle on each call instead of keeping a pointer, so a scene that is no
// longer loaded gives nullptr. Handle 0 means not activated yet.
Scene* SceneInstance::GetScene() const {
  if (sceneHandle_ == 0) return nullptr;
  Scene* s = SceneGraph::Instance().SceneByHandle(sceneHandle_);
  return (s != nullptr && s->IsLoaded()) ? s : nullptr;
}

void AssetOperation::Succeed(std::shared_ptr<Asset> result, SceneObjectRef instance) {
  // The first completion wins; a late second one cannot replace the result or run callbacks twice.
  if (status_ != AsyncStatus::Pending) return;
  status_ = AsyncStatus::Succeeded;
  result_ = std::move(result);
  instance_ = instance;
  RunCallbacks();
}

void AssetOperation::Fail(std::exception_ptr error, bool runCallbacks) {
  if (status_ != AsyncStatus::Pending) return;
  status_ = AsyncStatus::Failed;
  error_ = std::move(error);
  if (runCallbacks) {
    RunCallbacks();
  } else {
    // Callbacks may hold handles to this request: drop them so nothing keeps it alive. Dropping
    // one may run code that releases handles, so the request is kept until they are gone.
    const std::shared_ptr<AssetOperation> keep = weak_from_this().lock();
    // Moved out first, so that code run by a callback's destructor finds an empty list and not one
    // being cleared.
    auto dropped = std::move(callbacks_);
    callbacks_.clear();
    completeNow = nullptr;
    work = nullptr;
    dropped.clear();
  }
}

void AssetOperation::RunCallbacks() {
  completeNow = nullptr;
  std::vector<std::function<void(const AssetHandle&)>> callbacks;
  // The list is taken out before the loop. A callback added from inside a callback runs at once,
  // as the status is no longer pending. The local handle keeps the request alive until the loop
  // ends.
  callbacks.swap(callbacks_);
  const AssetHandle self(shared_from_this());
  for (auto& cb : callbacks) {
    try {
      cb(self);
    } catch (const std::exception& e) {
      Console::Error("asset request callback for " + key_ + ": " + e.what());
    }
  }
}

AsyncStatus AssetHandle::Status() const { return Op().status_; }

const std::string& AssetHandle::Key() const { return Op().key_; }

const AssetOperation& AssetHandle::Op() const {
  if (op_ == nullptr) throw std::logic_error("empty asset handle");
  return *op_;
}

std::shared_ptr<Asset> AssetHandle::Result() const {
  const AssetOperation& op = Op();
  // Tested before the failure, so a released request that had failed throws logic_error and not
  // its own error.
  if (op.released_) throw std::logic_error("asset handle for " + op.key_ + " was released");
  if (op.status_ == AsyncStatus::Failed) std::rethrow_exception(op.error_);
  return op.result_;
}

SceneObject* AssetHandle::InstanceResult() const {
  // Called for its checks alone: it throws for an empty, released or failed request.
  Result();
  return op_->instance_.Get();
}

// Does not look at the released mark, so the error stays readable after a release.
std::exception_ptr AssetHandle::Error() const { return op_ != nullptr ? op_->error_ : nullptr; }

std::string AssetHandle::ErrorMessage() const {
  const std::exception_ptr e = Error();
  if (e == nullptr) return {};
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown error";
  }
}

std::shared_ptr<Asset> AssetHandle::WaitForCompletion() const {
  const AssetOperation& op = Op();
  if (op.status_ == AsyncStatus::Pending) {
    if (op_->completeNow) {
      // Runs a copy, because completing the request clears the member, which would destroy the
      // function while it is running.
      const std::function<void()> complete = op_->completeNow;
      complete();
    }
    if (op.status_ == AsyncStatus::Pending) {
      throw AssetError(op.key_, "asset request for " + op.key_ + " cannot complete: its store is gone");
    }
  }
  return Result();
}

void AssetHandle::OnCompleted(std::function<void(const AssetHandle&)> callback) const {
  AssetOperation& op = const_cast<AssetOperation&>(Op());
  if (op.status_ == AsyncStatus::Pending) {
    op.callbacks_.push_back(std::move(callback));
    return;
  }
  try {
    callback(*this);
  } catch (const std::exception& e) {
    Console::Error("asset request callback for " + op.key_ + ": " + e.what());
  }
}

// For a sprite with key "a" asked for as text, the message reads "asset a is a sprite, not a text
// asset".
void AssetHandle::ThrowWrongType(const Asset& asset, AssetType wanted) const {
  throw AssetError(asset.Key(), "asset " + asset.Key() + " is a " + std::string(AssetTypeName(asset.Type())) +
                                    ", not a " + std::string(AssetTypeName(wanted)));
}

namespace {
std::atomic<IAssetStore*> gStore{nullptr};
}  // namespace

IAssetStore& Assets::Store() {
  if (IAssetStore* s = gStore.load()) return *s;
  static ContentAssetStore defaultStore;
  IAssetStore* expected = nullptr;
  // Installs the default only while no store is set, so one installed since the first load stays
  // in place. After an uninstall the next call puts the same default object back.
  gStore.compare_exchange_strong(expected, &defaultStore);
  return *gStore.load();
}

IAssetStore* Assets::Installed() { return gStore.load(); }

void Assets::SetStore(IAssetStore* store) { gStore.store(store); }

}  // namespace Engine
