#pragma once
// The asset store: assets addressed by string keys (compared byte for byte, so Chinese keys work
// as they stand), loaded into handles that complete at once or, in deferred mode, on the next
// Pump(). This header holds the interface, the handle and the asset kinds; ContentAssetStore
// (content_asset_store.h) is the implementation over a content folder.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"
#include "platform/scene_object.h"

namespace Engine {

using Bytes = std::vector<std::uint8_t>;

// A failure of the asset store; the message names the key.
class AssetError : public std::runtime_error {
 public:
  AssetError(std::string key, const std::string& message) : std::runtime_error(message), key_(std::move(key)) {}
  const std::string& Key() const { return key_; }

 private:
  std::string key_;
};

enum class AssetType { Text, Template, Scene, Sprite, AudioClip };
std::string_view AssetTypeName(AssetType type);

class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& Key() const { return key_; }
  virtual AssetType Type() const = 0;

 protected:
  explicit Asset(std::string key) : key_(std::move(key)) {}

 private:
  std::string key_;
};

// Raw bytes of a text asset (the configuration tables among them).
class TextAsset final : public Asset {
 public:
  static constexpr AssetType kType = AssetType::Text;
  TextAsset(std::string key, Bytes bytes) : Asset(std::move(key)), bytes_(std::move(bytes)) {}
  AssetType Type() const override { return kType; }
  const Bytes& GetBytes() const { return bytes_; }
  std::string_view Text() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }

 private:
  Bytes bytes_;
};

// A scene-object template: an object tree outside every scene, cloned by Instantiate. The
// template object is gone (Root() nullptr) once the store has released it.
class TemplateAsset final : public Asset {
 public:
  static constexpr AssetType kType = AssetType::Template;
  TemplateAsset(std::string key, SceneObjectRef root) : Asset(std::move(key)), root_(root) {}
  AssetType Type() const override { return kType; }
  SceneObject* Root() const { return root_.Get(); }

 private:
  SceneObjectRef root_;
};

// A sprite of the UI sprite set: its size in pixels (the size it takes on a canvas at native
// size, in canvas units) and, optionally, an image file for a renderer (relative to the content
// folder). Without an image a renderer draws a solid colour.
class SpriteAsset final : public Asset {
 public:
  static constexpr AssetType kType = AssetType::Sprite;
  SpriteAsset(std::string key, int width, int height, std::string imagePath = {})
      : Asset(std::move(key)), width_(width), height_(height), imagePath_(std::move(imagePath)) {}
  AssetType Type() const override { return kType; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& ImagePath() const { return imagePath_; }

 private:
  int width_;
  int height_;
  std::string imagePath_;
};

// An audio clip: its description only (nothing is heard headless). Length in seconds, > 0.
class AudioClip final : public Asset {
 public:
  static constexpr AssetType kType = AssetType::AudioClip;
  AudioClip(std::string key, float lengthSeconds) : Asset(std::move(key)), length_(lengthSeconds) {}
  AssetType Type() const override { return kType; }
  float Length() const { return length_; }

 private:
  float length_;
};

// The result of a scene load: the loaded scene, once activated.
class SceneInstance final : public Asset {
 public:
  static constexpr AssetType kType = AssetType::Scene;
  SceneInstance(std::string key, SceneLoadMode mode) : Asset(std::move(key)), mode_(mode) {}
  AssetType Type() const override { return kType; }
  SceneLoadMode Mode() const { return mode_; }
  bool IsActivated() const { return sceneHandle_ != 0; }
  // The scene while it is loaded, else nullptr.
  Scene* GetScene() const;
  void SetScene(Scene& scene) { sceneHandle_ = scene.Handle(); }

 private:
  SceneLoadMode mode_;
  int sceneHandle_ = 0;
};

enum class AsyncStatus { Pending, Succeeded, Failed };

class AssetHandle;

// State of one store request, shared by its handles; always held by a shared_ptr. Filled in by
// the store.
class AssetOperation : public std::enable_shared_from_this<AssetOperation> {
 public:
  enum class Kind { Initialize, Load, Instantiate, LoadScene, UnloadScene };

  AssetOperation(Kind kind, std::string key) : kind_(kind), key_(std::move(key)) {}
  Kind GetKind() const { return kind_; }
  const std::string& Key() const { return key_; }
  AsyncStatus Status() const { return status_; }
  bool IsReleased() const { return released_; }

  // For stores. Succeed and Fail complete a pending request and run its callbacks (guarded);
  // on a completed request they do nothing.
  void Succeed(std::shared_ptr<Asset> result, SceneObjectRef instance = {});
  void Fail(std::exception_ptr error, bool runCallbacks = true);
  void MarkReleased() { released_ = true; }
  // Completes the pending request now; set by the store.
  std::function<void()> completeNow;
  // The store's work for this request and what the store needs to release it.
  std::function<void(AssetOperation&)> work;
  std::shared_ptr<void> storeData;

