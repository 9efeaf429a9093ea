/*
 * Takes JSON templates from file to live object: files go into a temporary content folder, a
 * ContentAssetStore builds templates from them with the registered readers, and Instantiate clones
 * the result into the scene. The checks cover field values, references, includes, error messages
 * and the moment a load completes. The fixture makes its store on first use, after the test has
 * written its files. Two tests outside the fixture load the shipped content and walk relative
 * paths, and they reset the shared SceneGraph themselves.
 */
#include "platform/template_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content_asset_store.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/scroll_area.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "platform/vertical_layout.h"
#include "platform/visual.h"
#include "platform/scene.h"
#include "test_util.h"

namespace Engine {
namespace {

// A behaviour with references, standing for a scroll area's viewport and a switcher's list.
class Linker : public Behaviour {
 public:
  float weight = 0.0f;
  // Has to be redirected on cloning: a plain member copy would still refer to the template's
  // object.
  SceneObjectRef target;
  std::vector<SceneObjectRef> list;
};

// Adds one type, "Linker", to a default set of readers. Its first function builds the behaviour
// from the JSON fields; the second tells whether a node carries one.
TemplateReaders TestReaders() {
  TemplateReaders r;
  r.Add(
      "Linker",
      [](SceneObject& n, const TemplateFields& f) {
        Linker& l = n.AddBehaviour<Linker>();
        l.weight = f.FloatIn("weight", 0.0f, 0.0f, 1.0f);
        // The returned string is the verdict: empty accepts the target, anything else becomes the
        // error text, as in "(Linker).target: . has no Graphic". The callback casts b instead of
        // capturing l, so it writes to whichever Linker it is handed.
        f.Reference("target", l, [](Behaviour& b, SceneObject& t) {
          if (t.GetBehaviour<Graphic>() == nullptr) return std::string("has no Graphic");
          static_cast<Linker&>(b).target = t.Ref();
          return std::string();
        });
        f.References("list", l, [](Behaviour& b, std::size_t i, SceneObject& t) {
          auto& v = static_cast<Linker&>(b).list;
          // Grows the list to fit the index: i = 2 on an empty list gives three slots. A list that
          // is already long enough keeps its size and has its slots overwritten.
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
    test::WriteTemplateFolder(dir.Path(), templates);
    // The single known sprite, 64 by 32. Tests rely on that size for nativeSize and on other
    // sprite names being refused.
    test::WriteFile(dir.Path() / "sprites.tsv", "T_钱\t64\t32\n");
  }
  // Creates the store on the first call and returns the same one afterwards, so Write has to come
  // before it.
  ContentAssetStore& Store() {
    if (store == nullptr) {
      ContentAssetStore::Options o;
      o.contentDir = dir.Path();
      // The store gets a pointer, not a copy, so readers must live as long as the store does.
      o.readers = &readers;
      store = std::make_unique<ContentAssetStore>(o);
    }
    return *store;
  }
  // Turns any status other than Succeeded into null, which covers failed and unfinished loads
  // alike. The handle ends with this call while callers go on using the object, so dropping a
  // handle must not destroy the instance.
  SceneObject* Instance(const std::string& key) {
    AssetHandle h = Store().Instantiate(key, nullptr, false);
    return h.Status() == AsyncStatus::Succeeded ? h.InstanceResult() : nullptr;
  }

  // Members are destroyed in reverse order: the store goes first, then the readers it points to,
  // then the folder it reads from.
  test::TempDir dir;
  TemplateReaders readers = TestReaders();
  std::unique_ptr<ContentAssetStore> store;
};

TEST_F(TemplateFormatTest, EveryReaderRoundTripsThroughInstantiate) {
  // Most values here are deliberately unlike a plain default such as 0, 1 or true, so a reader
  // that skipped a field would show up in the checks below.
  Write({{"Panel", R"({
    "name": "ignored: the root takes its key",
    "transform": {"position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 2]},
    "behaviours": [{"type": "Canvas", "mode": "World", "sortingOrder": 3, "planeDistance": 50,
                    "referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5, "camera": "Eye"},
                   {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false},
                   {"type": "ToggleGroup", "allowSwitchOff": true}],
    "children": [
      {"name": "Eye", "behaviours": [{"type": "Camera", "projection": "Orthographic", "size": 7, "near": 0.5, "far": 90}]},
      {"name": "Icon", "active": false,
       "rect": {"anchorMin": [0, 0.25], "anchorMax": [1, 0.75], "pivot": [0, 1], "position": [10, 20], "size": [30, 40]},
       "behaviours": [{"type": "Image", "sprite": "T_钱", "color": [1, 0, 0, 0.5], "raycastTarget": false,
                       "imageType": "Filled", "fillMethod": "Vertical", "fillOrigin": 1, "fillAmount": 0.25, "nativeSize": true}]},
      {"name": "Text", "rect": {}, "behaviours": [{"type": "Label", "text": "<sprite name=T_钱> 1.23K", "color": [0, 1, 0, 1],
                                                  "fontSize": 20, "alignment": "LowerRight", "raycastTarget": true}]},
      {"name": "Buy", "rect": {}, "behaviours": [{"type": "Button", "interactable": false, "targetGraphic": "../Icon"}]},
      {"name": "Switch", "rect": {}, "behaviours": [{"type": "Toggle", "isOn": true, "targetGraphic": "../Text",
                                                    "graphic": "../Icon", "group": ".."}]},
      {"name": "List", "rect": {"size": [100, 300]}, "behaviours": [
          {"type": "ScrollArea", "movement": "Clamped", "elasticity": 0.2, "inertia": false, "decelerationRate": 0.5,
           "scrollSensitivity": 2, "viewport": "View", "content": "View/Rows"}],
       "children": [{"name": "View", "rect": {}, "behaviours": [{"type": "ViewportMask"}],
                     "children": [{"name": "Rows", "rect": {}, "behaviours": [
                         {"type": "VerticalLayout", "padding": [1, 2, 3, 4], "spacing": 5, "childAlignment": "UpperCenter",
                          "controlChildWidth": true, "fitHeight": true}]}]}]},
      {"name": "Holder", "behaviours": [{"type": "Linker", "weight": 0.5, "target": "../Icon", "list": [".", "..", "../Text"]}]},
      {"name": "Pot", "behaviours": [{"type": "Visual", "shape": "Disc", "size": [2, 0.5, 2], "color": [0.2, 0.3, 0.4, 1],
                                      "label": "锅", "labelPixels": 16}]}
    ]})"}});
  SceneObject* o = Instance("Panel");
  ASSERT_NE(o, nullptr);
  // The file asks for another name, but the root of a template is named after its key.
  EXPECT_EQ(o->Name(), "Panel");
  EXPECT_FALSE(o->IsTemplate());
  EXPECT_EQ(o->GetTransform().LocalPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(o->GetTransform().LocalScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(o->GetTransform().LocalRotation(), Quaternion::Euler(0, 0, 90));
  SceneObject& eye = *o->FindChild("Eye");
  const Camera& cam = *eye.GetBehaviour<Camera>();
  EXPECT_EQ(cam.projection, Projection::Orthographic);
  EXPECT_EQ(cam.nearClip, 0.5f);
  EXPECT_EQ(cam.farClip, 90.0f);
  const Canvas& canvas = *o->GetBehaviour<Canvas>();
  EXPECT_EQ(canvas.Mode(), CanvasMode::World);
  EXPECT_EQ(canvas.sortingOrder, 3);
  EXPECT_EQ(canvas.planeDistance, 50.0f);
  EXPECT_EQ(canvas.referenceResolution, (Vector2{720, 1280}));
  EXPECT_EQ(canvas.matchWidthOrHeight, 0.5f);
  EXPECT_EQ(canvas.GetCamera(), &cam) << "references point into this instance, not into the template";
  const CanvasGroup& group = *o->GetBehaviour<CanvasGroup>();
  EXPECT_EQ(group.alpha, 0.5f);
  EXPECT_FALSE(group.interactable);
  EXPECT_FALSE(group.blocksRaycasts);
  EXPECT_TRUE(o->GetBehaviour<ToggleGroup>()->allowSwitchOff);

  SceneObject& icon = *o->FindChild("Icon");
  EXPECT_FALSE(icon.ActiveSelf());
  const RectTransform& rect = *RectTransform::Of(icon);
  EXPECT_EQ(rect.AnchorMin(), (Vector2{0, 0.25f}));
  EXPECT_EQ(rect.AnchorMax(), (Vector2{1, 0.75f}));
  EXPECT_EQ(rect.Pivot(), (Vector2{0, 1}));
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{10, 20}));
  // The rect in the file asks for 30 by 40; nativeSize replaces that with the size listed for the
  // sprite.
  EXPECT_EQ(rect.Size(), (Vector2{64, 32})) << "native size from the sprite set";
  const Image& image = *icon.GetBehaviour<Image>();
  EXPECT_EQ(image.SpriteKey(), "T_钱");
  EXPECT_EQ(image.color, (Color{1, 0, 0, 0.5f}));
  EXPECT_FALSE(image.raycastTarget);
  EXPECT_EQ(image.type, ImageType::Filled);
  EXPECT_EQ(image.fillMethod, FillMethod::Vertical);
  EXPECT_EQ(image.fillOrigin, 1);
  EXPECT_EQ(image.FillAmount(), 0.25f);
  const Label& label = *o->FindChild("Text")->GetBehaviour<Label>();
  EXPECT_EQ(label.text, "<sprite name=T_钱> 1.23K");
  EXPECT_EQ(label.color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(label.fontSize, 20.0f);
  EXPECT_EQ(label.alignment, TextAlignment::LowerRight);
  EXPECT_TRUE(label.raycastTarget);
  const Button& buy = *o->FindChild("Buy")->GetBehaviour<Button>();
  EXPECT_FALSE(buy.Interactable());
  // "../Icon" is resolved from the node holding the behaviour: up from Buy to Panel, then down to
  // Icon. The stored reference is to the Image there, not to the object.
  EXPECT_EQ(buy.targetGraphic.Get(), &image);
  const Toggle& toggle = *o->FindChild("Switch")->GetBehaviour<Toggle>();
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_EQ(toggle.targetGraphic.Get(), &label);
  EXPECT_EQ(toggle.GetGraphic(), &image);
  EXPECT_EQ(toggle.Group(), o->GetBehaviour<ToggleGroup>());
  // One entry means that this instance's toggle registered once and that the template's own toggle
  // did not join the group too.
  ASSERT_EQ(toggle.Group()->Toggles().size(), 1u);
  const ScrollArea& scroll = *o->FindChild("List")->GetBehaviour<ScrollArea>();
  EXPECT_EQ(scroll.movement, ScrollMovement::Clamped);
  // 0.2 has no exact binary form, so equality holds only because the value read is rounded to
  // float just as the literal is.
  EXPECT_EQ(scroll.elasticity, 0.2f);
  EXPECT_FALSE(scroll.inertia);
  EXPECT_EQ(scroll.decelerationRate, 0.5f);
  EXPECT_EQ(scroll.scrollSensitivity, 2.0f);
  // The JSON names nodes, while the field refers to the RectTransform on them; "View/Rows" steps
  // down from List itself.
  EXPECT_EQ(scroll.viewport.Get(), RectTransform::Of(*o->FindChild("List/View")));
  EXPECT_EQ(scroll.content.Get(), RectTransform::Of(*o->FindChild("List/View/Rows")));
  EXPECT_NE(o->FindChild("List/View")->GetBehaviour<ViewportMask>(), nullptr);
  const VerticalLayout& layout = *o->FindChild("List/View/Rows")->GetBehaviour<VerticalLayout>();
  // The first number of the array [1, 2, 3, 4] is the left padding and the last is the bottom.
  EXPECT_EQ(layout.padding.left, 1.0f);
  EXPECT_EQ(layout.padding.bottom, 4.0f);
  EXPECT_EQ(layout.spacing, 5.0f);
  EXPECT_EQ(layout.childAlignment, TextAlignment::UpperCenter);
  EXPECT_TRUE(layout.controlChildWidth);
  EXPECT_TRUE(layout.fitHeight);
  const Linker* l = o->FindChild("Holder")->GetBehaviour<Linker>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->weight, 0.5f);
  EXPECT_EQ(l->target.Get(), &icon);
  // The order of the array is kept: "." is Holder itself, ".." is Panel and "../Text" is a
  // sibling.
  ASSERT_EQ(l->list.size(), 3u);
  EXPECT_EQ(l->list[0].Get(), o->FindChild("Holder"));
  EXPECT_EQ(l->list[1].Get(), o);
  EXPECT_EQ(l->list[2].Get(), o->FindChild("Text"));
  const Visual& pot = *o->FindChild("Pot")->GetBehaviour<Visual>();
  EXPECT_EQ(pot.shape, VisualShape::Disc);
  EXPECT_EQ(pot.size, (Vector3{2, 0.5f, 2}));
  EXPECT_EQ(pot.color.b, 0.4f);
  EXPECT_EQ(pot.label, "锅");
  EXPECT_EQ(pot.labelPixels, 16.0f);
  // A second instance must be wired to its own nodes. If references were resolved just once, its
  // canvas would use the camera of the first instance or of the template.
  SceneObject* second = Instance("Panel");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetBehaviour<Canvas>()->GetCamera(), second->FindChild("Eye")->GetBehaviour<Camera>());
  EXPECT_EQ(second->FindChild("Switch")->GetBehaviour<Toggle>()->Group(), second->GetBehaviour<ToggleGroup>());
}

TEST_F(TemplateFormatTest, IncludesNestAndTheIncludingNodeOverrides) {
  // Includes go two levels deep: Row includes PriceBtn twice, and PriceBtn includes Icon. The
  // first use overrides name, active and size; the second takes PriceBtn as it is.
  Write({
      {"Icon", R"({"rect": {"size": [10, 10]}, "children": [{"name": "Glyph"}]})"},
      {"PriceBtn", R"({"rect": {"pivot": [0, 0], "size": [100, 50]},
                       "behaviours": [{"type": "Linker", "target": "Hit"}],
                       "children": [{"include": "Icon"}, {"name": "Hit", "rect": {}, "behaviours": [{"type": "Image"}]}]})"},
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
  // Overriding works per field: the including node gives a size of 80 by 40 but no pivot, so the
  // pivot of the included file remains.
  EXPECT_EQ(RectTransform::Of(buy)->SizeDelta(), (Vector2{80, 40}));
  EXPECT_EQ(RectTransform::Of(buy)->Pivot(), (Vector2{0, 0})) << "fields not overridden stay";
  SceneObject& plain = row->Child(1);
  // With no name given, an included node is called after the included key.
  EXPECT_EQ(plain.Name(), "PriceBtn");
  EXPECT_TRUE(plain.ActiveSelf());
  EXPECT_EQ(RectTransform::Of(plain)->SizeDelta(), (Vector2{100, 50}));
  EXPECT_NE(buy.FindChild("Icon/Glyph"), nullptr);
  // "Hit" is looked up from the included node, so both copies find their own child although the
  // same path text serves both.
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
  // A full message reads file, node path, place in the node, then the reason. The node path starts
  // at the template being built while the file is the one holding the faulty line: for CycleA the
  // loop closes in CycleB.json, so that file is named with a path beginning at CycleA.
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
       {"ui/WrongKind.json: WrongKind/A: behaviours[0] (Linker).target: . has no Graphic"}},
      {"OutOfRange", R"({"children": [{"name": "A", "rect": {"anchorMax": [0, 1.5]}}]})",
       {"ui/OutOfRange.json: OutOfRange/A: rect.anchorMax: value out of range"}},
      {"UnknownSprite", R"({"children": [{"name": "A", "rect": {}, "behaviours": [{"type": "Label", "text": "<sprite name=T_无> 1"}]}]})",
       {"ui/UnknownSprite.json: UnknownSprite/A: behaviours[0] (Label).text: sprite not in the sprite set: T_无"}},
      {"UnknownField", R"({"children": [{"name": "A", "behaviours": [{"type": "Linker", "wieght": 1}]}]})",
       {"ui/UnknownField.json: UnknownField/A: behaviours[0] (Linker).wieght: unknown field"}},
      {"WrongType", R"({"active": "yes"})", {"ui/WrongType.json: WrongType: active: expected true or false"}},
  };
  // Neither is a case of its own: CycleB is the other half of the loop, and Good must still load
  // after the refusals.
  std::vector<std::pair<std::string, std::string>> files = {{"CycleB", R"({"children": [{"include": "CycleA"}]})"},
                                                            {"Good", R"({"children": [{"name": "A"}]})"}};
  for (const Case& c : cases) files.emplace_back(c.key, c.json);
  // The files are written together and served by one store, so a refused template must not spoil
  // the loads after it.
  Write(files);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Taken anew in each round, so a leftover object is blamed on the template that caused it.
    const std::size_t before = SceneGraph::Instance().ObjectCount();
    AssetHandle h = Store().Instantiate(c.key, nullptr, false);
    // ASSERT ends the test here, because the message is meaningful only for a failed load.
    ASSERT_EQ(h.Status(), AsyncStatus::Failed);
    const std::string message = h.ErrorMessage();
    for (const std::string& part : c.named) EXPECT_NE(message.find(part), std::string::npos) << message << "\nlacks: " << part;
    // Flushing first lets pending destruction finish, so the comparison sees what really stays.
    SceneGraph::Instance().FlushDestroyed();
    EXPECT_EQ(SceneGraph::Instance().ObjectCount(), before) << "nothing of a refused template stays";
  }
  EXPECT_NE(Instance("Good"), nullptr);
  EXPECT_EQ(Store().LoadAsset<TextAsset>("tbx").Status(), AsyncStatus::Succeeded);
}

TEST_F(TemplateFormatTest, EveryIssueOfATemplateIsReported) {
  Write({{"Many", R"({"children": [
      {"name": "A", "behaviours": [{"type": "Wobble"}]},
      {"name": "B", "rect": {"anchorMin": [2, 0]}},
      {"include": "Gone"}]})"}});
  // Calls the builder directly to get the issues as separate entries instead of one message on a
  // handle.
  const TemplateBuildResult r = BuildTemplateFromFile("Many", Store().TemplateFiles(), readers);
  // Building goes on past an error: A has an unknown reader, B an anchor of 2, and the third child
  // a missing include, reported in file order.
  ASSERT_EQ(r.issues.size(), 3u);
  EXPECT_EQ(r.issues[0].Text(), "ui/Many.json: Many/A: behaviours[0]: unknown reader: Wobble");
  EXPECT_EQ(r.issues[1].nodePath, "Many/B");
  // The node could not be built and has no name, so the path uses the include key, Gone.
  EXPECT_EQ(r.issues[2].Text(), "ui/Many.json: Many/Gone: include: missing include: Gone");
  // One issue is enough to withhold the whole template, so no partly built tree is returned.
  EXPECT_FALSE(r.root.IsAlive());
}

TEST_F(TemplateFormatTest, TemplatesCompleteOnTheNextPumpWhileTablesLoadAtOnce) {
  Write({{"Panel", R"({"children": [{"name": "A"}]})"}});
  // Has to be set before Instantiate, as the test expects the request made next to wait for Pump.
  Store().SetTemplateCompletionMode(ContentAssetStore::CompletionMode::NextPump);
  AssetHandle t = Store().Instantiate("Panel", nullptr, false);
  AssetHandle table = Store().LoadAsset<TextAsset>("tbx");
  EXPECT_TRUE(table.IsDone());
  // Checked before Pump: the template is still pending although the table requested after it is
  // already done.
  EXPECT_FALSE(t.IsDone());
  Store().Pump();
  ASSERT_EQ(t.Status(), AsyncStatus::Succeeded);
  EXPECT_EQ(t.InstanceResult()->Name(), "Panel");
}

// The fly effects as the game pools them: a rectangle with an image of the effect's sprite.
TEST(ShippedTemplates, FlyEffectsAreARectangleWithAnImage) {
  // This test does not use the fixture, so it clears the shared graph itself, here and at the end.
  SceneGraph::Instance().Reset();
  ContentAssetStore::Options o;
  // Reads the content folder of the build tree rather than a temporary one, so that content has to
  // be in place before the test runs.
  o.contentDir = std::filesystem::path(VELLORAN_BINARY_DIR) / "content";
  o.templateCompletion = ContentAssetStore::CompletionMode::NextPump;
  ContentAssetStore store(o);
  for (const auto& [key, sprite] : {std::pair{"UI飞钻石特效", "T_钻石"}, std::pair{"UI飞钱特效", "T_钱"}}) {
    SCOPED_TRACE(key);
    AssetHandle h = store.Instantiate(key, nullptr, false);
    // With NextPump the request cannot be finished yet; the Pump below completes it, once for each
    // key.
    EXPECT_FALSE(h.IsDone());
    store.Pump();
    ASSERT_EQ(h.Status(), AsyncStatus::Succeeded) << h.ErrorMessage();
    SceneObject& fx = *h.InstanceResult();
    EXPECT_EQ(fx.Name(), key);
    ASSERT_NE(RectTransform::Of(fx), nullptr);
    EXPECT_EQ(RectTransform::Of(fx)->Size(), (Vector2{64, 64}));
    const Image* image = fx.GetBehaviour<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->SpriteKey(), sprite);
    // An image that is no raycast target does not catch pointer input meant for what lies beneath
    // it.
    EXPECT_FALSE(image->raycastTarget);
  }
  SceneGraph::Instance().Reset();
}

TEST(TemplatePaths, RelativeReferencesAndFindDeepChild) {
  SceneGraph::Instance().Reset();
  SceneObject& root = SceneObject::Create("Root");
  SceneObject& a = SceneObject::Create("A", &root);
  // Two nodes are named B, one under A and one under C, and just the second has a child X. The
  // deep searches below depend on that difference.
  SceneObject& ab = SceneObject::Create("B", &a);
  SceneObject& c = SceneObject::Create("C", &root);
  SceneObject& cb = SceneObject::Create("B", &c);
  SceneObject& cbx = SceneObject::Create("X", &cb);
  struct Case {
    SceneObject* from;
    const char* path;
    SceneObject* expected;
  };
  // An empty path or "." stays at the start. "X" fails because it is not a direct child of A, ".."
  // fails above the root, and "B//" fails on its empty segment even though a wholly empty path is
  // accepted.
  const Case relative[] = {{&a, "", &a},        {&a, ".", &a},          {&a, "B", &ab},       {&ab, "../..", &root},
                           {&ab, "../../C/B", &cb}, {&a, "B/../B", &ab}, {&a, "X", nullptr},  {&root, "..", nullptr},
                           {&a, "B//", nullptr}};
  for (const Case& t : relative) EXPECT_EQ(ResolveRelative(*t.from, t.path), t.expected) << t.path;
  // A name is tried as a path at each level first, then depth-first through the children.
  EXPECT_EQ(FindDeepChild(root, "B"), &ab);
  // Matches as a path from the root itself, so the search need not descend.
  EXPECT_EQ(FindDeepChild(root, "C/B"), &cb);
  // The root has no child B, and the B under A has no X, so the search must continue past that
  // partial match to C, where B/X exists.
  EXPECT_EQ(FindDeepChild(root, "B/X"), &cbx);
  EXPECT_EQ(FindDeepChild(root, "Y"), nullptr);
  SceneGraph::Instance().Reset();
}

}  // namespace
}  // namespace Engine
