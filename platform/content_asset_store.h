#pragma once
// The asset store over a content folder.
//
// Key rules (every key, every kind):
// - A key is refused (the request fails with AssetError naming it) when it is empty, contains a
//   NUL byte, starts with '/', or has a '/'-separated part equal to "..".
// - Text assets: the file named for the key by the folder's manifest, else tables/<key>.bytes
//   when the folder has a tables/ folder (the built content), else <key>.bytes (the layout that
//   `velloran-tables export SRC OUT` writes: OUT itself holds the table assets).
//   The manifest, if present, is <content>/manifest.tsv: UTF-8 lines "key<TAB>relative/path";
//   blank lines and lines starting with '#' are skipped. A manifest path obeys the key rules, and
//   a file that resolves (through symbolic links) outside the content folder is refused.
// - Templates and scenes: the builders registered under the key in the TemplateRegistry; else,
//   for a template, the JSON file that the manifest names for the key (a path ending in
//   ".json", format in template_format.h), read by the TemplateReaders. A template file with any
//   fault fails its loads with a TemplateError naming every fault; other templates load.
// - Sprites: the lines of the sprite manifest <content>/sprites.tsv, UTF-8 lines
//   "key<TAB>width<TAB>height" or "key<TAB>width<TAB>height<TAB>relative/image/path" (pixels,
//   whole numbers from 1 to 16384; the image path obeys the key rules); blank lines and lines
//   starting with '#' are skipped. A malformed line fails the store's initialisation naming it.
// - Audio clips: the lines of the clip manifest <content>/clips.tsv, UTF-8 lines
//   "key<TAB>length" (seconds, a decimal number above 0 and at most 86400); blank lines and lines
//   starting with '#' are skipped. A malformed line fails the store's initialisation naming it.
//
// Loaded assets are shared per (kind, key) and counted: the last release of a template destroys
// its template object. Each live instance holds its template too.
#include <vector>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>

#include <optional>

#include "platform/asset_store.h"
#include "platform/template_format.h"
#include "platform/template_registry.h"

namespace Engine {

class ContentAssetStore final : public IAssetStore {
 public:
  enum class CompletionMode {
    AtOnce,    // a request completes inside the call that makes it
    NextPump,  // a request completes on the next Pump() (or its WaitForCompletion)
  };

  struct Options {
    std::filesystem::path contentDir = DefaultContentDir();
    // nullptr: TemplateRegistry::Global(). Not owned.
    const TemplateRegistry* templates = nullptr;
    CompletionMode completion = CompletionMode::AtOnce;
    // Mode of template loads and instances when set (the game: next pump, tables at once).
    std::optional<CompletionMode> templateCompletion;
    // nullptr: TemplateReaders::Global(). Not owned.
    const TemplateReaders* readers = nullptr;
  };

  // $VELLORAN_CONTENT_DIR when set and not empty, else the folder "content" beside the folder
  // of the running executable (the build tree's layout: <build>/app/velloran and
  // <build>/content), so a moved build tree still finds its content.
  static std::filesystem::path DefaultContentDir();

  ContentAssetStore();
  explicit ContentAssetStore(Options options);
  // Destroys the templates it holds; instances stay. Pending requests fail without callbacks.
  ~ContentAssetStore() override;
  ContentAssetStore(const ContentAssetStore&) = delete;
  ContentAssetStore& operator=(const ContentAssetStore&) = delete;

  void SetCompletionMode(CompletionMode mode);
  CompletionMode GetCompletionMode() const;
  // nullopt: templates follow the store's mode.
  void SetTemplateCompletionMode(std::optional<CompletionMode> mode);
  // Template keys that the manifest maps to JSON files, in key order.
  std::vector<std::string> TemplateFileKeys() const;
  // The TemplateSources of this store's content folder (what its template loads read).
  TemplateSources TemplateFiles() const;
  const std::filesystem::path& ContentDir() const;
  // The file a text asset key resolves to. Throws AssetError (initialising the store if needed).
  std::filesystem::path TextAssetPath(std::string_view key) const;
  // Requests waiting for a pump.
  std::size_t PendingCount() const;
  // Instances made by this store that are tracked (alive, not released).
  std::size_t TrackedInstanceCount() const;
  // Hold count of a loaded asset (0 when not loaded).
  int HoldCount(AssetType type, std::string_view key) const;

  // Fails naming the content folder when it is missing, not a folder or cannot be read.
  AssetHandle Initialize() override;
  AssetHandle LoadAsset(std::string_view key, AssetType type) override;
  using IAssetStore::LoadAsset;
  AssetHandle Instantiate(std::string_view key, SceneObject* parent, bool instantiateInWorldSpace) override;
  void Release(const AssetHandle& handle) override;
  bool ReleaseInstance(SceneObject& instance) override;
  AssetHandle LoadScene(std::string_view key, SceneLoadMode mode, bool activateOnLoad, int priority) override;
  void ActivateScene(const AssetHandle& sceneHandle) override;
  AssetHandle UnloadScene(const AssetHandle& sceneHandle) override;
  void Pump() override;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace Engine
