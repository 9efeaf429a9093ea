/*
 * Builds the world templates as JSON from the config tables and four JSON parts, and checks
 * finished ones. WorldShapes turns the NextId chains into lists of ids for each template key, and
 * BuildWorldTemplate copies the parts once per id, setting names and positions.
 * WriteWorldTemplates stores the results next to simple object templates and a manifest listing
 * both. LintWorlds works from the other side: it reads stored templates, instantiates them and has
 * Checker compare the scene with the shape from the same tables. Faults met while building are
 * thrown, whereas the checks collect texts and go on where they can.
 */
#include "tools/core/world_templates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/content_asset_store.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"

namespace Velloran::Tools {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::string_view_literals;

// --- Node paths ------------------------------------------------------------------------------

namespace {

// Paths of child names from the world's root. Checker::Run stops when one of them is absent, since
// the steps after it rely on these nodes. The texts are node names in the parts, so a rename has
// to be made in both places.
constexpr std::string_view kWorldNodes[] = {
    "生产线"sv,
    "世界重置信息界面3D"sv,
    "世界重置信息界面3D/3DCanvas/ES_WorldResetInfo"sv,
    "桌布"sv,
    "桌布/3DCanvas"sv,
    "桌布/3DCanvas/砧板/Viewport/Content"sv,
    "桌布/3DCanvas/桌布/UITipText"sv,
    "桌布/3DCanvas/研究按钮/ES_ResearchBtn"sv,
};
// Relative to the node of one line, not to the world's root. A line that lacks one of them gets
// its findings and is then skipped, while the other lines are still checked.
constexpr std::string_view kLineNodes[] = {
    "生产者"sv,
    "生产线解锁界面3D/3DCanvas/ES_ProductionLineUnlockInfo"sv,
    "生产线可用界面3D/3DCanvas/ES_ProductionLineAvailableInfo"sv,
};
// Relative to one producer's node; CheckProducer looks at the pot handle and the drop targets only
// when all of these exist.
constexpr std::string_view kProducerNodes[] = {
    "3DCanvas/升级红点"sv,
    "3DCanvas/重置红点"sv,
    "3DCanvas/打开升级界面按钮不可用"sv,
    "3DCanvas/出锅按钮"sv,
    "3DCanvas/出锅按钮/TakeOutProgressBar"sv,
    "3DCanvas/空锅提醒"sv,
    "3DCanvas/生产者序号/ProducerId"sv,
    "生产者升级界面3D/3DCanvas/ES_ProducerUpgradeInfo"sv,
    "生产者解锁界面3D/3DCanvas/ES_ProducerUnlockInfo"sv,
    "按住锅柄"sv,
    "产品"sv,
    "产品/角色"sv,
    "产品/角色/生产位置/肉"sv,
    "产品/角色/生产位置/翻锅点/锅/手"sv,
    "产品/角色/生产位置/翻锅点/锅/锅中心点/烟白"sv,
    "产品/角色/生产位置/翻锅点/锅/锅中心点/锅冒泡"sv,
    "产品/角色/生产位置/翻锅点/锅/锅中心点/烟黑"sv,
    "产品/角色特效"sv,
    "产品/3DCanvas/ProgressBarBg"sv,
    "产品/3DCanvas/ProgressBar/ProgressBarMulText"sv,
    "升级新手引导手势"sv,
    "出锅新手引导手势"sv,
    "厨师新手引导手势"sv,
    "锅柄新手引导手势"sv,
};
// Relative to one board's node; CheckBoard looks at the contents of the food and product nodes
// only when all of these exist.
constexpr std::string_view kBoardNodes[] = {
    "砧板/粘板动画模板"sv,
    "砧板/粘板动画模板/砧板"sv,
    "砧板/粘板动画模板/盘子"sv,
    "砧板/粘板动画模板/食物/点"sv,
    "砧板/粘板动画模板/熟食/熟食"sv,
    "砧板/粘板动画模板/熟食/烧焦熟食"sv,
    "砧板/粘板动画模板/ItemSparkleBlue"sv,
    "砧板/粘板动画模板/爆炸烟雾"sv,
    "售卖食品3D/3DCanvas/OnSale/MoneyValue"sv,
    "售卖食品3D/3DCanvas/FoodTipText"sv,
    "售卖食品3D/3DCanvas/新手指引手势"sv,
    "售卖食品3D/3DCanvas/新手拖拽指引手势"sv,
    "售卖食品3D/3DCanvas/新手二次拖拽指引手势"sv,
    "砧板解锁界面3D/3DCanvas/ES_CuttingBoardUnlockInfo"sv,
};

// Each name is both the stem of the file that ReadWorldParts opens and the key under which
// ParsePart finds its text, so a rename must also reach the ParsePart calls in BuildWorldTemplate.
constexpr std::string_view kPartNames[] = {"world"sv, "line"sv, "producer"sv, "board"sv};

}  // namespace

// The spans returned here and by the three functions below view constant arrays and stay valid for
// the whole run.
std::span<const std::string_view> WorldNodePaths::World() { return kWorldNodes; }
std::span<const std::string_view> WorldNodePaths::Line() { return kLineNodes; }
std::span<const std::string_view> WorldNodePaths::Producer() { return kProducerNodes; }
std::span<const std::string_view> WorldNodePaths::Board() { return kBoardNodes; }

// --- Shapes ----------------------------------------------------------------------------------

namespace {

// The ids of a chain from `first` along NextId; a loop or a missing row is an error.
template <class Table>
std::vector<int> Chain(const Table& table, int first, const std::string& what) {
  // Ids are kept in the order of the walk, and that order later decides the position of each copy.
  // A `first` of 5 with 5 leading to 6 and 6 to 0 gives 5, 6; a `first` of 0 gives an empty list.
  std::vector<int> ids;
  std::set<int> seen;
  for (int id = first; id != 0;) {
    const auto* row = table.GetOrDefault(id);
    // Only 0 ends a chain here. The validator's CheckChain accepts an unknown NextId as the end of
    // such a chain, so tables that pass it can still throw at this point.
    if (row == nullptr) throw WorldBuildError(what + ": chain names a missing row " + std::to_string(id));
    if (!seen.insert(id).second) throw WorldBuildError(what + ": chain loops at row " + std::to_string(id));
    ids.push_back(id);
    id = row->NextId;
  }
  return ids;
}

// Compares lengths and not ids: two worlds may share a template when they have equally many boards
// and lines and equally many producers in each line. Producer counts of 2, 3 and 3, 2 differ,
// because lines are compared in order.
bool SameChains(const WorldShape& a, const WorldShape& b) {
  if (a.boardIds.size() != b.boardIds.size() || a.producerIds.size() != b.producerIds.size()) return false;
  for (std::size_t i = 0; i < a.producerIds.size(); ++i)
    if (a.producerIds[i].size() != b.producerIds[i].size()) return false;
  return true;
}

}  // namespace

// Accepts a single path component: "cake_1" passes, while an empty key, "..", or "a/b" does not.
// The cast to unsigned matters for names outside ASCII, whose bytes could otherwise be negative
// and count as control characters. Refusing control characters also keeps tabs and line breaks out
// of the manifest, which separates its columns and rows with them.
bool IsPlainFileName(std::string_view key) {
  return !key.empty() && key != "." && key != ".." && std::none_of(key.begin(), key.end(), [](char c) {
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
  });
}

std::vector<WorldShape> WorldShapes(const Tables& tables) {
  std::vector<WorldShape> shapes;
  for (const DocWorld& world : tables.TbWorld().DataList()) {
    const std::string where = "TbWorld row " + std::to_string(world.Id);
    if (world.PrefabPath.empty()) throw WorldBuildError(where + ": PrefabPath is empty");
    // The key names the template's file world/<key>.json and a manifest line.
    if (!IsPlainFileName(world.PrefabPath))
      throw WorldBuildError(where + ": PrefabPath " + std::string(world.PrefabPath) + " is not a file name");
    WorldShape s;
    s.key = world.PrefabPath;
    s.worldId = world.Id;
    s.lineIds = Chain(tables.TbProductionLine(), world.ProductionLineId, s.key + ": " + where + " lines");
    // producerIds runs parallel to lineIds: entry i lists the producers of line i. The Get call
    // finds its row, as Chain has just walked over it.
    for (int line : s.lineIds)
      s.producerIds.push_back(Chain(tables.TbProducer(), tables.TbProductionLine().Get(line).FirstChildId,
                                    s.key + ": TbProductionLine row " + std::to_string(line) + " producers"));
    s.boardIds = Chain(tables.TbCuttingBoard(), world.CuttingBoardId, s.key + ": " + where + " cutting boards");
    // The first world with a key supplies the shape that is kept. Later worlds with the same key
    // add nothing and only have to match it in chain lengths, so the nodes of a shared template
    // carry the ids of the first world.
    const auto same = std::find_if(shapes.begin(), shapes.end(), [&](const WorldShape& o) { return o.key == s.key; });
    if (same == shapes.end()) {
      shapes.push_back(std::move(s));
    } else if (!SameChains(*same, s)) {
      throw WorldBuildError(s.key + ": worlds " + std::to_string(same->worldId) + " and " + std::to_string(world.Id) +
                            " share the template key with different chains");
    }
  }
  return shapes;
}

// --- Building --------------------------------------------------------------------------------

WorldParts ReadWorldParts(const fs::path& dir) {
  // Only the texts are read here; whether they are valid JSON shows later, in ParsePart.
  WorldParts parts;
  for (std::string_view name : kPartNames) {
    const fs::path file = dir / (std::string(name) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw WorldBuildError(file.string() + ": cannot read the world part");
    std::ostringstream text;
    text << in.rdbuf();
    parts.texts.emplace(std::string(name), text.str());
  }
  return parts;
}

namespace {

// One part, parsed, with the names used in errors.
struct Part {
  json node;
  std::string file;  // "parts/line.json"
};

// Each call parses the text anew, so the caller owns a tree it can change without touching
// `parts`.
Part ParsePart(const WorldParts& parts, std::string_view name, const std::string& key) {
  Part p;
  p.file = "parts/" + std::string(name) + ".json";
  const auto it = parts.texts.find(name);
  if (it == parts.texts.end()) throw WorldBuildError(key + ": " + p.file + ": the part is missing");
  try {
    p.node = json::parse(it->second);
  } catch (const json::parse_error& e) {
    throw WorldBuildError(key + ": " + p.file + ": not valid JSON: " + e.what());
  }
  if (!p.node.is_object()) throw WorldBuildError(key + ": " + p.file + ": the part is not a node object");
  return p;
}

// The node at a '/'-separated path of child names under `node`; throws naming the step.
json& NodeAt(json& node, std::string_view path, const std::string& key, const Part& part) {
  json* at = &node;
  std::size_t start = 0;
  // The last step sets start past the end, because slash is limited to the path's size. For "a/b"
  // the steps are "a" with slash 1 and start 2, then "b" with slash 3 and start 4, and 4 > 3 ends
  // the loop.
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string name(path.substr(start, slash - start));
    const std::string so_far(path.substr(0, slash));
    json* next = nullptr;
    // The search does not stop at a match, so of several children with the same name the last one
    // is taken.
    if (at->contains("children") && (*at)["children"].is_array())
      for (json& c : (*at)["children"])
        if (c.is_object() && c.contains("name") && c["name"] == name) next = &c;
    if (next == nullptr) throw WorldBuildError(key + ": " + part.file + ": " + so_far + ": no such node");
    at = next;
    start = slash + 1;
  }
  return *at;
}

json& EmptyChildren(json& node, std::string_view path, const std::string& key, const Part& part) {
  // Indexing a JSON object with an absent key inserts a null entry, which the next line turns into
  // an empty list. The returned reference leads into the caller's tree, so what is pushed to it
  // lands in the part itself.
  json& children = node["children"];
  if (children.is_null()) children = json::array();
  if (!children.is_array()) throw WorldBuildError(key + ": " + part.file + ": " + std::string(path) + ": children is not a list");
  if (!children.empty())
    throw WorldBuildError(key + ": " + part.file + ": " + std::string(path) +
                          ": must be empty in the part (the builder puts one node per configured child)");
  return children;
}

// The numbers of a part root's `section`.`field` ("transform"."position": 3, "rect"."position":
// 2), `size` zeros when it has none; anything else there is an error naming the part.
json& Numbers(json& node, const char* section, const char* field, std::size_t size, const std::string& key,
              const Part& part) {
  const auto fail = [&] {
    return WorldBuildError(key + ": " + part.file + ": " + section + "." + field + ": expected " + std::to_string(size) + " numbers");
  };
  // Absent sections and fields are written into the part, not just read as zeros. Copies made from
  // the part afterwards therefore have the array that BuildWorldTemplate assigns into by index.
  json& sec = node[section];
  if (sec.is_null()) sec = json::object();
  if (!sec.is_object()) throw fail();
  json& v = sec[field];
  if (v.is_null()) v = json(std::vector<float>(size, 0.0f));
  if (!v.is_array() || v.size() != size || !std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); }))
    throw fail();
  return v;
}

