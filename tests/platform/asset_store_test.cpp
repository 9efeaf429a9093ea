/*
 * Checks a content store that turns keys into text assets read from files and into templates and
 * scenes built from a registry. Requests return handles, which finish at once or, in the deferred
 * mode, at the next Pump. A failure is reported through the handle's status and message, and
 * asking the handle for its result then throws. Loads and instances hold their template, which is
 * destroyed when the last hold goes. The fixture puts the content folder inside a temporary one,
 * so that files outside it exist for keys that try to reach them.
 */
#include "platform/content_asset_store.h"

#include <gtest/gtest.h>

#include "platform/event_system.h"
#include "platform/ui_graphics.h"
#include "test_util.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Mode = ContentAssetStore::CompletionMode;

class AssetStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneGraph::Instance().Reset();
    content = tmp.Path() / "content";
    // The explicit length of 3 is needed because the bytes include a NUL, at which a plain string
    // literal would be cut off.
    test::WriteFile(content / "tables" / "tbavailable.bytes", std::string("\x02\x00\xff", 3));
    test::WriteFile(content / "tables" / "中文表.bytes", "你好");
    // The name begins with two dots but is an ordinary file name, so a check that merely looked
    // for a leading ".." would wrongly refuse it.
    test::WriteFile(content / "tables" / "..dots.bytes", "dots");
    test::WriteFile(content / "misc" / "readme.txt", "readme");
    // Covers a comment, a blank line, an entry with a CRLF ending, whose carriage return must not
    // become part of the path, and an entry whose path climbs out of the folder.
    test::WriteFile(content / "manifest.tsv", "# key\tpath\n\ntexts/说明\tmisc/readme.txt\r\nescape\t../secret.bytes\n");
    // Files a refused key would reach if the checks were missing.
    test::WriteFile(tmp.Path() / "secret.bytes", "secret");
    // Counted from the tables folder, ../secret would reach this file and ../../secret the one
    // above the content folder.
    test::WriteFile(content / "secret.bytes", "secret");
    registry.AddTemplate("UI_Main", [](SceneObject& root) {
      SceneObject::Create("E_Button", &root).AddBehaviour<Image>();
    });
    registry.AddTemplate("ui/金币特效1", [](SceneObject&) {});
    // The builder throws so that a test can see the exception's text become part of the handle's
    // message.
    registry.AddTemplate("Broken", [](SceneObject&) { throw std::runtime_error("no such part"); });
    registry.AddScene("GameScene1", [](Scene& s) { s.CreateRoot("Kitchen"); });
    registry.AddScene("Overlay", [](Scene& s) { s.CreateRoot("Shelf"); });
  }
  void TearDown() override { SceneGraph::Instance().Reset(); }

  // The store is given a pointer to the fixture's registry, not a copy, so it must not be used
  // beyond the fixture's life.
  ContentAssetStore MakeStore(Mode mode = Mode::AtOnce) {
    ContentAssetStore::Options o;
    o.contentDir = content;
    o.templates = &registry;
    o.completion = mode;
    return ContentAssetStore(o);
  }

  test::TempDir tmp;
  fs::path content;
  TemplateRegistry registry;
};

TEST_F(AssetStoreTest, TextAssetsLoadByKeyByteForByte) {
  ContentAssetStore store = MakeStore();
  const AssetHandle table = store.LoadAsset<TextAsset>("tbavailable");
  ASSERT_EQ(table.Status(), AsyncStatus::Succeeded);
  EXPECT_EQ(table.ResultAs<TextAsset>()->GetBytes(), (Bytes{0x02, 0x00, 0xff}));
  EXPECT_EQ(store.LoadAsset<TextAsset>("中文表").ResultAs<TextAsset>()->Text(), "你好");
  // This key has no file of its own under tables; the manifest maps it to misc/readme.txt.
  EXPECT_EQ(store.LoadAsset<TextAsset>("texts/说明").ResultAs<TextAsset>()->Text(), "readme");
  EXPECT_EQ(store.LoadAsset<TextAsset>("..dots").ResultAs<TextAsset>()->Text(), "dots");
  // The expected path is made canonical because the temporary folder may itself be reached through
  // a symbolic link.
  EXPECT_EQ(store.TextAssetPath("tbavailable"), fs::canonical(content) / "tables" / "tbavailable.bytes");

  // A missing file does not make the load throw. The handle is failed with a message, and the
  // exception comes only when the result is asked for.
  const AssetHandle missing = store.LoadAsset<TextAsset>("tbnone");
  EXPECT_EQ(missing.Status(), AsyncStatus::Failed);
  EXPECT_NE(missing.ErrorMessage().find("text asset not found: tbnone"), std::string::npos);
  EXPECT_THROW(missing.Result(), AssetError);
}

