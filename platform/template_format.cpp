/*
 * Builds a tree of scene objects from JSON template files and gathers the faults it finds, with
 * file, node and field, instead of stopping at the first. TemplateBuild walks the nodes, follows
 * includes and hands sections to named readers, which take their values through TemplateFields;
 * fields that no reader asked for are reported. References wait until the tree is complete, are
 * then bound and kept as links on the root, and are bound again in clones when those wake. A build
 * with an issue destroys its tree and returns no root.
 */
#include "platform/template_format.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/console.h"
#include "platform/ui_template_readers.h"
#include "platform/scene.h"

namespace Engine {

using Json = nlohmann::json;

// ---------------------------------------------------------------------------------------------
// Issues

std::string TemplateIssue::Text() const {
  std::string out;
  // Empty parts are left out with their colon: file "a.json", no node and field "name" give
  // "a.json: name: " before the message.
  for (const std::string* part : {&file, &nodePath, &field}) {
    if (part->empty()) continue;
    out += *part;
    out += ": ";
  }
  return out + what;
}

namespace {

std::string RangeText(double min, double max) {
  // The float limits stand for "no bound", as Float and Vec2 pass them on when the reader set no
  // range. A range from 0 up to the float limit reads "at least 0.0".
  const bool noMin = min <= -std::numeric_limits<float>::max();
  const bool noMax = max >= std::numeric_limits<float>::max();
  if (noMin && noMax) return "a finite number";
  if (noMax) return "at least " + Json(min).dump();
  if (noMin) return "at most " + Json(max).dump();
  return "from " + Json(min).dump() + " to " + Json(max).dump();
}

std::string JoinIssues(const std::string& key, const std::vector<TemplateIssue>& issues) {
  std::string out = "template " + key + " refused:";
  for (const TemplateIssue& i : issues) out += "\n  " + i.Text();
  return out;
}

const char* TypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::string:
      return "a text";
    case Json::value_t::boolean:
      return "true or false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    default:
      return "something else";
  }
}

// Path() starts with a slash, which is cut: "/Launcher/UIRoot" becomes "Launcher/UIRoot".
std::string NodePath(const SceneObject& node) { return node.Path().substr(1); }

// A reference of a loaded template, kept with the template for its clones.
struct Link {
  // Indices rather than names, so siblings of the same name stay apart. Empty for the root itself.
  std::vector<std::uint32_t> nodeIndices;  // child indices from the template root
  // Position in the node's behaviour list. On the root, 0 is TemplateReferences itself, so the
  // behaviours from the file begin at 1.
  std::size_t behaviourIndex = 0;
  std::string path;
  std::size_t listIndex = 0;
  // Just one of bind and bindAt is set: bind for a single reference, bindAt for an entry of a
  // list, which also gets listIndex.
  TemplateFields::Bind bind;
  TemplateFields::BindAt bindAt;
};

// Runs on the template while it is built and on the clone when it wakes. The text returned is the
// binder's error, empty on success.
std::string ApplyLink(const Link& link, SceneObject& node, SceneObject& target) {
  Behaviour& owner = *node.Behaviours().at(link.behaviourIndex);
  return link.bind ? link.bind(owner, target) : link.bindAt(owner, link.listIndex, target);
}

// First behaviour of every loaded template's root: it sets the references of each clone once
// the whole clone exists (clones copy references as they are, which would point into the
// template).
class TemplateReferences final : public Behaviour {
 public:
  TemplateReferences() = default;
  TemplateReferences(const TemplateReferences&) = default;
  // The copy constructor copies only the shared pointer, so clones share one constant list of
  // links with their template.
  std::shared_ptr<const std::vector<Link>> links;

 protected:
  // Templates are not woken, so this runs in clones. Paths are resolved again from the clone's own
  // nodes; a link that fails is logged and the ones after it are still tried.
  void OnAwake() override {
    if (links == nullptr) return;
    SceneObject& root = Owner();
    for (const Link& link : *links) {
      SceneObject* node = &root;
      for (std::uint32_t i : link.nodeIndices) node = i < node->ChildCount() ? &node->Child(i) : nullptr;
      SceneObject* target = node != nullptr ? ResolveRelative(*node, link.path) : nullptr;
      if (target == nullptr) {
        Console::Error("template reference " + link.path + " of " + root.Path() + " resolves nowhere in the clone");
        continue;
      }
      const std::string error = ApplyLink(link, *node, *target);
      if (!error.empty()) Console::Error("template reference " + link.path + " of " + node->Path() + ": " + error);
    }
  }
};

}  // namespace