 private:
  friend class AssetHandle;
  void RunCallbacks();

  Kind kind_;
  std::string key_;
  AsyncStatus status_ = AsyncStatus::Pending;
  bool released_ = false;
  std::shared_ptr<Asset> result_;
  SceneObjectRef instance_;
  std::exception_ptr error_;
  std::vector<std::function<void(const AssetHandle&)>> callbacks_;
};

// A value handle to a store request. Copies share the request.
class AssetHandle {
 public:
  AssetHandle() = default;
  explicit AssetHandle(std::shared_ptr<AssetOperation> op) : op_(std::move(op)) {}

  // Refers to a request that has not been released.
  bool IsValid() const { return op_ != nullptr && !op_->released_; }
  bool IsDone() const { return op_ != nullptr && op_->status_ != AsyncStatus::Pending; }
  // Throws std::logic_error for an empty handle.
  AsyncStatus Status() const;
  const std::string& Key() const;

  // The loaded asset (text, template or scene instance); nullptr while pending. Throws the
  // request's error when it failed and std::logic_error when the handle is not valid.
  std::shared_ptr<Asset> Result() const;
  // Result() as a T; a result of another kind throws AssetError naming the key and both kinds.
  template <class T>
  std::shared_ptr<T> ResultAs() const {
    std::shared_ptr<Asset> r = Result();
    if (r == nullptr) return nullptr;
    auto t = std::dynamic_pointer_cast<T>(r);
    if (t == nullptr) ThrowWrongType(*r, T::kType);
    return t;
  }
  // The object made by an Instantiate request (nullptr once destroyed).
  SceneObject* InstanceResult() const;
  // The error of a failed request, else nullptr.
  std::exception_ptr Error() const;
  std::string ErrorMessage() const;

  // Completes a pending request now (out of pump order), then returns Result().
  std::shared_ptr<Asset> WaitForCompletion() const;
  // Runs `callback` when the request completes, or at once when it already has. An exception
  // from a callback is logged to the console, never passed on.
  void OnCompleted(std::function<void(const AssetHandle&)> callback) const;

  const std::shared_ptr<AssetOperation>& Operation() const { return op_; }
  friend bool operator==(const AssetHandle& a, const AssetHandle& b) { return a.op_ == b.op_; }

 private:
  const AssetOperation& Op() const;
  [[noreturn]] void ThrowWrongType(const Asset& asset, AssetType wanted) const;
  std::shared_ptr<AssetOperation> op_;
};

class IAssetStore {
 public:
  virtual ~IAssetStore() = default;

  // Prepares the store; loads made before it initialise it on their own.
  virtual AssetHandle Initialize() = 0;
  // Loads the asset of `key` as the given kind (Text, Template, Sprite or AudioClip).
  virtual AssetHandle LoadAsset(std::string_view key, AssetType type) = 0;
  template <class T>
  AssetHandle LoadAsset(std::string_view key) {
    return LoadAsset(key, T::kType);
  }
  // Clones the template of `key` under `parent` (nullptr: a root of the active scene) and tracks
  // the instance. With instantiateInWorldSpace the clone keeps the template's world placement,
  // otherwise its local values under the parent.
  virtual AssetHandle Instantiate(std::string_view key, SceneObject* parent, bool instantiateInWorldSpace) = 0;
  // Releases a request: a load drops its hold on the asset, an instance is destroyed, a scene is
  // unloaded. Releasing an invalid handle does nothing; the handle is invalid afterwards.
  virtual void Release(const AssetHandle& handle) = 0;
  // Destroys an instance made by Instantiate and releases its request; false (nothing done) for
  // an object that the store did not make.
  virtual bool ReleaseInstance(SceneObject& instance) = 0;
  // Loads the scene of `key`. Without activateOnLoad the request completes with a SceneInstance
  // that is not yet activated: nothing changes in the scene graph until ActivateScene.
  virtual AssetHandle LoadScene(std::string_view key, SceneLoadMode mode, bool activateOnLoad, int priority) = 0;
  virtual void ActivateScene(const AssetHandle& sceneHandle) = 0;
  // Unloads the scene of a scene request and releases that request.
  virtual AssetHandle UnloadScene(const AssetHandle& sceneHandle) = 0;
  // Completes the requests deferred before this call, in request order.
  virtual void Pump() = 0;
};

// Process-wide access to the asset store.
class Assets {
 public:
  // The installed store; when none is, a ContentAssetStore over the default content folder is
  // made on first use.
  static IAssetStore& Store();
  // The installed (or default-made) store, or nullptr: never makes one.
  static IAssetStore* Installed();
  // Not owned; nullptr uninstalls.
  static void SetStore(IAssetStore* store);
};

}  // namespace Engine
