/*
 * Builds a row of stars by loading items one at a time, then lights the first few of them.
 * SetupItems is a coroutine that appends to the bar's two lists after each load, Refresh walks the
 * switchers loaded so far, and Destroy releases the instances. Calling Refresh before the loading
 * ends leaves later items unset.
 */
#include "ui/es_star_bar.h"

#include <stdexcept>

#include "framework/asset_container.h"
#include "framework/root.h"

namespace Velloran {

ET::ETTask ESStarBarSystem::SetupItems(ESStarBar* self, std::string key, Engine::SceneObject* parent,
                                       int count) {
  // The bar and the parent can both disappear while an await is pending, so only references are
  // kept across it; `key` is taken by value for the same reason.
  const EntityRef<ESStarBar> ref(self);
  const Engine::SceneObjectRef parentRef = parent ? parent->Ref() : Engine::SceneObjectRef();
  for (int i = 0; i < count; ++i) {
    // Looked up anew for each item, since the container may be gone after the previous await.
    AssetContainerComponent* assets = AssetContainerComponentSystem::OfRootScene();
    if (assets == nullptr) co_return;
    const Engine::SceneObjectRef item =
        co_await AssetContainerComponentSystem::InstantiateAsync(assets, key, parentRef.Get());
    ESStarBar* bar = ref.Get();
    // Destroy has already gone through the instance list, and this item never entered it, so it
    // has to be released here.
    if (bar == nullptr) {
      if (AssetContainerComponent* a = AssetContainerComponentSystem::OfRootScene(); a != nullptr && item.IsAlive())
        AssetContainerComponentSystem::ReleaseInstance(a, item.Get());
      co_return;
    }
    Engine::SceneObject* object = item.Get();
    if (object == nullptr) co_return;
    // Recorded before the switcher check, so that an item that makes the check throw is still
    // released by Destroy.
    bar->instances.push_back(item);
    ImageSwitcher* switcher = object->GetBehaviour<ImageSwitcher>();
    if (switcher == nullptr) throw std::logic_error("star item has no ImageSwitcher: " + key);
    bar->imageSwitcherList.emplace_back(switcher);
  }
}

void ESStarBarSystem::Refresh(ESStarBar* self, int star) {
  // With star = 2 and three items the sprites are 0, 0, 1; a star of 0 or less leaves the whole
  // row unlit.
  for (std::size_t i = 0; i < self->imageSwitcherList.size(); ++i)
    if (ImageSwitcher* s = self->imageSwitcherList[i].Get()) s->Show(static_cast<int>(i) < star ? 0 : 1);
}

void ESStarBarDestroySystem::Destroy(ESStarBar* self) {
  if (AssetContainerComponent* assets = AssetContainerComponentSystem::OfRootScene())
    for (const Engine::SceneObjectRef& item : self->instances)
      if (Engine::SceneObject* o = item.Get()) AssetContainerComponentSystem::ReleaseInstance(assets, o);
  self->instances.clear();
  self->imageSwitcherList.clear();
}

}  // namespace Velloran
