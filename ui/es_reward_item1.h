#pragma once
// ESRewardItem1: one reward line (icon and amount) on its own pooled template "ES_RewardItem1",
// fetched by Set under a parent and returned to the pool on disposal. An owner may instead bind
// it to a node of its own template through its getter; Set is then not used.
#include <string>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "model/reward.h"
#include "platform/scene_object.h"
#include "platform/ui_graphics.h"
#include "ui/view_binding.h"

namespace Velloran {

class ESRewardItem1ViewComponent final : public ViewComponentOf<ESRewardItem1ViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"E_IconImage", "E_Icon", "Image"},
      {"E_RewardTextText", "E_RewardText", "Label"},
      {"E_BgImage", "E_Bg", "Image"},
  };
  Engine::Image* E_IconImage() { return Element<Engine::Image>(0); }
  Engine::Label* E_RewardTextText() { return Element<Engine::Label>(1); }
  Engine::Image* E_BgImage() { return Element<Engine::Image>(2); }
};

class ESRewardItem1 final : public Entity, public IAwake, public IDestroy {
 public:
  using ViewComponentType = ESRewardItem1ViewComponent;
  static constexpr const char* kTemplateKey = "ES_RewardItem1";
  EntityRef<RewardInfo> data;                 // the reward line shown (not owned)
  std::string itemPrefabPath = kTemplateKey;  // the pool's template key
  Engine::SceneObjectRef itemObj;             // the instance fetched by Set, if any

  ESRewardItem1ViewComponent* View() const { return GetComponent<ESRewardItem1ViewComponent>(); }
};

class ESRewardItem1System {
 public:
  // Fetches an instance under `parent` (returning one fetched before), binds the view to it and
  // shows the line: the icon is the sprite Img1Path of its row, the label ToUnit(IntValue1, 1000, 3).
  static void Set(ESRewardItem1* self, Engine::SceneObject* parent, RewardInfo* info);
};

// Makes sure the pool of itemPrefabPath exists.
class ESRewardItem1AwakeSystem final : public AwakeSystem<ESRewardItem1> {
 protected:
  void Awake(ESRewardItem1* self) override;
};

// The fetched instance, if any, goes back to the pool.
class ESRewardItem1DestroySystem final : public DestroySystem<ESRewardItem1> {
 protected:
  void Destroy(ESRewardItem1* self) override;
};

}  // namespace Velloran
