#pragma once
// ESStarBar: a row of star items (an ImageSwitcher each: sprite 0 lit, 1 unlit) instantiated into
// the group "EG_StarGroup" or another parent; Refresh lights the first `star` of them.
#include <string>
#include <vector>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "platform/rect_transform.h"
#include "platform/scene_object.h"
#include "ui/image_switcher.h"
#include "ui/view_binding.h"

namespace Velloran {

class ESStarBarViewComponent final : public ViewComponentOf<ESStarBarViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"EG_StarGroupRectTransform", "EG_StarGroup", "RectTransform"}};
  Engine::RectTransform* EG_StarGroupRectTransform() { return Element<Engine::RectTransform>(0); }
};

class ESStarBar final : public Entity, public IDestroy {
 public:
  using ViewComponentType = ESStarBarViewComponent;
  static constexpr const char* kItemKey = "星级条项";  // the star item template of the game
  std::vector<Engine::BehaviourRef<ImageSwitcher>> imageSwitcherList;
  std::vector<Engine::SceneObjectRef> instances;  // the items instantiated, released on disposal

  ESStarBarViewComponent* View() const { return GetComponent<ESStarBarViewComponent>(); }
};

class ESStarBarSystem {
 public:
  // `count` times: instantiates `key` under `parent` through the root scene's asset container
  // (one after the other) and appends its ImageSwitcher. Stops quietly, releasing an instance
  // that arrives late, when the bar is disposed meanwhile; an instance without an ImageSwitcher
  // throws std::logic_error naming the key.
  static ET::ETTask SetupItems(ESStarBar* self, std::string key, Engine::SceneObject* parent, int count);
  // Switcher i shows sprite 0 when i < star, else sprite 1.
  static void Refresh(ESStarBar* self, int star);
};

// Releases every instance through the root scene's asset container and clears the list.
class ESStarBarDestroySystem final : public DestroySystem<ESStarBar> {
 protected:
  void Destroy(ESStarBar* self) override;
};

}  // namespace Velloran
