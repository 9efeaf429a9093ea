/*
 * Runs the asset container against a real content store that reads a small folder made for each
 * test. A load goes from the container to the store, which counts its holds; the container keeps a
 * handle per key until that key is released or its entity is disposed. The tests therefore check
 * both sides, the container's handles and the store's counts. The store has to be in place before
 * the container is used and must still be there when the entities are disposed.
 */
#include "framework/asset_container.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/scene_object_pool.h"
#include "platform/content_asset_store.h"
#include "platform/scene.h"
#include "platform/template_registry.h"
#include "support/framework_fixture.h"

using namespace Velloran;
namespace fs = std::filesystem;

namespace {

class AssetTest : public testsupport::FrameworkFixture {
 protected:
  // Only systems listed here run. The destroy row is what makes disposing the entity give its
  // handles and instances back.
  TypeTable Catalogue() override {
    return {SystemRow<AssetContainerComponentAwakeSystem>(), SystemRow<AssetContainerComponentDestroySystem>()};
  }
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    dir = fs::temp_directory_path() / ("velloran_assets_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "tables");
    // The key "note" stands for this file: the tables folder and the .bytes ending are not part of
    // the key.
    std::ofstream(dir / "tables" / "note.bytes") << "hello";
    // Tab-separated key, width and height. The sprite test reads 64 and 48 back from this row,
    // with no image file present.
    std::ofstream(dir / "sprites.tsv") << "T_钱\t64\t48\n";
    templates.AddTemplate("Coin", [](Engine::SceneObject&) {});
    templates.AddTemplate("CoinKey", [](Engine::SceneObject&) {});
    Engine::ContentAssetStore::Options o;
    o.contentDir = dir;
    o.templates = &templates;
    store = std::make_unique<Engine::ContentAssetStore>(o);
    Engine::Assets::SetStore(store.get());
    FrameworkFixture::SetUp();
    Root::Instance();
    // The container sits on an entity of its own, so a test can dispose that entity without ending
    // the scene.
    container = Scene()->AddChild<Entity>()->AddComponent<AssetContainerComponent>();
  }
  void TearDown() override {
    // The entities go first, while the store is still set, because the container's destroy hands
    // its holds back to it. The global pointer is cleared before the store is deleted so that it
    // never dangles.
    FrameworkFixture::TearDown();
    Engine::SceneGraph::Instance().Reset();
    Engine::Assets::SetStore(nullptr);
    store.reset();
    fs::remove_all(dir);
  }
  fs::path dir;
  // The store keeps a pointer to this registry. Declared before the store, it is also destroyed
  // after it.
  Engine::TemplateRegistry templates;
  std::unique_ptr<Engine::ContentAssetStore> store;
  AssetContainerComponent* container = nullptr;
};

TEST_F(AssetTest, SpritesLoadThroughTheContainerLikeTheOtherKinds) {
  auto sprite = AssetContainerComponentSystem::LoadAsset<Engine::SpriteAsset>(container, "T_钱");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->Width(), 64);
  EXPECT_EQ(sprite->Height(), 48);
  EXPECT_EQ(store->HoldCount(Engine::AssetType::Sprite, "T_钱"), 1);
  AssetContainerComponentSystem::Release(container, "T_钱");
  EXPECT_EQ(store->HoldCount(Engine::AssetType::Sprite, "T_钱"), 0);
}

TEST_F(AssetTest, LoadsOnceReleasesAndReloads) {
  // An empty key yields null without an exception and leaves no handle behind.
  EXPECT_EQ(AssetContainerComponentSystem::LoadAsset<Engine::TextAsset>(container, ""), nullptr);
  EXPECT_EQ(container->handles.Count(), 0u);
  auto a = AssetContainerComponentSystem::LoadAsset<Engine::TextAsset>(container, "note");
  auto b = AssetContainerComponentSystem::LoadAsset<Engine::TextAsset>(container, "note");
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->Text(), "hello");
  // One release is enough after two loads: the container holds one handle per key and does not
  // count the loads.
  AssetContainerComponentSystem::Release(container, "note");
  EXPECT_FALSE(container->handles.Contains("note"));
  auto c = AssetContainerComponentSystem::LoadAsset<Engine::TextAsset>(container, "note");
  EXPECT_NE(c, nullptr);
}

