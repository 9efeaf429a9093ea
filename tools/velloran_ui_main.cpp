// velloran-ui: the content tool of the UI templates.
//   lint [CONTENT_DIR]   every finding on its own line ("<template key>: <node path>: <what>"),
//                        notes after them; exit 1 when there is any finding
//   build-worlds TABLES_DIR PARTS_DIR OUT_DIR [BASE_MANIFEST]
//                        the world templates, one per DocWorld.PrefabPath, built from the tables
//                        out of the world parts into OUT_DIR/world/, and OUT_DIR/manifest.tsv
//                        (BASE_MANIFEST's lines, then one per world template); exit 1 on a fault
//   safe-area KEY W H X Y SW SH [CONTENT_DIR]
//                        the authoring command "更新安全区域": the anchors that UISafeArea computes
//                        for each of its nodes in template KEY on a W x H screen whose safe area is
//                        the rectangle (X, Y, SW, SH), one line per node, to be written into the
//                        node's "rect"; exit 1 when the template fails or has no UISafeArea
#include <charconv>
#include <exception>
#include <functional>
#include <iterator>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/core/template_readers.h"
#include "platform/content_asset_store.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/template_lint.h"
#include "platform/ui_template_readers.h"
#include "tools/core/world_templates.h"
#include "ui/es_star_bar.h"
#include "windows/hud_widgets.h"
#include "ui/number_text.h"
#include "ui/rich_text_helper.h"
#include "ui/ui_safe_area.h"
#include "ui/widget_kit.h"
#include "ui/widget_show_3d_view_component.h"
#include "ui/window_id.h"
#include "view/world_view.h"
#include "windows/view_tables.h"

