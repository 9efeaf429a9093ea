/*
 * Tests how tables and JSON parts become world templates and object templates. WorldShapes reads
 * the chains of ids out of the tables, BuildWorldTemplate joins a shape with the parts into JSON,
 * and BuildWorldInstance makes scene objects of it; the JSON and the objects are then checked
 * separately. A fault shows either as a WorldBuildError, when no template can be made, or as a
 * text in the list of findings. The tests of the default content compare with files of the content
 * build, which has to run first. All scene objects live in one process-wide scene graph, so the
 * fixture resets it around each test.
 */
#include "tools/core/world_templates.h"

#include <gtest/gtest.h>

#include <map>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "app/core/template_readers.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/visual.h"
#include "tests/tools/small_content.h"
#include "tests/tools/world_tables.h"

namespace Velloran::Tools {
namespace {

namespace fs = std::filesystem;

const fs::path kParts = fs::path(VELLORAN_SOURCE_DIR) / "content" / "world" / "parts";

class WorldTemplates : public ::testing::Test {
 protected:
  // Clears what an earlier test in this process left in the shared graph, so that no test depends
  // on the order in which they run.
  void SetUp() override { Engine::SceneGraph::Instance().Reset(); }
  void TearDown() override { Engine::SceneGraph::Instance().Reset(); }

  // Builds the template of `shape` from `parts` and returns the findings of both checks on it
  // (the template's load issues among them).
  std::vector<std::string> BuildAndCheck(const WorldParts& parts, const WorldShape& shape, float spacing,
                                         const WorldShape* checkedAs = nullptr) {
    // The template is always built from `shape`, but it can be checked against another one; this
    // is how a mismatch between template and tables is produced.
    const WorldShape& against = checkedAs != nullptr ? *checkedAs : shape;
    // A WorldBuildError is not caught here, so a test that expects one wraps the call itself.
    const std::string json = BuildWorldTemplate(parts, shape, spacing);
    // The text is checked before anything is built, so its findings are kept even if no object
    // comes out of it.
    std::vector<std::string> findings = CheckWorldJson(json, against);
    Engine::TemplateBuildResult built = BuildWorldInstance(shape.key, json, readers, library);
    for (const Engine::TemplateIssue& i : built.issues) findings.push_back(shape.key + ": " + i.Text());
    // Without a root the checks on the objects are skipped and `instance` stays null, which is why
    // the tests assert on it before they use it.
    if (Engine::SceneObject* root = built.root.Get()) {
      // The checks run on a copy made from the built root, and the copy is kept for the test to
      // look at further.
      instance = &Engine::SceneObject::Instantiate(*root);
      for (std::string& f : CheckWorldInstance(*instance, against, spacing)) findings.push_back(std::move(f));
    }
    return findings;
  }