// BuildWorldTemplate and Checker::Run index producerIds by line number, so a shape with too few
// lists would be read past its end. Shapes from WorldShapes meet this; one put together by a
// caller might not.
void RequireProducersPerLine(const WorldShape& shape) {
  if (shape.producerIds.size() != shape.lineIds.size())
    throw std::invalid_argument(shape.key + ": the shape has " + std::to_string(shape.producerIds.size()) +
                                " producer lists for " + std::to_string(shape.lineIds.size()) + " lines");
}

}  // namespace

std::string BuildWorldTemplate(const WorldParts& parts, const WorldShape& shape, float lineSpacing) {
  RequireProducersPerLine(shape);
  const std::string& key = shape.key;
  Part world = ParsePart(parts, "world", key);
  Part line = ParsePart(parts, "line", key);
  Part producer = ParsePart(parts, "producer", key);
  Part board = ParsePart(parts, "board", key);
  // Called for its effect, the result is not used: it makes sure that the line part holds an empty
  // list for producers, so the copies made below can be filled at once.
  EmptyChildren(NodeAt(line.node, WorldNodePaths::kProducers, key, line), WorldNodePaths::kProducers, key, line);

  // The position in each part is that of the first copy, and later copies move along one axis
  // only. With a line part at x 2 and a spacing of 10, the third line (i = 2) stands at 22. These
  // reads must come before the copying, since they also fill in absent positions.
  const float lineX = Numbers(line.node, "transform", "position", 3, key, line)[0].get<float>();
  const float producerZ = Numbers(producer.node, "transform", "position", 3, key, producer)[2].get<float>();
  const float boardX = Numbers(board.node, "rect", "position", 2, key, board)[0].get<float>();

  json& lines = EmptyChildren(NodeAt(world.node, WorldNodePaths::kLines, key, world), WorldNodePaths::kLines, key, world);
  for (std::size_t i = 0; i < shape.lineIds.size(); ++i) {
    json l = line.node;
    l["name"] = std::to_string(shape.lineIds[i]);
    l["transform"]["position"][0] = lineX + static_cast<float>(i) * lineSpacing;
    // Found anew in each copy, because the node belongs to `l` and not to the part. Producers are
    // spaced along z, while the lines themselves are spaced along x.
    json& producers = NodeAt(l, WorldNodePaths::kProducers, key, line)["children"];
    for (std::size_t j = 0; j < shape.producerIds[i].size(); ++j) {
      json p = producer.node;
      p["name"] = std::to_string(shape.producerIds[i][j]);
      p["transform"]["position"][2] = producerZ + static_cast<float>(j) * kProducerSpacing;
      producers.push_back(std::move(p));
    }
    lines.push_back(std::move(l));
  }

  json& row = EmptyChildren(NodeAt(world.node, WorldNodePaths::kBoardRow, key, world), WorldNodePaths::kBoardRow, key, world);
  for (std::size_t i = 0; i < shape.boardIds.size(); ++i) {
    json b = board.node;
    b["name"] = std::to_string(shape.boardIds[i]);
    b["rect"]["position"][0] = boardX + static_cast<float>(i) * kBoardSpacing;
    row.push_back(std::move(b));
  }
  // The root is stored without a name, because the store names a root after its key.
  world.node.erase("name");
  // Indents by one space and writes names outside ASCII as they are, without escapes.
  return world.node.dump(1, ' ', false) + "\n";
}