namespace {

constexpr const char* kUsage =
    "usage: velloran-ui lint [CONTENT_DIR]\n"
    "       velloran-ui build-worlds TABLES_DIR PARTS_DIR OUT_DIR [BASE_MANIFEST]\n"
    "       velloran-ui safe-area KEY W H X Y SW SH [CONTENT_DIR]\n"
    "  lint [CONTENT_DIR]  load every template of the built content folder (the asset store's\n"
    "                      default one when not given) and check what code expects of them;\n"
    "                      (the world templates against the tables too); one finding\n"
    "                      per line, exit 1 on any\n"
    "  build-worlds ...    build one world template per world row of the table assets in\n"
    "                      TABLES_DIR from the parts in PARTS_DIR (world, line, producer and\n"
    "                      board .json) into OUT_DIR/world/<key>.json, check them, and write\n"
    "                      OUT_DIR/manifest.tsv: BASE_MANIFEST's lines, then the world keys\n"
    "  safe-area ...       update the safe areas (\"更新安全区域\"): for each UISafeArea of template\n"
    "                      KEY on a W x H pixel screen with the safe area X, Y, SW, SH (pixels\n"
    "                      from the lower-left corner), print \"<key>: <node path>: \"anchorMin\":\n"
    "                      [x, y], \"anchorMax\": [x, y]\", the anchors its \"rect\" takes\n";

using namespace std::string_view_literals;

// Template keys that the game's code names besides the windows': the 3D show widget, the fly effects
// (pooled), the sounds, particles and guide fingers of the view services.
constexpr std::string_view kEffectKeys[] = {
    Velloran::WidgetShow3DViewComponent::kTemplateKey,
    "MainCameraRoot"sv,
    "UI飞钻石特效"sv,
    "UI飞钱特效"sv,
    "背景音乐音效"sv,
    "钱音效"sv,
    "升级音效"sv,
    "煎锅音效"sv,
    "金币特效1"sv,
    "金币特效3"sv,
    "新手引导手势UI"sv,
    "新手引导手势UI3D"sv,
    "新手拖动引导手势UI3D"sv,
};

// Inline sprites of the rich-text formats (money, gems, ads, time), as the formats write them.
std::vector<std::string_view> InlineSprites() {
  std::vector<std::string_view> names;
  for (std::string_view format : {Velloran::RichTextHelper::moneyFormat, Velloran::RichTextHelper::adMoneyFormat,
                                  Velloran::RichTextHelper::gemFormat, Velloran::RichTextHelper::adFormat,
                                  Velloran::RichTextHelper::timeFormat})
    Engine::ForEachInlineSprite(format, [&names](std::string_view name) {
      for (std::string_view n : names)
        if (n == name) return;
      names.push_back(name);
    });
  return names;
}

// The 3D views' binding tables, resolved on every world template instance.
Velloran::Tools::WorldInstanceCheck WorldViewBindings(const Engine::TemplateReaders& readers) {
  return [&readers](Engine::SceneObject& instance, const Velloran::Tools::WorldShape& shape,
                    std::vector<std::string>& findings) {
    Velloran::CheckWorldViewBindings(instance, shape.key, readers, findings);
  };
}

int Lint(const std::filesystem::path& contentDir) {
  const std::vector<std::string_view> sprites = InlineSprites();
  std::vector<std::string_view> keysInCode(std::begin(kEffectKeys), std::end(kEffectKeys));
  for (const Velloran::UIWindowIds::Registration& r : Velloran::UIWindowIds::kAll) keysInCode.push_back(r.templateKey);
  for (const Engine::TemplateView& family : Velloran::WidgetKitTemplates()) keysInCode.push_back(family.templateKey);
  for (const Engine::TemplateView& panel : Velloran::WorldPanelTemplates()) keysInCode.push_back(panel.templateKey);
  keysInCode.push_back(Velloran::ESStarBar::kItemKey);
  keysInCode.push_back(Velloran::ESWorldProgressBar::kItemPath);
  Engine::LintTables tables;
  tables.keysInCode = keysInCode;
  tables.views = Velloran::ViewBindingTables();
  // The registered windows' templates, the widget kit's family templates, the windows' panels' and
  // the HUD's pooled progress marker.
  std::vector<Engine::TemplateView> templateViews(Velloran::WindowTemplateViews().begin(),
                                                  Velloran::WindowTemplateViews().end());
  templateViews.insert(templateViews.end(), Velloran::WidgetKitTemplates().begin(), Velloran::WidgetKitTemplates().end());
  templateViews.insert(templateViews.end(), Velloran::WindowWidgetTemplateViews().begin(),
                       Velloran::WindowWidgetTemplateViews().end());
  templateViews.push_back({Velloran::ESWorldProgressBar::kItemPath, "ESWorldProgressBarItem"});
  tables.templateViews = templateViews;
  tables.inlineSprites = sprites;
  // The world-space panels' templates, which the world templates include, with their tables.
  std::vector<Engine::ViewBindings> views(tables.views.begin(), tables.views.end());
  views.insert(views.end(), Velloran::WorldViewBindings().begin(), Velloran::WorldViewBindings().end());
  tables.views = views;
  templateViews.insert(templateViews.end(), Velloran::WorldPanelTemplates().begin(), Velloran::WorldPanelTemplates().end());
  tables.templateViews = templateViews;
  const Engine::TemplateReaders& readers = Velloran::GameTemplateReaders();
  Engine::LintReport report = Engine::LintContent(contentDir, tables, readers);
  for (std::string& f : Velloran::Tools::LintWorlds(contentDir, readers, WorldViewBindings(readers)))
    report.findings.push_back(std::move(f));
  for (const std::string& f : report.findings) std::cout << f << '\n';
  for (const std::string& n : report.notes) std::cout << "note: " << n << '\n';
  return report.findings.empty() ? 0 : 1;
}

int BuildWorlds(const std::vector<std::string>& args) {
  const std::filesystem::path out = args[3];
  try {
    Velloran::Tools::WriteWorldTemplates(args[1], args[2], out, args.size() == 5 ? args[4] : std::string());
  } catch (const std::exception& e) {
    std::cout << e.what() << '\n';
    return 1;
  }
  const Engine::TemplateReaders& readers = Velloran::GameTemplateReaders();
  const std::vector<std::string> findings = Velloran::Tools::LintWorlds(out, readers, WorldViewBindings(readers), args[1]);
  for (const std::string& f : findings) std::cout << f << '\n';
  return findings.empty() ? 0 : 1;
}

int Number(const std::string& text, const char* what) {
  int n = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size())
    throw std::invalid_argument(std::string(what) + " is not a whole number: " + text);
  return n;
}

