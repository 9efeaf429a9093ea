/*
 * Serves text, template, sprite and audio clip assets from a content folder, and scenes from
 * registered builders, through counted request handles. A request method wraps its job as work for
 * Submit, which runs it at once or queues it for Pump; Run turns the outcome into the success or
 * failure of the request. Loads and instances go through Acquire, which reads the folder's
 * manifests on first need and shares one cache entry per type and key. A hold taken there goes
 * back once through DropHold: on release, after a failed clone, or when a dead instance is pruned.
 */
#include "platform/content_asset_store.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Store data carried by a request. Submit reads the type to choose the completion mode, and
// ReleaseOp reads both fields to find what to give back; instanceId stays 0 until the work of
// Instantiate has made its clone.
struct OpData {
  AssetType type = AssetType::Text;
  int instanceId = 0;
};

// Judges the text alone and does not touch the disk. It compares whole parts between slashes, so
// "a/../b" is refused while "a..b/c" passes; an empty string passes here and is refused by the
// callers that need a name.
bool LeavesFolder(std::string_view relative) {
  if (!relative.empty() && relative.front() == '/') return true;
  std::size_t start = 0;
  while (start <= relative.size()) {
    const std::size_t slash = relative.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? relative.size() : slash;
    if (relative.substr(start, end - start) == "..") return true;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return false;
}

// Runs before a key becomes part of a path. The NUL test matters because fopen takes a C string
// and would stop at that byte, opening another file than the one the key names.
void CheckKey(const std::string& key) {
  if (key.empty()) throw AssetError(key, "asset key is empty");
  if (key.find('\0') != std::string::npos) throw AssetError(key, "asset key contains a NUL byte: " + key);
  if (LeavesFolder(key)) throw AssetError(key, "asset key refused, it leaves the content folder: " + key);
}

// True when `p` is strictly below `root` (both canonical).
bool IsInside(const fs::path& root, const fs::path& p) {
  // Compares path components, not characters, so /data/content2 does not count as inside
  // /data/content.
  auto r = root.begin();
  auto q = p.begin();
  for (; r != root.end(); ++r, ++q) {
    if (q == p.end() || *r != *q) return false;
  }
  // If nothing is left after the root's components, the path is the root itself, which is not a
  // file below it.
  return q != p.end();
}

// Reads a whole file or throws. `what` names the kind of file in the message, and `key` is the
// name the error carries.
Bytes ReadFile(const fs::path& path, const std::string& key, const char* what) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    // Saved first, since building the message below may change errno.
    const int err = errno;
    throw AssetError(key, std::string("cannot read ") + what + " " + key + ": " + path.string() + ": " + std::strerror(err));
  }
  Bytes bytes;
  std::uint8_t buffer[65536];
  while (true) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, f);
    bytes.insert(bytes.end(), buffer, buffer + n);
    // A short read means end of file or an error, and ferror below tells which. A file of exactly
    // 65536 bytes takes a second read that returns 0.
    if (n < sizeof buffer) break;
  }
  const bool failed = std::ferror(f) != 0;
  // Taken before fclose, which may overwrite errno.
  const int err = errno;
  std::fclose(f);
  if (failed) {
    throw AssetError(key, std::string("cannot read ") + what + " " + key + ": " + path.string() + ": " + std::strerror(err));
  }
  return bytes;
}

// Calls line(lineNo, text) for each line of a UTF-8 manifest, without its line end; blank lines
// and lines starting with '#' are skipped.
template <class F>
void ForEachLine(const Bytes& bytes, F&& line) {
  // The views handed to `line` point into `bytes`, so a callback must copy what it keeps.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::size_t start = 0;
  int lineNo = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // The last line may lack its newline.
    if (end == std::string_view::npos) end = text.size();
    std::string_view l = text.substr(start, end - start);
    start = end + 1;
    // Counted before the skips, so that the numbers in error messages match the file as an editor
    // shows it.
    ++lineNo;
    // Accepts CRLF files. A line holding just "\r" becomes empty here and is skipped as blank.
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    if (l.empty() || l.front() == '#') continue;
    line(lineNo, l);
  }
}

// For example "ui/menu/main" gives "main", and a key without a slash is returned whole.
std::string LastPart(const std::string& key) {
  const std::size_t slash = key.rfind('/');
  return slash == std::string::npos ? key : key.substr(slash + 1);
}