std::map<std::string, std::string> BuildWorldTemplates(const WorldParts& parts, const Tables& tables) {
  std::map<std::string, std::string> out;
  const float spacing = static_cast<float>(tables.TbCommonConfig()->ProductionLineSpacing);
  // WorldShapes returns each key once, so emplace drops no template here.
  for (const WorldShape& s : WorldShapes(tables)) out.emplace(s.key, BuildWorldTemplate(parts, s, spacing));
  return out;
}

// --- Checks ----------------------------------------------------------------------------------

namespace {

// Tolerance for comparing positions, and the margin by which two rectangles must intersect before
// Overlap counts them as overlapping.
constexpr float kEpsilon = 1e-3f;

// The path starts with the root's own name: node b under a under root W gives "W/a/b". For the
// root itself the loop does not run and the path is just its name.
std::string PathOf(const Engine::SceneObject& node, const Engine::SceneObject& root) {
  std::string path = node.Name();
  for (const Engine::SceneObject* p = node.Parent(); p != nullptr && &node != &root; p = p->Parent()) {
    path = p->Name() + "/" + path;
    if (p == &root) break;
  }
  return path;
}

std::string Fmt(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// The state of one check run. The producer, board and row checks fill `interactive` on the way,
// and CheckRaycastTargets reads it at the end, so the order in Run matters. The root and the shape
// are references and must outlive the object.
struct Checker {
  Engine::SceneObject& root;
  const WorldShape& shape;
  float lineSpacing;
  CameraRules camera;
  std::vector<std::string> findings;
  // Nodes whose raycast targets the rules allow besides buttons and panels.
  std::set<const Engine::SceneObject*> interactive;

  void Add(const Engine::SceneObject& at, const std::string& what) {
    findings.push_back(shape.key + ": " + PathOf(at, root) + ": " + what);
  }

  // The nodes of `paths` under `node`; a missing one is a finding.
  bool Require(Engine::SceneObject& node, std::span<const std::string_view> paths) {
    // Goes through all paths even after a miss, so one run names every absent node. When the
    // result is false, callers must not dereference what FindChild returns for these paths.
    bool all = true;
    for (std::string_view p : paths)
      if (node.FindChild(p) == nullptr) {
        Add(node, "no node " + std::string(p));
        all = false;
      }
    return all;
  }

  bool Count(Engine::SceneObject& node, std::size_t expected, const std::string& what) {
    if (node.ChildCount() == expected) return true;
    Add(node, std::to_string(node.ChildCount()) + " children, the chain has " + std::to_string(expected) + " " + what);
    return false;
  }

  // The projection of a rectangle as the camera sees it (parallel along its view), as the
  // bounds in (x, up) of the camera.
  struct Box {
    float minX, maxX, minY, maxY;
  };
  bool Projected(const Engine::SceneObject& node, Box& box) const {
    const Engine::RectTransform* rect = Engine::RectTransform::Of(node);
    if (rect == nullptr) return false;
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // The camera's up direction after its pitch. Without pitch it is (0, 1, 0) and y below is
    // plain height; at 90 degrees it lies along the z axis and y measures depth instead. A pitch
    // about x leaves x unchanged, so that coordinate needs no projection.
    const Engine::Vector3 up = Engine::Quaternion::Euler(camera.pitchDeg, 0, 0) * Engine::Vector3{0, 1, 0};
    // Starts inside out, so that the first corner sets all four bounds.
    box = {1e30f, -1e30f, 1e30f, -1e30f};
    for (const Engine::Vector3& c : corners) {
      const float y = c.x * up.x + c.y * up.y + c.z * up.z;
      box.minX = std::min(box.minX, c.x), box.maxX = std::max(box.maxX, c.x);
      box.minY = std::min(box.minY, y), box.maxY = std::max(box.maxY, y);
    }
    return true;
  }
  static bool Overlap(const Box& a, const Box& b) {
    // Rectangles that only touch do not overlap: if a ends at x 1 and b starts at x 1, the test 1
    // < 1 - 0.001 is false.
    return a.minX < b.maxX - kEpsilon && b.minX < a.maxX - kEpsilon && a.minY < b.maxY - kEpsilon && b.minY < a.maxY - kEpsilon;
  }

  static bool IsRaycastTarget(const Engine::SceneObject& n) {
    const Engine::Graphic* g = n.GetBehaviour<Engine::Graphic>();
    return g != nullptr && g->raycastTarget;
  }

  void CheckProducer(Engine::SceneObject& p) {
    // Without this return, an absent pot handle would be dereferenced below.
    if (!Require(p, kProducerNodes)) return;
    Engine::SceneObject& handle = *p.FindChild(WorldNodePaths::kPotHandle);
    if (!IsRaycastTarget(handle)) Add(handle, "the pot handle is no raycast target");
    interactive.insert(&handle);
    Box handleBox{};
    // A handle without a RectTransform has no box. The overlap test is then skipped, while the
    // drop targets are still counted and registered.
    const bool hasHandleBox = Projected(handle, handleBox);
    int drops = 0;
    for (Engine::SceneObject* c : p.Children())
      for (Engine::SceneObject* g : c->Children()) {
        // Drop targets are recognised by their place and not by their name: they are grandchildren
        // of the producer that take raycasts and are neither controls nor panels.
        if (!IsRaycastTarget(*g) || g->GetBehaviour<Engine::Selectable>() != nullptr) continue;
        // rfind with position 0 can match only at the start of the name, so this tests for the
        // prefix.
        if (g->Name().rfind("ES_", 0) == 0) continue;
        ++drops;
        interactive.insert(g);
        Box b{};
        if (hasHandleBox && Projected(*g, b) && Overlap(b, handleBox)) Add(*g, "the drop target overlaps the pot handle");
      }
    if (drops == 0) Add(p, "no raycast-target drop target two levels below the producer's node");
  }

  // The row's viewport takes the drags that scroll the row.
  void AllowRowScroll() {
    // It is the row's parent that is allowed as a raycast target, not the row node itself.
    if (Engine::SceneObject* row = root.FindChild(WorldNodePaths::kBoardRow))
      if (row->Parent() != nullptr) interactive.insert(row->Parent());
  }

  void CheckBoard(Engine::SceneObject& b) {
    if (!Require(b, kBoardNodes)) return;
    Engine::SceneObject& food = *b.FindChild(WorldNodePaths::kFoodPoint);
    // The food point must come with exactly one child, whereas the two product nodes below must be
    // empty.
    if (food.ChildCount() != 1) Add(food, "the food point holds " + std::to_string(food.ChildCount()) + " children, not 1");
    if (!IsRaycastTarget(food)) Add(food, "the food point is no raycast target");
    interactive.insert(&food);
    for (std::string_view path : {WorldNodePaths::kFinishedProduct, WorldNodePaths::kBurntProduct}) {
      Engine::SceneObject& n = *b.FindChild(path);
      if (n.ChildCount() != 0) Add(n, "the product node holds " + std::to_string(n.ChildCount()) + " children, not 0");
    }
  }

  void CheckRaycastTargets(Engine::SceneObject& n, bool inPanel) {
    // The flag passes down the recursion: once a node's name starts with ES_, that node and
    // everything under it are exempt. Siblings are not affected, since each call has its own copy.
    inPanel = inPanel || n.Name().rfind("ES_", 0) == 0;
    if (IsRaycastTarget(n) && !inPanel && n.GetBehaviour<Engine::Selectable>() == nullptr && !interactive.contains(&n))
      Add(n, "a raycast target that is no button, panel, food point, drop target, pot handle or the board row (it would stop the pan)");
    for (Engine::SceneObject* c : n.Children()) CheckRaycastTargets(*c, inPanel);
  }

  void Run() {
    if (std::fabs(root.GetTransform().Position().z - camera.depth) > kEpsilon)
      Add(root, "the root's z " + Fmt(root.GetTransform().Position().z) + " is not the camera root's depth " + Fmt(camera.depth));
    if (!Require(root, kWorldNodes)) return;
    // Every node present is checked even when a count is off, so that each fault is found.
    Engine::SceneObject& lines = *root.FindChild(WorldNodePaths::kLines);
    Count(lines, shape.lineIds.size(), "lines");
    // Limited by both counts: an extra line has no entry in producerIds, and an absent one has no
    // node to read.
    for (std::size_t i = 0; i < std::min(lines.ChildCount(), shape.lineIds.size()); ++i) {
      Engine::SceneObject& l = lines.Child(i);
      if (!Require(l, kLineNodes)) continue;
      const float x = l.GetTransform().Position().x;
      const float want = camera.startX + static_cast<float>(i) * lineSpacing;
      if (std::fabs(x - want) > kEpsilon) Add(l, "the line's x " + Fmt(x) + " is not " + Fmt(want) + " (line " + std::to_string(i) + " × ProductionLineSpacing)");
      Engine::SceneObject& producers = *l.FindChild(WorldNodePaths::kProducers);
      Count(producers, shape.producerIds[i].size(), "producers");
      float sum = 0.0f;
      for (Engine::SceneObject* p : producers.Children()) {
        sum += p->GetTransform().Position().x;
        CheckProducer(*p);
      }
      // The average x of the producers must equal the line's x: for a line at 10, producers at 9
      // and 11 pass, while 10 and 12 average 11 and are reported. An empty list is skipped, as it
      // would divide by zero.
      if (producers.ChildCount() > 0 && std::fabs(sum / static_cast<float>(producers.ChildCount()) - x) > kEpsilon)
        Add(producers, "the producers are not centred on the line's x " + Fmt(x));
    }
    Engine::SceneObject& row = *root.FindChild(WorldNodePaths::kBoardRow);
    Count(row, shape.boardIds.size(), "cutting boards");
    // Boards beyond the expected number are checked as well, because nothing here reads the shape
    // by index.
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
      Engine::SceneObject& b = row.Child(i);
      CheckBoard(b);
      if (i == 0) continue;
      // Each board is measured against the one before it, so a single shifted board shows up
      // twice: at 0, 170, 320 the distances are 170 and 150, and both boards are reported.
      const float d = b.GetTransform().LocalPosition().x - row.Child(i - 1).GetTransform().LocalPosition().x;
      if (std::fabs(d - kBoardSpacing) > kEpsilon) Add(b, "the board is " + Fmt(d) + " canvas units from the one before, not 160");
    }
    AllowRowScroll();
    // Has to come last: a food point, drop target or pot handle not yet in `interactive` would be
    // reported as blocking the pan.
    CheckRaycastTargets(root, false);
  }
};

}  // namespace

