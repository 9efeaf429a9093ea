#pragma once
// UIReward: the popup that shows what a purchase granted: the reward's main
// image, its description and one line per reward info of PrefabType One.
// Every hide releases the image, returns the lines to their pool and ends the
// wait Wait_UIRewardHide.
#include <string>
#include <vector>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "model/reward.h"
#include "platform/rect_transform.h"
#include "platform/ui_graphics.h"
#include "ui/es_close_btn2.h"
#include "ui/es_reward_item1.h"
#include "ui/view_binding.h"
#include "ui/window_event_handler.h"

namespace Velloran {

class UIRewardViewComponent final : public ViewComponentOf<UIRewardViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESCloseBtn2", "E_Bg/ES_CloseBtn2", "ESCloseBtn2"},
      {"E_MainImageImage", "E_Bg/EG_BigImageRoot/E_MainImage", "Image"},
      {"E_DescTextText", "E_Bg/Group/E_DescText", "Label"},
      {"EG_RewardGroupRectTransform", "E_Bg/Group/EG_RewardGroup", "RectTransform"},
      {"E_BgImage", "E_Bg", "Image"},
      {"EG_BigImageRootRectTransform", "E_Bg/EG_BigImageRoot", "RectTransform"},
      {"E_GlowImageImage", "E_Bg/EG_BigImageRoot/E_GlowImage", "Image"},
  };
  Velloran::ESCloseBtn2* ESCloseBtn2() { return Widget<Velloran::ESCloseBtn2>(0); }
  Engine::Image* E_MainImageImage() { return Element<Engine::Image>(1); }
  Engine::Label* E_DescTextText() { return Element<Engine::Label>(2); }
  Engine::RectTransform* EG_RewardGroupRectTransform() { return Element<Engine::RectTransform>(3); }
  Engine::Image* E_BgImage() { return Element<Engine::Image>(4); }
  Engine::RectTransform* EG_BigImageRootRectTransform() { return Element<Engine::RectTransform>(5); }
  Engine::Image* E_GlowImageImage() { return Element<Engine::Image>(6); }
};

class UIReward final : public Entity {
 public:
  using ViewComponentType = UIRewardViewComponent;
  EntityRef<Reward> reward;                             // the reward shown; empty while hidden (not owned)
  std::vector<EntityRef<ESRewardItem1>> esRewardItemList;  // the lines made for it (children)
  std::string mainImagePath;                            // the sprite the show loaded, released by the hide

  UIRewardViewComponent* View() const { return GetComponent<UIRewardViewComponent>(); }
};

class UIRewardSystem {
 public:
  // The close button hides this window.
  static void RegisterUIEvent(UIReward* self);
  // The close button takes this window. A Reward as contextData becomes `reward` and is drawn:
  // the main image, the description (hidden when empty), and the reward group (hidden without
  // infos) with one ESRewardItem1 per info of PrefabType One; Two adds nothing. Anything else
  // draws nothing. Throws std::out_of_range naming the info for any other PrefabType, after the
  // lines before it were made.
  static void ShowWindow(UIReward* self, Entity* contextData);
  // Releases the shown image, disposes the lines, empties `reward`, then ends the wait.
  static void HideWindow(UIReward* self);
  // Shows the popup of `self`'s scene with `reward` and completes once it is hidden (at once
  // without a window manager).
  static ET::ETTask ShowAndWait(Entity* self, Reward* reward);
};

class UIRewardEventHandler final : public SystemWindowEventHandler<UIReward, UIRewardSystem> {};

}  // namespace Velloran