// Rethrows to reach the message, because an exception_ptr cannot be inspected directly. Exceptions
// that do not derive from std::exception get a fixed text.
std::string WhatOf(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

// The state behind the store. It is held by shared_ptr so that a request can refer to it weakly
// and Pump can keep it alive while requests run.
struct ContentAssetStore::Impl : std::enable_shared_from_this<ContentAssetStore::Impl> {
  // One shared asset and its hold count. An entry is created with one hold and erased by DropHold
  // when the count reaches zero.
  struct CacheEntry {
    std::shared_ptr<Asset> asset;
    int holds = 0;
  };
  // A live clone made by Instantiate. Its entry keeps the request alive even if the caller drops
  // the handle, and templateKey names the template whose hold goes back when the clone ends.
  struct Tracked {
    std::shared_ptr<AssetOperation> op;
    SceneObjectRef instance;
    std::string templateKey;
  };

  fs::path contentDir;
  // Symbolic links are resolved here, so IsInside can compare it with other resolved paths. Empty
  // until EnsureInitialized has run.
  fs::path canonicalRoot;
  std::string tablesPrefix;  // where unlisted text assets are: "tables/" or the folder itself
  const TemplateRegistry* templates = nullptr;
  CompletionMode mode = CompletionMode::AtOnce;
  // When set, overrides `mode` for template loads and instances.
  std::optional<CompletionMode> templateMode;
  const TemplateReaders* readers = nullptr;
  bool initialized = false;
  // Key to relative path, stored unchecked; the readers of a path check it. std::less<> allows
  // lookup by string_view without building a string.
  std::map<std::string, std::string, std::less<>> manifest;
  struct SpriteLine {
    int width = 0;
    int height = 0;
    std::string image;
  };
  std::map<std::string, SpriteLine, std::less<>> sprites;
  std::map<std::string, float, std::less<>> clips;  // key -> length in seconds
  std::map<std::pair<AssetType, std::string>, CacheEntry> cache;
  // Keyed by the InstanceId of the clone's root object.
  std::unordered_map<int, Tracked> instances;
  // Starts at the largest value, which no real count is expected to equal, so the first prune does
  // its walk.
  std::uint64_t prunedAtDestroyed = ~std::uint64_t{0};
  // Requests waiting for Pump, in request order. One completed early through completeNow stays
  // here until the next pump skips it.
  std::vector<std::shared_ptr<AssetOperation>> queue;
  // The emptied batch of the last pump, kept for its capacity.
  std::vector<std::shared_ptr<AssetOperation>> spare;

  // Checks the folder and reads the three manifests once. The flag is set last, so after a failure
  // the next request tries again from the start.
  void EnsureInitialized() {
    if (initialized) return;
    std::error_code ec;
    const fs::file_status status = fs::status(contentDir, ec);
    if (!fs::exists(status)) throw AssetError("", "content folder not found: " + contentDir.string());
    if (!fs::is_directory(status)) throw AssetError("", "content folder is not a folder: " + contentDir.string());
    canonicalRoot = fs::canonical(contentDir, ec);
    if (ec) throw AssetError("", "cannot open content folder " + contentDir.string() + ": " + ec.message());
    // Opened just to find out whether the folder can be listed; its entries are not used.
    fs::directory_iterator readable(canonicalRoot, ec);
    if (ec) throw AssetError("", "cannot read content folder " + contentDir.string() + ": " + ec.message());
    // The built content keeps its tables in tables/; a folder without one is what
    // `velloran-tables export` writes, the table assets themselves.
    tablesPrefix = fs::is_directory(canonicalRoot / "tables", ec) ? "tables/" : "";
    // Each map is emptied before parsing, because an attempt that failed halfway leaves lines
    // behind that would now be reported as duplicates. A missing manifest file simply leaves its
    // map empty.
    manifest.clear();
    const fs::path manifestPath = canonicalRoot / "manifest.tsv";
    if (fs::exists(manifestPath, ec)) ParseManifest(ReadFile(manifestPath, "manifest.tsv", "content manifest"));
    sprites.clear();
    const fs::path spritesPath = canonicalRoot / "sprites.tsv";
    if (fs::exists(spritesPath, ec)) ParseSprites(ReadFile(spritesPath, "sprites.tsv", "sprite manifest"));
    clips.clear();
    const fs::path clipsPath = canonicalRoot / "clips.tsv";
    if (fs::exists(clipsPath, ec)) ParseClips(ReadFile(clipsPath, "clips.tsv", "clip manifest"));
    initialized = true;
  }

  // Requires exactly one tab with text on both sides. The path itself is checked when it is used,
  // so a bad path fails requests for its own key and not the whole store.
  void ParseManifest(const Bytes& bytes) {
    ForEachLine(bytes, [&](int lineNo, std::string_view line) {
      const std::size_t tab = line.find('\t');
      if (tab == std::string_view::npos || tab == 0 || tab + 1 == line.size() ||
          line.find('\t', tab + 1) != std::string_view::npos) {
        throw AssetError("", "manifest.tsv line " + std::to_string(lineNo) + ": expected key<TAB>path");
      }
      std::string key(line.substr(0, tab));
      // emplace does not replace an existing entry, so a repeated key is reported instead of one
      // line silently winning.
      if (!manifest.emplace(key, std::string(line.substr(tab + 1))).second) {
        throw AssetError(key, "manifest.tsv line " + std::to_string(lineNo) + ": duplicate key " + key);
      }
    });
  }

  static bool ParsePixels(std::string_view text, int& out) {
    // At most five digits, so v cannot pass 99999 and the sum below cannot overflow an int.
    if (text.empty() || text.size() > 5) return false;
    int v = 0;
    for (const char c : text) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    // `out` is written on success alone: "16384" is stored, while "0" and "16385" leave it as it
    // was.
    if (v < 1 || v > 16384) return false;
    out = v;
    return true;
  }

  void ParseSprites(const Bytes& bytes) {
    ForEachLine(bytes, [&](int lineNo, std::string_view line) {
      std::vector<std::string_view> cells;
      // Splits at each tab and keeps empty cells, so "a<TAB><TAB>3" gives "a", "" and "3", and the
      // empty width is then refused by ParsePixels.
      for (std::size_t from = 0;;) {
        const std::size_t tab = line.find('\t', from);
        cells.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
        if (tab == std::string_view::npos) break;
        from = tab + 1;
      }
      const std::string where = "sprites.tsv line " + std::to_string(lineNo) + ": ";
      if (cells.size() < 3 || cells.size() > 4 || cells[0].empty()) {
        throw AssetError("", where + "expected key<TAB>width<TAB>height[<TAB>image]");
      }
      std::string key(cells[0]);
      SpriteLine s;
      if (!ParsePixels(cells[1], s.width) || !ParsePixels(cells[2], s.height)) {
        throw AssetError(key, where + "sprite " + key + ": width and height are whole pixels from 1 to 16384");
      }
      // A trailing tab after the height also makes a fourth cell; it is empty and therefore
      // refused. To have no image, the line must end after the height.
      if (cells.size() == 4) {
        s.image = std::string(cells[3]);
        if (s.image.empty() || LeavesFolder(s.image) || s.image.find('\0') != std::string::npos) {
          throw AssetError(key, where + "sprite " + key + ": image path refused: " + s.image);
        }
      }
      if (!sprites.emplace(key, std::move(s)).second) throw AssetError(key, where + "duplicate sprite " + key);
    });
  }

  // A length in seconds: a plain decimal number above 0 and at most a day.
  static bool ParseSeconds(std::string_view text, float& out) {
    if (text.empty() || text.size() > 16) return false;
    bool dot = false;
    // Lets through digits and a single dot, because strtof alone would also take signs, exponents,
    // leading spaces and "inf". A second dot lands in the refusing branch.
    for (const char c : text) {
      if (c == '.' && !dot) {
        dot = true;
      } else if (c < '0' || c > '9') {
        return false;
      }
    }
    // strtof needs a terminated string, which a string_view into the file is not. A lone "."
    // passes the loop, converts to 0 and is refused by the range check.
    const float v = std::strtof(std::string(text).c_str(), nullptr);
    if (!(v > 0.0f) || v > 86400.0f) return false;
    out = v;
    return true;
  }

  void ParseClips(const Bytes& bytes) {
    ForEachLine(bytes, [&](int lineNo, std::string_view line) {
      const std::string where = "clips.tsv line " + std::to_string(lineNo) + ": ";
      const std::size_t tab = line.find('\t');
      // An empty length is not caught here; ParseSeconds refuses it with the message that names
      // the clip.
      if (tab == std::string_view::npos || tab == 0 || line.find('\t', tab + 1) != std::string_view::npos) {
        throw AssetError("", where + "expected key<TAB>length in seconds");
      }
      std::string key(line.substr(0, tab));
      float length = 0;
      if (!ParseSeconds(line.substr(tab + 1), length)) {
        throw AssetError(key, where + "clip " + key + ": the length is seconds above 0 and at most 86400 (\"2.5\")");
      }
      if (!clips.emplace(key, length).second) throw AssetError(key, where + "duplicate clip " + key);
    });
  }

  // Maps a key to a path without requiring the file to exist; Acquire tests that. With a tables
  // folder and no manifest line, "items" becomes tables/items.bytes below the root.
  fs::path TextPath(const std::string& key) {
    CheckKey(key);
    EnsureInitialized();
    std::string relative;
    const auto it = manifest.find(key);
    if (it != manifest.end()) {
      relative = it->second;
      if (LeavesFolder(relative) || relative.find('\0') != std::string::npos) {
        throw AssetError(key, "manifest path of asset key " + key + " leaves the content folder: " + relative);
      }
    } else {
      relative = tablesPrefix + key + ".bytes";
    }
    const fs::path full = canonicalRoot / relative;
    std::error_code ec;
    // Resolves symbolic links, which the text check cannot see. The weak form accepts a missing
    // file, so an absent asset can still be reported as not found later.
    const fs::path resolved = fs::weakly_canonical(full, ec);
    if (!ec && !IsInside(canonicalRoot, resolved)) {
      throw AssetError(key, "asset key refused, its file is outside the content folder: " + key);
    }
    return full;
  }

  // A registered builder wins over a JSON file listed under the same key. Either way the caller
  // gets a TemplateAsset that refers to an object in the scene graph.
  std::shared_ptr<Asset> BuildTemplate(const std::string& key) {
    const TemplateRegistry::ObjectBuilder* build = templates->FindTemplate(key);
    if (build == nullptr && !TemplateFileOf(key).empty()) {
      TemplateBuildResult built = BuildTemplateFromFile(key, Sources(), *readers);
      // The whole issue list goes into one error, so the file's faults are reported together.
      if (!built.issues.empty()) throw TemplateError(key, std::move(built.issues));
      return std::make_shared<TemplateAsset>(key, built.root);
    }
    if (build == nullptr) throw AssetError(key, "template not found: " + key);
    SceneObject& root = SceneGraph::Instance().CreateTemplate(LastPart(key));
    try {
      (*build)(root);
    } catch (...) {
      // Removes the half-built object, which would otherwise stay in the scene graph with no asset
      // referring to it.
      root.Destroy();
      throw AssetError(key, "template " + key + " failed to build: " + WhatOf(std::current_exception()));
    }
    return std::make_shared<TemplateAsset>(key, root.Ref());
  }

  // The manifest's JSON file of a template key, or empty.
  std::string TemplateFileOf(std::string_view key) {
    EnsureInitialized();
    const auto it = manifest.find(key);
    // The size test comes first because size() - 5 is unsigned and would wrap around for a shorter
    // path. The comparison is case-sensitive, so "a.JSON" is not a template file.
    if (it == manifest.end() || it->second.size() < 5 || it->second.compare(it->second.size() - 5, 5, ".json") != 0) return {};
    return it->second;
  }

  // The callbacks capture a plain `this`, so the returned sources must not be used after this Impl
  // is gone.
  TemplateSources Sources() {
    TemplateSources s;
    s.fileOf = [this](std::string_view key) { return TemplateFileOf(key); };
    s.read = [this](const std::string& file) {
      // Repeats the path checks here, because TemplateFileOf hands out manifest paths as they were
      // written.
      if (LeavesFolder(file) || file.find('\0') != std::string::npos) {
        throw AssetError(file, "template file leaves the content folder: " + file);
      }
      std::error_code ec;
      const fs::path full = canonicalRoot / file;
      const fs::path resolved = fs::weakly_canonical(full, ec);
      if (!ec && !IsInside(canonicalRoot, resolved)) throw AssetError(file, "template file is outside the content folder: " + file);
      const Bytes bytes = ReadFile(full, file, "template file");
      return std::string(bytes.begin(), bytes.end());
    };
    // This lookup and clipLength read the maps as they are and do not initialise the store, so
    // that must have happened before they are called.
    s.spriteSize = [this](std::string_view key) -> std::optional<Vector2> {
      const auto it = sprites.find(key);
      if (it == sprites.end()) return std::nullopt;
      return Vector2{static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
    };
    s.clipLength = [this](std::string_view key) -> std::optional<float> {
      const auto it = clips.find(key);
      if (it == clips.end()) return std::nullopt;
      return it->second;
    };
    return s;
  }

  // Each successful call adds one hold that the caller must see returned. A throw adds none: a new
  // entry is stored after its asset is built, and a cached one is counted after any rebuild.
  std::shared_ptr<Asset> Acquire(AssetType type, const std::string& key) {
    CheckKey(key);
    EnsureInitialized();
    const auto cacheKey = std::make_pair(type, key);
    auto it = cache.find(cacheKey);
    if (it != cache.end()) {
      // The rebuilt asset goes into the same entry, so holds taken earlier stay counted and still
      // have to be returned.
      if (type == AssetType::Template && static_cast<TemplateAsset&>(*it->second.asset).Root() == nullptr) {
        it->second.asset = BuildTemplate(key);  // its object was destroyed behind the store's back
      }
      ++it->second.holds;
      return it->second.asset;
    }
    std::shared_ptr<Asset> asset;
    switch (type) {
      case AssetType::Text: {
        const fs::path path = TextPath(key);
        std::error_code ec;
        // Tested before reading, so that a folder or a missing file is reported as an asset not
        // found, with the path that was tried.
        if (!fs::is_regular_file(path, ec)) {
          throw AssetError(key, "text asset not found: " + key + " (no file " + path.string() + ")");
        }
        asset = std::make_shared<TextAsset>(key, ReadFile(path, key, "text asset"));
        break;
      }
      case AssetType::Template:
        asset = BuildTemplate(key);
        break;
      case AssetType::Scene:
        throw AssetError(key, "scene " + key + " loads through LoadScene, not LoadAsset");
      case AssetType::Sprite: {
        const auto s = sprites.find(key);
        if (s == sprites.end()) throw AssetError(key, "sprite not found: " + key + " (not in sprites.tsv)");
        asset = std::make_shared<SpriteAsset>(key, s->second.width, s->second.height, s->second.image);
        break;
      }
      case AssetType::AudioClip: {
        const auto c = clips.find(key);
        if (c == clips.end()) throw AssetError(key, "audio clip not found: " + key + " (not in clips.tsv)");
        asset = std::make_shared<AudioClip>(key, c->second);
        break;
      }
    }
    // Starts with the hold of this caller.
    cache.emplace(cacheKey, CacheEntry{asset, 1});
    return asset;
  }

  // Returns one hold; an unknown key is ignored. With holds at 2 the first call leaves 1 and
  // returns, and the second reaches 0 and removes the entry.
  void DropHold(AssetType type, const std::string& key) {
    const auto it = cache.find(std::make_pair(type, key));
    if (it == cache.end() || --it->second.holds > 0) return;
    if (type == AssetType::Template) {
      // Root is null when the object has already been destroyed elsewhere; the entry is then just
      // erased.
      if (SceneObject* root = static_cast<TemplateAsset&>(*it->second.asset).Root()) root->Destroy();
    }
    cache.erase(it);
  }

  // Common path of the requests: packs the work into an operation, runs or queues it, and returns
  // its handle. Errors thrown by the work end up in the operation and do not reach the caller
  // here.
  AssetHandle Submit(AssetOperation::Kind kind, std::string key, std::function<void(AssetOperation&)> work,
                     std::shared_ptr<OpData> data = std::make_shared<OpData>()) {
    auto op = std::make_shared<AssetOperation>(kind, std::move(key));
    op->work = std::move(work);
    op->storeData = std::move(data);
    // Both references are weak. A strong one to the operation would make it own itself through
    // completeNow, and a strong one to Impl would let a forgotten handle keep the store's state
    // alive.
    std::weak_ptr<Impl> weakImpl = weak_from_this();
    std::weak_ptr<AssetOperation> weakOp = op;
    op->completeNow = [weakImpl, weakOp] {
      const auto impl = weakImpl.lock();
      const auto o = weakOp.lock();
      if (impl != nullptr && o != nullptr) impl->Run(o);
    };
    const auto& d = *std::static_pointer_cast<OpData>(op->storeData);
    // Scenes do not count as template work and follow the general mode.
    const bool templateOp = d.type == AssetType::Template &&
                            (kind == AssetOperation::Kind::Load || kind == AssetOperation::Kind::Instantiate);
    // With mode AtOnce and templateMode NextPump, a text load runs here while an Instantiate waits
    // for the pump.
    if ((templateOp && templateMode ? *templateMode : mode) == CompletionMode::AtOnce) {
      Run(op);
    } else {
      queue.push_back(op);
    }
    return AssetHandle(op);
  }

  void Run(const std::shared_ptr<AssetOperation>& op) {
    // Makes a second run do nothing, which Pump relies on when a queued request was already
    // completed early.
    if (op->Status() != AsyncStatus::Pending) return;
    // Moved out so that what the work captured is freed when this call ends, not when the last
    // handle goes. The member is then cleared because a moved-from std::function has no specified
    // content.
    std::function<void(AssetOperation&)> work = std::move(op->work);
    op->work = nullptr;
    try {
      if (work) work(*op);
      // Completes work that sets no result, such as Initialize. Work such as a load has already
      // called Succeed with its result, so this line depends on the first result being kept.
      op->Succeed(nullptr);
    } catch (...) {
      op->Fail(std::current_exception());
    }
  }

  // Loads the scene of an instance once; a later call returns at once. LoadScene uses it for
  // immediate activation and ActivateScene for a delayed one.
  void ActivateInstance(SceneInstance& instance) {
    if (instance.IsActivated()) return;
    const std::string& key = instance.Key();
    const TemplateRegistry::SceneBuilder* build = templates->FindScene(key);
    if (build == nullptr) throw AssetError(key, "scene not found: " + key);
    try {
      instance.SetScene(SceneGraph::Instance().LoadScene(key, instance.Mode(), *build));
    } catch (...) {
      throw AssetError(key, "scene " + key + " failed to load: " + WhatOf(std::current_exception()));
    }
  }

  void ReleaseOp(AssetOperation& op) {
    if (op.IsReleased()) return;
    // Marked before anything is given back, so a repeated release returns above and cannot drop a
    // second hold.
    op.MarkReleased();
    // A request that failed holds nothing, so there is nothing to return.
    if (op.Status() != AsyncStatus::Succeeded || op.storeData == nullptr) return;
    const auto& data = *std::static_pointer_cast<OpData>(op.storeData);
    switch (op.GetKind()) {
      case AssetOperation::Kind::Load:
        DropHold(data.type, op.Key());
        break;
      case AssetOperation::Kind::Instantiate: {
        const auto it = instances.find(data.instanceId);
        // Checks that the entry still belongs to this request before destroying the object it
        // names.
        if (it != instances.end() && it->second.op.get() == &op) {
          if (SceneObject* o = it->second.instance.Get()) o->Destroy();
          // Copied because DropHold takes a reference and erase destroys the string in the entry.
          const std::string templateKey = it->second.templateKey;
          instances.erase(it);
          DropHold(AssetType::Template, templateKey);
        }
        break;
      }
      default:
        break;
    }
  }

  // Instances die only with a destroyed object: the walk runs when one was destroyed since the last.
  void PruneInstances() {
    const std::uint64_t destroyed = SceneGraph::Instance().DestroyedCount();
    if (destroyed == prunedAtDestroyed) return;
    // Stored before the walk, so that objects destroyed by DropHold during it count as new and the
    // next call walks again.
    prunedAtDestroyed = destroyed;
    for (auto it = instances.begin(); it != instances.end();) {
      if (it->second.instance.IsAlive()) {
        ++it;
        continue;
      }
      const std::string templateKey = it->second.templateKey;
      // The hold is returned here, so a later Release of the handle must find the request already
      // released.
      it->second.op->MarkReleased();
      it = instances.erase(it);
      DropHold(AssetType::Template, templateKey);
    }
  }

  ~Impl() {
    // The queue can also contain requests that were completed early; those keep their result.
    for (const auto& op : queue) {
      if (op->Status() == AsyncStatus::Pending) {
        op->Fail(std::make_exception_ptr(AssetError(op->Key(), "asset store destroyed before " + op->Key() + " completed")),
                 false);
      }
    }
    // Ignores the hold counts: template objects go with the store even while handles still refer
    // to them.
    for (auto& [k, entry] : cache) {
      if (k.first == AssetType::Template) {
        if (SceneObject* root = static_cast<TemplateAsset&>(*entry.asset).Root()) root->Destroy();
      }
    }
  }
};

fs::path ContentAssetStore::DefaultContentDir() {
  const char* env = std::getenv("VELLORAN_CONTENT_DIR");
  if (env != nullptr && *env != '\0') return fs::path(env);
  std::error_code ec;
  // On Linux this link names the running executable.
  const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  if (ec || executable.empty()) return fs::path("content");
  // For example /b/app/velloran gives /b/app, then /b, then /b/content.
  return (executable.parent_path().parent_path() / "content").lexically_normal();
}

ContentAssetStore::ContentAssetStore() : ContentAssetStore(Options{}) {}

// Does not touch the disk; a missing folder shows up at the first request that needs it.
ContentAssetStore::ContentAssetStore(Options options) : impl_(std::make_shared<Impl>()) {
  impl_->contentDir = std::move(options.contentDir);
  impl_->templates = options.templates != nullptr ? options.templates : &TemplateRegistry::Global();
  impl_->mode = options.completion;
  impl_->templateMode = options.templateCompletion;
  impl_->readers = options.readers != nullptr ? options.readers : &TemplateReaders::Global();
}

ContentAssetStore::~ContentAssetStore() {
  // Uninstalls itself so that Assets does not keep pointing to a destroyed store. Another store
  // installed since then is left in place.
  if (Assets::Installed() == this) Assets::SetStore(nullptr);
}

// Affects requests made from now on; those already queued keep waiting for a pump or an early
// completion.
void ContentAssetStore::SetCompletionMode(CompletionMode mode) { impl_->mode = mode; }
ContentAssetStore::CompletionMode ContentAssetStore::GetCompletionMode() const { return impl_->mode; }
void ContentAssetStore::SetTemplateCompletionMode(std::optional<CompletionMode> mode) { impl_->templateMode = mode; }

std::vector<std::string> ContentAssetStore::TemplateFileKeys() const {
  // Needed first, since the manifest of a fresh store is still empty and the loop would find no
  // keys.
  impl_->EnsureInitialized();
  std::vector<std::string> keys;
  for (const auto& [key, path] : impl_->manifest)
    if (!impl_->TemplateFileOf(key).empty()) keys.push_back(key);
  return keys;
}

TemplateSources ContentAssetStore::TemplateFiles() const {
  impl_->EnsureInitialized();
  return impl_->Sources();
}
const fs::path& ContentAssetStore::ContentDir() const { return impl_->contentDir; }
fs::path ContentAssetStore::TextAssetPath(std::string_view key) const { return impl_->TextPath(std::string(key)); }

std::size_t ContentAssetStore::PendingCount() const {
  std::size_t n = 0;
  // The status is tested because requests completed early remain in the queue until the next pump.
  for (const auto& op : impl_->queue)
    if (op->Status() == AsyncStatus::Pending) ++n;
  return n;
}

// An instance destroyed directly through the scene graph is counted until the next Pump prunes it.
std::size_t ContentAssetStore::TrackedInstanceCount() const { return impl_->instances.size(); }

// Instances count as well: one load of a template plus two live instances gives 3.
int ContentAssetStore::HoldCount(AssetType type, std::string_view key) const {
  const auto it = impl_->cache.find(std::make_pair(type, std::string(key)));
  return it == impl_->cache.end() ? 0 : it->second.holds;
}

AssetHandle ContentAssetStore::Initialize() {
  // A plain pointer, because a shared one captured by queued work would keep Impl alive through
  // its own queue.
  Impl* impl = impl_.get();
  return impl->Submit(AssetOperation::Kind::Initialize, "", [impl](AssetOperation&) { impl->EnsureInitialized(); });
}

AssetHandle ContentAssetStore::LoadAsset(std::string_view key, AssetType type) {
  Impl* impl = impl_.get();
  auto data = std::make_shared<OpData>();
  data->type = type;
  // Copied, since the work may run after the caller's string_view has expired.
  std::string k(key);
  return impl->Submit(
      AssetOperation::Kind::Load, k,
      [impl, k, type](AssetOperation& op) { op.Succeed(impl->Acquire(type, k)); }, data);
}

AssetHandle ContentAssetStore::Instantiate(std::string_view key, SceneObject* parent, bool instantiateInWorldSpace) {
  Impl* impl = impl_.get();
  auto data = std::make_shared<OpData>();
  data->type = AssetType::Template;
  std::string k(key);
  const SceneObjectRef parentRef(parent);
  // Remembers whether a parent was asked for. An empty parentRef alone cannot tell "no parent"
  // from "parent destroyed while the request waited", and the latter must fail instead of placing
  // the clone at the top.
  const bool hadParent = parent != nullptr;
  return impl->Submit(
      AssetOperation::Kind::Instantiate, k,
      [impl, k, parentRef, hadParent, instantiateInWorldSpace, data](AssetOperation& op) {
        SceneObject* p = parentRef.Get();
        if (hadParent && p == nullptr) {
          throw AssetError(k, "parent of the instance of " + k + " was destroyed before it was made");
        }
        auto asset = std::static_pointer_cast<TemplateAsset>(impl->Acquire(AssetType::Template, k));
        SceneObject* clone = nullptr;
        try {
          clone = &SceneGraph::Instance().Clone(*asset->Root(), p, instantiateInWorldSpace);
        } catch (...) {
          // Returns the hold Acquire just took. The request is about to fail, and ReleaseOp gives
          // nothing back for failed requests.
          impl->DropHold(AssetType::Template, k);
          throw AssetError(k, "cannot instantiate " + k + ": " + WhatOf(std::current_exception()));
        }
        // The id and the table entry are set before Succeed, so that code reacting to the
        // completion can already release the instance.
        data->instanceId = clone->InstanceId();
        impl->instances[clone->InstanceId()] = Impl::Tracked{op.shared_from_this(), clone->Ref(), k};
        op.Succeed(asset, clone->Ref());
      },
      data);
}

void ContentAssetStore::Release(const AssetHandle& handle) {
  if (!handle.IsValid()) return;
  const std::shared_ptr<AssetOperation>& op = handle.Operation();
  // A pending request is completed first, so the release below sees its final state and returns
  // whatever it took.
  if (op->Status() == AsyncStatus::Pending && op->completeNow) {
    const std::function<void()> complete = op->completeNow;
    complete();
  }
  if (op->GetKind() == AssetOperation::Kind::LoadScene && op->Status() == AsyncStatus::Succeeded && !op->IsReleased()) {
    auto instance = handle.ResultAs<SceneInstance>();
    op->MarkReleased();
    // There is no scene if the instance was loaded without being activated; marking the request
    // released is then enough.
    Scene* scene = instance != nullptr ? instance->GetScene() : nullptr;
    // The last loaded scene stays: a scene graph always holds one (it goes with the graph).
    if (scene != nullptr && SceneGraph::Instance().LoadedScenes().size() > 1) {
      try {
        SceneGraph::Instance().UnloadScene(*scene);
      } catch (const std::exception& e) {
        Console::Warning("scene " + op->Key() + " stays loaded on release: " + e.what());
      }
    }
    return;
  }
  impl_->ReleaseOp(*op);
}

bool ContentAssetStore::ReleaseInstance(SceneObject& instance) {
  const auto it = impl_->instances.find(instance.InstanceId());
  if (it == impl_->instances.end()) return false;
  // A copy, because ReleaseOp erases the table entry, which may hold the last reference to the
  // operation it is working on.
  const std::shared_ptr<AssetOperation> op = it->second.op;
  impl_->ReleaseOp(*op);
  return true;
}

AssetHandle ContentAssetStore::LoadScene(std::string_view key, SceneLoadMode mode, bool activateOnLoad, int priority) {
  (void)priority;  // requests complete in request order
  Impl* impl = impl_.get();
  auto data = std::make_shared<OpData>();
  data->type = AssetType::Scene;
  std::string k(key);
  return impl->Submit(
      AssetOperation::Kind::LoadScene, k,
      [impl, k, mode, activateOnLoad](AssetOperation& op) {
        CheckKey(k);
        // Checked even without activation, so an unknown key fails the load itself and not a later
        // ActivateScene.
        if (impl->templates->FindScene(k) == nullptr) throw AssetError(k, "scene not found: " + k);
        auto instance = std::make_shared<SceneInstance>(k, mode);
        if (activateOnLoad) impl->ActivateInstance(*instance);
        op.Succeed(instance);
      },
      data);
}

// Works immediately and reports errors by throwing, unlike the request methods, which report them
// through their handle.
void ContentAssetStore::ActivateScene(const AssetHandle& sceneHandle) {
  if (!sceneHandle.IsValid() || sceneHandle.Operation()->GetKind() != AssetOperation::Kind::LoadScene) {
    throw AssetError(sceneHandle.Operation() ? sceneHandle.Key() : "", "ActivateScene needs a valid scene request");
  }
  auto instance = sceneHandle.ResultAs<SceneInstance>();
  if (instance == nullptr) throw AssetError(sceneHandle.Key(), "scene " + sceneHandle.Key() + " has not loaded yet");
  impl_->ActivateInstance(*instance);
}

AssetHandle ContentAssetStore::UnloadScene(const AssetHandle& sceneHandle) {
  const std::string k = sceneHandle.Operation() ? sceneHandle.Key() : std::string();
  // The captured copy keeps the scene's request alive until this work has run.
  const AssetHandle target = sceneHandle;
  return impl_->Submit(AssetOperation::Kind::UnloadScene, k, [target, k](AssetOperation&) {
    if (!target.IsValid() || target.Operation()->GetKind() != AssetOperation::Kind::LoadScene) {
      throw AssetError(k, "cannot unload scene " + k + ": not a valid scene request");
    }
    // Completes a load that is still pending, so an unload can be requested right after the load.
    auto instance = std::static_pointer_cast<SceneInstance>(target.WaitForCompletion());
    if (Scene* scene = instance->GetScene()) SceneGraph::Instance().UnloadScene(*scene);
    // Done after the unload, so that if it throws the scene request is not marked, and once it
    // succeeds a later Release has nothing left to do.
    target.Operation()->MarkReleased();
  });
}

void ContentAssetStore::Pump() {
  // Comes before the early return, so that pumps without requests also return the holds of dead
  // instances.
  impl_->PruneInstances();
  if (impl_->queue.empty()) return;
  // Keeps Impl alive if a request or its callback destroys the store during the batch.
  const std::shared_ptr<Impl> keep = impl_;
  // Requests made while the batch runs wait for the next pump. The two buffers trade places
  // so that a warm store allocates nothing (a nested pump starts from an empty spare).
  std::vector<std::shared_ptr<AssetOperation>> batch = std::move(keep->spare);
  keep->spare.clear();
  // The loop walks `batch` while new requests are appended to `queue`, so its iterators stay
  // valid.
  batch.swap(keep->queue);
  for (const auto& op : batch) keep->Run(op);
  batch.clear();
  // A nested pump may have stored a buffer already; the larger of the two is kept.
  if (batch.capacity() > keep->spare.capacity()) keep->spare = std::move(batch);
}

}  // namespace Engine