std::vector<std::string> CheckWorldInstance(Engine::SceneObject& root, const WorldShape& shape, float lineSpacing,
                                            const CameraRules& camera) {
  RequireProducersPerLine(shape);
  Checker c{root, shape, lineSpacing, camera, {}, {}};
  c.Run();
  // findings is a member and not a local variable, so without the move it would be copied.
  return std::move(c.findings);
}

std::vector<std::string> CheckWorldJson(std::string_view text, const WorldShape& shape, const CameraRules& camera) {
  std::vector<std::string> findings;
  const std::string at = shape.key + ": " + shape.key + "/" + std::string(WorldNodePaths::kTablecloth) + ": ";
  // With exceptions switched off, invalid JSON gives a discarded value that is no object. Broken
  // text therefore ends in the "no node" finding below instead of a throw.
  json doc = json::parse(text, nullptr, false);
  const json* cloth = nullptr;
  if (doc.is_object() && doc.contains("children") && doc["children"].is_array())
    for (const json& c : doc["children"])
      if (c.is_object() && c.value("name", "") == WorldNodePaths::kTablecloth) cloth = &c;
  if (cloth == nullptr) return {at + "no node"};
  int count = 0;
  if (cloth->contains("behaviours") && (*cloth)["behaviours"].is_array())
    for (const json& b : (*cloth)["behaviours"]) {
      if (!b.is_object() || b.value("type", "") != "TouchMove") continue;
      ++count;
      // Only the first number, the x, is compared. An absent, empty or non-numeric range gives the
      // same finding as a wrong value, and the tests run in this order so that element 0 is read
      // only when it exists.
      const json* min = b.contains("offsetMinRange") ? &b["offsetMinRange"] : nullptr;
      if (min == nullptr || !min->is_array() || min->empty() || !(*min)[0].is_number() ||
          std::fabs((*min)[0].get<float>() - camera.offsetMinX) > kEpsilon)
        findings.push_back(at + "TouchMove.offsetMinRange.x must be " + Fmt(camera.offsetMinX) + ", the camera root's");
    }
  // A TouchMove with a wrong range still counts, so a wrong value and a wrong number of behaviours
  // are reported separately.
  if (count != 1) findings.push_back(at + std::to_string(count) + " TouchMove behaviours, not 1");
  return findings;
}

