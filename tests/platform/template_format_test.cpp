#include "platform/template_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content_asset_store.h"
#include "platform/event_system.h"
#include "platform/scene.h"
#include "test_util.h"

namespace Engine {
namespace {

// A behaviour with references, standing for a scroll area's viewport and a switcher's list.
class Linker : public Behaviour {
 public:
  float weight = 0.0f;
  SceneObjectRef target;
  std::vector<SceneObjectRef> list;
};

// A rectangle stand-in: the "rect" reader of these tests.
class Box : public Behaviour {
 public:
  Vector2 anchor{0.5f, 0.5f};
  Vector2 size{};
};

TemplateReaders TestReaders() {
  TemplateReaders r;
  r.Add(
      "rect",
      [](SceneObject& n, const TemplateFields& f) {
        Box& b = n.AddOrGetBehaviour<Box>();
        b.anchor = f.Vec2In("anchor", b.anchor, 0.0f, 1.0f);
        b.size = f.Vec2("size", b.size);
      },
      [](const SceneObject& n) { return n.GetBehaviour<Box>() != nullptr; });
  r.Add(
      "Linker",
      [](SceneObject& n, const TemplateFields& f) {
        Linker& l = n.AddBehaviour<Linker>();
        l.weight = f.FloatIn("weight", 0.0f, 0.0f, 1.0f);
        f.Reference("target", l, [](Behaviour& b, SceneObject& t) {
          if (t.GetBehaviour<RectElement>() == nullptr) return std::string("has no RectElement");
          static_cast<Linker&>(b).target = t.Ref();
          return std::string();
        });
        f.References("list", l, [](Behaviour& b, std::size_t i, SceneObject& t) {
          auto& v = static_cast<Linker&>(b).list;
          if (v.size() <= i) v.resize(i + 1);
          v[i] = t.Ref();
          return std::string();
        });
      },
      [](const SceneObject& n) { return n.GetBehaviour<Linker>() != nullptr; });
  return r;
}

class TemplateFormatTest : public ::testing::Test {
 protected:
  void SetUp() override { SceneGraph::Instance().Reset(); }
  void TearDown() override { SceneGraph::Instance().Reset(); }

  // Writes each template as ui/<key>.json and lists it in the manifest.
  void Write(std::vector<std::pair<std::string, std::string>> templates) {
    std::string manifest;
    for (const auto& [key, json] : templates) {
      test::WriteFile(dir.Path() / "ui" / (key + ".json"), json);
      manifest += key + "\tui/" + key + ".json\n";
    }
    test::WriteFile(dir.Path() / "tables" / "tbx.bytes", "bytes");
    test::WriteFile(dir.Path() / "manifest.tsv", manifest);
  }
  ContentAssetStore& Store() {
    if (store == nullptr) {
      ContentAssetStore::Options o;
      o.contentDir = dir.Path();
      o.readers = &readers;
      store = std::make_unique<ContentAssetStore>(o);
    }
    return *store;
  }
  SceneObject* Instance(const std::string& key) {
    AssetHandle h = Store().Instantiate(key, nullptr, false);
    return h.Status() == AsyncStatus::Succeeded ? h.InstanceResult() : nullptr;
  }