// The base is initialised before issues_, so the message is joined while the list is still full;
// only then is the list moved.
TemplateError::TemplateError(std::string key, std::vector<TemplateIssue> issues)
    : AssetError(key, JoinIssues(key, issues)), issues_(std::move(issues)) {}

// ---------------------------------------------------------------------------------------------
// The build of one template

class TemplateBuild {
 public:
  // Both arguments are held by reference and must outlive the build.
  TemplateBuild(const TemplateSources& sources, const TemplateReaders& readers) : sources_(sources), readers_(readers) {}

  // The order matters: build the tree, resolve the references, then look at the issues, because
  // resolving can add some. On success the caller gets a ref to a template that stays in the scene
  // graph.
  TemplateBuildResult Run(std::string_view key) {
    const std::string k(key);
    SceneObject& root = SceneGraph::Instance().CreateTemplate(k);
    try {
      // Added before a reader can run, so it has index 0 in the root's behaviours and the recorded
      // indices count it.
      auto& refs = root.AddBehaviour<TemplateReferences>();
      std::string file;
      if (const Json* doc = Doc(k, "", "", file)) {
        // The template's own key goes on the stack too, so that a file which leads back to it is
        // found to be a cycle.
        stack_.push_back(k);
        BuildNode(*doc, root, file, true);
        stack_.pop_back();
      }
      auto links = std::make_shared<std::vector<Link>>();
      // Done only now because a path may name a node that comes later in the file than the
      // reference.
      for (Pending& p : pending_) ResolvePending(p, root, *links);
      refs.links = std::move(links);
    } catch (...) {
      // Read turns a reader's std::exception into an issue, but the other callbacks, such as
      // fileOf, can still throw through here; the half-built tree must go with them.
      root.Destroy();
      throw;
    }
    TemplateBuildResult result;
    result.issues = std::move(issues_);
    if (result.issues.empty()) {
      result.root = root.Ref();
    } else {
      root.Destroy();
    }
    return result;
  }

  // The node's path is stored as text at once, since the tree is destroyed when the build has
  // issues. A null node marks a fault of the file as a whole.
  void Issue(const std::string& file, const SceneObject* node, std::string field, std::string what) {
    issues_.push_back({file, node != nullptr ? NodePath(*node) : std::string(), std::move(field), std::move(what)});
  }

  const TemplateSources& Sources() const { return sources_; }
  const std::string& File() const { return file_; }

  struct Pending {
    // A ref and not a pointer, because resolving happens later and checks that the node still
    // lives.
    SceneObjectRef node;
    std::size_t behaviourIndex;
    std::string path;
    std::string field;
    std::string file;
    std::size_t listIndex;
    TemplateFields::Bind bind;
    TemplateFields::BindAt bindAt;
  };
  void AddPending(Pending p) { pending_.push_back(std::move(p)); }

 private:
  // The parsed file of a template key, or nullptr (reported).
  const Json* Doc(const std::string& key, const std::string& fromFile, const std::string& field, std::string& file,
                  const SceneObject* at = nullptr) {
    // `file` is an out parameter that the caller uses for the issues of the nodes it builds next.
    // An absent fileOf counts as a key without a file.
    file = sources_.fileOf ? sources_.fileOf(key) : std::string();
    if (file.empty()) {
      // An empty fromFile marks the template asked for by the caller; otherwise the issue belongs
      // to the include that named the key.
      if (fromFile.empty()) {
        Issue("", nullptr, "", "no template file for key " + key);
      } else {
        Issue(fromFile, at, field, "missing include: " + key);
      }
      return nullptr;
    }
    // The cache goes by file, so a file included ten times is parsed once. Failures are not kept:
    // a bad file is read and reported again for each include that reaches it.
    const auto it = docs_.find(file);
    if (it != docs_.end()) return &it->second;
    std::string text;
    try {
      text = sources_.read(file);
    } catch (const std::exception& e) {
      Issue(file, nullptr, "", std::string("cannot read: ") + e.what());
      return nullptr;
    }
    Json doc;
    try {
      doc = Json::parse(text);
    } catch (const Json::exception& e) {
      Issue(file, nullptr, "", std::string("bad JSON: ") + e.what());
      return nullptr;
    }
    // Adding to a std::map leaves its other elements in place. This pointer has to survive that,
    // as the caller is still walking this document while includes add more.
    return &docs_.emplace(file, std::move(doc)).first->second;
  }

