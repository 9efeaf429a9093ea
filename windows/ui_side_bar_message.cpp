/*
 * Offers the reward of a side-bar message, either the free amount at once or a larger one after a
 * rewarded ad. Refresh computes both amounts and stores them in money and moneyMul; the buttons
 * pay these stored values, so the player receives what was shown even though some amounts are
 * random. Pay turns an amount into gems or money by the message's type. Both ways of taking a
 * reward end in OnClose, which frees the message and hides the window.
 */
#include "windows/ui_side_bar_message.h"

#include <stdexcept>
#include <string>

#include "framework/log.h"
#include "framework/random_generator.h"
#include "model/numerical_calculation_component.h"
#include "monetisation/ad_view_component.h"
#include "monetisation/side_bar_message_component.h"
#include "ui/rich_text_helper.h"
#include "ui/ui_component.h"
#include "view/view_events.h"
#include "windows/ad_offer_support.h"

namespace Velloran {
namespace {

// Marked noreturn so that the default branches of the two reward functions can end without
// returning a value.
[[noreturn]] void NoReward(ESideBarMessageType type) {
  throw std::out_of_range("side-bar message type " + std::to_string(static_cast<int>(type)) + " has no reward");
}

// Needs a live message in data: the handlers and Refresh check this before they reach it, and
// callers of the two reward functions must do the same.
const DocSideBarMessage& Doc(const UISideBarMessage* self) { return SideBarMessageSystem::DocData(self->data.Get()); }

// Pays `amount` as the message's type pays, then publishes its flight.
void Pay(UISideBarMessage* self, double amount) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  if (Doc(self).Type == ESideBarMessageType::ADiamond) {
    // Gems are whole numbers, so the cast drops any fraction: an amount of 2.5 pays 2.
    AddOfferGems(static_cast<std::int64_t>(amount));
    // Published after the balance has changed, so subscribers that read it see the new total.
    EntityEventSystem::Instance()->Publish(scene, GetSidebarMessageGemRefreshEvent{});
  } else {
    AddOfferMoney(amount);
    EntityEventSystem::Instance()->Publish(scene, GetSidebarMessageMoneyRefreshEvent{});
  }
}

}  // namespace

void UISideBarMessageSystem::RegisterUIEvent(UISideBarMessage* self) {
  UISideBarMessageViewComponent* view = self->View();
  // The kit's message-ad button offers no listener: its button is bound directly.
  if (Engine::Button* ad = view->ESMessageAdBtn()->View()->ButtonAt(0))
    ad->onClick.AddListener(WindowAction<UISideBarMessage, &OnGetAdReward>(self));
  // This button also pays the free reward, which is why it is bound to OnGetReward and not just to
  // closing.
  if (Engine::Button* decline = view->ESMessageNoThanksBtn()->View()->E_ButtonButton())
    decline->onClick.AddListener(WindowAction<UISideBarMessage, &OnGetReward>(self));
}

void UISideBarMessageSystem::ShowWindow(UISideBarMessage* self, Entity* contextData) {
  auto* message = dynamic_cast<SideBarMessage*>(contextData);
  if (message == nullptr) return;
  self->data = EntityRef<SideBarMessage>(message);
  UISideBarMessageViewComponent* view = self->View();
  self->infoSwitcher = Engine::BehaviourRef<ObjectSwitcher>(view->EG_Bg4ObjectSwitcher());
  if (ObjectSwitcher* switcher = self->infoSwitcher.Get()) switcher->Show(Doc(self).UIInfoSwitcherIndex);
  ESMessageNoThanksBtnSystem::ShowWindow(view->ESMessageNoThanksBtn(), self->Parent());
  Refresh(self);
}

// Two of the types draw a random factor, so a second call can give another amount; callers keep
// the result. The upper bound of RandomNumber is excluded: with an income of 100, honey seasoning
// gives 300, 400 or 500, and large money gives 1000.
double UISideBarMessageSystem::GetRewardValue(const UISideBarMessage* self) {
  const double income = NumericalCalculationComponentProducerSystem::GetTotalIncomeInSecond();
  switch (const ESideBarMessageType type = Doc(self).Type) {
    case ESideBarMessageType::HoneySeasoning:
      return income * RandomGenerator::RandomNumber(3, 6);
    case ESideBarMessageType::SuperShovel:
      return 0;
    case ESideBarMessageType::ALargeMoney:
      return income * 10;
    case ESideBarMessageType::ASmallMoney:
      return income * RandomGenerator::RandomNumber(5, 9);
    case ESideBarMessageType::ADiamond:
      return 1;
    default:
      NoReward(type);
  }
}