  test::TempDir dir;
  TemplateReaders readers = TestReaders();
  std::unique_ptr<ContentAssetStore> store;
};

TEST_F(TemplateFormatTest, EveryReaderRoundTripsThroughInstantiate) {
  Write({{"Panel", R"({
    "name": "ignored: the root takes its key",
    "transform": {"position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 2]},
    "rect": {"anchor": [0, 1], "size": [300, 200]},
    "behaviours": [{"type": "EventSystem"}],
    "children": [
      {"name": "Hit", "active": false, "behaviours": [{"type": "RectElement", "position": [10, 20], "size": [30, 40], "raycastTarget": false}]},
      {"name": "Holder", "behaviours": [{"type": "Linker", "weight": 0.5, "target": "../Hit", "list": [".", "..", "../Hit"]}]}
    ]})"}});
  SceneObject* o = Instance("Panel");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->Name(), "Panel");
  EXPECT_FALSE(o->IsTemplate());
  EXPECT_EQ(o->GetTransform().LocalPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(o->GetTransform().LocalScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(o->GetTransform().LocalRotation(), Quaternion::Euler(0, 0, 90));
  ASSERT_NE(o->GetBehaviour<Box>(), nullptr);
  EXPECT_EQ(o->GetBehaviour<Box>()->anchor, (Vector2{0, 1}));
  EXPECT_EQ(o->GetBehaviour<Box>()->size, (Vector2{300, 200}));
  EXPECT_NE(o->GetBehaviour<EventSystem>(), nullptr);
  ASSERT_EQ(o->ChildCount(), 2u);
  SceneObject& hit = o->Child(0);
  EXPECT_EQ(hit.Name(), "Hit");
  EXPECT_FALSE(hit.ActiveSelf());
  const RectElement* rect = hit.GetBehaviour<RectElement>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->screenRect, (Rect{10, 20, 30, 40}));
  EXPECT_FALSE(rect->raycastTarget);
  // References point into this instance, not into the template.
  const Linker* l = o->Child(1).GetBehaviour<Linker>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->weight, 0.5f);
  EXPECT_EQ(l->target.Get(), &hit);
  ASSERT_EQ(l->list.size(), 3u);
  EXPECT_EQ(l->list[0].Get(), &o->Child(1));
  EXPECT_EQ(l->list[1].Get(), o);
  EXPECT_EQ(l->list[2].Get(), &hit);
  SceneObject* second = Instance("Panel");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Child(1).GetBehaviour<Linker>()->target.Get(), &second->Child(0));
}

TEST_F(TemplateFormatTest, IncludesNestAndTheIncludingNodeOverrides) {
  Write({
      {"Icon", R"({"rect": {"size": [10, 10]}, "children": [{"name": "Glyph"}]})"},
      {"PriceBtn", R"({"rect": {"anchor": [0.5, 0.5], "size": [100, 50]},
                       "behaviours": [{"type": "Linker", "target": "Hit"}],
                       "children": [{"include": "Icon"}, {"name": "Hit", "behaviours": [{"type": "RectElement"}]}]})"},
      {"Row", R"({"children": [
          {"include": "PriceBtn", "name": "Buy", "active": false, "rect": {"size": [80, 40]}},
          {"include": "PriceBtn"}]})"},
  });
  SceneObject* row = Instance("Row");
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->ChildCount(), 2u);
  SceneObject& buy = row->Child(0);
  EXPECT_EQ(buy.Name(), "Buy");
  EXPECT_FALSE(buy.ActiveSelf());
  EXPECT_EQ(buy.GetBehaviour<Box>()->size, (Vector2{80, 40}));
  EXPECT_EQ(buy.GetBehaviour<Box>()->anchor, (Vector2{0.5f, 0.5f}));
  SceneObject& plain = row->Child(1);
  EXPECT_EQ(plain.Name(), "PriceBtn");
  EXPECT_TRUE(plain.ActiveSelf());
  EXPECT_EQ(plain.GetBehaviour<Box>()->size, (Vector2{100, 50}));
  EXPECT_NE(buy.FindChild("Icon/Glyph"), nullptr);
  EXPECT_EQ(buy.GetBehaviour<Linker>()->target.Get(), buy.FindChild("Hit"));
  EXPECT_EQ(plain.GetBehaviour<Linker>()->target.Get(), plain.FindChild("Hit"));
}

// Each bad template is refused with its file, node path and field; the good ones still load.
TEST_F(TemplateFormatTest, BadInputIsRefusedNamingFileNodeAndField) {
  struct Case {
    const char* key;
    const char* json;
    std::vector<std::string> named;  // parts of the message
  };
  const std::vector<Case> cases = {
      {"BadJson", R"({"children": [)", {"ui/BadJson.json: bad JSON"}},
      {"UnknownReader", R"({"children": [{"name": "A", "behaviours": [{"type": "Wobble"}]}]})",
       {"ui/UnknownReader.json: UnknownReader/A: behaviours[0]: unknown reader: Wobble"}},
      {"MissingInclude", R"({"children": [{"name": "A", "children": [{"include": "Absent"}]}]})",
       {"ui/MissingInclude.json", "MissingInclude/A/Absent: include: missing include: Absent"}},
      {"CycleA", R"({"children": [{"include": "CycleB"}]})",
       {"ui/CycleB.json: CycleA/CycleB/CycleA: include: include cycle: CycleA -> CycleB -> CycleA"}},
      {"Nowhere", R"({"children": [{"name": "A", "behaviours": [{"type": "Linker", "target": "../B"}]}]})",
       {"ui/Nowhere.json: Nowhere/A: behaviours[0] (Linker).target: reference resolves nowhere: ../B"}},
      {"WrongKind", R"({"children": [{"name": "A", "behaviours": [{"type": "Linker", "target": "."}]}]})",
       {"ui/WrongKind.json: WrongKind/A: behaviours[0] (Linker).target: . has no RectElement"}},
      {"OutOfRange", R"({"children": [{"name": "A", "rect": {"anchor": [0, 1.5]}}]})",
       {"ui/OutOfRange.json: OutOfRange/A: rect.anchor: value out of range"}},
      {"UnknownField", R"({"children": [{"name": "A", "behaviours": [{"type": "Linker", "wieght": 1}]}]})",
       {"ui/UnknownField.json: UnknownField/A: behaviours[0] (Linker).wieght: unknown field"}},
      {"WrongType", R"({"active": "yes"})", {"ui/WrongType.json: WrongType: active: expected true or false"}},
  };
  std::vector<std::pair<std::string, std::string>> files = {{"CycleB", R"({"children": [{"include": "CycleA"}]})"},
                                                            {"Good", R"({"children": [{"name": "A"}]})"}};
  for (const Case& c : cases) files.emplace_back(c.key, c.json);
  Write(files);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::size_t before = SceneGraph::Instance().ObjectCount();
    AssetHandle h = Store().Instantiate(c.key, nullptr, false);
    ASSERT_EQ(h.Status(), AsyncStatus::Failed);
    const std::string message = h.ErrorMessage();
    for (const std::string& part : c.named) EXPECT_NE(message.find(part), std::string::npos) << message << "\nlacks: " << part;
    SceneGraph::Instance().FlushDestroyed();
    EXPECT_EQ(SceneGraph::Instance().ObjectCount(), before) << "nothing of a refused template stays";
  }
  EXPECT_NE(Instance("Good"), nullptr);
  EXPECT_EQ(Store().LoadAsset<TextAsset>("tbx").Status(), AsyncStatus::Succeeded);
}

