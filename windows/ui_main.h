#pragma once
// UIMain: the main HUD over the kitchen. Its widgets show the wallet, the sale money, the income
// per second, the store and ad buttons, the side bar of offers and messages, the speed-up
// countdown and the two buttons that move the camera between production lines. Two of its
// widgets carry the running bonuses that lower layers read (UIMainSystem::IsTempChefWorking,
// IsSpeedUpRunning, SpeedUpValue): they answer from the bound model objects, shown or hidden,
// and "inactive" before the HUD's first show.
#include "framework/entity.h"
#include "model/production_line.h"
#include "platform/math.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "ui/es_time_img.h"
#include "ui/view_binding.h"
#include "ui/window_event_handler.h"
#include "windows/es_flying_object.h"
#include "windows/es_side_bar_ad.h"
#include "windows/hud_widgets.h"

namespace Velloran {

class UIComponent;

class UIMainViewComponent final : public ViewComponentOf<UIMainViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESCurrencyBar", "Panel/ES_CurrencyBar", "ESCurrencyBar"},
      {"ESSettingBtn", "Panel/ES_SettingBtn", "ESSettingBtn"},
      {"ESStoreBtn", "Panel/Image/ES_StoreBtn", "ESStoreBtn"},
      {"ESSaleBtn", "Panel/Image/ES_SaleBtn", "ESSaleBtn"},
      {"EVProfitBoostCountDown", "Panel/LeftGroup/EV_ProfitBoostCountDown", "ESTimeImg"},
      {"ESNoAdBtn", "Panel/ES_NoAdBtn", "ESNoAdBtn"},
      {"ESStoreAdGem", "Panel/LeftGroup/ES_StoreAdGem", "ESStoreAdGem"},
      {"EVSideBarAdDoubleSpeed", "Panel/RightGroup/EV_SideBarAdDoubleSpeed", "ESSideBarAd"},
      {"EVSideBarAdDoubleIncome", "Panel/RightGroup/EV_SideBarAdDoubleIncome", "ESSideBarAd"},
      {"EVSideBarAdTempChef", "Panel/RightGroup/EV_SideBarAdTempChef", "ESSideBarAd"},
      {"EVSideBarMessageHoney", "Panel/LeftGroup/EV_SideBarMessageHoney", "ESSideBarMessage"},
      {"EVSideBarMessageShovel", "Panel/LeftGroup/EV_SideBarMessageShovel", "ESSideBarMessage"},
      {"EVSideBarMessageLargeMoney", "Panel/LeftGroup/EV_SideBarMessageLargeMoney", "ESSideBarMessage"},
      {"EVSideBarMessageSmallMoney", "Panel/LeftGroup/EV_SideBarMessageSmallMoney", "ESSideBarMessage"},
      {"EVSideBarMessageADiamond", "Panel/LeftGroup/EV_SideBarMessageADiamond", "ESSideBarMessage"},
      {"E_NextProducerBtnButton", "Panel/E_NextProducerBtn", "Button"},
      {"E_NextProducerBtnImage", "Panel/E_NextProducerBtn", "Image"},
      {"E_ProducerCostText", "Panel/E_NextProducerBtn/E_ProducerCost", "Label"},
      {"E_PreProducerBtnButton", "Panel/E_PreProducerBtn", "Button"},
      {"E_PreProducerBtnImage", "Panel/E_PreProducerBtn", "Image"},
      {"ESTotalIncomePerSecondInfo", "Panel/ES_TotalIncomePerSecondInfo", "ESTotalIncomePerSecondInfo"},
      {"EVFlyingObject", "Panel/RightGroup/EV_FlyingObject", "ESFlyingObject"},
      {"ESNewProductionLineUnlockInfo", "Panel/ES_NewProductionLineUnlockInfo", "ESNewProductionLineUnlockInfo"},
      {"ESPreWorldBtn", "Panel/Image/ES_PreWorldBtn", "ESPreWorldBtn"},
      {"ESNextWorldBtn", "Panel/Image/ES_NextWorldBtn", "ESNextWorldBtn"},
      {"ESNextNewWorldBtn", "Panel/Image/ES_NextNewWorldBtn", "ESNextNewWorldBtn"},
      {"ESWorldProgressBar", "Panel/Image/ES_WorldProgressBar", "ESWorldProgressBar"},
  };
  Velloran::ESCurrencyBar* ESCurrencyBar() { return Widget<Velloran::ESCurrencyBar>(0); }
  Velloran::ESSettingBtn* ESSettingBtn() { return Widget<Velloran::ESSettingBtn>(1); }
  Velloran::ESStoreBtn* ESStoreBtn() { return Widget<Velloran::ESStoreBtn>(2); }
  Velloran::ESSaleBtn* ESSaleBtn() { return Widget<Velloran::ESSaleBtn>(3); }
  Velloran::ESTimeImg* EVProfitBoostCountDown() { return Widget<Velloran::ESTimeImg>(4); }
  Velloran::ESNoAdBtn* ESNoAdBtn() { return Widget<Velloran::ESNoAdBtn>(5); }
  Velloran::ESStoreAdGem* ESStoreAdGem() { return Widget<Velloran::ESStoreAdGem>(6); }
  Velloran::ESSideBarAd* EVSideBarAdDoubleSpeed() { return Widget<Velloran::ESSideBarAd>(7); }
  Velloran::ESSideBarAd* EVSideBarAdDoubleIncome() { return Widget<Velloran::ESSideBarAd>(8); }
  Velloran::ESSideBarAd* EVSideBarAdTempChef() { return Widget<Velloran::ESSideBarAd>(9); }
  Velloran::ESSideBarMessage* EVSideBarMessageHoney() { return Widget<Velloran::ESSideBarMessage>(10); }
  Velloran::ESSideBarMessage* EVSideBarMessageShovel() { return Widget<Velloran::ESSideBarMessage>(11); }
  Velloran::ESSideBarMessage* EVSideBarMessageLargeMoney() { return Widget<Velloran::ESSideBarMessage>(12); }
  Velloran::ESSideBarMessage* EVSideBarMessageSmallMoney() { return Widget<Velloran::ESSideBarMessage>(13); }
  Velloran::ESSideBarMessage* EVSideBarMessageADiamond() { return Widget<Velloran::ESSideBarMessage>(14); }
  Engine::Button* E_NextProducerBtnButton() { return Element<Engine::Button>(15); }
  Engine::Image* E_NextProducerBtnImage() { return Element<Engine::Image>(16); }
  Engine::Label* E_ProducerCostText() { return Element<Engine::Label>(17); }
  Engine::Button* E_PreProducerBtnButton() { return Element<Engine::Button>(18); }
  Engine::Image* E_PreProducerBtnImage() { return Element<Engine::Image>(19); }
  Velloran::ESTotalIncomePerSecondInfo* ESTotalIncomePerSecondInfo() {
    return Widget<Velloran::ESTotalIncomePerSecondInfo>(20);
  }
  Velloran::ESFlyingObject* EVFlyingObject() { return Widget<Velloran::ESFlyingObject>(21); }
  Velloran::ESNewProductionLineUnlockInfo* ESNewProductionLineUnlockInfo() {
    return Widget<Velloran::ESNewProductionLineUnlockInfo>(22);
  }
  Velloran::ESPreWorldBtn* ESPreWorldBtn() { return Widget<Velloran::ESPreWorldBtn>(23); }
  Velloran::ESNextWorldBtn* ESNextWorldBtn() { return Widget<Velloran::ESNextWorldBtn>(24); }
  Velloran::ESNextNewWorldBtn* ESNextNewWorldBtn() { return Widget<Velloran::ESNextNewWorldBtn>(25); }
  Velloran::ESWorldProgressBar* ESWorldProgressBar() { return Widget<Velloran::ESWorldProgressBar>(26); }
};