TEST_F(AssetStoreTest, KeysThatLeaveTheContentFolderFailToLoad) {
  // The key "linked" looks harmless, and only following the link shows that its file lies outside
  // the content folder.
  fs::create_symlink(tmp.Path() / "secret.bytes", content / "tables" / "linked.bytes");
  ContentAssetStore store = MakeStore();
  struct Case {
    std::string key;
    const char* message;
    bool textOnly;  // refused by where its file is, not by its shape
  } cases[] = {
      {"../secret", "leaves the content folder: ../secret", false},
      {"../../secret", "leaves the content folder: ../../secret", false},
      {"a/../../secret", "leaves the content folder: a/../../secret", false},
      {"..", "leaves the content folder: ..", false},
      {"/etc/passwd", "leaves the content folder: /etc/passwd", false},
      {"", "asset key is empty", false},
      {std::string("tb\0x", 4), "NUL byte", false},
      {"escape", "manifest path of asset key escape leaves the content folder", true},
      {"linked", "its file is outside the content folder: linked", true},
  };
  for (const Case& c : cases) {
    for (const AssetType type : {AssetType::Text, AssetType::Template}) {
      // These two keys are well formed, and the fault lies in where their files are. Templates
      // here come from the registry and not from those files, so the check does not apply to them.
      if (c.textOnly && type != AssetType::Text) continue;
      const AssetHandle h = store.LoadAsset(c.key, type);
      ASSERT_EQ(h.Status(), AsyncStatus::Failed) << c.key;
      EXPECT_NE(h.ErrorMessage().find(c.message), std::string::npos) << h.ErrorMessage();
      // Waiting on a failed handle throws an error that carries the key exactly as given,
      // including an empty one or one with a NUL byte.
      try {
        h.WaitForCompletion();
        ADD_FAILURE() << c.key;
      } catch (const AssetError& e) {
        EXPECT_EQ(e.Key(), c.key);
      }
    }
  }
  EXPECT_EQ(store.Instantiate("../UI_Main", nullptr, false).Status(), AsyncStatus::Failed);
  EXPECT_EQ(store.LoadScene("/GameScene1", SceneLoadMode::Single, true, 100).Status(), AsyncStatus::Failed);
}

TEST_F(AssetStoreTest, DeferredRequestsCompleteOnTheNextPumpInRequestOrder) {
  ContentAssetStore store = MakeStore(Mode::NextPump);
  std::vector<std::string> order;
  // The callback records the key whether the load succeeded or failed, so tbnone is expected in
  // the order as well.
  auto track = [&](const AssetHandle& h) { h.OnCompleted([&](const AssetHandle& d) { order.push_back(d.Key()); }); };
  const AssetHandle a = store.LoadAsset<TextAsset>("tbavailable");
  const AssetHandle b = store.LoadAsset<TextAsset>("tbnone");
  const AssetHandle c = store.LoadAsset<TextAsset>("中文表");
  track(a);
  track(b);
  c.OnCompleted([&](const AssetHandle& d) {
    order.push_back(d.Key());
    track(store.LoadAsset<TextAsset>("texts/说明"));  // requested during a pump: the next pump
  });
  EXPECT_FALSE(a.IsDone());
  // An unfinished handle gives a null result, while a failed one throws.
  EXPECT_EQ(a.Result(), nullptr);
  EXPECT_EQ(store.PendingCount(), 3u);
  EXPECT_TRUE(order.empty());

  store.Pump();
  EXPECT_EQ(order, (std::vector<std::string>{"tbavailable", "tbnone", "中文表"}));
  EXPECT_EQ(b.Status(), AsyncStatus::Failed);
  // The one request left is the load made inside the callback of the third. Serving it in the same
  // pump would let a chain of such requests keep a single pump busy.
  EXPECT_EQ(store.PendingCount(), 1u);
  store.Pump();
  EXPECT_EQ(order.back(), "texts/说明");

  // A completed handle runs a new callback at once.
  bool ran = false;
  a.OnCompleted([&](const AssetHandle&) { ran = true; });
  EXPECT_TRUE(ran);
}

