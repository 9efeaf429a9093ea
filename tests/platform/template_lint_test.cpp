/*
 * Runs the content lint twice: over a small fixture folder with binding tables written out here,
 * and over the built content with empty tables. The fixture run pins the exact text of each
 * finding, in the form "template: path: detail", and also the total, so a reworded message or an
 * additional finding fails it. Both runs reset the scene graph first, as the graph is shared and
 * the fixture run ends by asking for an object count of zero.
 */
#include "platform/template_lint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/scene.h"

namespace Engine {
namespace {

using namespace std::string_view_literals;

const std::filesystem::path kFixture = std::filesystem::path(VELLORAN_SOURCE_DIR) / "tests/platform/fixtures/ui_lint";

constexpr BindingRow kPriceBtn[] = {{"E_Button", "", "Button"}, {"E_Text", "E_Text", "Label"}};
constexpr BindingRow kShop[] = {
    {"E_Bg", "Bg", "Image"},
    {"E_Close", "Bg/E_Close", "Button"},  // no such node
    {"E_Title", "E_Title", "Label"},      // found deep, but it is an image
    {"ES_Price", "ES_Price", "ESPriceBtn"},
};
// The type ESPriceBtn in the last row of kShop is a view in its own right, listed here, so the
// lint has to go on into kPriceBtn below the ES_Price node.
constexpr ViewBindings kViews[] = {{"UIShop", kShop}, {"ESPriceBtn", kPriceBtn}};
constexpr TemplateView kTemplateViews[] = {{"UI_Shop", "UIShop"}};

bool Has(const std::vector<std::string>& lines, std::string_view line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(TemplateLint, FixtureFindsEveryFaultWithItsPath) {
  SceneGraph::Instance().Reset();
  // UI_Later stands in this list and in the next one, which turns its absence into a note; UI_Gone
  // stands only here, so its absence is a finding.
  constexpr std::string_view inCode[] = {"UI_Shop"sv, "UI_Later"sv, "UI_Gone"sv};
  constexpr std::string_view later[] = {"UI_Later"sv};
  constexpr std::string_view sprites[] = {"T_钱"sv, "T_钻"sv};
  LintTables tables;
  tables.views = kViews;
  tables.templateViews = kTemplateViews;
  tables.keysInCode = inCode;
  tables.keysNotShipped = later;
  tables.inlineSprites = sprites;
  const LintReport r = LintContent(kFixture, tables);
  EXPECT_TRUE(Has(r.findings, "UI_Shop: UI_Shop: UIShop.E_Close: no node at Bg/E_Close"));
  EXPECT_TRUE(Has(r.findings, "UI_Shop: UI_Shop/Bg/E_Title: UIShop.E_Title: node carries no Label"));
  // The one loop is reported twice, since LoopA and LoopB are each linted as a starting template
  // and each path shows the way round from its own start.
  EXPECT_TRUE(Has(r.findings, "LoopA: LoopA/LoopB/Inner/LoopA: include: include cycle: LoopA -> LoopB -> LoopA (ui/LoopB.json)"));
  EXPECT_TRUE(Has(r.findings, "LoopB: LoopB/Inner/LoopA/LoopB: include: include cycle: LoopB -> LoopA -> LoopB (ui/LoopA.json)"));
  EXPECT_TRUE(Has(r.findings, "Coin: Coin: behaviours[0] (Image).sprite: sprite not in the sprite set: T_铜币 (ui/Coin.json)"));
  EXPECT_TRUE(Has(r.findings, "UI_Gone: -: template named in code is not in the content"));
  EXPECT_TRUE(Has(r.findings, "sprites.tsv: -: inline sprite T_钻 of a text format is not in the UI sprite set"));
  // The seven lines above are the whole list, so a fault reported under ES_Price would make it
  // eight.
  EXPECT_EQ(r.findings.size(), 7u) << "the nested widget's own table resolves";
  EXPECT_EQ(r.notes, std::vector<std::string>{"UI_Later: -: not shipped yet"});
  EXPECT_EQ(SceneGraph::Instance().ObjectCount(), 0u) << "the lint leaves no template behind";
}

TEST(TemplateLint, ShippedContentHasNoFinding) {
  SceneGraph::Instance().Reset();
  // With empty tables no view binding or code key is checked; what remains is what the content
  // says about itself.
  const LintReport r = LintContent(std::filesystem::path(VELLORAN_BINARY_DIR) / "content", LintTables{});
  // The engine's readers alone: the game's behaviours (ImageSwitcher, ...) are unknown here; the
  // ui_lint test lints the same content with the game's readers.
  std::vector<std::string> findings;
  for (const std::string& f : r.findings)
    if (f.find(": unknown reader: ") == std::string::npos) findings.push_back(f);
  EXPECT_EQ(findings, std::vector<std::string>{});
}

}  // namespace
}  // namespace Engine
