#pragma once
// The template format: one JSON file per template (window, widget, entry, effect, world part),
// read into a scene-object template by readers registered by name.
//
// A node is an object:
//   "name"        string; the template root takes its key instead
//   "active"      bool, default true
//   "transform"   {"position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z]}
//   "rect"        a rectangle, read by the reader registered as "rect" (the 2D UI)
//   "behaviours"  [{"type": "<reader name>", fields...}, ...], applied in order
//   "children"    [node, ...]
// or an include: {"include": "<template key>"} with optional "name", "active" and "rect" that
// override those of the included template's root (a rect's fields one by one). Includes nest; a
// cycle is refused.
//
// References between nodes of one template are paths relative to the node that holds them:
// names of children separated by '/', ".." for the parent, "." (or "") for the node itself. They
// are resolved once the whole tree is built, and again on every clone of the template.
//
// Every field a reader is given must be read: an unknown field is an error, as is an unknown
// reader, a value of the wrong type and a value out of its range. Errors name the file, the node
// path (names from the template root, "UI_Research/Bg/E_Close") and the field.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/asset_store.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace Engine {

// One fault of a template: "<file>: <node path>: <field>: <what>" (empty parts left out).
struct TemplateIssue {
  std::string file;
  std::string nodePath;
  std::string field;
  std::string what;
  std::string Text() const;
};

// A template that cannot be loaded; the message lists its issues.
class TemplateError : public AssetError {
 public:
  TemplateError(std::string key, std::vector<TemplateIssue> issues);
  const std::vector<TemplateIssue>& Issues() const { return issues_; }

 private:
  std::vector<TemplateIssue> issues_;
};

class TemplateBuild;

// The fields of one reader's object, as a reader sees them. Getters return the fallback for a
// missing field and report a field of the wrong type or out of range (the fallback is returned
// then, so that reading goes on and every fault is found).
class TemplateFields {
 public:
  bool Has(std::string_view name) const;
  // A list of objects: `each` reads every element's fields as a reader reads its own (an unknown
  // field of an element is reported).
  void Objects(std::string_view name, const std::function<void(const TemplateFields&)>& each) const;
  bool Bool(std::string_view name, bool fallback) const;
  float Float(std::string_view name, float fallback) const;
  // Held to [min, max]: a value outside is reported.
  float FloatIn(std::string_view name, float fallback, float min, float max) const;
  int Int(std::string_view name, int fallback) const;
  int IntIn(std::string_view name, int fallback, int min, int max) const;
  std::string String(std::string_view name, std::string_view fallback = {}) const;
  // One of `choices` (reported otherwise); returns its index, or `fallback` when missing.
  int Choice(std::string_view name, std::span<const std::string_view> choices, int fallback) const;
  int Choice(std::string_view name, std::initializer_list<std::string_view> choices, int fallback) const {
    return Choice(name, std::span<const std::string_view>(choices.begin(), choices.size()), fallback);
  }
  Vector2 Vec2(std::string_view name, Vector2 fallback) const;
  Vector2 Vec2In(std::string_view name, Vector2 fallback, float min, float max) const;
  Vector3 Vec3(std::string_view name, Vector3 fallback) const;
  std::array<float, 4> Vec4(std::string_view name, std::array<float, 4> fallback) const;
  // Four numbers in [0, 1] (a colour with alpha).
  std::array<float, 4> Rgba(std::string_view name, std::array<float, 4> fallback) const;
  // A sprite key of the UI sprite set (reported when not in it), with its size in pixels.
  std::string Sprite(std::string_view name, Vector2* pixelSize = nullptr) const;
  // A list of sprite keys of the UI sprite set (each reported when not in it or not a text), with
  // their sizes in pixels; empty when missing.
  std::vector<std::string> SpriteList(std::string_view name, std::vector<Vector2>* pixelSizes = nullptr) const;
  // Reports `sprite` as a fault of the field when it is not in the UI sprite set.
  void CheckSprite(std::string_view field, std::string_view sprite) const;
  // An audio clip key of the clip manifest (reported when not in it), with its length in
  // seconds; empty when the field is missing.
  std::string Clip(std::string_view name, float* lengthSeconds = nullptr) const;
  // Registers a reference to another node of the template, held by `owner` (a behaviour on this
  // node) and set by `bind` once the tree is built and on every clone. `bind` returns an empty
  // text, or what is wrong with the target ("has no Graphic").
  using Bind = std::function<std::string(Behaviour& owner, SceneObject& target)>;
  void Reference(std::string_view name, Behaviour& owner, Bind bind) const;
  // A list of references; `bind` is called once per entry with its index, in order.
  using BindAt = std::function<std::string(Behaviour& owner, std::size_t index, SceneObject& target)>;
  void References(std::string_view name, Behaviour& owner, BindAt bind) const;
  // Reports a fault of a field of this object.
  void Fail(std::string_view field, std::string what) const;

