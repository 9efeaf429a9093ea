#pragma once
// The main HUD's widget families (the side-bar offers, messages and the speed-up countdown are in
// es_side_bar_ad.h and es_flying_object.h): the currency bar, the store, no-ads, setting and sale
// buttons, the income label, the next-line shortcut, the gems-for-ad button, the world buttons
// and the world progress bar with its pooled markers. Each is an entity with its view component
// (one binding table) and a static system; a widget whose node is missing does nothing for it.
#include <string>
#include <vector>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "platform/rect_transform.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "ui/es_progress_bar_with_item.h"
#include "ui/simple_widgets.h"
#include "ui/view_binding.h"
#include "model/wrap_wait_timer.h"
#include "monetisation/gem_trade_ad_item.h"
#include "view/beginner_guide_finger_view.h"

namespace Velloran {

// A family that is one button on node N (its image alongside).
#define VELLORAN_HUD_BUTTON_FAMILY(F, N)                                                           \
  class F##ViewComponent final : public ViewComponentOf<F##ViewComponent> {                        \
   public:                                                                                         \
    static constexpr Engine::BindingRow kRows[] = {{#N "Button", #N, "Button"},                    \
                                                   {#N "Image", #N, "Image"}};                     \
    Engine::Button* Button() { return Element<Engine::Button>(0); }                                \
    Engine::Image* ButtonImage() { return Element<Engine::Image>(1); }                             \
  };

VELLORAN_HUD_BUTTON_FAMILY(ESStoreBtn, E_StoreButton)
VELLORAN_HUD_BUTTON_FAMILY(ESNoAdBtn, E_NoAdButton)
VELLORAN_HUD_BUTTON_FAMILY(ESSettingBtn, E_SettingButton)
VELLORAN_HUD_BUTTON_FAMILY(ESNextWorldBtn, E_NextWorldButton)
VELLORAN_HUD_BUTTON_FAMILY(ESNextNewWorldBtn, E_NextWorldButton)
VELLORAN_HUD_BUTTON_FAMILY(ESPreWorldBtn, E_PreWorldButton)
#undef VELLORAN_HUD_BUTTON_FAMILY

class ESCurrencyBarViewComponent final : public ViewComponentOf<ESCurrencyBarViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"E_MoneyBgImage", "E_MoneyBg", "Image"},
      {"ESMoneyText", "E_MoneyBg/ES_MoneyText", "ESMoneyText"},
      {"E_MoneyInGameStoreButtonButton", "E_MoneyBg/Btn/E_MoneyInGameStoreButton", "Button"},
      {"E_MoneyInGameStoreButtonImage", "E_MoneyBg/Btn/E_MoneyInGameStoreButton", "Image"},
      {"E_FlyMoneyTransImage", "E_MoneyBg/E_FlyMoneyTrans", "Image"},
      {"E_GemBgImage", "E_GemBg", "Image"},
      {"ESGemText", "E_GemBg/ES_GemText", "ESGemText"},
      {"E_GemInGameStoreButtonButton", "E_GemBg/Btn/E_GemInGameStoreButton", "Button"},
      {"E_GemInGameStoreButtonImage", "E_GemBg/Btn/E_GemInGameStoreButton", "Image"},
      {"E_FlyGemTransImage", "E_GemBg/E_FlyGemTrans", "Image"},
  };
  Engine::Image* E_MoneyBgImage() { return Element<Engine::Image>(0); }
  Velloran::ESMoneyText* ESMoneyText() { return Widget<Velloran::ESMoneyText>(1); }
  Engine::Button* E_MoneyInGameStoreButtonButton() { return Element<Engine::Button>(2); }
  Engine::Image* E_FlyMoneyTransImage() { return Element<Engine::Image>(4); }
  Engine::Image* E_GemBgImage() { return Element<Engine::Image>(5); }
  Velloran::ESGemText* ESGemText() { return Widget<Velloran::ESGemText>(6); }
  Engine::Button* E_GemInGameStoreButtonButton() { return Element<Engine::Button>(7); }
  Engine::Image* E_FlyGemTransImage() { return Element<Engine::Image>(9); }
};