Engine::TemplateBuildResult BuildWorldInstance(std::string_view key, const std::string& text,
                                               const Engine::TemplateReaders& readers,
                                               const Engine::TemplateSources& library) {
  // Works on a copy of the library in which this one key leads to the given text. The template
  // under test thus replaces a stored one with the same key, while the other templates it includes
  // still come from the library.
  Engine::TemplateSources sources = library;
  const std::string file = "world/" + std::string(key) + ".json";
  const std::string owned(key);
  sources.fileOf = [file, owned, others = library.fileOf](std::string_view k) {
    if (k == owned) return file;
    return others ? others(k) : std::string();
  };
  // `text` is captured by reference, which is enough because the sources are used only within this
  // call. The comparison relies on fileOf returning the same `file` string for the key. Without a
  // reader in the library, each request is answered with `text`.
  sources.read = [&text, file, others = library.read](const std::string& f) {
    if (f == file || !others) return text;
    return others(f);
  };
  return Engine::BuildTemplateFromFile(key, sources, readers);
}

// --- Content ---------------------------------------------------------------------------------

namespace {

Tables LoadTables(const fs::path& dir) {
  // One buffer serves all tables, and the span returned for a table becomes invalid when the next
  // one is read. Loading therefore depends on each table being decoded before the following key is
  // requested.
  std::vector<std::uint8_t> bytes;
  return Tables::Load([&](const std::string& key) -> std::span<const std::uint8_t> {
    const fs::path file = dir / (key + ".bytes");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return bytes;
  });
}

}  // namespace

