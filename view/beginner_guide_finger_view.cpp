/*
 * Loads the tutorial finger for a view, shows or hides it, and releases it with the view. Load
 * picks the template key and starts a coroutine that stores the instance in fingerObject; until
 * then Show, Hide and Destroy find an empty reference and leave the scene alone. View and parent
 * can both vanish during the load, so the coroutine checks them again afterwards.
 */
#include "view/beginner_guide_finger_view.h"

#include <stdexcept>
#include <string>

#include "framework/asset_container.h"
#include "framework/root.h"
#include "view/wrap_canvas.h"

namespace Velloran {

namespace {

ET::ETTask LoadTask(EntityRef<BeginnerGuideFingerView> self, EBeginnerGuideFingerType type, std::string key,
                    Engine::SceneObject* parentTransform) {
  // Held as a reference so that the destruction of the parent can be noticed after the wait; the
  // raw pointer alone would still look valid.
  const Engine::SceneObjectRef parent(parentTransform);
  Engine::SceneObjectRef instance;
  try {
    instance = co_await AssetContainerComponentSystem::InstantiateAsync(AssetContainerComponentSystem::OfRootSceneOrThrow(), std::move(key), parentTransform,
                                                                        false);
  } catch (const std::exception&) {
    // A view or a parent disposed during the load (a world reset) ends it quietly.
    if (self.Get() == nullptr || (parentTransform != nullptr && !parent)) co_return;
    // Reached only while the view lives and its parent, if one was given, still exists: this is a
    // real load failure and goes to whoever awaits the task.
    throw;
  }
  Engine::SceneObject* finger = instance.Get();
  if (finger == nullptr) co_return;
  BeginnerGuideFingerView* view = self.Get();
  if (view == nullptr) {
    // Disposed while the instance was made: its destroy system had nothing to release.
    AssetContainerComponentSystem::ReleaseInstance(AssetContainerComponentSystem::OfRootSceneOrThrow(), finger);
    co_return;
  }
  view->fingerObject = instance;
  // The plain UI type gets no canvas wrapper, as it is shown inside a 2D window.
  if (type == EBeginnerGuideFingerType::UI3D || type == EBeginnerGuideFingerType::DragUI3D) {
    view->AddChild<WrapCanvas>(finger);
  }
}

}  // namespace

const char* BeginnerGuideFingerViewSystem::KeyOf(EBeginnerGuideFingerType type) {
  switch (type) {
    case EBeginnerGuideFingerType::UI:
      return "新手引导手势UI";
    case EBeginnerGuideFingerType::UI3D:
      return "新手引导手势UI3D";
    case EBeginnerGuideFingerType::DragUI3D:
      return "新手拖动引导手势UI3D";
  }
  throw std::out_of_range("eBeginnerGuideFingerType: " + std::to_string(static_cast<std::int32_t>(type)) +
                          " is not an EBeginnerGuideFingerType (0 to 2)");
}

ET::ETTask BeginnerGuideFingerViewSystem::Load(BeginnerGuideFingerView* self, EBeginnerGuideFingerType type,
                                               Engine::SceneObject* parentTransform) {
  // KeyOf runs before the coroutine is entered, so a bad type throws straight out of Load and not
  // through the task.
  return LoadTask(EntityRef<BeginnerGuideFingerView>(self), type, KeyOf(type), parentTransform);
}

void BeginnerGuideFingerViewSystem::Show(BeginnerGuideFingerView* self) {
  if (Engine::SceneObject* finger = self->fingerObject.Get()) finger->SetActive(true);
}

void BeginnerGuideFingerViewSystem::Hide(BeginnerGuideFingerView* self) {
  if (Engine::SceneObject* finger = self->fingerObject.Get()) finger->SetActive(false);
}

void BeginnerGuideFingerViewDestroySystem::Destroy(BeginnerGuideFingerView* self) {
  Engine::SceneObject* finger = self->fingerObject.Get();
  // Cleared before the release, so nothing can reach the finger through the view once it is handed
  // back.
  self->fingerObject.Reset();
  if (finger == nullptr) return;
  if (EntityScene* scene = Root::RootScene())
    if (auto* assets = scene->GetComponent<AssetContainerComponent>()) AssetContainerComponentSystem::ReleaseInstance(assets, finger);
}

}  // namespace Velloran