class ESSaleBtnViewComponent final : public ViewComponentOf<ESSaleBtnViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"E_SaleButtonButton", "E_SaleButton", "Button"},
      {"E_SaleButtonImage", "E_SaleButton", "Image"},
      {"ESMoneyText", "E_SaleButton/ES_MoneyText", "ESMoneyText"},
      {"E_SaleTextText", "E_SaleButton/E_SaleText", "Label"},
  };
  Engine::Button* E_SaleButtonButton() { return Element<Engine::Button>(0); }
  Velloran::ESMoneyText* ESMoneyText() { return Widget<Velloran::ESMoneyText>(2); }
};

class ESTotalIncomePerSecondInfoViewComponent final
    : public ViewComponentOf<ESTotalIncomePerSecondInfoViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"E_TotalIncomePerSecondTextText", "E_TotalIncomePerSecondText", "Label"}};
  Engine::Label* E_TotalIncomePerSecondTextText() { return Element<Engine::Label>(0); }
};

class ESNewProductionLineUnlockInfoViewComponent final
    : public ViewComponentOf<ESNewProductionLineUnlockInfoViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"E_NewProductionLineUnlockInfoButtonButton", "E_NewProductionLineUnlockInfoButton", "Button"},
      {"E_NewProductionLineUnlockInfoButtonImage", "E_NewProductionLineUnlockInfoButton", "Image"},
      {"E_NewProductionLineUnlockInfoTextText",
       "E_NewProductionLineUnlockInfoButton/E_NewProductionLineUnlockInfoText", "Label"},
  };
  Engine::Button* E_NewProductionLineUnlockInfoButtonButton() { return Element<Engine::Button>(0); }
};

class ESStoreAdGemViewComponent final : public ViewComponentOf<ESStoreAdGemViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"E_StoreAdGemBtnButton", "E_StoreAdGemBtn", "Button"},
      {"E_StoreAdGemBtnImage", "E_StoreAdGemBtn", "Image"},
      {"ESGemText", "E_StoreAdGemBtn/ES_GemText", "ESGemText"},
      {"ESAdText", "E_StoreAdGemBtn/ES_AdText", "ESAdText"},
  };
  Engine::Button* E_StoreAdGemBtnButton() { return Element<Engine::Button>(0); }
};

class ESWorldProgressBarViewComponent final : public ViewComponentOf<ESWorldProgressBarViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESProgressBarWithItem", "ES_ProgressBarWithItem", "ESProgressBarWithItem"}};
  Velloran::ESProgressBarWithItem* ESProgressBarWithItem() { return Widget<Velloran::ESProgressBarWithItem>(0); }
};

class ESWorldProgressBarItemViewComponent final : public ViewComponentOf<ESWorldProgressBarItemViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {{"E_TextText", "Image/E_Text", "Label"}};
  Engine::Label* E_TextText() { return Element<Engine::Label>(0); }
};

// The widget entities. Each reaches its model objects from its root scene.
#define VELLORAN_HUD_WIDGET(F)                                                   \
  class F final : public Entity {                                                \
   public:                                                                       \
    using ViewComponentType = F##ViewComponent;                                  \
    F##ViewComponent* View() const { return GetComponent<F##ViewComponent>(); }  \
  };
VELLORAN_HUD_WIDGET(ESCurrencyBar)
VELLORAN_HUD_WIDGET(ESStoreBtn)
VELLORAN_HUD_WIDGET(ESNoAdBtn)
VELLORAN_HUD_WIDGET(ESSettingBtn)
VELLORAN_HUD_WIDGET(ESTotalIncomePerSecondInfo)
VELLORAN_HUD_WIDGET(ESNewProductionLineUnlockInfo)
VELLORAN_HUD_WIDGET(ESNextWorldBtn)
VELLORAN_HUD_WIDGET(ESPreWorldBtn)
VELLORAN_HUD_WIDGET(ESWorldProgressBarItem)
#undef VELLORAN_HUD_WIDGET