std::vector<std::string> LintWorlds(const fs::path& contentDir, const Engine::TemplateReaders& readers,
                                    const WorldInstanceCheck& bindings, const fs::path& tablesDir) {
  std::vector<std::string> findings;
  const fs::path tablesPath = tablesDir.empty() ? contentDir / "tables" : tablesDir;
  std::error_code ec;
  // Without an explicit folder, absent tables mean that there is nothing to check, and the result
  // is empty. A folder passed by the caller is not tested here; if it cannot be read, LoadTables
  // throws and that becomes a finding.
  if (tablesDir.empty() && !fs::is_directory(tablesPath, ec)) return findings;
  // Optional so that the tables can be created inside the try block and used after it.
  std::optional<Tables> loaded;
  std::vector<WorldShape> shapes;
  try {
    loaded.emplace(LoadTables(tablesPath));
    shapes = WorldShapes(*loaded);
  } catch (const std::exception& e) {
    findings.push_back(tablesPath.string() + ": -: " + e.what());
    return findings;
  }
  const Tables& tables = *loaded;
  const float spacing = static_cast<float>(tables.TbCommonConfig()->ProductionLineSpacing);
  // The folder's other templates: the world templates include the panels by key.
  Engine::ContentAssetStore::Options options;
  options.contentDir = contentDir;
  options.readers = &readers;
  const Engine::ContentAssetStore store(options);
  Engine::TemplateSources library;
  try {
    library = store.TemplateFiles();
  } catch (const std::exception& e) {
    findings.push_back(contentDir.string() + ": -: " + e.what());
    return findings;
  }
  for (const WorldShape& shape : shapes) {
    const fs::path file = contentDir / "world" / (shape.key + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      // An absent template gives a finding for this world only, and the remaining worlds are still
      // checked.
      findings.push_back(shape.key + ": -: no world template (" + file.string() + ")");
      continue;
    }
    std::ostringstream text;
    text << in.rdbuf();
    for (std::string& f : CheckWorldJson(text.str(), shape)) findings.push_back(std::move(f));
    Engine::TemplateBuildResult built = BuildWorldInstance(shape.key, text.str(), readers, library);
    // Issues are reported even when no root could be built; only the checks that need a scene are
    // skipped then.
    for (const Engine::TemplateIssue& i : built.issues) findings.push_back(shape.key + ": " + i.Text());
    Engine::SceneObject* root = built.root.Get();
    if (root == nullptr) continue;
    // The checks look at an instance and not at the template's root. Both are destroyed at the end
    // of the pass, so one world's objects are not carried into the check of the next.
    Engine::SceneObject& instance = Engine::SceneObject::Instantiate(*root);
    for (std::string& f : CheckWorldInstance(instance, shape, spacing)) findings.push_back(std::move(f));
    // With the game's own reader (not the stand-in) the instance shows the tablecloth's panning.
    const Engine::ElementProbe* touchMove = readers.FindKind("TouchMove");
    Engine::SceneObject* cloth = instance.FindChild(WorldNodePaths::kTablecloth);
    if (touchMove != nullptr && cloth != nullptr && !(*touchMove)(*cloth))
      findings.push_back(shape.key + ": " + shape.key + "/" + std::string(WorldNodePaths::kTablecloth) + ": carries no TouchMove");
    // An optional extra check that appends to the same list. It has to run before Destroy, as it
    // receives the live instance.
    if (bindings) bindings(instance, shape, findings);
    instance.Destroy();
    root->Destroy();
  }
  // Runs once after the loop, when no instance is in use any more. The earlier returns need no
  // flush, because nothing has been instantiated by then.
  Engine::SceneGraph::Instance().FlushDestroyed();
  return findings;
}

