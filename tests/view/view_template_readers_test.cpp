// The view's template readers: the shipped content loads with them, a TouchMove's fields are read
// and refused as the format says.
#include "view/view_template_readers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/template_readers.h"
#include "platform/scene.h"
#include "platform/template_lint.h"
#include "platform/ui_template_readers.h"
#include "view/touch_move.h"

namespace Velloran {
namespace {

// Builds templates through the view's readers without starting the game. One test lints the built
// content directory with the game's whole reader set and expects no findings and no scene objects
// left over. The other registers just the view's readers and feeds two in-memory JSON templates
// through the same build call, one valid and one with two faults. Both reset the process-wide
// scene graph first, so objects of an earlier test cannot leak in.
TEST(ViewTemplateReaders, ShippedContentHasNoFinding) {
  Engine::SceneGraph::Instance().Reset();
  const Engine::LintReport r = Engine::LintContent(std::filesystem::path(VELLORAN_BINARY_DIR) / "content",
                                                   Engine::LintTables{}, GameTemplateReaders());
  EXPECT_EQ(r.findings, std::vector<std::string>{});
  EXPECT_EQ(Engine::SceneGraph::Instance().ObjectCount(), 0u);
}

TEST(ViewTemplateReaders, ATouchMoveReadsItsSettingsAndRefusesUnknownFields) {
  Engine::SceneGraph::Instance().Reset();
  Engine::TemplateReaders readers;
  AddViewReaders(readers);
  EXPECT_THROW(AddViewReaders(readers), std::invalid_argument);
  const std::string good =
      R"({"behaviours": [{"type": "TouchMove", "speed": 4, "offsetMaxRange": [30, 1, 2]}]})";
  const std::string bad = R"({"behaviours": [{"type": "TouchMove", "spead": 4, "xDirection": [1, 0]}]})";
  Engine::TemplateSources sources;
  sources.fileOf = [](std::string_view key) { return std::string(key) + ".json"; };
  // Captures by reference, so good and bad have to outlive sources. A file name other than
  // good.json gets the faulty text.
  sources.read = [&](const std::string& file) { return file == "good.json" ? good : bad; };
  const Engine::TemplateBuildResult ok = Engine::BuildTemplateFromFile("good", sources, readers);
  // Stops here on a failed build, before root is dereferenced below.
  ASSERT_TRUE(ok.issues.empty()) << ok.issues.front().Text();
  const TouchMove& t = *ok.root->GetBehaviour<TouchMove>();
  EXPECT_FLOAT_EQ(t.speed, 4);
  EXPECT_EQ(t.offsetMaxRange, (Engine::Vector3{30, 1, 2}));
  EXPECT_EQ(t.offsetMinRange, (Engine::Vector3{-10, 0, -10}));  // the construction default
  EXPECT_FALSE(t.CanMove());
  const Engine::TemplateBuildResult refused = Engine::BuildTemplateFromFile("bad", sources, readers);
  // One build reports both faults instead of stopping at the first. The texts are joined, so their
  // order does not matter.
  ASSERT_EQ(refused.issues.size(), 2u);
  const std::string all = refused.issues[0].Text() + "\n" + refused.issues[1].Text();
  EXPECT_NE(all.find("spead"), std::string::npos) << all;
  EXPECT_NE(all.find("xDirection"), std::string::npos) << all;
  Engine::SceneGraph::Instance().Reset();
}

}  // namespace
}  // namespace Velloran