  // The order of these members matters: builtContent takes a reference to the readers when it is
  // built, and library refers into builtContent.
  const Engine::TemplateReaders readers = GameTemplateReaders();
  const BuiltContentTemplates builtContent{readers};
  const Engine::TemplateSources& library = builtContent.library;
  Engine::SceneObject* instance = nullptr;
};

float LocalX(Engine::SceneObject& node) { return node.GetTransform().LocalPosition().x; }

TEST_F(WorldTemplates, DefaultWorldHoldsEveryChainInOrderAndEveryRule) {
  const Tables tables = DefaultTables();
  const std::vector<WorldShape> shapes = WorldShapes(tables);
  ASSERT_EQ(shapes.size(), 1u);
  const WorldShape& world = shapes[0];
  EXPECT_EQ(world.key, "World_1");
  EXPECT_EQ(world.lineIds, (std::vector<int>{101, 102, 103, 104, 105, 106}));
  // producerIds runs parallel to lineIds: index 5 holds the producers of the sixth line, 106.
  EXPECT_EQ(world.producerIds[5], (std::vector<int>{1020, 1021, 1022, 1023, 1024}));
  EXPECT_EQ(world.boardIds.size(), 8u);

  const float spacing = static_cast<float>(tables.TbCommonConfig()->ProductionLineSpacing);
  // Comparing with an empty list, rather than asking whether the list is empty, makes a failure
  // print the findings.
  EXPECT_EQ(BuildAndCheck(ReadWorldParts(kParts), world, spacing), std::vector<std::string>{});
  ASSERT_NE(instance, nullptr);
  Engine::SceneObject& lines = *instance->FindChild("生产线");
  ASSERT_EQ(lines.ChildCount(), 6u);
  EXPECT_EQ(lines.Child(2).Name(), "103");
  // Lines stand at their index times the spacing, counted from 0, so the third line is two
  // spacings from the origin.
  EXPECT_FLOAT_EQ(lines.Child(2).GetTransform().Position().x, 2 * spacing);
  EXPECT_EQ(lines.Child(5).FindChild("生产者")->ChildCount(), 5u);
  // Nodes carry the ids of their rows as names, which lets this line check the order within a
  // chain and not just its length.
  EXPECT_EQ(lines.Child(1).FindChild("生产者")->Child(3).Name(), "1007");
  Engine::SceneObject& row = *instance->FindChild("桌布/3DCanvas/砧板/Viewport/Content");
  ASSERT_EQ(row.ChildCount(), 8u);
  // Eight boards have seven gaps of 160 canvas units between them, 1120 in all.
  EXPECT_FLOAT_EQ(LocalX(row.Child(7)) - LocalX(row.Child(0)), 7 * 160.0f);
  // The food point has to hold exactly one child; one of the faults below adds a second and
  // expects a finding.
  EXPECT_EQ(row.Child(3).FindChild("砧板/粘板动画模板/食物/点")->ChildCount(), 1u);
  EXPECT_EQ(instance->GetTransform().Position().z, 0.0f);
  Engine::RectTransform& moved = *Engine::RectTransform::Of(row.Child(5));
  // Moving the sixth board by 10 widens the gap before it to 170 and narrows the gap after it to
  // 150. One shift therefore gives two findings, the second at board 7, which did not move itself.
  moved.SetAnchoredPosition(moved.AnchoredPosition() + Engine::Vector2{10, 0});
  EXPECT_EQ(CheckWorldInstance(*instance, world, spacing),
            (std::vector<std::string>{"World_1: World_1/桌布/3DCanvas/砧板/Viewport/Content/6: the board is 170 canvas units from the one before, not 160",
                                      "World_1: World_1/桌布/3DCanvas/砧板/Viewport/Content/7: the board is 150 canvas units from the one before, not 160"}));

  // The content build wrote and linted the same template.
  EXPECT_EQ(LintWorlds(kContent, readers), std::vector<std::string>{});
  // A game reader of TouchMove (an element kind) is asked whether the tablecloth carries it.
  Engine::TemplateReaders game;
  game.Add(
      "TouchMove",
      [](Engine::SceneObject&, const Engine::TemplateFields& f) {
        // Reads the fields that the tablecloth gives its TouchMove, so that none of them is
        // reported as unknown and the answer of the next function stays the only finding.
        f.Float("speed", 0.0f);
        for (const char* v : {"xDirection", "yDirection", "offsetMinRange", "offsetMaxRange"}) f.Vec3(v, {});
      },
      [](const Engine::SceneObject&) { return false; });
  EXPECT_EQ(LintWorlds(kContent, game), std::vector<std::string>{"World_1: World_1/桌布: carries no TouchMove"});
  std::ifstream shipped(kContent / "world" / "World_1.json", std::ios::binary);
  std::ostringstream text;
  text << shipped.rdbuf();
  // Text for text, so this fails when a part or a table has changed since the content was last
  // built.
  EXPECT_EQ(text.str(), BuildWorldTemplate(ReadWorldParts(kParts), world, spacing));
}

TEST_F(WorldTemplates, GeneratedWorldOfTenLinesOfFifteenProducersAndEightBoardsHoldsTheRules) {
  const Tables tables = GeneratedTables(10, 15, 8);
  const std::vector<WorldShape> shapes = WorldShapes(tables);
  ASSERT_EQ(shapes.size(), 1u);
  ASSERT_EQ(shapes[0].lineIds.size(), 10u);
  // Ids run on across the lines, so the last producer of the tenth line is 10 x 15 = 150.
  EXPECT_EQ(shapes[0].producerIds[9].back(), 150);
  const std::map<std::string, std::string> built = BuildWorldTemplates(ReadWorldParts(kParts), tables);
  ASSERT_EQ(built.size(), 1u);
  // The small content's world has the template key World, where the default content has World_1.
  EXPECT_EQ(built.begin()->first, "World");
  const float spacing = static_cast<float>(tables.TbCommonConfig()->ProductionLineSpacing);
  EXPECT_EQ(BuildAndCheck(ReadWorldParts(kParts), shapes[0], spacing), std::vector<std::string>{});
  ASSERT_NE(instance, nullptr);
  Engine::SceneObject& last = instance->FindChild("生产线")->Child(9);
  // The tenth line has index 9 and so stands nine spacings from the first.
  EXPECT_FLOAT_EQ(last.GetTransform().Position().x, 9 * spacing);
  EXPECT_EQ(last.FindChild("生产者")->ChildCount(), 15u);
  EXPECT_EQ(instance->FindChild("桌布/3DCanvas/砧板/Viewport/Content")->ChildCount(), 8u);
}

TEST_F(WorldTemplates, TablesThatCannotMakeATemplateAreNamed) {
  struct Case {
    const char* name;
    std::function<void(ContentTables&)> seed;
    const char* expected;
  };
  // These faults lie in the tables, so WorldShapes has to refuse them before any part is read. The
  // loop case links producer 2 back to 1. A key becomes part of a file name, which is why one with
  // a path in it is refused.
  const Case cases[] = {
      {"producer chain loops", [](ContentTables& c) { c.Rows<TbProducer>()[1].NextId = 1; },
       "World: TbProductionLine row 1 producers: chain loops at row 1"},
      {"board chain names a missing row", [](ContentTables& c) { c.Rows<TbCuttingBoard>()[0].NextId = 9; },
       "World: TbWorld row 1 cutting boards: chain names a missing row 9"},
      {"key leaves the folder", [](ContentTables& c) { c.Rows<TbWorld>()[0].PrefabPath = "../World"; },
       "TbWorld row 1: PrefabPath ../World is not a file name"},
      {"key shared with other chains",
       [](ContentTables& c) {
         DocWorld second = c.Rows<TbWorld>()[0];
         second.Id = 2;
         // The second world keeps the first one's PrefabPath but has no boards, so a single
         // template would have to serve two different chains.
         second.CuttingBoardId = 0;
         c.Rows<TbWorld>().push_back(second);
       },
       "World: worlds 1 and 2 share the template key with different chains"},
  };
  for (const Case& k : cases) {
    // The seeded rows are encoded and loaded like real ones but not run through the validator, so
    // the builder has to notice the fault by itself.
    ContentTables content = test::SmallContent();
    k.seed(content);
    try {
      (void)WorldShapes(LoadAssets(EncodeContent(content)));
      // Reached only when nothing was thrown; without it a case that raises no error would pass
      // unnoticed.
      ADD_FAILURE() << k.name << ": no error";
    } catch (const WorldBuildError& e) {
      EXPECT_EQ(std::string(e.what()), k.expected) << k.name;
    }
  }
}

// The error of building the object templates of `content`, or "no error".
std::string ObjectBuildError(const ContentTables& content) {
  // Only a WorldBuildError becomes text; any other exception goes on to the test and fails it. The
  // fixed text for success makes a missing error readable in the comparison.
  try {
    (void)BuildObjectTemplates(LoadAssets(EncodeContent(content)));
  } catch (const WorldBuildError& e) {
    return e.what();
  }
  return "no error";
}

TEST_F(WorldTemplates, EveryBoardAndFoodKeyGetsOneObjectTemplateThatTakesNoPointer) {
  const std::map<std::string, std::string> built = BuildObjectTemplates(DefaultTables());
  for (const char* key : {"CuttingBoard", "Plate", "Food_Tomato", "Dish_Tomato", "Dish_Tomato_Burnt"}) {
    // Asserted first, because at() below would otherwise end the test with an exception that does
    // not name the key.
    ASSERT_TRUE(built.count(key)) << key;
    Engine::TemplateBuildResult object = BuildWorldInstance(key, built.at(key), readers);
    // The message after << is evaluated only when the assertion fails, so issues[0] is not read
    // from an empty list.
    ASSERT_TRUE(object.issues.empty()) << key << ": " << object.issues[0].Text();
    Engine::SceneObject* root = object.root.Get();
    ASSERT_NE(root, nullptr) << key;
    // The raw food is the pot's object too; the board's canvas shows its rectangle.
    if (std::string(key) == "Food_Tomato") root = root->FindChild("板上");
    // Needed a second time, as root may now be the result of FindChild.
    ASSERT_NE(root, nullptr) << key;
    const auto* image = root->GetBehaviour<Engine::Image>();
    ASSERT_NE(image, nullptr) << key;
    EXPECT_FALSE(image->raycastTarget) << key;  // the food point under it takes the press
  }
  Engine::TemplateBuildResult dish = BuildWorldInstance("Dish_Tomato", built.at("Dish_Tomato"), readers);
  EXPECT_EQ(dish.root.Get()->Child(0).GetBehaviour<Engine::Label>()->text, "Tomato");

  ContentTables content = test::SmallContent();
  // The key would become a file under world/objects, so a path that climbs out of that folder must
  // be refused, with the field named in the error.
  content.Rows<TbFoodIngredient>()[0].BurntProductPath = "dish/../../x";
  EXPECT_EQ(ObjectBuildError(content), "TbFoodIngredient row 1: BurntProductPath dish/../../x is not a file name");
}

TEST_F(WorldTemplates, EveryStovePotAndFoodKeyOfTheTablesHasATemplateWithItsVisual) {
  const Tables tables = DefaultTables();
  const std::map<std::string, std::string> objects = BuildObjectTemplates(tables);
  std::vector<std::string> keys;
  // A key that several rows share goes into the list more than once and is simply checked again.
  for (const DocProducer& p : tables.TbProducer().DataList()) keys.insert(keys.end(), {std::string(p.StovePath), std::string(p.PotPath)});
  for (const DocFoodIngredient& f : tables.TbFoodIngredient().DataList())
    keys.insert(keys.end(), {std::string(f.FoodIngredientPath), std::string(f.FinishedFoodIngredientPath),
                             std::string(f.BurntFoodIngredientPath)});
  std::ifstream manifestFile(kContent / "manifest.tsv");
  // The extra parentheses around the first argument keep this from being read as the declaration
  // of a function.
  const std::string manifest((std::istreambuf_iterator<char>(manifestFile)), std::istreambuf_iterator<char>());
  for (const std::string& key : keys) {
    ASSERT_EQ(objects.count(key), 1u) << key;
    Engine::TemplateBuildResult built = BuildWorldInstance(key, objects.at(key), readers);
    ASSERT_TRUE(built.root.IsAlive()) << key;
    const auto* visual = built.root->GetBehaviour<Engine::Visual>();
    ASSERT_NE(visual, nullptr) << key;
    // The visual is labelled with its own key, so a template filed under the wrong key is noticed.
    EXPECT_EQ(visual->label, key);
    // A manifest entry is the key, a tab, the file's path and a line end, for example Food_Tomato,
    // then world/objects/Food_Tomato.json. Searching for the line end as well rules out a longer
    // path that only begins the same.
    EXPECT_NE(manifest.find(key + "\tworld/objects/" + key + ".json\n"), std::string::npos) << key;
  }
  // Raw, cooked and burnt food tell apart.
  const DocFoodIngredient& food = tables.TbFoodIngredient().DataList().front();
  const std::string& raw = objects.at(std::string(food.FoodIngredientPath));
  const std::string& burnt = objects.at(std::string(food.BurntFoodIngredientPath));
  // Compared from the first colour onwards, because the whole texts would differ by their keys
  // alone. If a template had no colour, substr would throw on the failed search.
  EXPECT_NE(raw.substr(raw.find("color")), burnt.substr(burnt.find("color")));

  ContentTables content = test::SmallContent();
  content.Rows<TbProducer>()[0].PotPath = "Pot/../x";
  // The expected row is the Id of the row, taken from the content so that the test does not depend
  // on the small content's numbering.
  EXPECT_EQ(ObjectBuildError(content),
            "TbProducer row " + std::to_string(content.Rows<TbProducer>()[0].Id) + ": PotPath Pot/../x is not a file name");
}

TEST_F(WorldTemplates, EveryFlyingObjectKeyGetsATemplateWithAButtonOnAWorldCanvasAndALabel) {
  const Tables tables = DefaultTables();
  const std::map<std::string, std::string> objects = BuildObjectTemplates(tables);
  std::ifstream manifestFile(kContent / "manifest.tsv");
  const std::string manifest((std::istreambuf_iterator<char>(manifestFile)), std::istreambuf_iterator<char>());
  // Fixes the number of rows, so that the loop below cannot pass by having nothing to check.
  ASSERT_EQ(tables.TbFlyingObject().DataList().size(), 2u);
  for (const DocFlyingObject& f : tables.TbFlyingObject().DataList()) {
    const std::string key(f.PrefabPath);
    SCOPED_TRACE(key);
    ASSERT_EQ(objects.count(key), 1u);
    Engine::TemplateBuildResult built = BuildWorldInstance(key, objects.at(key), readers);
    ASSERT_TRUE(built.issues.empty()) << built.issues[0].Text();
    // The button may sit anywhere below the root, so the search covers the children and the canvas
    // is then looked up from the button's owner.
    const auto* button = built.root->GetBehaviourInChildren<Engine::Button>(true);
    ASSERT_NE(button, nullptr);
    const Engine::Canvas* canvas = Engine::Canvas::Of(button->Owner());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->Mode(), Engine::CanvasMode::World);
    EXPECT_NE(built.root->GetBehaviourInChildren<Engine::Label>(true), nullptr);
    EXPECT_NE(manifest.find(key + "\tworld/objects/" + key + ".json\n"), std::string::npos);
  }