class ESSaleBtn final : public Entity {
 public:
  using ViewComponentType = ESSaleBtnViewComponent;
  EntityRef<BeginnerGuideFingerView> beginnerGuideFingerView;
  bool fingerMade = false;  // a finger is made at most once per widget
  ESSaleBtnViewComponent* View() const { return GetComponent<ESSaleBtnViewComponent>(); }
};

class ESStoreAdGem final : public Entity {
 public:
  using ViewComponentType = ESStoreAdGemViewComponent;
  EntityRef<GemTradeAdItem> data;
  EntityRef<WrapWaitTimer> waitTimer;  // the reappear wait, added by RegisterUIEvent
  ESStoreAdGemViewComponent* View() const { return GetComponent<ESStoreAdGemViewComponent>(); }
};

class ESNextNewWorldBtn final : public Entity {
 public:
  using ViewComponentType = ESNextNewWorldBtnViewComponent;
  bool isShowNextWorldGuide = false;
  ESNextNewWorldBtnViewComponent* View() const { return GetComponent<ESNextNewWorldBtnViewComponent>(); }
};

class ESWorldProgressBar final : public Entity {
 public:
  using ViewComponentType = ESWorldProgressBarViewComponent;
  static constexpr const char* kItemPath = "ES_WorldProgressBarItem";
  std::string itemPath = kItemPath;
  std::vector<EntityRef<ESWorldProgressBarItem>> items;  // children, one per marker shown
  ESWorldProgressBarViewComponent* View() const { return GetComponent<ESWorldProgressBarViewComponent>(); }
};

// --- systems ------------------------------------------------------------------------------------

class ESCurrencyBarSystem {
 public:
  // The money and gem store buttons open the store.
  static void RegisterUIEvent(ESCurrencyBar* self);
  static void ShowWindow(ESCurrencyBar* self, Entity* contextData);
  // "E_MoneyBg" shown iff money was ever got; the money text is the wallet's.
  static void RefreshMoney(ESCurrencyBar* self);
  // "E_GemBg" shown iff a gem was ever got; the gem text is the wallet's.
  static void RefreshDiamond(ESCurrencyBar* self);
  static void Refresh(ESCurrencyBar* self);
};

class ESStoreBtnSystem {
 public:
  static void RegisterUIEvent(ESStoreBtn* self);
  static void ShowWindow(ESStoreBtn* self, Entity* contextData);
  // Shown iff the store feature is active.
  static void Refresh(ESStoreBtn* self);
};

class ESNoAdBtnSystem {
 public:
  static void RegisterUIEvent(ESNoAdBtn* self);
  static void ShowWindow(ESNoAdBtn* self, Entity* contextData);
  // Hidden while ads are enabled; otherwise shown iff the no-ads feature is active.
  static void Refresh(ESNoAdBtn* self);
};

class ESSettingBtnSystem {
 public:
  // A click awaits the settings window.
  static void RegisterUIEvent(ESSettingBtn* self);
};

class ESSaleBtnSystem {
 public:
  static void RegisterUIEvent(ESSaleBtn* self);
  static void ShowWindow(ESSaleBtn* self, Entity* contextData);
  // Shown iff the current world's sale money >= 0, which it shows; then RefreshGuide.
  static void Refresh(ESSaleBtn* self);
  // The guide finger while the player never collected and sale money is above 0 (made once).
  static void RefreshGuide(ESSaleBtn* self);
  // The sale collection: the world's sale money into the wallet; with money collected, the
  // first-collection flag, a refresh, coin particles and the money sound.
  static void OnSale(ESSaleBtn* self);
};

class ESTotalIncomePerSecondInfoSystem {
 public:
  static void ShowWindow(ESTotalIncomePerSecondInfo* self, Entity* contextData);
  // Shown iff money was ever got; the label ("{0}/sec" of the current world's income per
  // second in units) is written in either case.
  static void Refresh(ESTotalIncomePerSecondInfo* self);
};

