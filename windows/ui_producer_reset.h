#pragma once
// UIProducerReset: the reset offer of a producer that has reached its reset threshold, opened by
// the reset button of its upgrade panels. It shows the stage (resets done) and the present profit
// multiplier, and offers the reset by its button pattern: the collect button for the first reset
// that can be paid, else the rewarded ad while ads are enabled, else the gem price (its gray twin,
// which opens the store, when short). Every gem change redraws the buttons while `producer` is set.
#include "framework/entity.h"
#include "model/producer.h"
#include "platform/ui_graphics.h"
#include "ui/es_close_widgets.h"
#include "ui/es_kit_buttons.h"
#include "ui/simple_widgets.h"
#include "ui/view_binding.h"
#include "ui/window_event_handler.h"

namespace Velloran {

class UIProducerResetViewComponent final : public ViewComponentOf<UIProducerResetViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESCloseBtn1", "ES_CloseBtn1", "ESCloseBtn1"},
      {"ESBlackBGClose", "ES_BlackBGClose", "ESBlackBGClose"},
      {"ESAdBtn", "ES_AdBtn", "ESAdBtn"},
      {"ESGemBtn", "ES_GemBtn", "ESGemBtn"},
      {"ESGemGrayBtn", "ES_GemGrayBtn", "ESGemGrayBtn"},
      {"ESGetBtn", "ES_GetBtn", "ESGetBtn"},
      {"E_CenterImageImage", "E_CenterImage", "Image"},
      {"E_ResetTextText", "E_ResetText", "Label"},
      {"E_DescTextText", "E_DescText", "Label"},
      {"E_TitleTextText", "Bg2/TitleBG/E_TitleText", "Label"},
  };
  Velloran::ESCloseBtn1* ESCloseBtn1() { return Widget<Velloran::ESCloseBtn1>(0); }
  Velloran::ESBlackBGClose* ESBlackBGClose() { return Widget<Velloran::ESBlackBGClose>(1); }
  Velloran::ESAdBtn* ESAdBtn() { return Widget<Velloran::ESAdBtn>(2); }
  Velloran::ESGemBtn* ESGemBtn() { return Widget<Velloran::ESGemBtn>(3); }
  Velloran::ESGemGrayBtn* ESGemGrayBtn() { return Widget<Velloran::ESGemGrayBtn>(4); }
  Velloran::ESGetBtn* ESGetBtn() { return Widget<Velloran::ESGetBtn>(5); }
  Engine::Image* E_CenterImageImage() { return Element<Engine::Image>(6); }
  Engine::Label* E_ResetTextText() { return Element<Engine::Label>(7); }
  Engine::Label* E_DescTextText() { return Element<Engine::Label>(8); }
  Engine::Label* E_TitleTextText() { return Element<Engine::Label>(9); }
};

class UIProducerReset final : public Entity {
 public:
  using ViewComponentType = UIProducerResetViewComponent;
  // The producer offered; cleared by the window's own close path, not by the close widgets.
  EntityRef<Producer> producer;

  UIProducerResetViewComponent* View() const { return GetComponent<UIProducerResetViewComponent>(); }
};

class UIProducerResetSystem {
 public:
  // The two close widgets hide the window; ad -> OnAd, gem -> OnGem, collect -> OnGet; the gray
  // gem button opens the store.
  static void RegisterUIEvent(UIProducerReset* self);
  // The close widgets take this window. A Producer becomes `producer`: the sprite of the
  // TbProducerReset row of its reset count + 1 (std::out_of_range naming the table when there is
  // none), "Stage {0}", "Profits + {0}%", RefreshButton. Anything else keeps the previous content.
  static void ShowWindow(UIProducerReset* self, Entity* contextData);
  // The button pattern of `producer` (nothing while it is unset or gone).
  static void RefreshButton(UIProducerReset* self);
  // The reset, paid in gems when it can be; then OnClose whatever the result.
  static void OnGet(UIProducerReset* self);
  static void OnGem(UIProducerReset* self);
  // A rewarded ad (granted at once while ads are removed) whose success resets for free and closes.
  static void OnAd(UIProducerReset* self);
  // `producer` cleared, the window hidden.
  static void OnClose(UIProducerReset* self);
  // Releases the sprite of every TbProducerReset row.
  static void BeforeUnload(UIProducerReset* self);
};

class UIProducerResetEventHandler final : public SystemWindowEventHandler<UIProducerReset, UIProducerResetSystem> {};

}  // namespace Velloran
