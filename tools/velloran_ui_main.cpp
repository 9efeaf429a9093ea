// velloran-ui: the content tool of the UI templates.
//   lint [CONTENT_DIR]   every finding on its own line ("<template key>: <node path>: <what>"),
//                        notes after them; exit 1 when there is any finding
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content_asset_store.h"
#include "platform/template_lint.h"
#include "view/view_template_readers.h"

namespace {

constexpr const char* kUsage =
    "usage: velloran-ui lint [CONTENT_DIR]\n"
    "  lint [CONTENT_DIR]  load every template of the built content folder (the asset store's\n"
    "                      default one when not given) and check what code expects of them;\n"
    "                      one finding per line, exit 1 on any\n";

using namespace std::string_view_literals;

// Template keys that the game's code names: the launcher's scene data, the fly effects (pooled)
// and the windows.
constexpr std::string_view kKeysInCode[] = {
    "MainCameraRoot"sv,
    "UI飞钻石特效"sv,
    "UI飞钱特效"sv,
    "UI_AdInterstitialTip"sv,
    "UI_AdNotReady"sv,
    "UI_Chef"sv,
    "UI_FlyingObject"sv,
    "UI_IAPWait"sv,
    "UI_InGameStore"sv,
    "UI_Loading"sv,
    "UI_Main"sv,
    "UI_NewProducerUnlock"sv,
    "UI_OfflineRevenue"sv,
    "UI_ProducerReset"sv,
    "UI_Rate"sv,
    "UI_Research"sv,
    "UI_Reward"sv,
    "UI_Setting"sv,
    "UI_SideBarAd"sv,
    "UI_SideBarMessage"sv,
    "UI_Upgrade"sv,
};

// Windows whose templates come with the window issues; each removes its keys from here.
constexpr std::string_view kKeysNotShipped[] = {
    "UI_AdInterstitialTip"sv, "UI_AdNotReady"sv,        "UI_Chef"sv,           "UI_FlyingObject"sv, "UI_IAPWait"sv,
    "UI_InGameStore"sv,       "UI_Loading"sv,           "UI_Main"sv,           "UI_NewProducerUnlock"sv,
    "UI_OfflineRevenue"sv,    "UI_ProducerReset"sv,     "UI_Rate"sv,           "UI_Research"sv,     "UI_Reward"sv,
    "UI_Setting"sv,           "UI_SideBarAd"sv,         "UI_SideBarMessage"sv, "UI_Upgrade"sv,
};

// Inline sprites of the rich-text formats (money, gems, ads, time).
constexpr std::string_view kInlineSprites[] = {"T_钱"sv, "T_钻石"sv, "T_广告"sv, "T_时间"sv};

int Lint(const std::filesystem::path& contentDir) {
  Velloran::InstallViewReaders();
  Engine::LintTables tables;
  tables.keysInCode = kKeysInCode;
  tables.keysNotShipped = kKeysNotShipped;
  tables.inlineSprites = kInlineSprites;
  const Engine::LintReport report = Engine::LintContent(contentDir, tables);
  for (const std::string& f : report.findings) std::cout << f << '\n';
  for (const std::string& n : report.notes) std::cout << "note: " << n << '\n';
  return report.findings.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (!args.empty() && args[0] == "lint" && args.size() <= 2) {
      return Lint(args.size() == 2 ? std::filesystem::path(args[1]) : Engine::ContentAssetStore::DefaultContentDir());
    }
    std::cerr << kUsage;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "velloran-ui: " << e.what() << '\n';
    return 2;
  }
}