namespace {

// Selects the shape, size, colour and height in ObjectJson. Only Raw and Cooked use the food's
// name; the other kinds have fixed colours.
enum class ObjectKind { Stove, Pot, Raw, Cooked, Burnt };

// A colour of its own per food, so that dishes tell apart in a picture.
std::array<float, 3> FoodColour(std::string_view food) {
  // The bytes of the name are mixed into a 32-bit number, where overflow wraps as defined for
  // unsigned types. The same name gives the same colour in each run, but two names may happen to
  // share one.
  std::uint32_t h = 2166136261u;
  for (const char c : food) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // The remainder is a hue in degrees, divided into six sectors of 60. A remainder of 90 gives hue
  // 1.5, sector 1 and x = 1 - |1.5 - 1| = 0.5, so the colour is 0.5, 1, 0.
  const float hue = static_cast<float>(h % 360u) / 60.0f;
  const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
  const int sector = static_cast<int>(hue);
  std::array<float, 3> rgb{};
  if (sector == 0) rgb = {1, x, 0};
  else if (sector == 1) rgb = {x, 1, 0};
  else if (sector == 2) rgb = {0, 1, x};
  else if (sector == 3) rgb = {0, x, 1};
  else if (sector == 4) rgb = {x, 0, 1};
  else rgb = {1, 0, x};
  // Moves the channels from the range 0 to 1 into 0.35 to 0.95, which keeps colours away from
  // black: 0.5, 1, 0 becomes 0.65, 0.95, 0.35.
  for (float& v : rgb) v = 0.35f + 0.6f * v;
  return rgb;
}

// Rounds to three decimals before printing, so float noise stays out of the JSON: 0.12345 is
// written as 0.123.
std::string Number(float v) {
  std::ostringstream out;
  out << std::round(v * 1000.0f) / 1000.0f;
  return out.str();
}

std::string ObjectJson(std::string_view key, ObjectKind kind, std::string_view food) {
  std::string shape = "Disc";
  // The starting shape and size are those of a food disc; the stove and the pot replace them
  // below. The y positions set the order in height: the stove at -0.5, the pot at 0.05 and the
  // food at 0.1.
  std::array<float, 3> size{0.9f, 0.0f, 0.9f};
  std::array<float, 3> colour{};
  std::array<float, 3> position{0.0f, 0.0f, 0.0f};
  switch (kind) {
    case ObjectKind::Stove:
      shape = "Box";
      size = {2.6f, 1.0f, 2.2f};
      colour = {0.42f, 0.42f, 0.48f};
      position = {0.0f, -0.5f, 0.0f};
      break;
    case ObjectKind::Pot:
      size = {1.5f, 0.0f, 1.5f};
      colour = {0.15f, 0.15f, 0.17f};
      position = {0.0f, 0.05f, 0.0f};
      break;
    case ObjectKind::Raw:
      colour = FoodColour(food);
      position = {0.0f, 0.1f, 0.0f};
      break;
    case ObjectKind::Cooked:
      colour = FoodColour(food);
      // Derived from the raw colour, so a dish stays recognisable when cooked. A raw 0.65, 0.95,
      // 0.35 becomes 0.6075, 0.7725, 0.4425, and halving the blue channel leaves about 0.221
      // there.
      for (float& v : colour) v = 0.55f * v + 0.25f;
      colour[2] *= 0.5f;
      position = {0.0f, 0.1f, 0.0f};
      break;
    case ObjectKind::Burnt:
      colour = {0.12f, 0.1f, 0.08f};
      position = {0.0f, 0.1f, 0.0f};
      break;
  }
  const auto vec = [](const std::array<float, 3>& v) {
    return "[" + Number(v[0]) + ", " + Number(v[1]) + ", " + Number(v[2]) + "]";
  };
  return "{\n  \"transform\": {\"position\": " + vec(position) + "},\n  \"behaviours\": [{\"type\": \"Visual\", \"shape\": \"" +
         shape + "\", \"size\": " + vec(size) + ", \"color\": [" + Number(colour[0]) + ", " + Number(colour[1]) + ", " +
         Number(colour[2]) + ", 1], \"label\": \"" + std::string(key) + "\"}]\n}\n";
}

void AddObject(std::map<std::string, std::string>& out, std::string_view key, const std::string& where,
               ObjectKind kind, std::string_view food) {
  if (!IsPlainFileName(key)) throw WorldBuildError(where + " " + std::string(key) + " is not a file name");
  // emplace keeps an existing entry, so rows that share a path give one object, and the first use
  // decides its kind and colour.
  out.emplace(key, ObjectJson(key, kind, food));
}


// A board-side object: one rectangle of `size` canvas units in `colour`, labelled with the key's
// part after its first '_' (a key without one has no label: the board and the plate read by their
// colours). `name` names the node (empty: the root, named by the store after its key).
std::string BoardObjectNode(std::string_view key, const std::string& name, float size, std::array<float, 3> colour) {
  const std::string c = Number(colour[0]) + ", " + Number(colour[1]) + ", " + Number(colour[2]);
  // Only the first underscore separates: "a_b_c" is labelled "b_c".
  const std::size_t cut = key.find('_');
  const std::string label = cut != std::string_view::npos ? std::string(key.substr(cut + 1)) : std::string();
  return std::string("{") + (name.empty() ? "" : "\"name\": \"" + name + "\", ") + "\"rect\": {\"size\": [" + Number(size) + ", " +
         Number(size) + "]},\n \"behaviours\": [{\"type\": \"Image\", \"color\": [" + c +
         ", 1], \"raycastTarget\": false}],\n \"children\": [{\"name\": \"名\", \"rect\": {\"anchorMin\": [0, 0], \"anchorMax\": [1, 1], " +
         "\"size\": [0, 0]},\n   \"behaviours\": [{\"type\": \"Label\", \"text\": \"" + label +
         "\", \"fontSize\": 20, \"raycastTarget\": false}]}]}";
}

std::array<float, 3> Dim(std::array<float, 3> c, float f) { return {c[0] * f, c[1] * f, c[2] * f}; }

void AddBoardObject(std::map<std::string, std::string>& out, std::string_view key, const std::string& where,
                    float size, std::array<float, 3> colour) {
  if (!IsPlainFileName(key)) throw WorldBuildError(where + " " + std::string(key) + " is not a file name");
  // As in AddObject, a key that is already present keeps its first object.
  out.emplace(key, BoardObjectNode(key, {}, size, colour) + "\n");
}

// A flying object: its root is placed by the view at points of the camera root's own frame
// (y 12, z -4 to -9, behind the camera), so its child "飞行物" carries the offset that brings
// those points in front of the camera. Under it a world canvas facing the camera holds the tap
// target (an image with a button, in the colour of the type) and the duration label below it.
std::string FlyingObjectJson(EFlyingObjectType type) {
  // Every type other than SpeedUp gets the second colour.
  const std::string colour = type == EFlyingObjectType::SpeedUp ? "0.3, 0.7, 1" : "1, 0.8, 0.2";
  // The child's offset brings a root at y 12 down to 0.2 and moves z from between -4 and -9 to
  // between 7 and 2.
  return std::string("{\n  \"children\": [{\"name\": \"飞行物\", \"transform\": {\"position\": [0, -11.8, 11]},\n") +
         "    \"children\": [{\"name\": \"3DCanvas\", \"transform\": {\"scale\": [0.01, 0.01, 0.01]}, \"rect\": {\"size\": [100, 100]},\n" +
         "      \"behaviours\": [{\"type\": \"Canvas\", \"mode\": \"World\"}],\n" +
         "      \"children\": [\n" +
         "        {\"name\": \"按钮\", \"rect\": {\"position\": [0, 12], \"size\": [60, 60]},\n" +
         "         \"behaviours\": [{\"type\": \"Image\", \"color\": [" + colour + ", 1]}, {\"type\": \"Button\", \"targetGraphic\": \".\"}]},\n" +
         "        {\"name\": \"时长\", \"rect\": {\"position\": [0, -33], \"size\": [100, 24]},\n" +
         "         \"behaviours\": [{\"type\": \"Label\", \"text\": \"\", \"fontSize\": 20, \"raycastTarget\": false}]}\n" +
         "      ]}]}]\n}\n";
}

}  // namespace

