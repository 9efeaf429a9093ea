// The lint of the 3D views' binding tables on the world templates: the shipped World_1 and a
// template built for a generated world resolve every table; a missing node is named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/core/template_readers.h"
#include "platform/scene.h"
#include "tests/tools/world_tables.h"
#include "tools/core/world_templates.h"
#include "view/world_view.h"

namespace Velloran::Tools {
namespace {

namespace fs = std::filesystem;

// The parts come from the source tree, while the shapes they are combined with come from tables
// made in the test.
const fs::path kParts = fs::path(VELLORAN_SOURCE_DIR) / "content" / "world" / "parts";

// Building and instantiating put objects into the one shared scene graph, so it is emptied before
// and after each test; otherwise objects left by one test could be found by the next.
class WorldViewLint : public ::testing::Test {
 protected:
  void SetUp() override { Engine::SceneGraph::Instance().Reset(); }
  void TearDown() override { Engine::SceneGraph::Instance().Reset(); }

  // The findings of the view tables on an instance of `json`, built as the asset store builds it.
  std::vector<std::string> Check(const WorldShape& shape, const std::string& json) {
    std::vector<std::string> findings;
    Engine::TemplateBuildResult built = BuildWorldInstance(shape.key, json, readers);
    // The shape's key is put in front of build issues so that a finding tells which world it
    // belongs to.
    for (const Engine::TemplateIssue& i : built.issues) findings.push_back(shape.key + ": " + i.Text());
    // A failed build may leave no root. The binding check is then skipped and the build issues
    // alone are returned. The check runs on a fresh instance of the built root, not on the root
    // itself.
    if (Engine::SceneObject* root = built.root.Get())
      CheckWorldViewBindings(Engine::SceneObject::Instantiate(*root), shape.key, readers, findings);
    return findings;
  }
  // Adapts the binding check to the callback that LintWorlds takes. The lambda holds `this` to
  // reach the readers, so it must not outlive the fixture.
  WorldInstanceCheck Bindings() {
    return [this](Engine::SceneObject& instance, const WorldShape& shape, std::vector<std::string>& findings) {
      CheckWorldViewBindings(instance, shape.key, readers, findings);
    };
  }

  const Engine::TemplateReaders readers = GameTemplateReaders();
};

TEST_F(WorldViewLint, TheShippedWorldResolvesEveryTableOfEveryView) {
  // Comparing with an empty vector, instead of asking whether the list is empty, makes a failure
  // print the findings themselves.
  EXPECT_EQ(LintWorlds(kContent, readers, Bindings()), std::vector<std::string>{});
  // Every view of the world has its table, every panel widget family too.
  std::vector<std::string> names;
  for (const Engine::ViewBindings& v : WorldViewBindings()) names.emplace_back(v.name);
  for (const char* name : {"WorldView", "WorldReset3DView", "WorldResearch3DView", "CuttingBoardComponentView",
                           "ProductionLineView", "ProductionLineUnlock3DView", "ProductionLineAvailable3DView",
                           "ProducerView", "CuttingBoardView", "ESWorldResetInfo", "ESResearchBtn",
                           "ESProductionLineUnlockInfo", "ESProductionLineAvailableInfo", "ESProducerUnlockInfo",
                           "ESProducerUpgradeInfo", "ESCuttingBoardUnlockInfo"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

TEST_F(WorldViewLint, AGeneratedWorldOfTenLinesOfFifteenProducersAndEightBoardsResolvesEveryTable) {
  // Ten lines, fifteen producers and eight boards. Shape and spacing both come from these tables,
  // so the template is built from one consistent set of numbers.
  const Tables tables = GeneratedTables(10, 15, 8);
  const std::vector<WorldShape> shapes = WorldShapes(tables);
  ASSERT_EQ(shapes.size(), 1u);
  const float spacing = static_cast<float>(tables.TbCommonConfig()->ProductionLineSpacing);
  EXPECT_EQ(Check(shapes[0], BuildWorldTemplate(ReadWorldParts(kParts), shapes[0], spacing)),
            std::vector<std::string>{});
}

TEST_F(WorldViewLint, AMissingNodeIsNamedWithTheKeyThePathAndTheView) {
  const Tables tables = DefaultTables();
  const WorldShape shape = WorldShapes(tables).at(0);
  std::ifstream in(kContent / "world" / "World_1.json", std::ios::binary);
  const std::string shipped((std::istreambuf_iterator<char>(in)), {});
  struct Case {
    const char* from;
    const char* to;
    const char* finding;
  };
  // Each finding reads as key, path of the instance, view and field, then the path looked up below
  // that instance.
  const Case cases[] = {
      {R"("name": "烟黑")", R"("name": "Gone")",
       "World_1: World_1/生产线/101/生产者/1001: ProducerView.blackSmokeParticleSystem: no node at "
       "产品/角色/生产位置/翻锅点/锅/锅中心点/烟黑"},
      {R"("name": "ES_CuttingBoardUnlockInfo")", R"("name": "Gone")",
       "World_1: World_1/桌布/3DCanvas/砧板/Viewport/Content/1: CuttingBoardView.esCuttingBoardUnlockInfo: no node at "
       "砧板解锁界面3D/3DCanvas/ES_CuttingBoardUnlockInfo"},
      {R"("name": "UITipText")", R"("name": "Gone")",
       "World_1: World_1/桌布: CuttingBoardComponentView.clickUITipTransform: no node at 3DCanvas/桌布/UITipText"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    std::string json = shipped;
    json.replace(json.find(c.from), std::string(c.from).size(), c.to);
    const std::vector<std::string> findings = Check(shape, json);
    ASSERT_FALSE(findings.empty());
    // One rename may cause more than one finding; just the first is pinned.
    EXPECT_EQ(findings.front(), c.finding);
  }
}

}  // namespace
}  // namespace Velloran::Tools