 private:
  friend class TemplateBuild;
  TemplateFields(TemplateBuild& build, const void* json, SceneObject& node, std::string section)
      : build_(&build), json_(json), node_(&node), section_(std::move(section)) {}
  const void* Field(std::string_view name) const;
  std::string FieldName(std::string_view name) const;
  std::size_t OwnerIndex(const Behaviour& owner) const;
  TemplateBuild* build_;
  const void* json_;  // the nlohmann::json object
  SceneObject* node_;
  std::string section_;  // "behaviours[2] (Image)", "rect"
  mutable std::set<std::string, std::less<>> read_;
};

// Reads one behaviour's object onto a node (it adds the behaviour itself).
using TemplateReader = std::function<void(SceneObject& node, const TemplateFields& fields)>;
// Whether a node carries an element kind (for the lint's binding checks).
using ElementProbe = bool (*)(const SceneObject& node);

// Readers by name; the engine's are there from the start. The game's registry adds each layer's
// readers to them once, in layer order, and its asset store and content tools read with it.
class TemplateReaders {
 public:
  // The registry that loads use unless given another; it holds the engine's readers.
  static TemplateReaders& Global();
  // An empty registry with the engine's readers.
  TemplateReaders();

  // Throw std::invalid_argument for an empty name, a missing reader or a name already added.
  // "rect" is the reader of a node's rectangle.
  void Add(std::string name, TemplateReader reader, ElementProbe probe = nullptr);
  // An element kind that is no reader of its own (a base kind such as "Graphic").
  void AddKind(std::string name, ElementProbe probe);
  const TemplateReader* Find(std::string_view name) const;
  const ElementProbe* FindKind(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, TemplateReader, std::less<>> readers_;
  std::map<std::string, ElementProbe, std::less<>> kinds_;
};

// What a load needs besides the readers.
struct TemplateSources {
  // The file of a template key relative to the content folder, or empty when the key has none.
  std::function<std::string(std::string_view key)> fileOf;
  // Reads a file (relative to the content folder); throws on failure.
  std::function<std::string(const std::string& file)> read;
  // The size in pixels of a sprite of the UI sprite set, nullopt when it is not in the set;
  // nullptr: no sprite set, every key passes with size 0.
  std::function<std::optional<Vector2>(std::string_view key)> spriteSize;
  // The length in seconds of an audio clip of the clip manifest, nullopt when it is not in it;
  // nullptr: no clip manifest, every key passes with length 0.
  std::function<std::optional<float>(std::string_view key)> clipLength;
};

// Builds the template of `key` (a template root outside every scene, named after the key).
// Collects every issue; with any, nothing of the template is left and `root` is empty.
struct TemplateBuildResult {
  SceneObjectRef root;
  std::vector<TemplateIssue> issues;
};
TemplateBuildResult BuildTemplateFromFile(std::string_view key, const TemplateSources& sources,
                                          const TemplateReaders& readers = TemplateReaders::Global());

// The node at a reference path relative to `from` (see above), or nullptr.
SceneObject* ResolveRelative(SceneObject& from, std::string_view path);
// The rule of view binding: `path` relative to `target`, else the same at each child in child
// order, depth-first; nullptr when nothing matches.
SceneObject* FindDeepChild(SceneObject& target, std::string_view path);

}  // namespace Engine