TEST_F(AssetStoreTest, WaitForCompletionCompletesOneRequestOutOfTurn) {
  ContentAssetStore store = MakeStore(Mode::NextPump);
  int callbacks = 0;
  const AssetHandle first = store.LoadAsset<TextAsset>("tbavailable");
  const AssetHandle second = store.LoadAsset<TextAsset>("中文表");
  second.OnCompleted([&](const AssetHandle&) { ++callbacks; });
  // Waiting completes this request and runs its callback on the spot, ahead of the one requested
  // earlier, which stays pending.
  EXPECT_EQ(std::static_pointer_cast<TextAsset>(second.WaitForCompletion())->Text(), "你好");
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(first.IsDone());
  // The pump must pass over the request that was already completed, so the callback count stays at
  // 1.
  store.Pump();
  EXPECT_TRUE(first.IsDone());
  EXPECT_EQ(callbacks, 1);
}

TEST_F(AssetStoreTest, CallbackFailuresAreLoggedNotPassedOn) {
  test::ConsoleCapture console;
  ContentAssetStore store = MakeStore(Mode::NextPump);
  const AssetHandle h = store.LoadAsset<TextAsset>("tbavailable");
  h.OnCompleted([](const AssetHandle&) { throw std::runtime_error("handler broke"); });
  // The exception from the handler ends in the log under the asset's key and does not escape from
  // the pump.
  EXPECT_NO_THROW(store.Pump());
  EXPECT_TRUE(console.Contains(LogLevel::Error, "tbavailable: handler broke"));
}

TEST_F(AssetStoreTest, ResultOfAnotherKindNamesBothKinds) {
  ContentAssetStore store = MakeStore();
  const AssetHandle h = store.LoadAsset<TextAsset>("tbavailable");
  try {
    h.ResultAs<TemplateAsset>();
    FAIL();
  } catch (const AssetError& e) {
    EXPECT_STREQ(e.what(), "asset tbavailable is a text asset, not a template");
  }
}

TEST_F(AssetStoreTest, TemplatesAreHeldPerKeyAndInstancesAreTracked) {
  ContentAssetStore store = MakeStore();
  SceneObject& parent = SceneObject::Create("NormalRoot");
  const AssetHandle tmpl = store.LoadAsset<TemplateAsset>("UI_Main");
  const std::shared_ptr<TemplateAsset> asset = tmpl.ResultAs<TemplateAsset>();
  ASSERT_NE(asset->Root(), nullptr);
  EXPECT_EQ(asset->Root()->Name(), "UI_Main");
  EXPECT_TRUE(asset->Root()->IsTemplate());
  // The root is named after the last part of the key, the part behind the slash.
  EXPECT_EQ(store.LoadAsset<TemplateAsset>("ui/金币特效1").ResultAs<TemplateAsset>()->Root()->Name(), "金币特效1");

  // The instance adds its own hold to the one from the load, so the count goes from 1 to 2.
  const AssetHandle inst = store.Instantiate("UI_Main", &parent, false);
  SceneObject* window = inst.InstanceResult();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Parent(), &parent);
  EXPECT_NE(window->FindChild("E_Button")->GetBehaviour<Image>(), nullptr);
  EXPECT_EQ(store.HoldCount(AssetType::Template, "UI_Main"), 2);
  EXPECT_EQ(store.TrackedInstanceCount(), 1u);

  SceneObject& foreign = SceneObject::Create("Foreign");
  // The store did not create this object, so it returns false and leaves the object alive.
  EXPECT_FALSE(store.ReleaseInstance(foreign));
  EXPECT_TRUE(foreign.Ref().IsAlive());

  // Taken before the release, because the window pointer may not be used once the object is
  // destroyed, while the reference can still be asked whether it lives.
  const SceneObjectRef windowRef = window->Ref();
  EXPECT_TRUE(store.ReleaseInstance(*window));
  EXPECT_FALSE(windowRef.IsAlive());
  EXPECT_FALSE(inst.IsValid());
  EXPECT_EQ(store.HoldCount(AssetType::Template, "UI_Main"), 1);

  // Drops the last hold. The shared pointer keeps the asset object itself alive, but its root is
  // gone, so holding the pointer does not replace holding the handle.
  store.Release(tmpl);
  EXPECT_FALSE(tmpl.IsValid());
  EXPECT_EQ(asset->Root(), nullptr);  // the template object is destroyed with the last hold
  EXPECT_EQ(store.HoldCount(AssetType::Template, "UI_Main"), 0);
  EXPECT_THROW(tmpl.Result(), std::logic_error);
  store.Release(tmpl);  // a second release does nothing

  // Loads again after its release.
  EXPECT_NE(store.LoadAsset<TemplateAsset>("UI_Main").ResultAs<TemplateAsset>()->Root(), nullptr);
  EXPECT_EQ(store.HoldCount(AssetType::Template, "UI_Main"), 1);
}