class ESNewProductionLineUnlockInfoSystem {
 public:
  static void RegisterUIEvent(ESNewProductionLineUnlockInfo* self);
  static void ShowWindow(ESNewProductionLineUnlockInfo* self, Entity* contextData);
  // Shown iff the next line can be unlocked and its node is farther than 18 from the camera; a
  // next line without a view keeps the button as it is.
  static void Refresh(ESNewProductionLineUnlockInfo* self);
  // Hides the button and glides the camera's target y to the next line's (+5), clamped.
  static void OnNew(ESNewProductionLineUnlockInfo* self);
};

class ESStoreAdGemSystem {
 public:
  // Adds the reappear wait; a click claims.
  static void RegisterUIEvent(ESStoreAdGem* self);
  static void ShowWindow(ESStoreAdGem* self, Entity* contextData);
  // Hidden while the feature is off; hidden with the wait stopped while ads are removed for a
  // time; else shown iff a claim is left and no wait runs.
  static void Refresh(ESStoreAdGem* self);
  // A rewarded ad; its success claims, flies 5 gems, starts the 30 000 ms wait and refreshes.
  static void OnStoreAdGem(ESStoreAdGem* self);
  static ET::ETTask StartTimer(ESStoreAdGem* self);
  static void StopReappearTimer(ESStoreAdGem* self);
  static bool HasReappearTimer(const ESStoreAdGem* self);
  static constexpr std::int64_t kReappearMs = 30000;
  static constexpr int kFlyGems = 5;
};

class ESNextWorldBtnSystem {
 public:
  static void RegisterUIEvent(ESNextWorldBtn* self);
  static void ShowWindow(ESNextWorldBtn* self, Entity* contextData);
  // Shown iff the next world is unlocked.
  static void Refresh(ESNextWorldBtn* self);
  static void OnNextWorld(ESNextWorldBtn* self);
};

class ESPreWorldBtnSystem {
 public:
  static void RegisterUIEvent(ESPreWorldBtn* self);
  static void ShowWindow(ESPreWorldBtn* self, Entity* contextData);
  // Shown iff the previous world is unlocked.
  static void Refresh(ESPreWorldBtn* self);
  static void OnPreWorld(ESPreWorldBtn* self);
};

class ESNextNewWorldBtnSystem {
 public:
  static constexpr const char* kSprite = "T_世界更换按钮";
  static constexpr const char* kGlowSprite = "T_世界更换按钮发光";
  static void ShowWindow(ESNextNewWorldBtn* self, Entity* contextData);
  // The glow sprite on (it stays on).
  static void Refresh(ESNextNewWorldBtn* self);
  static void StopNextWorldGuide(ESNextNewWorldBtn* self);
};

class ESWorldProgressBarSystem {
 public:
  // The inner bar takes the current world's progress, then Refresh.
  static void ShowWindow(ESWorldProgressBar* self, Entity* contextData);
  // Hidden without world progress; else shown with one marker per reward point.
  static void Refresh(ESWorldProgressBar* self);
  // The markers back to their pool and their item entities disposed.
  static void ClearItems(ESWorldProgressBar* self);
};

class ESWorldProgressBarItemSystem {
 public:
  static void SetText(ESWorldProgressBarItem* self, int value);
};

class ESSaleBtnDestroySystem final : public DestroySystem<ESSaleBtn> {
 protected:
  void Destroy(ESSaleBtn* self) override;
};

class ESWorldProgressBarDestroySystem final : public DestroySystem<ESWorldProgressBar> {
 protected:
  void Destroy(ESWorldProgressBar* self) override;
};

// The catalogue rows of the HUD widgets' view and lifecycle systems, and their binding tables
// for the template lint.
void AppendHudWidgetTypes(TypeTable& types);
std::span<const Engine::ViewBindings> HudWidgetTables();

}  // namespace Velloran
