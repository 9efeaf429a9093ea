#pragma once
// Scroll_ItemResearchInfo: one row of the research list, bound to a list cell by BindTrans. It
// shows a research item's icon, title, description, level, progress and total bonus, with the
// money price (gray with the ad button beside it when short) or the max badge at the last step.
#include <vector>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "model/research_item.h"
#include "platform/scene_object.h"
#include "platform/ui_graphics.h"
#include "ui/es_kit_buttons.h"
#include "ui/simple_widgets.h"
#include "ui/view_binding.h"

namespace Velloran {

class Scroll_ItemResearchInfoViewComponent final : public ViewComponentOf<Scroll_ItemResearchInfoViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"E_ResearchIconImage", "E_Panel/E_ResearchIcon", "Image"},
      {"E_LevelTextText", "E_Panel/E_LevelText", "Label"},
      {"E_ResearchNameText", "E_Panel/MiddleArea/E_ResearchName", "Label"},
      {"E_ResearchDescText", "E_Panel/MiddleArea/E_ResearchDesc", "Label"},
      {"E_ProgressBarImage", "E_Panel/MiddleArea/Progress/E_ProgressBar", "Image"},
      {"E_TotalAddValueTextText", "E_Panel/MiddleArea/Progress/E_TotalAddValueText", "Label"},
      {"ESAdBtn", "E_Panel/ES_AdBtn", "ESAdBtn"},
      {"ESGemBtn", "E_Panel/ES_GemBtn", "ESGemBtn"},
      {"ESGemGrayBtn", "E_Panel/ES_GemGrayBtn", "ESGemGrayBtn"},
      {"ESMoneyBtn", "E_Panel/ES_MoneyBtn", "ESMoneyBtn"},
      {"ESMoneyGrayBtn", "E_Panel/ES_MoneyGrayBtn", "ESMoneyGrayBtn"},
      {"E_MAXImage", "E_Panel/E_MAX", "Image"},
  };
  Engine::Image* E_ResearchIconImage() { return Element<Engine::Image>(0); }
  Engine::Label* E_LevelTextText() { return Element<Engine::Label>(1); }
  Engine::Label* E_ResearchNameText() { return Element<Engine::Label>(2); }
  Engine::Label* E_ResearchDescText() { return Element<Engine::Label>(3); }
  Engine::Image* E_ProgressBarImage() { return Element<Engine::Image>(4); }
  Engine::Label* E_TotalAddValueTextText() { return Element<Engine::Label>(5); }
  Velloran::ESAdBtn* ESAdBtn() { return Widget<Velloran::ESAdBtn>(6); }
  Velloran::ESGemBtn* ESGemBtn() { return Widget<Velloran::ESGemBtn>(7); }
  Velloran::ESGemGrayBtn* ESGemGrayBtn() { return Widget<Velloran::ESGemGrayBtn>(8); }
  Velloran::ESMoneyBtn* ESMoneyBtn() { return Widget<Velloran::ESMoneyBtn>(9); }
  Velloran::ESMoneyGrayBtn* ESMoneyGrayBtn() { return Widget<Velloran::ESMoneyGrayBtn>(10); }
  Engine::Image* E_MAXImage() { return Element<Engine::Image>(11); }
};

// A row entity, taken from the entity pool for each fill of the list. Its view component is made
// by the first BindTrans; binding another cell object drops every cached element first.
class Scroll_ItemResearchInfo final : public Entity {
 public:
  using ViewComponentType = Scroll_ItemResearchInfoViewComponent;
  EntityRef<ResearchItem> research;  // the item shown (not owned)

  Scroll_ItemResearchInfoViewComponent* View() const { return GetComponent<Scroll_ItemResearchInfoViewComponent>(); }
  Scroll_ItemResearchInfo* BindTrans(Engine::SceneObject& trans);
};

class Scroll_ItemResearchInfoSystem {
 public:
  // Clears the money, gem and ad buttons' click listeners (a pooled cell object keeps those of an
  // earlier row), then binds money -> OnMoney, gem -> OnGem, ad -> OnAd.
  static void RegisterUIEvent(Scroll_ItemResearchInfo* self);
  // Shows items[index] (nothing when the index is outside the list) in the money pattern.
  static void RefreshInScrollView(Scroll_ItemResearchInfo* self, int index, const std::vector<ResearchItem*>& items);
  // The money price when affordable, else its gray twin with the ad button; at the last step
  // (NextId <= 0) no button and the max badge.
  static void RefreshMoneyPattern(Scroll_ItemResearchInfo* self);
  // Icon, title, description and the gem price (gray when short); the money pair and ad hidden.
  static void RefreshGemPattern(Scroll_ItemResearchInfo* self);
  // Only the ad button.
  static void RefreshAdPattern(Scroll_ItemResearchInfo* self);
  static void OnMoney(Scroll_ItemResearchInfo* self);
  static void OnGem(Scroll_ItemResearchInfo* self);
  // A rewarded ad (granted at once while ads are removed) whose success levels the item up for free.
  static void OnAd(Scroll_ItemResearchInfo* self);
  // The upgrade sound and ResearchUpgradeSuccessEvent, both through the root scene only: the
  // level-up's own events have already rebuilt the list and disposed the clicked row.
  static void OnResearchUpgradeSuccess(EntityScene* scene);
};

// Disposes the row's widgets, forgets its cached elements and its item, so that the entity taken
// again from the pool starts empty.
class Scroll_ItemResearchInfoDestroySystem final : public DestroySystem<Scroll_ItemResearchInfo> {
 protected:
  void Destroy(Scroll_ItemResearchInfo* self) override;
};

}  // namespace Velloran