TEST_F(AssetStoreTest, InstancesDestroyedElsewhereDropTheirHoldOnThePump) {
  ContentAssetStore store = MakeStore();
  const AssetHandle inst = store.Instantiate("UI_Main", nullptr, false);
  // The object is destroyed without telling the store. The pump then finds it dead, stops tracking
  // it, gives up its template hold and makes the handle invalid.
  inst.InstanceResult()->Destroy();
  store.Pump();
  EXPECT_EQ(store.TrackedInstanceCount(), 0u);
  EXPECT_EQ(store.HoldCount(AssetType::Template, "UI_Main"), 0);
  EXPECT_FALSE(inst.IsValid());
}

TEST_F(AssetStoreTest, TemplateFailuresNameTheKey) {
  ContentAssetStore store = MakeStore();
  EXPECT_EQ(store.Instantiate("UI_None", nullptr, false).ErrorMessage(), "template not found: UI_None");
  EXPECT_EQ(store.LoadAsset<TemplateAsset>("Broken").ErrorMessage(), "template Broken failed to build: no such part");
  // A template that failed to build leaves no hold behind, so there is nothing to release.
  EXPECT_EQ(store.HoldCount(AssetType::Template, "Broken"), 0);
}

TEST_F(AssetStoreTest, DeferredInstanceUnderAParentDestroyedMeanwhileFails) {
  ContentAssetStore store = MakeStore(Mode::NextPump);
  SceneObject& parent = SceneObject::Create("Parent");
  const AssetHandle inst = store.Instantiate("UI_Main", &parent, false);
  // The parent dies between the request and the pump that would serve it. The request must fail,
  // not create the instance without a parent, and must leave no hold on the template.
  parent.Destroy();
  store.Pump();
  EXPECT_EQ(inst.Status(), AsyncStatus::Failed);
  EXPECT_NE(inst.ErrorMessage().find("parent of the instance of UI_Main was destroyed"), std::string::npos);
  EXPECT_EQ(store.HoldCount(AssetType::Template, "UI_Main"), 0);
}

TEST_F(AssetStoreTest, SceneLoadsReplaceOrJoinAndUnloadThroughTheirHandles) {
  ContentAssetStore store = MakeStore();
  SceneGraph& graph = SceneGraph::Instance();
  // A Single load replaces what is in the graph: Launcher survives because it is marked to be
  // kept, while Stray is destroyed.
  SceneObject::Create("Launcher").KeepAcrossSceneLoads();
  SceneObject::Create("Stray");

  const AssetHandle game = store.LoadScene("GameScene1", SceneLoadMode::Single, true, 100);
  ASSERT_EQ(game.Status(), AsyncStatus::Succeeded);
  Scene* scene = game.ResultAs<SceneInstance>()->GetScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->Name(), "GameScene1");
  EXPECT_EQ(&graph.ActiveScene(), scene);
  EXPECT_NE(graph.Find("Kitchen"), nullptr);
  EXPECT_NE(graph.Find("Launcher"), nullptr);
  EXPECT_EQ(graph.Find("Stray"), nullptr);

  // Loaded with activation off, the scene succeeds but its objects do not exist until
  // ActivateScene is called. Being additive, it then joins Kitchen instead of replacing it.
  const AssetHandle overlay = store.LoadScene("Overlay", SceneLoadMode::Additive, false, 100);
  ASSERT_EQ(overlay.Status(), AsyncStatus::Succeeded);
  EXPECT_FALSE(overlay.ResultAs<SceneInstance>()->IsActivated());
  EXPECT_EQ(graph.Find("Shelf"), nullptr);
  store.ActivateScene(overlay);
  EXPECT_NE(graph.Find("Shelf"), nullptr);
  EXPECT_NE(graph.Find("Kitchen"), nullptr);

  const AssetHandle unload = store.UnloadScene(overlay);
  EXPECT_EQ(unload.Status(), AsyncStatus::Succeeded);
  EXPECT_FALSE(overlay.IsValid());
  EXPECT_EQ(graph.Find("Shelf"), nullptr);
  // The first unload made the handle invalid; a second one gives a failed handle and does not
  // throw.
  EXPECT_EQ(store.UnloadScene(overlay).Status(), AsyncStatus::Failed);

  // The key is refused before anything is torn down, so the current scene is still in place after
  // a failed Single load.
  EXPECT_EQ(store.LoadScene("NoScene", SceneLoadMode::Single, true, 100).ErrorMessage(), "scene not found: NoScene");
  EXPECT_NE(graph.Find("Kitchen"), nullptr);
}