  ContentTables content = test::SmallContent();
  // The same rule as for the other object keys: a key with a path in it is refused before it can
  // become a file name.
  content.Rows<TbFlyingObject>()[0].PrefabPath = "../x";
  EXPECT_EQ(ObjectBuildError(content), "TbFlyingObject row " + std::to_string(content.Rows<TbFlyingObject>()[0].Id) +
                                           ": PrefabPath ../x is not a file name");
}

// A fault seeded into one part, and the text its error or finding holds.
struct Fault {
  const char* name;
  // The key of the part in WorldParts::texts, without folder or extension.
  const char* part;
  // Has to occur in the part exactly as written, spaces included; only its first occurrence is
  // replaced. Reformatting a part can therefore require a change here.
  const char* from;
  const char* to;
  // A piece of the text that is enough to recognise the finding; it need not be the whole of it.
  const char* expected;
};

// The replacements work on raw text. The second child of the food point, for instance, comes from
// closing the first node after its name and opening another, which then takes over the remaining
// fields. For the background the raycastTarget entry is cut out, as an image without it counts as
// a target. Some entries break the JSON or a container and stop the build, while the others leave
// a template that can be built and checked.
const Fault kFaults[] = {
    {"part not JSON", "producer", "{", "{,", "World: parts/producer.json: not valid JSON"},
    {"container node missing", "line", "\"生产者\"", "\"生产\"", "World: parts/line.json: 生产者: no such node"},
    {"container node not empty", "world", "\"生产线\", \"transform\": {\"position\": [0, -10, 0]}, \"children\": []",
     "\"生产线\", \"children\": [{\"name\": \"x\"}]", "World: parts/world.json: 生产线: must be empty in the part"},
    {"board placed by no numbers", "board", "\"position\": [0, 0], \"size\": [160, 240]", "\"position\": \"left\", \"size\": [160, 240]",
     "World: parts/board.json: rect.position: expected 2 numbers"},
    {"node missing", "producer", "\"按住锅柄\"", "\"锅柄\"", "World: World/生产线/1/生产者/1: no node 按住锅柄"},
    {"food point with a second child", "board", "\"name\": \"阴影\"", "\"name\": \"阴影\"}, {\"name\": \"多余\"",
     "World: World/桌布/3DCanvas/砧板/Viewport/Content/1/砧板/粘板动画模板/食物/点: the food point holds 2 children, not 1"},
    {"product node with a child", "board", "{\"name\": \"熟食\", \"rect\": {\"size\": [100, 100]}}",
     "{\"name\": \"熟食\", \"children\": [{\"name\": \"盘\"}]}",
     "粘板动画模板/熟食/熟食: the product node holds 1 children, not 0"},
    {"drop target over the pot handle", "producer", "\"position\": [-2.1, 1.5]", "\"position\": [-1.1, 1.5]",
     "World: World/生产线/1/生产者/1/3DCanvas/锅投放区: the drop target overlaps the pot handle"},
    {"no drop target", "producer", "\"color\": [1, 1, 1, 0]}", "\"color\": [1, 1, 1, 0], \"raycastTarget\": false}",
     "World: World/生产线/1/生产者/1: no raycast-target drop target two levels below the producer's node"},
    {"raycast-target background", "board", "\"color\": [0.75, 0.55, 0.35, 1], \"raycastTarget\": false",
     "\"color\": [0.75, 0.55, 0.35, 1]",
     "World: World/桌布/3DCanvas/砧板/Viewport/Content/1/砧板/粘板动画模板/砧板: a raycast target that is no button, panel, food point, drop target, pot handle or the board row"},
    {"tablecloth pans from another left limit", "world", "\"offsetMinRange\": [0, 0, 0]", "\"offsetMinRange\": [-5, 0, 0]",
     "World: World/桌布: TouchMove.offsetMinRange.x must be 0, the camera root's"},
    {"tablecloth without its panning", "world", "\"type\": \"TouchMove\"", "\"type\": \"Pan\"",
     "World: World/桌布: 0 TouchMove behaviours, not 1"},
    {"panning with an unknown field", "world", "\"speed\": 2.5", "\"speeed\": 2.5", "behaviours[0] (TouchMove).speeed: unknown field"},
    {"lines away from the camera's pan", "world", "\"生产线\", \"transform\": {\"position\": [0, -10, 0]}",
     "\"生产线\", \"transform\": {\"position\": [5, -10, 0]}",
     "World: World/生产线/1: the line's x 5 is not 0 (line 0 × ProductionLineSpacing)"},
    {"producers off the line's centre", "producer", "\"transform\": {\"position\": [0, 0, 0]}",
     "\"transform\": {\"position\": [1, 0, 0]}", "World: World/生产线/1/生产者: the producers are not centred on the line's x 0"},
    {"root away from the camera's depth", "world", "\"transform\": {\"position\": [0, 0, 0]}", "\"transform\": {\"position\": [0, 0, 3]}",
     "World: World: the root's z 3 is not the camera root's depth 0"},
};

// WorldTemplates already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WorldTemplateFaults : public WorldTemplates, public ::testing::WithParamInterface<Fault> {};

TEST_P(WorldTemplateFaults, AreNamedWithTheTemplateKeyAndThePath) {
  const Fault& f = GetParam();
  // One line, one producer and one board, so the nodes in the expected paths are all named 1.
  const Tables tables = GeneratedTables(1, 1, 1);
  // Copied out of the list, which is a temporary and gone after this statement.
  const WorldShape shape = WorldShapes(tables).front();
  // Read anew for each fault, because the text is changed in place below.
  WorldParts parts = ReadWorldParts(kParts);
  std::string& text = parts.texts.at(f.part);
  const std::size_t at = text.find(f.from);
  // Stops the test when a part no longer holds the text to replace; otherwise the fault would not
  // be seeded and the failure would point at the checks.
  ASSERT_NE(at, std::string::npos) << f.from;
  text.replace(at, std::string(f.from).size(), f.to);
  std::vector<std::string> findings;
  try {
    findings = BuildAndCheck(parts, shape, 12.0f);
  } catch (const WorldBuildError& e) {
    // An error that stopped the build joins the same list, so a fault need not say which of the
    // two ways it is reported in.
    findings.push_back(e.what());
  }
  // Other findings beside the expected one are accepted, as a single change to a part can break
  // several rules.
  const bool found = std::any_of(findings.begin(), findings.end(),
                                 [&](const std::string& s) { return s.find(f.expected) != std::string::npos; });
  EXPECT_TRUE(found) << ::testing::PrintToString(findings);
}

INSTANTIATE_TEST_SUITE_P(Parts, WorldTemplateFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& p) {
                           // GoogleTest takes only letters, digits and underscores in parameter
                           // names, so "part not JSON" becomes part_not_JSON. Two faults must not
                           // end up with the same name.
                           std::string n = p.param.name;
                           // The cast matters because isalnum is undefined for a negative char.
                           std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return n;
                         });

TEST_F(WorldTemplates, ChildCountsAreCheckedAgainstTheChains) {
  const WorldShape built = WorldShapes(GeneratedTables(2, 3, 2)).front();
  // The template is built with 2 lines of 3 producers and 2 boards, then checked against 3 lines,
  // 4 producers in the first and 3 boards. The shape is altered by hand, so the new ids need no
  // rows behind them.
  WorldShape configured = built;
  configured.lineIds.push_back(3);
  // Kept in step with lineIds, as each line needs its own list of producers.
  configured.producerIds.push_back({7});
  configured.producerIds[0].push_back(99);
  configured.boardIds.push_back(3);
  const std::vector<std::string> findings = BuildAndCheck(ReadWorldParts(kParts), built, 12.0f, &configured);
  // One finding per container and no more: the producers of the third line are not reported, since
  // that line has no node to look into.
  EXPECT_EQ(findings, (std::vector<std::string>{
                          "World: World/生产线: 2 children, the chain has 3 lines",
                          "World: World/生产线/1/生产者: 3 children, the chain has 4 producers",
                          "World: World/桌布/3DCanvas/砧板/Viewport/Content: 2 children, the chain has 3 cutting boards",
                      }));
}

}  // namespace
}  // namespace Velloran::Tools
