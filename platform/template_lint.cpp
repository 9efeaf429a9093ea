/*
 * Checks a content folder without running the game and gathers all it finds as text lines, so one
 * run shows many faults. LintContent builds every template the asset store lists and turns the
 * build issues into findings. The templates that built are then held against the binding tables by
 * CheckBindings, which walks rows and nested families recursively. Last come the comparisons of
 * keys and sprites named in code with the content. The built roots stay alive until the end, since
 * the binding checks need their nodes.
 */
#include "platform/template_lint.h"

#include <algorithm>
#include <map>

#include "platform/content_asset_store.h"
#include "platform/scene.h"

namespace Engine {

namespace {

// Drops the first character of Path(), which therefore must not be empty: substr(1) would throw.
std::string PathOf(const SceneObject& node) { return node.Path().substr(1); }

const ViewBindings* FindView(std::span<const ViewBindings> views, std::string_view name) {
  for (const ViewBindings& v : views)
    if (v.name == name) return &v;
  return nullptr;
}

// `stack` holds the names of the views now being walked, outermost first. A row whose kind names
// another view recurses with its target as the new node, so paths in that family are relative to
// the target.
void Check(SceneObject& node, const ViewBindings& view, std::span<const ViewBindings> views, const TemplateReaders& readers,
           std::string_view key, std::vector<std::string>& findings, std::vector<std::string_view>& stack) {
  const std::string prefix = std::string(key) + ": " + PathOf(node) + ": " + std::string(view.name) + ".";
  // Ends the recursion when a family contains itself, directly or through others. Siblings of the
  // same family are still both checked, because each name is popped after its rows.
  if (std::find(stack.begin(), stack.end(), view.name) != stack.end()) {
    // The cut takes off the trailing dot of `prefix`, as no getter follows here.
    findings.push_back(prefix.substr(0, prefix.size() - 1) + ": widget family nests itself");
    return;
  }
  stack.push_back(view.name);
  for (const BindingRow& row : view.rows) {
    SceneObject* target = row.path.empty() ? &node : FindDeepChild(node, row.path);
    const std::string where = prefix + std::string(row.getter) + ": ";
    if (target == nullptr) {
      findings.push_back(where + "no node at " + std::string(row.path));
      continue;
    }
    // Views are looked up before element kinds, so a view wins over a kind of the same name.
    if (const ViewBindings* family = FindView(views, row.kind)) {
      Check(*target, *family, views, readers, key, findings, stack);
      continue;
    }
    const ElementProbe* probe = readers.FindKind(row.kind);
    if (probe == nullptr) {
      findings.push_back(where + "unknown element kind " + std::string(row.kind));
    } else if (!(*probe)(*target)) {
      // Names the target's path instead of the path of the node holding the view, unlike `where`.
      findings.push_back(std::string(key) + ": " + PathOf(*target) + ": " + std::string(view.name) + "." +
                         std::string(row.getter) + ": node carries no " + std::string(row.kind));
    }
  }
  stack.pop_back();
}

}  // namespace

void CheckBindings(SceneObject& node, const ViewBindings& view, std::span<const ViewBindings> views,
                   const TemplateReaders& readers, std::string_view key, std::vector<std::string>& findings) {
  std::vector<std::string_view> stack;
  Check(node, view, views, readers, key, findings, stack);
}

LintReport LintContent(const std::filesystem::path& contentDir, const LintTables& tables, const TemplateReaders& readers) {
  LintReport report;
  ContentAssetStore::Options options;
  options.contentDir = contentDir;
  options.readers = &readers;
  ContentAssetStore store(options);
  std::vector<std::string> keys;
  TemplateSources sources;
  try {
    keys = store.TemplateFileKeys();
    sources = store.TemplateFiles();
  } catch (const std::exception& e) {
    // Without keys and sources nothing can be built, so this is the sole finding.
    report.findings.push_back(contentDir.string() + ": -: " + e.what());
    return report;
  }

  std::map<std::string, SceneObjectRef, std::less<>> built;
  for (const std::string& key : keys) {
    TemplateBuildResult r = BuildTemplateFromFile(key, sources, readers);
    for (const TemplateIssue& i : r.issues) {
      std::string what = i.what;
      if (!i.field.empty()) what = i.field + ": " + what;
      if (!i.file.empty()) what += " (" + i.file + ")";
      // An issue without a node path shows the key in its place. Field "rect" and file "a.json"
      // give "key: path: rect: what (a.json)".
      report.findings.push_back(key + ": " + (i.nodePath.empty() ? key : i.nodePath) + ": " + what);
    }
    if (r.root.IsAlive()) built.emplace(key, r.root);
  }

  for (const TemplateView& tv : tables.templateViews) {
    const ViewBindings* view = FindView(tables.views, tv.view);
    const auto it = built.find(tv.templateKey);
    if (view == nullptr) {
      report.findings.push_back(std::string(tv.templateKey) + ": -: no binding table named " + std::string(tv.view));
    } else if (it != built.end()) {
      CheckBindings(*it->second.Get(), *view, tables.views, readers, tv.templateKey, report.findings);
    }
  }

  const auto shipped = [&](std::string_view key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
  const auto notShipped = [&](std::string_view key) {
    return std::find(tables.keysNotShipped.begin(), tables.keysNotShipped.end(), key) != tables.keysNotShipped.end();
  };
  for (std::string_view key : tables.keysInCode) {
    if (shipped(key)) continue;
    // A listed gap is only a note, while an unlisted one is a finding.
    if (notShipped(key)) {
      report.notes.push_back(std::string(key) + ": -: not shipped yet");
    } else {
      report.findings.push_back(std::string(key) + ": -: template named in code is not in the content");
    }
  }
  // The reverse check keeps the list from going stale once a template ships.
  for (std::string_view key : tables.keysNotShipped) {
    if (shipped(key)) report.findings.push_back(std::string(key) + ": -: shipped, but still listed as not shipped yet");
  }
  for (std::string_view sprite : tables.inlineSprites) {
    // An empty `spriteSize` means there is no sprite set, so the check is skipped.
    if (sources.spriteSize && !sources.spriteSize(sprite)) {
      report.findings.push_back("sprites.tsv: -: inline sprite " + std::string(sprite) + " of a text format is not in the UI sprite set");
    }
  }

  // Template roots lie outside every scene, so they are destroyed here by hand, followed by one
  // flush for all.
  for (auto& [key, root] : built)
    if (SceneObject* o = root.Get()) o->Destroy();
  SceneGraph::Instance().FlushDestroyed();
  return report;
}

}  // namespace Engine