  static bool Allowed(std::string_view field, std::initializer_list<std::string_view> fields) {
    for (std::string_view f : fields)
      if (f == field) return true;
    return false;
  }

  // Fills an object that exists already. Most faults skip just the part they concern, so that one
  // build reports as much as it can; a node that is no object is given up whole.
  void BuildNode(const Json& j, SceneObject& node, const std::string& file, bool isRoot) {
    if (!j.is_object()) {
      Issue(file, &node, "", std::string("a node must be an object, not ") + TypeName(j));
      return;
    }
    // An include node is handed over entirely; its own short list of allowed fields is checked
    // there.
    if (j.contains("include")) {
      BuildInclude(j, node, file, isRoot);
      return;
    }
    for (const auto& [field, value] : j.items()) {
      if (!Allowed(field, {"name", "active", "transform", "rect", "behaviours", "children"})) {
        Issue(file, &node, field, "unknown field of a node");
      }
    }
    // The root keeps the template key as its name, so a "name" in the file's top node is neither
    // used nor checked.
    if (const auto it = j.find("name"); it != j.end() && !isRoot) {
      if (it->is_string() && !it->get<std::string>().empty()) {
        node.SetName(it->get<std::string>());
      } else {
        Issue(file, &node, "name", "a node's name must be a text that is not empty");
      }
    }
    if (const auto it = j.find("active"); it != j.end()) {
      if (it->is_boolean()) {
        node.SetActive(it->get<bool>());
      } else {
        Issue(file, &node, "active", std::string("expected true or false, not ") + TypeName(*it));
      }
    }
    // Transform and rect are applied before the behaviours and children, whatever their order in
    // the file.
    if (const auto it = j.find("transform"); it != j.end()) ReadTransform(*it, node, file);
    if (const auto it = j.find("rect"); it != j.end()) Read("rect", "rect", *it, node, file);
    if (const auto it = j.find("behaviours"); it != j.end()) {
      if (!it->is_array()) {
        Issue(file, &node, "behaviours", std::string("expected a list, not ") + TypeName(*it));
      } else {
        for (std::size_t i = 0; i < it->size(); ++i) {
          const Json& b = (*it)[i];
          const std::string section = "behaviours[" + std::to_string(i) + "]";
          const auto type = b.is_object() ? b.find("type") : b.end();
          if (!b.is_object() || type == b.end() || !type->is_string()) {
            Issue(file, &node, section, "a behaviour must be an object with a \"type\" text");
            continue;
          }
          // The "type" text is the name of the reader to run.
          Read(type->get<std::string>(), section, b, node, file);
        }
      }
    }
    if (const auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) {
        Issue(file, &node, "children", std::string("expected a list, not ") + TypeName(*it));
        return;
      }
      for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& c = (*it)[i];
        // The placeholder gives issues found before the name is read a usable path, such as
        // "Launcher/children[2]". The child is made even for a faulty entry, so its own faults can
        // be reported under it.
        SceneObject& child = SceneObject::Create("children[" + std::to_string(i) + "]", &node);
        if (c.is_object() && !c.contains("name") && !c.contains("include")) {
          Issue(file, &child, "name", "a node needs a name");
        }
        BuildNode(c, child, file, false);
      }
    }
  }

  // Lays the fields beside the include over a copy of the included document and builds the result
  // into `node`, so the include adds no extra level to the tree.
  void BuildInclude(const Json& j, SceneObject& node, const std::string& file, bool isRoot) {
    for (const auto& [field, value] : j.items()) {
      if (!Allowed(field, {"include", "name", "active", "rect"})) {
        Issue(file, &node, field, "only name, active and rect may stand beside an include");
      }
    }
    const Json& inc = j["include"];
    if (!inc.is_string() || inc.get<std::string>().empty()) {
      Issue(file, &node, "include", "an include must name a template key");
      return;
    }
    const std::string key = inc.get<std::string>();
    // The key is only a first name: BuildNode replaces it with the name beside the include or,
    // without one, with a name in the included file.
    if (!isRoot) node.SetName(key);  // the included root is named after its key
    // The stack holds only the keys being built right now, so including one key twice side by side
    // is fine. If a includes b and b includes a, the issue reads "a -> b -> a".
    for (const std::string& k : stack_) {
      if (k != key) continue;
      std::string chain;
      for (const std::string& s : stack_) chain += s + " -> ";
      Issue(file, &node, "include", "include cycle: " + chain + key);
      return;
    }
    std::string includedFile;
    const Json* doc = Doc(key, file, "include", includedFile, &node);
    if (doc == nullptr) return;
    // A copy, because the cached document also serves other includes of the file and must not take
    // on this one's overrides.
    Json merged = *doc;
    if (merged.is_object()) {
      if (const auto it = j.find("name"); it != j.end()) merged["name"] = *it;
      if (const auto it = j.find("active"); it != j.end()) merged["active"] = *it;
      if (const auto it = j.find("rect"); it != j.end()) {
        if (it->is_object() && merged.contains("rect") && merged["rect"].is_object()) {
          // Rect is merged field by field: {"a": 1, "b": 2} with {"b": 3} beside the include gives
          // {"a": 1, "b": 3}. If either side is no object, the value beside the include replaces
          // the whole section, and the reader judges it.
          for (const auto& [f, v] : it->items()) merged["rect"][f] = v;
        } else {
          merged["rect"] = *it;
        }
      }
    }
    stack_.push_back(key);
    // The merged node may itself be an include; it then passes through here again and takes the
    // overrides along.
    BuildNode(merged, node, includedFile, isRoot);
    stack_.pop_back();
  }

  void ReadTransform(const Json& j, SceneObject& node, const std::string& file) {
    if (!j.is_object()) {
      Issue(file, &node, "transform", std::string("expected an object, not ") + TypeName(j));
      return;
    }
    file_ = file;
    TemplateFields f(*this, &j, node, "transform");
    Transform& t = node.GetTransform();
    // The current value is the fallback, so a missing field leaves the transform as it was.
    t.SetLocalPosition(f.Vec3("position", t.LocalPosition()));
    // Asked first, since the fallback below is zero angles and would otherwise replace the
    // rotation of a node that gives none.
    if (f.Has("rotation")) {
      const Vector3 e = f.Vec3("rotation", {});
      t.SetLocalRotation(Quaternion::Euler(e.x, e.y, e.z));
    }
    t.SetLocalScale(f.Vec3("scale", t.LocalScale()));
    ReportUnread(f, j, node, file, {});
  }

  void Read(const std::string& readerName, const std::string& section, const Json& j, SceneObject& node,
            const std::string& file) {
    const TemplateReader* reader = readers_.Find(readerName);
    if (reader == nullptr) {
      Issue(file, &node, section, "unknown reader: " + readerName);
      return;
    }
    if (!j.is_object()) {
      Issue(file, &node, section, std::string("expected an object, not ") + TypeName(j));
      return;
    }
    // Issues name both place and reader, as in "behaviours[0] (reader)"; for rect the two are the
    // same and one is enough.
    const std::string label = section == readerName ? section : section + " (" + readerName + ")";
    TemplateFields f(*this, &j, node, label);
    // TemplateFields takes the file for its issues from here, so it must be set before the reader
    // runs.
    file_ = file;
    try {
      (*reader)(node, f);
    } catch (const std::exception& e) {
      Issue(file, &node, label, e.what());
      // No check for unread fields after a throw: the reader may have stopped before asking for
      // them.
      return;
    }
    // "type" was used above to choose the reader and is not read through f, so it must be skipped
    // here.
    ReportUnread(f, j, node, file, "type");
  }

  void ReportUnread(const TemplateFields& f, const Json& j, SceneObject& node, const std::string& file,
                    std::string_view skip) {
    for (const auto& [field, value] : j.items()) {
      // Relies on the reader having asked for every field it knows, even those it goes on to
      // ignore.
      if (field == skip || f.read_.count(field) != 0) continue;
      Issue(file, &node, f.section_ + "." + field, "unknown field");
    }
  }

  void ResolvePending(Pending& p, SceneObject& root, std::vector<Link>& out) {
    SceneObject* node = p.node.Get();
    if (node == nullptr) return;
    SceneObject* target = ResolveRelative(*node, p.path);
    if (target == nullptr) {
      Issue(p.file, node, p.field, "reference resolves nowhere: " + p.path);
      return;
    }
    // The binders are moved out of p, but the path is copied, as the message below still needs it.
    Link link{{}, p.behaviourIndex, p.path, p.listIndex, std::move(p.bind), std::move(p.bindAt)};
    // Binding the template itself shows at build time whether the binder accepts the target,
    // before a clone is made.
    const std::string error = ApplyLink(link, *node, *target);
    if (!error.empty()) {
      Issue(p.file, node, p.field, p.path + " " + error);
      return;
    }
    // Walks up to the root and puts each index in front: child 2 of the root's child 0 gives {0,
    // 2}, the order in which a clone is walked down.
    for (SceneObject* n = node; n != &root; n = n->Parent())
      link.nodeIndices.insert(link.nodeIndices.begin(), static_cast<std::uint32_t>(n->SiblingIndex()));
    out.push_back(std::move(link));
  }

  friend class TemplateFields;
  const TemplateSources& sources_;
  const TemplateReaders& readers_;
  std::vector<TemplateIssue> issues_;
  std::vector<std::string> stack_;
  std::map<std::string, Json> docs_;
  std::vector<Pending> pending_;
  std::string file_;  // the file of the reader being run
};