double UISideBarMessageSystem::GetAdRewardValue(const UISideBarMessage* self) {
  const DocSideBarMessage& doc = Doc(self);
  switch (doc.Type) {
    case ESideBarMessageType::SuperShovel:
      // The free reward of this type is 0, so multiplying money would give nothing; the income is
      // used instead. An income of 100 and a RewardMul of 3 give 300.
      return NumericalCalculationComponentProducerSystem::GetTotalIncomeInSecond() * doc.RewardMul;
    case ESideBarMessageType::HoneySeasoning:
    case ESideBarMessageType::ALargeMoney:
    case ESideBarMessageType::ASmallMoney:
    case ESideBarMessageType::ADiamond:
      // Reads money, so the free reward must be stored first. A money of 1000 and a RewardMul of 3
      // give 3000.
      return self->money * doc.RewardMul;
    default:
      NoReward(doc.Type);
  }
}

// Draws new amounts whenever it runs, so calling it on an open window can change the offer the
// player is looking at.
void UISideBarMessageSystem::Refresh(UISideBarMessage* self) {
  if (self->data.Get() == nullptr) return;
  UISideBarMessageViewComponent* view = self->View();
  ESTimeImgSystem::SetViewActive(view->ESTimeImg(), false);
  // Switched on again here because an earlier super shovel message may have hidden it.
  ESMoneyTextSystem::SetViewActive(view->ESMoneyText(), true);
  self->money = GetRewardValue(self);
  ESMoneyTextSystem::SetText(view->ESMoneyText(), self->money);
  ESMessageAdBtnSystem::SetViewActive(view->ESMessageAdBtn(), true);
  self->moneyMul = GetAdRewardValue(self);
  ESMessageAdBtnSystem::SetText(view->ESMessageAdBtn(), self->moneyMul);
  // No default is needed: a type without a reward has already thrown in GetRewardValue above.
  switch (Doc(self).Type) {
    case ESideBarMessageType::HoneySeasoning:
    case ESideBarMessageType::ALargeMoney:
    case ESideBarMessageType::ASmallMoney:
      ESMessageNoThanksBtnSystem::SetText(view->ESMessageNoThanksBtn(), "COLLECT");
      break;
    case ESideBarMessageType::SuperShovel:
      ESMoneyTextSystem::SetViewActive(view->ESMoneyText(), false);
      ESMessageNoThanksBtnSystem::SetText(view->ESMessageNoThanksBtn(), "No,Thanks");
      break;
    case ESideBarMessageType::ADiamond:
      // Replaces the money text written above with the gem format, as this type pays gems.
      if (Engine::Label* free = SimpleWidgetSystem::Label(view->ESMoneyText(), 0))
        free->text = RichTextHelper::GetGemFormat(Format("{0}", self->money));
      if (Engine::Label* ad = SimpleWidgetSystem::Label(view->ESMessageAdBtn(), 0))
        ad->text = RichTextHelper::GetGemFormat(Format("{0}", self->moneyMul));
      ESMessageNoThanksBtnSystem::SetText(view->ESMessageNoThanksBtn(), "No,Thanks");
      break;
  }
}

// Pays the stored amount, 0 for the super shovel, and counts a decline even when the button reads
// COLLECT, because the ad was passed over.
void UISideBarMessageSystem::OnGetReward(UISideBarMessage* self) {
  if (self->data.Get() == nullptr) return;
  Pay(self, self->money);
  CountOfferDecline();
  OnClose(self);
}

void UISideBarMessageSystem::OnGetAdReward(UISideBarMessage* self) {
  SideBarMessage* message = self->data.Get();
  AdViewComponent* ads = AdViewComponentSystem::Get();
  if (message == nullptr || ads == nullptr) return;
  // The reward is paid only from this callback, and only if the window and its message still exist
  // by then.
  auto success = [window = EntityRef<UISideBarMessage>(self)] {
    UISideBarMessage* w = window.Get();
    if (w == nullptr || w->data.Get() == nullptr) return;
    Pay(w, w->moneyMul);
    // Paying publishes an event whose handlers may dispose the window, so it is looked up again.
    if ((w = window.Get()) != nullptr) OnClose(w);
  };
  AdViewComponentSystem::ShowRewarded(ads, message->adRewardEvent, std::move(success), {}, true,
                                      EntityRef<Entity>(self));
}

void UISideBarMessageSystem::OnClose(UISideBarMessage* self) {
  // Comes before the hide, because data must be read while the window is certain to exist.
  if (SideBarMessageComponent* messages = SideBarMessageComponentSystem::Instance())
    SideBarMessageComponentSystem::RemoveAppearedMessage(messages, self->data.Get());
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  if (UIComponent* ui = scene ? scene->GetComponent<UIComponent>() : nullptr)
    UIComponentSystem::HideWindow<UISideBarMessage>(ui);
}

}  // namespace Velloran
