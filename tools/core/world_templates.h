#pragma once
// The world templates: one template per DocWorld.PrefabPath, built from the tables out of four
// hand-written parts (content/world/parts/: world.json, line.json, producer.json, board.json, in
// the template format of platform/template_format.h), and the checks that the world views rely
// on.
//
// The builder copies the world part once, puts one copy of the line part under its "生产线" per
// line of the world's chain, one copy of the producer part under each line's "生产者" per
// producer of that line's chain, and one copy of the board part under
// "桌布/3DCanvas/砧板/Viewport/Content" per board of the world's chain, each in chain order and
// named after its configuration id. It places line i at x = i × ProductionLineSpacing, producer j
// of a line at z = j × kProducerSpacing and board i at canvas x = i × 160 (each plus the part's
// own value); every other value comes from the parts.
// Those three container nodes must be empty in the parts.
//
// The checks run on an instance of a built template (what the game instantiates) and report
// "<template key>: <node path>: <what is wrong>".
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "config/tables.h"
#include "platform/template_format.h"

namespace Velloran::Tools {

// A part or table that cannot make a template; the text names the template key and the path
// ("World_1: parts/line.json: 生产者: missing").
class WorldBuildError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The node paths the world views bind, relative to the node their view binds to.
struct WorldNodePaths {
  static constexpr std::string_view kLines = "生产线";
  static constexpr std::string_view kTablecloth = "桌布";
  static constexpr std::string_view kBoardRow = "桌布/3DCanvas/砧板/Viewport/Content";
  static constexpr std::string_view kProducers = "生产者";        // under a line's node
  static constexpr std::string_view kPotHandle = "按住锅柄";      // under a producer's node
  static constexpr std::string_view kFoodPoint = "砧板/粘板动画模板/食物/点";  // under a board's node
  static constexpr std::string_view kFinishedProduct = "砧板/粘板动画模板/熟食/熟食";
  static constexpr std::string_view kBurntProduct = "砧板/粘板动画模板/熟食/烧焦熟食";
  static std::span<const std::string_view> World();
  static std::span<const std::string_view> Line();
  static std::span<const std::string_view> Producer();
  static std::span<const std::string_view> Board();
};

// Distance in canvas units between neighbouring boards of the row.
inline constexpr float kBoardSpacing = 160.0f;
// Distance in world units between neighbouring producers of a line, along z (away from the camera).
inline constexpr float kProducerSpacing = 1.75f;

// What one world template must hold: the chains of one world row.
struct WorldShape {
  std::string key;  // DocWorld.PrefabPath
  int worldId = 0;
  std::vector<int> lineIds;
  std::vector<std::vector<int>> producerIds;  // per line, in chain order
  std::vector<int> boardIds;
};

// The shapes of every world row, in table order, one per template key. Throws WorldBuildError
// for a chain that loops or names a missing row, a key that is empty or no plain file name
// ('/', '\\', a control character, "." or ".."), and two worlds that share a key with different
// chains.
std::vector<WorldShape> WorldShapes(const Tables& tables);

// The four parts as JSON texts, by part name ("world", "line", "producer", "board").
struct WorldParts {
  std::map<std::string, std::string, std::less<>> texts;
};
// Reads world.json, line.json, producer.json and board.json from `dir`; throws WorldBuildError
// naming a missing or unreadable file.
WorldParts ReadWorldParts(const std::filesystem::path& dir);

// The template JSON of one world (std::invalid_argument for a shape without one producer list per
// line). Throws WorldBuildError naming the key and the part's path for a part that is not valid
// JSON, lacks a container node, has children in it, or has a position that is no list of numbers
// where the builder places it.
std::string BuildWorldTemplate(const WorldParts& parts, const WorldShape& shape, float lineSpacing);

// Every world template of `tables`, by key (the built JSON).
std::map<std::string, std::string> BuildWorldTemplates(const WorldParts& parts, const Tables& tables);

// Whether `key` can name a content file: not empty, no '/', '\\' or control character, not "." or "..".
bool IsPlainFileName(std::string_view key);

// The rules of the launcher's camera root that the templates are checked against.
struct CameraRules {
  float startX = 0.0f;    // world x of the camera root at the start (the left pan limit)
  float depth = 0.0f;     // world z of the camera root
  float pitchDeg = 55.0f; // rotation about x of the main camera (looks down)
  float offsetMinX = 0.0f;
};

// Checks an instance of the template of `shape` (a root named after its key): child counts
// against the chains, the nodes the views bind, and the placement rules (the food point holds
// exactly one child and the product nodes none; a raycast-target drop target exactly two levels
// below each producer's node that does not overlap its pot handle as the camera sees them; line i
// at x = startX + i × lineSpacing with its producers centred on it; boards kBoardSpacing apart; the root
// at the camera's depth; raycast targets only on buttons, panels ("ES_" nodes and below), food
// points, drop targets and pot handles). Returns the findings. A shape without one producer list
// per line is std::invalid_argument.
std::vector<std::string> CheckWorldInstance(Engine::SceneObject& root, const WorldShape& shape, float lineSpacing,
                                            const CameraRules& camera = {});

// Checks the built JSON of a world template for what an instance cannot show until the game
// registers the behaviour: the tablecloth carries exactly one "TouchMove" whose offsetMinRange.x
// is the camera root's.
std::vector<std::string> CheckWorldJson(std::string_view json, const WorldShape& shape,
                                        const CameraRules& camera = {});

// Builds the template of `key` from its JSON with `readers` (the root named after the key, as
// the asset store builds it); the issues are returned as findings and the root is empty then.
// The templates it includes (the panels) and the sprites come from `library`, a content
// folder's templates (ContentAssetStore::TemplateFiles); without one an include is an issue.
Engine::TemplateBuildResult BuildWorldInstance(std::string_view key, const std::string& json,
                                               const Engine::TemplateReaders& readers,
                                               const Engine::TemplateSources& library = {});

// The lint of the world templates of a built content folder: for every world row of the tables
// (`tablesDir`, else the folder's tables/; a folder without tables/ has no worlds to check),
// build its template from the folder's world/<key>.json and run both checks, and, when `readers`
// has the game's TouchMove (an element kind), that the tablecloth carries it. Findings as above;
// tables that do not load are one.
// `bindings` (when set) runs on every instance too: the entry point of the 3D views' binding
// tables.
using WorldInstanceCheck =
    std::function<void(Engine::SceneObject& instance, const WorldShape& shape, std::vector<std::string>& findings)>;
std::vector<std::string> LintWorlds(const std::filesystem::path& contentDir, const Engine::TemplateReaders& readers,
                                    const WorldInstanceCheck& bindings = {},
                                    const std::filesystem::path& tablesDir = {});

// The templates of the objects the producer view puts into a world: each stove and pot
// (DocProducer.StovePath, PotPath) and each food object in a pot (DocFoodIngredient
// FoodIngredientPath, FinishedFoodIngredientPath, BurntFoodIngredientPath), by key, each one node
// with the desktop front's visual (shape, colour, label the key); and the objects the boards show
// (DocCuttingBoard CuttingBoardPath, PlatePath; DocFoodIngredient FinishedProductPath,
// BurntProductPath), each a rectangle for the board's canvas with no raycast target; the raw food
// carries such a rectangle as its child "板上" for the board's food point; and each flying object
// (DocFlyingObject.PrefabPath) with a button and a text label on a world canvas. Throws WorldBuildError naming
// the table, row and field for an empty key or one that is no plain file name.
std::map<std::string, std::string> BuildObjectTemplates(const Tables& tables);

// The content build's step: reads the tables of `tablesDir` and the parts of `partsDir`, writes
// `outDir`/world/<key>.json for every world and `outDir`/world/objects/<key>.json for every object
// template, then `outDir`/manifest.tsv as the lines of `baseManifest` (when not empty) followed by
// "<key>\tworld/<key>.json" for each world and "<key>\tworld/objects/<key>.json" for each object.
void WriteWorldTemplates(const std::filesystem::path& tablesDir, const std::filesystem::path& partsDir,
                         const std::filesystem::path& outDir, const std::filesystem::path& baseManifest);

}  // namespace Velloran::Tools