// ---------------------------------------------------------------------------------------------
// Fields

const void* TemplateFields::Field(std::string_view name) const {
  const Json& j = *static_cast<const Json*>(json_);
  const auto it = j.find(name);
  if (it == j.end()) return nullptr;
  // Marked as read before the value is checked, so a value of the wrong type gives its own issue
  // and not "unknown field" as well.
  read_.emplace(name);
  return &*it;
}

std::string TemplateFields::FieldName(std::string_view name) const { return section_ + "." + std::string(name); }

void TemplateFields::Fail(std::string_view field, std::string what) const {
  build_->Issue(build_->File(), node_, FieldName(field), std::move(what));
}

void TemplateFields::Objects(std::string_view name,
                             const std::function<void(const TemplateFields&)>& each) const {
  const auto* v = static_cast<const Json*>(Field(name));
  if (v == nullptr) return;
  if (!v->is_array()) {
    Fail(name, std::string("expected a list of objects, not ") + TypeName(*v));
    return;
  }
  for (std::size_t i = 0; i < v->size(); ++i) {
    const Json& e = (*v)[i];
    const std::string element = std::string(name) + "[" + std::to_string(i) + "]";
    if (!e.is_object()) {
      Fail(element, std::string("expected an object, not ") + TypeName(e));
      continue;
    }
    // Each element has its own set of read fields, and its label extends the section's, as in
    // "section.items[0]".
    const TemplateFields f(*build_, &e, *node_, FieldName(element));
    each(f);
    // The check ReportUnread makes, for one element of the list and without a field to skip.
    for (const auto& [field, value] : e.items())
      if (f.read_.count(field) == 0) build_->Issue(build_->File(), node_, f.section_ + "." + field, "unknown field");
  }
}