TEST_F(AssetTest, WrongKindIsLoggedWithTheKeyAndThrown) {
  // Loads the key as text first, so the wrong kind is requested for a key that already has a
  // handle.
  AssetContainerComponentSystem::LoadAsset<Engine::TextAsset>(container, "note");
  EXPECT_THROW(AssetContainerComponentSystem::LoadAsset<Engine::TemplateAsset>(container, "note"), std::exception);
  ASSERT_FALSE(log->errors.empty());
  EXPECT_NE(log->errors.back().find(" note"), std::string::npos);
}

TEST_F(AssetTest, KeysOutsideTheContentFolderFail) {
  // The file really exists just above the content folder, so a key that reached it would load
  // instead of throwing.
  std::ofstream(dir.parent_path() / "secret.bytes") << "x";
  for (const char* key : {"../secret", "/etc/passwd", "tables/../../secret"})
    EXPECT_THROW(AssetContainerComponentSystem::LoadAsset<Engine::TextAsset>(container, key), std::exception) << key;
  fs::remove(dir.parent_path() / "secret.bytes");
}

TEST_F(AssetTest, HandlesAndInstancesAreReleasedWithTheirEntity) {
  AssetContainerComponentSystem::LoadAsset<Engine::TextAsset>(container, "note");
  Engine::SceneObject* kept = AssetContainerComponentSystem::Instantiate(container, "Coin", nullptr);
  Engine::SceneObject* released = AssetContainerComponentSystem::Instantiate(container, "Coin", nullptr);
  // The plain pointer is dead once the entity is disposed; the reference can still be asked
  // whether its object lives.
  Engine::SceneObjectRef keptRef = kept->Ref();
  // Handing back one of the two instances leaves a count of 1, so the disposal below has exactly
  // one instance to clean up.
  AssetContainerComponentSystem::ReleaseInstance(container, released);
  EXPECT_EQ(store->TrackedInstanceCount(), 1u);
  container->Parent()->Dispose();
  EXPECT_FALSE(keptRef.IsAlive());
  EXPECT_EQ(store->TrackedInstanceCount(), 0u);
  EXPECT_EQ(store->HoldCount(Engine::AssetType::Text, "note"), 0);
}

TEST_F(AssetTest, DeferredLoadCompletesOnTheNextPump) {
  store->SetCompletionMode(Engine::ContentAssetStore::CompletionMode::NextPump);
  std::shared_ptr<Engine::TextAsset> got;
  // The coroutine reaches its captures through this lambda object, so the lambda is a named local
  // that outlives the pump.
  auto load = [&]() -> ET::ETTask {
    got = co_await AssetContainerComponentSystem::LoadAssetAsync<Engine::TextAsset>(container, "note");
  };
  load().Forget();
  EXPECT_EQ(got, nullptr);
  store->Pump();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->Text(), "hello");
}

TEST_F(AssetTest, PoolReusesRecycledInstancesAndRefusesADoubleRecycle) {
  Game::AddSingleton<SceneObjectPoolContainer>();
  SceneObjectPoolContainer* pools = SceneObjectPoolContainer::Instance();
  EXPECT_EQ(pools->Fetch("Coin", nullptr), nullptr);
  EXPECT_TRUE(log->HasError("找不到对应Coin的对象池"));
  pools->AddNewPool("Coin");
  Engine::SceneObject& parent = Engine::SceneObject::Create("Parent");
  Engine::SceneObject* first = pools->Fetch("Coin", &parent);
  ASSERT_NE(first, nullptr);
  pools->Recycle(first);
  EXPECT_FALSE(first->ActiveSelf());
  log->Clear();
  // The second recycle must leave the pool unchanged. Had the instance been queued twice, the two
  // fetches below would both return it, which the final comparison of second and first rules out.
  pools->Recycle(first);
  EXPECT_TRUE(log->HasError("recycled twice"));
  Engine::SceneObject* again = pools->Fetch("Coin", &parent);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->ActiveSelf());
  EXPECT_EQ(again->Parent(), &parent);
  Engine::SceneObject* second = pools->Fetch("Coin", &parent);
  EXPECT_NE(second, first);
  // A pool made from a key other than its template's name never gets its instances back.
  Engine::SceneObject& plain = Engine::SceneObject::Create("Plain");
  log->Clear();
  pools->Recycle(&plain);
  EXPECT_TRUE(log->HasError("不是一个PooledSceneObject对象"));
}

}  // namespace