TEST_F(TemplateFormatTest, EveryIssueOfATemplateIsReported) {
  Write({{"Many", R"({"children": [
      {"name": "A", "behaviours": [{"type": "Wobble"}]},
      {"name": "B", "rect": {"anchor": [2, 0]}},
      {"include": "Gone"}]})"}});
  const TemplateBuildResult r = BuildTemplateFromFile("Many", Store().TemplateFiles(), readers);
  ASSERT_EQ(r.issues.size(), 3u);
  EXPECT_EQ(r.issues[0].Text(), "ui/Many.json: Many/A: behaviours[0]: unknown reader: Wobble");
  EXPECT_EQ(r.issues[1].nodePath, "Many/B");
  EXPECT_EQ(r.issues[2].Text(), "ui/Many.json: Many/Gone: include: missing include: Gone");
  EXPECT_FALSE(r.root.IsAlive());
}

TEST_F(TemplateFormatTest, TemplatesCompleteOnTheNextPumpWhileTablesLoadAtOnce) {
  Write({{"Panel", R"({"children": [{"name": "A"}]})"}});
  Store().SetTemplateCompletionMode(ContentAssetStore::CompletionMode::NextPump);
  AssetHandle t = Store().Instantiate("Panel", nullptr, false);
  AssetHandle table = Store().LoadAsset<TextAsset>("tbx");
  EXPECT_TRUE(table.IsDone());
  EXPECT_FALSE(t.IsDone());
  Store().Pump();
  ASSERT_EQ(t.Status(), AsyncStatus::Succeeded);
  EXPECT_EQ(t.InstanceResult()->Name(), "Panel");
}

TEST(TemplatePaths, RelativeReferencesAndFindDeepChild) {
  SceneGraph::Instance().Reset();
  SceneObject& root = SceneObject::Create("Root");
  SceneObject& a = SceneObject::Create("A", &root);
  SceneObject& ab = SceneObject::Create("B", &a);
  SceneObject& c = SceneObject::Create("C", &root);
  SceneObject& cb = SceneObject::Create("B", &c);
  SceneObject& cbx = SceneObject::Create("X", &cb);
  struct Case {
    SceneObject* from;
    const char* path;
    SceneObject* expected;
  };
  const Case relative[] = {{&a, "", &a},        {&a, ".", &a},          {&a, "B", &ab},       {&ab, "../..", &root},
                           {&ab, "../../C/B", &cb}, {&a, "B/../B", &ab}, {&a, "X", nullptr},  {&root, "..", nullptr},
                           {&a, "B//", nullptr}};
  for (const Case& t : relative) EXPECT_EQ(ResolveRelative(*t.from, t.path), t.expected) << t.path;
  // A name is tried as a path at each level first, then depth-first through the children.
  EXPECT_EQ(FindDeepChild(root, "B"), &ab);
  EXPECT_EQ(FindDeepChild(root, "C/B"), &cb);
  EXPECT_EQ(FindDeepChild(root, "B/X"), &cbx);
  EXPECT_EQ(FindDeepChild(root, "Y"), nullptr);
  SceneGraph::Instance().Reset();
}

}  // namespace
}  // namespace Engine