TEST_F(AssetStoreTest, InitialisationFailuresAreClear) {
  ContentAssetStore::Options o;
  o.contentDir = tmp.Path() / "nowhere";
  o.templates = &registry;
  // Constructing the store on a missing folder does not throw. Initialize reports the problem, and
  // later loads fail too.
  ContentAssetStore missing(o);
  const AssetHandle init = missing.Initialize();
  EXPECT_EQ(init.Status(), AsyncStatus::Failed);
  EXPECT_EQ(init.ErrorMessage(), "content folder not found: " + (tmp.Path() / "nowhere").string());
  EXPECT_EQ(missing.LoadAsset<TextAsset>("tbavailable").Status(), AsyncStatus::Failed);
  test::WriteFile(tmp.Path() / "plain", "not a folder");
  o.contentDir = tmp.Path() / "plain";
  EXPECT_EQ(ContentAssetStore(o).Initialize().ErrorMessage(),
            "content folder is not a folder: " + (tmp.Path() / "plain").string());

  test::WriteFile(content / "manifest.tsv", "good\tmisc/readme.txt\nbad line without tab\n");
  ContentAssetStore malformed = MakeStore();
  EXPECT_EQ(malformed.Initialize().ErrorMessage(), "manifest.tsv line 2: expected key<TAB>path");
}

TEST_F(AssetStoreTest, PendingRequestsFailWhenTheStoreGoes) {
  // Declared outside the block so that the handle outlives its store. The request is still pending
  // when the store is destroyed, which must fail it without running the callback.
  AssetHandle h;
  {
    ContentAssetStore store = MakeStore(Mode::NextPump);
    h = store.LoadAsset<TextAsset>("tbavailable");
    h.OnCompleted([h](const AssetHandle&) { ADD_FAILURE() << "no callback once the store is gone"; });
  }
  EXPECT_EQ(h.Status(), AsyncStatus::Failed);
  EXPECT_THROW(h.WaitForCompletion(), AssetError);
}

TEST_F(AssetStoreTest, DefaultContentFolderComesFromTheEnvironmentElseBesideTheExecutable) {
  {
    test::ScopedEnv env("VELLORAN_CONTENT_DIR", std::string("/srv/velloran/content"));
    EXPECT_EQ(ContentAssetStore::DefaultContentDir(), fs::path("/srv/velloran/content"));
  }
  // An empty optional stands for an unset variable. The first override has ended with its block,
  // so this one alone is in force and the fallback beside the executable is used.
  test::ScopedEnv env("VELLORAN_CONTENT_DIR", std::nullopt);
  // This binary is <build>/tests/...: the content of its own build tree, wherever that lies.
  EXPECT_EQ(fs::weakly_canonical(ContentAssetStore::DefaultContentDir()),
            fs::weakly_canonical(fs::path(VELLORAN_BINARY_DIR) / "content"));
}

TEST_F(AssetStoreTest, AFolderOfTableAssetsIsReadAsExportWritesIt) {
  test::TempDir dir;
  // The file lies directly in the content folder, with no tables folder around it, and the same
  // key must still find it.
  test::WriteFile(dir.Path() / "tbavailable.bytes", "flat");
  ContentAssetStore::Options so;
  so.contentDir = dir.Path();
  ContentAssetStore store(so);
  EXPECT_EQ(store.TextAssetPath("tbavailable"), fs::canonical(dir.Path()) / "tbavailable.bytes");
  const AssetHandle h = store.LoadAsset<TextAsset>("tbavailable");
  ASSERT_EQ(h.Status(), AsyncStatus::Succeeded);
}

}  // namespace
}  // namespace Engine
