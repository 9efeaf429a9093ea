// Root, GlobalComponent, AppFocusSingleton and CodeLoader.
#include "framework/app_focus.h"
#include "framework/asset_container.h"
#include "framework/code_loader.h"
#include "framework/event_system.h"
#include "framework/framework_events.h"
#include "framework/game.h"
#include "framework/global_component.h"
#include "framework/root.h"
#include "platform/event_system.h"
#include "platform/scene.h"

namespace Velloran {

// --- Root --------------------------------------------------------------------

void Root::Awake() {
  // A null parent makes this the top of the entity tree. It has to exist before the two components
  // below can be attached to it.
  entityScene = EntitySceneFactory::CreateScene("RootScene", nullptr);
  entityScene->AddComponent<GlobalComponent>();
  entityScene->AddComponent<AssetContainerComponent>();
}

void Root::Dispose() {
  if (entityScene) {
    // The local Ref holds the scene until its Dispose has returned, so the teardown doesn't depend
    // on the member.
    Ref<EntityScene> scene = std::move(entityScene);
    scene->Dispose();
  }
  allEntities.Clear();
  // Instance is a plain pointer into the scene disposed above, so it is cleared here rather than
  // left dangling.
  GlobalComponent::Instance = nullptr;
}

// --- GlobalComponent -----------------------------------------------------------

GlobalComponent* GlobalComponent::Instance = nullptr;

void GlobalComponentAwakeSystem::Awake(GlobalComponent* self) {
  GlobalComponent::Instance = self;
  // Launcher::OnAwake builds this object before OnStart registers any singleton. If it isn't
  // found, Trans and EventSystem both stay null.
  self->Trans = Engine::SceneGraph::Instance().Find("/Launcher", true);
  if (self->Trans) {
    if (Engine::SceneObject* events = self->Trans->FindChild("EventSystem"))
      self->EventSystem = events->GetBehaviour<Engine::EventSystem>();
  }
}

// --- AppFocusSingleton ----------------------------------------------------------

void AppFocusSingleton::Focus(bool hasFocus) {
  // Dropped when there is no root scene: this singleton is registered before CodeLoader adds Root.
  if (EntityScene* scene = Root::RootScene())
    EntityEventSystem::Instance()->Publish(scene, AppFocusEvent{hasFocus});
}

void AppFocusSingleton::Pause(bool pauseStatus) {
  if (EntityScene* scene = Root::RootScene())
    EntityEventSystem::Instance()->Publish(scene, AppPauseEvent{pauseStatus});
}

// --- CodeLoader -----------------------------------------------------------------

namespace {
// A function-local static is built on first use, so SetTypeTable works even when called during
// static initialisation.
std::function<TypeTable()>& TypeTableProvider() {
  static std::function<TypeTable()> provider;
  return provider;
}
}  // namespace

void CodeLoader::SetTypeTable(std::function<TypeTable()> provider) { TypeTableProvider() = std::move(provider); }

void CodeLoader::Start() {
  // With no provider set, an empty table is filed instead of calling an empty std::function, which
  // would throw.
  TypeTable table = TypeTableProvider() ? TypeTableProvider()() : TypeTable{};
  // Goes before StartAsync, because Root's Awake adds components whose awake systems are listed in
  // this table.
  EntityEventSystem::Instance()->AddTypes(std::move(table));
  StartAsync().Forget();
}

ET::ETTask CodeLoader::StartAsync() {
  // Root comes first because the event below is published on its scene.
  Game::AddSingleton<Root>();
  co_await EntityEventSystem::Instance()->PublishAsync(Root::RootScene(), CodeLoadCompleteEvent{});
}

}  // namespace Velloran