bool TemplateFields::Has(std::string_view name) const {
  // Does not mark the field as read: one that is only tested here is still reported as unknown.
  return static_cast<const Json*>(json_)->contains(name);
}

bool TemplateFields::Bool(std::string_view name, bool fallback) const {
  const auto* v = static_cast<const Json*>(Field(name));
  if (v == nullptr) return fallback;
  if (!v->is_boolean()) {
    Fail(name, std::string("expected true or false, not ") + TypeName(*v));
    return fallback;
  }
  return v->get<bool>();
}

float TemplateFields::Float(std::string_view name, float fallback) const {
  return FloatIn(name, fallback, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
}

float TemplateFields::FloatIn(std::string_view name, float fallback, float min, float max) const {
  const auto* v = static_cast<const Json*>(Field(name));
  if (v == nullptr) return fallback;
  if (!v->is_number()) {
    Fail(name, std::string("expected a number, not ") + TypeName(*v));
    return fallback;
  }
  const double d = v->get<double>();
  // Compared as double before narrowing, so 1e39 is refused instead of overflowing a float. The
  // negated form would also refuse NaN.
  if (!(d >= min && d <= max)) {
    Fail(name, "value out of range: " + v->dump() + " (" + RangeText(min, max) + ")");
    return fallback;
  }
  return static_cast<float>(d);
}

int TemplateFields::Int(std::string_view name, int fallback) const {
  return IntIn(name, fallback, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int TemplateFields::IntIn(std::string_view name, int fallback, int min, int max) const {
  const auto* v = static_cast<const Json*>(Field(name));
  if (v == nullptr) return fallback;
  // A whole number must be written as one: 3 passes, 3.0 is parsed as a float and refused.
  if (!v->is_number_integer()) {
    Fail(name, std::string("expected a whole number, not ") + (v->is_number() ? v->dump() : TypeName(*v)));
    return fallback;
  }
  const long long n = v->get<long long>();
  if (n < min || n > max) {
    Fail(name, "value out of range: " + v->dump() + " (from " + std::to_string(min) + " to " + std::to_string(max) + ")");
    return fallback;
  }
  return static_cast<int>(n);
}

std::string TemplateFields::String(std::string_view name, std::string_view fallback) const {
  const auto* v = static_cast<const Json*>(Field(name));
  if (v == nullptr) return std::string(fallback);
  if (!v->is_string()) {
    Fail(name, std::string("expected a text, not ") + TypeName(*v));
    return std::string(fallback);
  }
  return v->get<std::string>();
}

int TemplateFields::Choice(std::string_view name, std::span<const std::string_view> choices, int fallback) const {
  // A missing field gives the fallback without an issue; without this test the empty text from
  // String would go on to be compared with the choices.
  if (!Has(name)) return fallback;
  const std::string s = String(name);
  int i = 0;
  std::string list;
  for (std::string_view c : choices) {
    // The result is the position in `choices`: with "left" and "right", the text "right" gives 1.
    // The comparison is case-sensitive.
    if (c == s) return i;
    list += (i++ == 0 ? "" : ", ") + std::string(c);
  }
  Fail(name, "expected one of " + list + ", not \"" + s + "\"");
  return fallback;
}

namespace {
// The numbers of a list of exactly `n` numbers, or false.
bool Numbers(const Json& v, std::size_t n, float* out) {
  // The length must match exactly. On false, `out` may be partly written, so callers drop it and
  // return their fallback.
  if (!v.is_array() || v.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!v[i].is_number()) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}
}  // namespace

Vector2 TemplateFields::Vec2(std::string_view name, Vector2 fallback) const {
  return Vec2In(name, fallback, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
}

Vector2 TemplateFields::Vec2In(std::string_view name, Vector2 fallback, float min, float max) const {
  const auto* v = static_cast<const Json*>(Field(name));
  if (v == nullptr) return fallback;
  float n[2];
  if (!Numbers(*v, 2, n)) {
    Fail(name, "expected a list of 2 numbers, not " + v->dump());
    return fallback;
  }
  for (float x : n) {
    if (!(x >= min && x <= max)) {
      Fail(name, "value out of range: " + v->dump() + " (each " + RangeText(min, max) + ")");
      return fallback;
    }
  }
  return {n[0], n[1]};
}

Vector3 TemplateFields::Vec3(std::string_view name, Vector3 fallback) const {
  const auto* v = static_cast<const Json*>(Field(name));
  if (v == nullptr) return fallback;
  float n[3];
  if (!Numbers(*v, 3, n)) {
    Fail(name, "expected a list of 3 numbers, not " + v->dump());
    return fallback;
  }
  return {n[0], n[1], n[2]};
}

std::array<float, 4> TemplateFields::Vec4(std::string_view name, std::array<float, 4> fallback) const {
  const auto* v = static_cast<const Json*>(Field(name));
  if (v == nullptr) return fallback;
  std::array<float, 4> n{};
  if (!Numbers(*v, 4, n.data())) {
    Fail(name, "expected a list of 4 numbers, not " + v->dump());
    return fallback;
  }
  return n;
}

std::array<float, 4> TemplateFields::Rgba(std::string_view name, std::array<float, 4> fallback) const {
  const auto* v = static_cast<const Json*>(Field(name));
  if (v == nullptr) return fallback;
  std::array<float, 4> n{};
  if (!Numbers(*v, 4, n.data())) {
    Fail(name, "expected a list of 4 numbers (red, green, blue, alpha), not " + v->dump());
    return fallback;
  }
  for (float x : n) {
    // Channels run from 0 to 1, so a color written as 255 is refused; one bad channel drops the
    // whole color.
    if (!(x >= 0.0f && x <= 1.0f)) {
      Fail(name, "value out of range: " + v->dump() + " (each from 0 to 1)");
      return fallback;
    }
  }
  return n;
}

std::string TemplateFields::Sprite(std::string_view name, Vector2* pixelSize) const {
  std::string key = String(name);
  // Cleared first, so the size is zero for a missing, unchecked or unknown sprite.
  if (pixelSize != nullptr) *pixelSize = {};
  const auto& size = build_->Sources().spriteSize;
  // Without a spriteSize source keys pass unchecked and sizes stay zero.
  if (key.empty() || !size) return key;
  const std::optional<Vector2> s = size(key);
  if (!s) {
    Fail(name, "sprite not in the sprite set: " + key);
  } else if (pixelSize != nullptr) {
    *pixelSize = *s;
  }
  return key;
}

std::vector<std::string> TemplateFields::SpriteList(std::string_view name, std::vector<Vector2>* pixelSizes) const {
  std::vector<std::string> keys;
  if (pixelSizes != nullptr) pixelSizes->clear();
  const auto* v = static_cast<const Json*>(Field(name));
  if (v == nullptr) return keys;
  if (!v->is_array()) {
    Fail(name, std::string("expected a list of sprite keys, not ") + TypeName(*v));
    return keys;
  }
  const auto& size = build_->Sources().spriteSize;
  for (std::size_t i = 0; i < v->size(); ++i) {
    const Json& e = (*v)[i];
    const std::string field = std::string(name) + "[" + std::to_string(i) + "]";
    if (!e.is_string()) {
      Fail(field, std::string("expected a sprite key (a text), not ") + TypeName(e));
      continue;
    }
    std::string key = e.get<std::string>();
    std::optional<Vector2> s = size ? size(key) : std::optional<Vector2>(Vector2{});
    if (!s) {
      Fail(field, "sprite not in the sprite set: " + key);
      // An unknown key is still added, with size zero, so keys and sizes keep the same length.
      // Entries that are no text are left out of both lists.
      s = Vector2{};
    }
    keys.push_back(std::move(key));
    if (pixelSizes != nullptr) pixelSizes->push_back(*s);
  }
  return keys;
}

void TemplateFields::CheckSprite(std::string_view field, std::string_view sprite) const {
  const auto& size = build_->Sources().spriteSize;
  if (size && !size(sprite)) Fail(field, "sprite not in the sprite set: " + std::string(sprite));
}

std::string TemplateFields::Clip(std::string_view name, float* lengthSeconds) const {
  std::string key = String(name);
  if (lengthSeconds != nullptr) *lengthSeconds = 0.0f;
  const auto& length = build_->Sources().clipLength;
  // As for sprites: without a clipLength source the key passes unchecked and the length stays 0.
  if (key.empty() || !length) return key;
  const std::optional<float> l = length(key);
  if (!l) {
    Fail(name, "audio clip not in the clip manifest: " + key);
  } else if (lengthSeconds != nullptr) {
    *lengthSeconds = *l;
  }
  return key;
}

std::size_t TemplateFields::OwnerIndex(const Behaviour& owner) const {
  const auto& list = node_->Behaviours();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &owner) return i;
  // The owner must already sit on the node being read. Thrown inside a reader, this ends up as an
  // issue in Read.
  throw std::logic_error("reference owner is not a behaviour of " + node_->Name());
}

void TemplateFields::Reference(std::string_view name, Behaviour& owner, Bind bind) const {
  const auto* v = static_cast<const Json*>(Field(name));
  if (v == nullptr) return;
  if (!v->is_string()) {
    Fail(name, std::string("a reference must be a relative path (a text), not ") + TypeName(*v));
    return;
  }
  // An index and not a pointer, because the link is later applied to clones, which have behaviours
  // of their own.
  const std::size_t index = OwnerIndex(owner);
  build_->AddPending({node_->Ref(), index, v->get<std::string>(), FieldName(name), build_->File(), 0, std::move(bind), {}});
}

void TemplateFields::References(std::string_view name, Behaviour& owner, BindAt bind) const {
  const auto* v = static_cast<const Json*>(Field(name));
  if (v == nullptr) return;
  if (!v->is_array()) {
    Fail(name, std::string("expected a list of relative paths, not ") + TypeName(*v));
    return;
  }
  const std::size_t index = OwnerIndex(owner);
  for (std::size_t i = 0; i < v->size(); ++i) {
    const Json& p = (*v)[i];
    const std::string field = FieldName(name) + "[" + std::to_string(i) + "]";
    if (!p.is_string()) {
      build_->Issue(build_->File(), node_, field, std::string("a reference must be a relative path (a text), not ") + TypeName(p));
      continue;
    }
    // Passes the entry's position in the file, so a refused entry leaves a gap: if entry 1 is bad,
    // entry 2 is still bound at 2. The binder is copied, as the following entries need it too.
    build_->AddPending({node_->Ref(), index, p.get<std::string>(), field, build_->File(), i, {}, bind});
  }
}

// ---------------------------------------------------------------------------------------------
// Readers

namespace {

void AddEngineReaders(TemplateReaders& r) {
  AddUiReaders(r);
  AddSceneReaders(r);
}

}  // namespace

TemplateReaders& TemplateReaders::Global() {
  // Made on the first call, with the engine's readers already in it.
  static TemplateReaders readers;
  return readers;
}

// A registry starts with the engine's readers, so a later Add under one of their names throws.
TemplateReaders::TemplateReaders() { AddEngineReaders(*this); }

void TemplateReaders::Add(std::string name, TemplateReader reader, ElementProbe probe) {
  if (name.empty()) throw std::invalid_argument("template reader needs a name");
  if (!reader) throw std::invalid_argument("template reader " + name + " has no function");
  if (readers_.count(name) != 0) throw std::invalid_argument("template reader already added: " + name);
  // Must come before the next line, which moves the name away. A probe given here also replaces a
  // kind of the same name.
  if (probe != nullptr) kinds_[name] = probe;
  readers_.emplace(std::move(name), std::move(reader));
}

void TemplateReaders::AddKind(std::string name, ElementProbe probe) {
  if (name.empty() || probe == nullptr) throw std::invalid_argument("element kind needs a name and a probe");
  // Unlike Add, this replaces an existing entry without complaint.
  kinds_[std::move(name)] = probe;
}

const TemplateReader* TemplateReaders::Find(std::string_view name) const {
  const auto it = readers_.find(name);
  return it == readers_.end() ? nullptr : &it->second;
}

const ElementProbe* TemplateReaders::FindKind(std::string_view name) const {
  const auto it = kinds_.find(name);
  return it == kinds_.end() ? nullptr : &it->second;
}

std::vector<std::string> TemplateReaders::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, reader] : readers_) out.push_back(name);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Building and paths

TemplateBuildResult BuildTemplateFromFile(std::string_view key, const TemplateSources& sources,
                                          const TemplateReaders& readers) {
  // A fresh build for each call, so parsed files are shared between the includes of one template
  // but not between templates.
  TemplateBuild build(sources, readers);
  return build.Run(key);
}

SceneObject* ResolveRelative(SceneObject& from, std::string_view path) {
  SceneObject* at = &from;
  if (path.empty() || path == ".") return at;
  std::size_t start = 0;
  while (at != nullptr) {
    const std::size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Catches a leading, doubled or trailing slash: "/a", "a//b" and "a/" resolve to nothing.
    if (part.empty()) return nullptr;
    if (part == "..") {
      // Above a root there is no parent, which ends the loop with nullptr. For "../Title" the
      // first step goes up, start becomes 3, and "Title" is then looked for among the parent's
      // children.
      at = at->Parent();
    } else if (part != ".") {
      SceneObject* next = nullptr;
      for (SceneObject* c : at->Children())
        if (!c->IsDestroyed() && c->Name() == part) {
          // The first living child of that name wins when siblings share it.
          next = c;
          break;
        }
      at = next;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return at;
}

SceneObject* FindDeepChild(SceneObject& target, std::string_view path) {
  // The whole path is tried from the target first, then from its descendants depth-first. A match
  // deep under the first child is therefore found before a shallower one under the second.
  if (SceneObject* found = target.FindChild(path)) return found;
  for (SceneObject* c : target.Children())
    if (SceneObject* found = FindDeepChild(*c, path)) return found;
  return nullptr;
}

}  // namespace Engine
