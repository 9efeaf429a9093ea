#pragma once
// The template lint: loads every template of a content folder and reports every fault, not only
// the first, as "<template key>: <node path>: <what is wrong>".
//
// Besides the faults of the format (template_format.h) it checks what code expects of the
// content: the template keys that code names exist (keys of work not shipped yet are notes, not
// findings), the inline sprite names of code's text formats are in the UI sprite set, and each
// view's binding table resolves on its template: every row's path, by the rule of view binding
// (FindDeepChild), reaches a node that carries the row's element kind, and a row whose kind is a
// widget family resolves that family's own table on the node it reaches, nested widgets
// included.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene_object.h"
#include "platform/template_format.h"

namespace Engine {

// One element a view binds: its getter, the node path (empty: the view's own node) and the
// element kind (a reader's kind such as "Image", or the name of a widget family).
struct BindingRow {
  std::string_view getter;
  std::string_view path;
  std::string_view kind;
};

// A view's binding table: a widget family's (named "ES...") or a window's.
struct ViewBindings {
  std::string_view name;
  std::span<const BindingRow> rows;
};

// A view bound to the root of a shipped template.
struct TemplateView {
  std::string_view templateKey;
  std::string_view view;  // a ViewBindings name
};

struct LintTables {
  // Template keys that code loads, pools or instantiates.
  std::span<const std::string_view> keysInCode;
  // Keys of windows and widgets that later work ships: reported as notes while absent.
  std::span<const std::string_view> keysNotShipped;
  std::span<const ViewBindings> views;
  std::span<const TemplateView> templateViews;
  // Inline sprite names that code writes into rich texts.
  std::span<const std::string_view> inlineSprites;
};

struct LintReport {
  std::vector<std::string> findings;
  std::vector<std::string> notes;
};

// Lints the templates of `contentDir` (the built content folder) against `tables`.
LintReport LintContent(const std::filesystem::path& contentDir, const LintTables& tables,
                       const TemplateReaders& readers = TemplateReaders::Global());

// Checks `view`'s table on `node` (see above), appending "<key>: <node path>: ..." findings.
void CheckBindings(SceneObject& node, const ViewBindings& view, std::span<const ViewBindings> views,
                   const TemplateReaders& readers, std::string_view key, std::vector<std::string>& findings);

}  // namespace Engine