std::string Pair(Engine::Vector2 v) {
  using Velloran::NumberText;
  return "[" + NumberText::General(v.x, Velloran::NumberCulture::Invariant) + ", " +
         NumberText::General(v.y, Velloran::NumberCulture::Invariant) + "]";
}

int SafeArea(const std::vector<std::string>& args) {
  const std::string& key = args[1];
  const int w = Number(args[2], "W"), h = Number(args[3], "H");
  const Engine::Rect safe{static_cast<float>(Number(args[4], "X")), static_cast<float>(Number(args[5], "Y")),
                          static_cast<float>(Number(args[6], "SW")), static_cast<float>(Number(args[7], "SH"))};
  if (safe.x < 0 || safe.y < 0 || safe.width < 0 || safe.height < 0 || safe.XMax() > static_cast<float>(w) ||
      safe.YMax() > static_cast<float>(h))
    throw std::invalid_argument("the safe area " + args[4] + " " + args[5] + " " + args[6] + " " + args[7] +
                                " is not inside the " + args[2] + " x " + args[3] + " screen");
  Engine::Screen::SetSize(w, h);
  Engine::Screen::SetSafeArea(safe);

  Engine::ContentAssetStore::Options options;
  options.contentDir = args.size() == 9 ? std::filesystem::path(args[8]) : Engine::ContentAssetStore::DefaultContentDir();
  const Engine::TemplateReaders& readers = Velloran::GameTemplateReaders();
  options.readers = &readers;
  Engine::ContentAssetStore store(options);
  Engine::TemplateBuildResult built = Engine::BuildTemplateFromFile(key, store.TemplateFiles(), readers);
  for (const Engine::TemplateIssue& i : built.issues) std::cout << i.Text() << '\n';
  Engine::SceneObject* root = built.root.Get();
  if (root == nullptr) return 1;

  int found = 0;
  const std::function<void(Engine::SceneObject&, const std::string&)> visit = [&](Engine::SceneObject& node,
                                                                                 const std::string& path) {
    if (auto* area = node.GetBehaviour<Velloran::UISafeArea>()) {
      area->UpdateSafeArea();
      const Engine::RectTransform& rect = *node.GetBehaviour<Engine::RectTransform>();
      std::cout << key << ": " << path << ": \"anchorMin\": " << Pair(rect.AnchorMin())
                << ", \"anchorMax\": " << Pair(rect.AnchorMax()) << '\n';
      ++found;
    }
    for (Engine::SceneObject* c : node.Children()) visit(*c, path + "/" + c->Name());
  };
  visit(*root, key);
  root->Destroy();
  Engine::SceneGraph::Instance().FlushDestroyed();
  if (found == 0) std::cout << key << ": -: no UISafeArea in the template\n";
  return found == 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (!args.empty() && args[0] == "lint" && args.size() <= 2) {
      return Lint(args.size() == 2 ? std::filesystem::path(args[1]) : Engine::ContentAssetStore::DefaultContentDir());
    }
    if (!args.empty() && args[0] == "build-worlds" && (args.size() == 4 || args.size() == 5)) return BuildWorlds(args);
    if (!args.empty() && args[0] == "safe-area" && (args.size() == 8 || args.size() == 9)) return SafeArea(args);
    std::cerr << kUsage;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "velloran-ui: " << e.what() << '\n';
    return 2;
  }
}