class UIMain final : public Entity {
 public:
  using ViewComponentType = UIMainViewComponent;
  // The line the camera is taken to be over; none until the first panning or button move. A
  // line disposed by a world reset reads as none.
  EntityRef<ProductionLine> currentProductionLine;
  UIMainViewComponent* View() const { return GetComponent<UIMainViewComponent>(); }
};

class UIMainSystem {
 public:
  static void RegisterUIEvent(UIMain* self);
  static void ShowWindow(UIMain* self, Entity* contextData);

  // The loaded HUD of the scene's window manager, shown or hidden; null before its load.
  static UIMain* Get(EntityScene* scene);
  static UIMain* Get(const UIComponent* ui);

  static void MoveToNextProducer(UIMain* self);
  static void MoveToPreProducer(UIMain* self);
  // The next-line button shown while a line is locked; its cost label is the unlock price of the
  // newest unlocked line's first producer.
  static void RefreshNextProducerBtn(UIMain* self);
  // Shown iff a current line is set and it is not the first line of the chain.
  static void RefreshPreProducerBtn(UIMain* self);
  // The unlocked line nearest in x to targetPos within 100 becomes current (the earlier on a
  // tie); none found and none current: the chain's second line.
  static void RefreshCurrentProductionLine(UIMain* self, Engine::Vector3 targetPos);

  static void RefreshPerSecondTotalIncome(UIMain* self);
  static void RefreshSaleMoney(UIMain* self);
  static void RefreshStore(UIMain* self);
  static void RefreshStoreAdGem(UIMain* self);
  static void RefreshNoAd(UIMain* self);
  static void RefreshNewProductionLineUnlock(UIMain* self);
  static void RefreshWorldProgress(UIMain* self);
  static void RefreshSwitchWorldButton(UIMain* self);
  static void RefreshNextNewWorldGuide(UIMain* self);

  // Coins or gems burst at flyStartPos and fly to the currency bar's targets.
  static void FlyMoneyToReward(UIMain* self, Engine::Vector3 flyStartPos, int number);
  static void FlyGemToReward(UIMain* self, Engine::Vector3 flyStartPos, int number, bool isWorldStartPos);

  // The side-bar offer widget of an offer type (1 income, 2 speed, 3 chef); std::out_of_range
  // naming the type otherwise.
  static ESSideBarAd* OfferWidget(UIMain* self, std::int32_t type);
  // The message icon of a message type (1..5); std::out_of_range otherwise.
  static ESSideBarMessage* MessageWidget(UIMain* self, std::int32_t type);

  // The readers of the running bonuses (scene: the root scene).
  static bool IsTempChefWorking(EntityScene* scene);
  static bool IsSpeedUpRunning(EntityScene* scene);
  static double SpeedUpValue(EntityScene* scene);
};

class UIMainEventHandler final : public SystemWindowEventHandler<UIMain, UIMainSystem> {};

}  // namespace Velloran