std::map<std::string, std::string> BuildObjectTemplates(const Tables& tables) {
  // The order of the loops matters: the raw food objects must exist before the second pass over
  // TbFoodIngredient, which looks them up and extends them.
  std::map<std::string, std::string> out;
  for (const DocProducer& p : tables.TbProducer().DataList()) {
    const std::string where = "TbProducer row " + std::to_string(p.Id) + ": ";
    AddObject(out, p.StovePath, where + "StovePath", ObjectKind::Stove, {});
    AddObject(out, p.PotPath, where + "PotPath", ObjectKind::Pot, {});
  }
  for (const DocFoodIngredient& f : tables.TbFoodIngredient().DataList()) {
    const std::string where = "TbFoodIngredient row " + std::to_string(f.Id) + ": ";
    AddObject(out, f.FoodIngredientPath, where + "FoodIngredientPath", ObjectKind::Raw, f.FoodIngredientPath);
    // The raw food's path is passed as the food, and not the path of the cooked object, so that
    // both get the same base colour.
    AddObject(out, f.FinishedFoodIngredientPath, where + "FinishedFoodIngredientPath", ObjectKind::Cooked,
              f.FoodIngredientPath);
    AddObject(out, f.BurntFoodIngredientPath, where + "BurntFoodIngredientPath", ObjectKind::Burnt, {});
  }
  // The board's side: the board and plate, the raw food on the food point (the pot's object with a
  // rectangle of its own for the board's canvas), the finished and the burnt dish.
  for (const DocCuttingBoard& b : tables.TbCuttingBoard().DataList()) {
    const std::string where = "TbCuttingBoard row " + std::to_string(b.Id) + ": ";
    AddBoardObject(out, b.CuttingBoardPath, where + "CuttingBoardPath", 140, {0.75f, 0.55f, 0.35f});
    AddBoardObject(out, b.PlatePath, where + "PlatePath", 130, {0.95f, 0.95f, 0.95f});
  }
  for (const DocFoodIngredient& f : tables.TbFoodIngredient().DataList()) {
    const std::string where = "TbFoodIngredient row " + std::to_string(f.Id) + ": ";
    // The finished and the burnt dish are darker shades of the raw food's colour, at 0.8 and 0.3
    // of its brightness.
    const std::array<float, 3> colour = FoodColour(f.FoodIngredientPath);
    AddBoardObject(out, f.FinishedProductPath, where + "FinishedProductPath", 90, Dim(colour, 0.8f));
    AddBoardObject(out, f.BurntProductPath, where + "BurntProductPath", 90, Dim(colour, 0.3f));
    // at cannot fail here, since the first pass over the foods added an entry under this path.
    std::string& raw = out.at(std::string(f.FoodIngredientPath));
    // Several rows may name the same raw food, so the rectangle for the board is added only while
    // the object has no children. A second one would otherwise be written as a duplicate
    // "children" entry.
    if (raw.find("\"children\"") == std::string::npos) {
      // Works on the text: cuts at the last closing brace, appends the child list and closes the
      // object again. This relies on ObjectJson ending with the brace of the root object.
      const std::size_t end = raw.rfind('}');
      raw = raw.substr(0, end) + ",\n  \"children\": [" + BoardObjectNode(f.FoodIngredientPath, "板上", 70, colour) + "]\n}\n";
    }
  }
  for (const DocFlyingObject& f : tables.TbFlyingObject().DataList()) {
    const std::string where = "TbFlyingObject row " + std::to_string(f.Id) + ": PrefabPath";
    if (!IsPlainFileName(f.PrefabPath)) throw WorldBuildError(where + " " + std::string(f.PrefabPath) + " is not a file name");
    out.emplace(std::string(f.PrefabPath), FlyingObjectJson(f.Type));
  }
  return out;
}

void WriteWorldTemplates(const fs::path& tablesDir, const fs::path& partsDir, const fs::path& outDir,
                         const fs::path& baseManifest) {
  // The tables, the parts, the world templates and the base manifest are all dealt with before the
  // first file is written, so a fault in any of them leaves the output folder as it was. The
  // object templates are built later, and a fault there comes after the world files have been
  // written.
  const Tables tables = LoadTables(tablesDir);
  const WorldParts parts = ReadWorldParts(partsDir);
  const std::map<std::string, std::string> built = BuildWorldTemplates(parts, tables);
  std::string manifest;
  if (!baseManifest.empty()) {
    std::ifstream in(baseManifest, std::ios::binary);
    if (!in) throw WorldBuildError(baseManifest.string() + ": cannot read the base manifest");
    std::ostringstream text;
    text << in.rdbuf();
    manifest = text.str();
    // Without the added line break, the first new entry would be joined to the last line of the
    // base manifest.
    if (!manifest.empty() && manifest.back() != '\n') manifest += '\n';
  }
  fs::create_directories(outDir / "world");
  for (const auto& [key, text] : built) {
    const fs::path file = outDir / "world" / (key + ".json");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw WorldBuildError(key + ": cannot write " + file.string());
    // A manifest line is the key, a tab and the file's path relative to outDir, with forward
    // slashes.
    manifest += key + "\tworld/" + key + ".json\n";
  }
  fs::create_directories(outDir / "world" / "objects");
  for (const auto& [key, text] : BuildObjectTemplates(tables)) {
    // The manifest leads from a key to one file, so a key present in both sets would be ambiguous.
    // World keys and object keys have to be distinct even though their files lie in different
    // folders.
    if (built.count(key) != 0) throw WorldBuildError(key + ": a world and an object share the key");
    const fs::path file = outDir / "world" / "objects" / (key + ".json");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw WorldBuildError(key + ": cannot write " + file.string());
    manifest += key + "\tworld/objects/" + key + ".json\n";
  }
  // Written last, after each listed file has been stored. If something above throws, a manifest
  // from an earlier run stays unchanged.
  std::ofstream out(outDir / "manifest.tsv", std::ios::binary | std::ios::trunc);
  out << manifest;
  if (!out) throw WorldBuildError("cannot write " + (outDir / "manifest.tsv").string());
}

}  // namespace Velloran::Tools
