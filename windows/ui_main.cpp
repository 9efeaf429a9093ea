/*
 * Runs the main HUD: it wires and shows the widgets, moves the camera between production lines,
 * refreshes single widgets, starts fly effects and tells whether bonuses run. The shared state is
 * currentProductionLine, set by the two move buttons and by RefreshCurrentProductionLine; all
 * three end with RefreshPreProducerBtn, which reads it. Offers and messages are tied to their
 * widgets by type number. The bonus queries read the model object held by a widget, so without a
 * loaded HUD they report nothing running.
 */
#include "windows/ui_main.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "model/config_id_child_dict_component.h"
#include "model/config_id_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/game_stats_component.h"
#include "model/producer.h"
#include "model/production_line.h"
#include "model/world.h"
#include "model/wrap_repeated_rest_timer.h"
#include "monetisation/flying_object.h"
#include "monetisation/flying_object_component.h"
#include "monetisation/in_game_store_component.h"
#include "monetisation/profit_boost_component.h"
#include "monetisation/side_bar_ad.h"
#include "monetisation/side_bar_ad_component.h"
#include "monetisation/side_bar_message.h"
#include "monetisation/side_bar_message_component.h"
#include "ui/number_unit_conversion.h"
#include "ui/ui_component.h"
#include "view/production_line_view.h"
#include "view/vfx_view_component.h"
#include "view/world_view.h"
#include "windows/hud_support.h"

namespace Velloran {
namespace {

// Config id of the flying object that ShowWindow hands to EVFlyingObject; IsSpeedUpRunning checks
// the widget's object against the same id.
constexpr std::int32_t kSpeedUp = 1;
constexpr float kLineReach = 100.0f;  // farther in x than this, a line is not the one the camera is over

// Looked up anew on each call, so the lines belong to the world that is current now. Gives null
// when there is no world, which callers have to check.
ProductionLineComponent* CurrentLines() {
  World* world = hud::CurrentWorld();
  return world ? WorldSystem::GetProductionLineComponent(world) : nullptr;
}

// The world position of the line's node, when it has a view.
bool LinePosition(const ProductionLine* line, Engine::Vector3& out) {
  // A line without a view or node has no position. out is then left unwritten, so it may be read
  // only after a true result.
  ProductionLineView* view = line ? ProductionLineViewSystem::Of(line) : nullptr;
  Engine::SceneObject* node = view ? view->templateObjTransform.Get() : nullptr;
  if (node == nullptr) return false;
  out = node->GetTransform().Position();
  return true;
}

// Gate for both move buttons. Absent stats count as no food put in, so the buttons then ignore
// clicks.
bool HasPutFood(UIMain* self) {
  GameStatsComponent* stats = hud::Stats(EntitySceneHelper::DomainScene(self));
  return stats != nullptr && stats->hasPutFoodIntoProducer;
}

// Null when the offers' component does not exist; ShowWindow passes that null on to the widget as
// its context.
SideBarAd* Offer(std::int32_t type) {
  SideBarAdComponent* offers = SideBarAdComponentSystem::Instance();
  return offers ? SideBarAdComponentSystem::GetChild(offers, type) : nullptr;
}

SideBarMessage* Message(std::int32_t type) {
  SideBarMessageComponent* messages = SideBarMessageComponentSystem::Instance();
  return messages ? SideBarMessageComponentSystem::GetChild(messages, type) : nullptr;
}

const ProfitBoostComponent* ProfitBoost() {
  const InGameStoreComponent* store = InGameStoreComponentSystem::Instance();
  return store ? store->GetComponent<ProfitBoostComponent>() : nullptr;
}

}  // namespace

// A window that is still loading counts as absent. Both load flags are tested before the component
// is fetched, so callers do not get a HUD whose loading is unfinished.
UIMain* UIMainSystem::Get(const UIComponent* ui) {
  UIWindow* window = ui ? UIComponentSystem::GetWindow(ui, WindowIdOf<UIMain>()) : nullptr;
  if (window == nullptr || !window->IsLoad() || window->IsLoading) return nullptr;
  return window->GetComponent<UIMain>();
}

UIMain* UIMainSystem::Get(EntityScene* scene) {
  return Get(scene ? scene->GetComponent<UIComponent>() : nullptr);
}

void UIMainSystem::RegisterUIEvent(UIMain* self) {
  UIMainViewComponent* view = self->View();
  ESCurrencyBarSystem::RegisterUIEvent(view->ESCurrencyBar());
  ESSettingBtnSystem::RegisterUIEvent(view->ESSettingBtn());
  ESStoreBtnSystem::RegisterUIEvent(view->ESStoreBtn());
  ESSaleBtnSystem::RegisterUIEvent(view->ESSaleBtn());
  ESTimeImgSystem::RegisterUIEvent(view->EVProfitBoostCountDown());
  ESNoAdBtnSystem::RegisterUIEvent(view->ESNoAdBtn());
  ESStoreAdGemSystem::RegisterUIEvent(view->ESStoreAdGem());
  ESSideBarAdSystem::RegisterUIEvent(view->EVSideBarAdDoubleSpeed());
  ESSideBarAdSystem::RegisterUIEvent(view->EVSideBarAdDoubleIncome());
  ESSideBarAdSystem::RegisterUIEvent(view->EVSideBarAdTempChef());
  ESSideBarMessageSystem::RegisterUIEvent(view->EVSideBarMessageHoney());
  ESSideBarMessageSystem::RegisterUIEvent(view->EVSideBarMessageShovel());
  ESSideBarMessageSystem::RegisterUIEvent(view->EVSideBarMessageLargeMoney());
  ESSideBarMessageSystem::RegisterUIEvent(view->EVSideBarMessageSmallMoney());
  ESSideBarMessageSystem::RegisterUIEvent(view->EVSideBarMessageADiamond());
  ESNewProductionLineUnlockInfoSystem::RegisterUIEvent(view->ESNewProductionLineUnlockInfo());
  // These two are plain buttons with no widget class of their own, so their clicks come straight
  // to methods of this class.
  hud::OnClick(self, view->E_NextProducerBtnButton(), &MoveToNextProducer);
  hud::OnClick(self, view->E_PreProducerBtnButton(), &MoveToPreProducer);
}

void UIMainSystem::ShowWindow(UIMain* self, Entity*) {
  UIMainViewComponent* view = self->View();
  ESCurrencyBarSystem::ShowWindow(view->ESCurrencyBar(), nullptr);
  ESStoreBtnSystem::ShowWindow(view->ESStoreBtn(), nullptr);
  ESSaleBtnSystem::ShowWindow(view->ESSaleBtn(), nullptr);
  ESTotalIncomePerSecondInfoSystem::ShowWindow(view->ESTotalIncomePerSecondInfo(), nullptr);
  ESTimeImg* boostCountDown = view->EVProfitBoostCountDown();
  // A boost restored from the save started before the HUD existed.
  const ProfitBoostComponent* boost = ProfitBoost();
  // Starts the countdown from what is left of the boost, not from its full length: with restTime
  // at 90 it starts at 90. The test of the widget's own timer keeps a countdown that is already
  // running from being started again when the HUD is shown once more.
  if (boost != nullptr && boost->actionTimer != nullptr && boost->actionTimer->hasTimer &&
      !boostCountDown->timer.Get()->hasTimer)
    ESTimeImgSystem::Start(boostCountDown, boost->actionTimer->restTime);
  ESTimeImgSystem::ShowWindow(boostCountDown, nullptr);
  ESNoAdBtnSystem::ShowWindow(view->ESNoAdBtn(), nullptr);
  ESStoreAdGemSystem::ShowWindow(view->ESStoreAdGem(), nullptr);

  // The numbers are the offer types, and OfferWidget maps the same numbers to the same widgets: 1
  // double income, 2 double speed, 3 temp chef. A change in one place has to be made in the other.
  ESSideBarAdSystem::ShowWindow(view->EVSideBarAdDoubleSpeed(), Offer(2));
  ESSideBarAdSystem::ShowWindow(view->EVSideBarAdDoubleIncome(), Offer(1));
  ESSideBarAdSystem::ShowWindow(view->EVSideBarAdTempChef(), Offer(3));
  // The bounds match the cases of MessageWidget, which throws for a type outside 1 to 5. A type
  // without a message still has its widget shown, with null as context.
  for (std::int32_t type = 1; type <= 5; ++type) ESSideBarMessageSystem::ShowWindow(MessageWidget(self, type), Message(type));

  RefreshNextProducerBtn(self);
  RefreshPreProducerBtn(self);
  FlyingObjectComponent* flying = FlyingObjectComponentSystem::Instance();
  ESFlyingObjectSystem::ShowWindow(view->EVFlyingObject(),
                                   flying ? FlyingObjectComponentSystem::GetChild(flying, kSpeedUp) : nullptr);
  ESNewProductionLineUnlockInfoSystem::ShowWindow(view->ESNewProductionLineUnlockInfo(), nullptr);
}

// --- production line buttons --------------------------------------------------------------------

void UIMainSystem::MoveToNextProducer(UIMain* self) {
  // Until food has been put into a producer, a click neither pans nor refreshes anything.
  if (!HasPutFood(self)) return;
  ProductionLineComponent* lines = CurrentLines();
  // Goes straight to the last unlocked line, not to the neighbour of the current one: with four
  // lines unlocked and the first one current, it pans to the fourth.
  if (ProductionLine* last = lines ? ProductionLineComponentSystem::GetLastUnlockChild(lines) : nullptr) {
    self->currentProductionLine = EntityRef<ProductionLine>(last);
    WorldViewSystem::PanToLine(last);
  }
  RefreshPreProducerBtn(self);
}

void UIMainSystem::MoveToPreProducer(UIMain* self) {
  if (!HasPutFood(self)) return;
  ProductionLine* current = self->currentProductionLine.Get();
  ProductionLineComponent* lines = CurrentLines();
  const auto* id = current ? current->GetComponent<ConfigIdComponent>() : nullptr;
  // A preConfigId of 0 means that no line comes before this one, so the current line stays.
  if (lines != nullptr && id != nullptr && id->preConfigId != 0) {
    ProductionLine* line = ProductionLineComponentSystem::GetChild(lines, id->preConfigId);
    self->currentProductionLine = EntityRef<ProductionLine>(line);
    WorldViewSystem::PanToLine(line);
  }
  RefreshPreProducerBtn(self);
}

// The button stays visible while some line is still locked. Its price is the unlock cost of the
// first producer in the last unlocked line, which is also the line that MoveToNextProducer pans
// to.
void UIMainSystem::RefreshNextProducerBtn(UIMain* self) {
  ProductionLineComponent* lines = CurrentLines();
  if (lines == nullptr) return;
  UIMainViewComponent* view = self->View();
  hud::Show(view->E_NextProducerBtnButton(), !ProductionLineComponentSystem::AllUnlock(lines));
  ProductionLine* last = ProductionLineComponentSystem::GetLastUnlockChild(lines);
  // From here on, an absent line, producer or label leaves the price text as it was; the
  // visibility is already set.
  if (last == nullptr) return;
  Producer* first = ProductionLineSystem::GetFirstChild(last);
  Engine::Label* cost = view->E_ProducerCostText();
  if (first != nullptr && cost != nullptr)
    cost->text = NumberUnitConversion::ToUnit(ProducerSystem::GetUnlockCost(first).moneyValue, 1000, 3);
}

// Hides the button when no line is current yet or when the current one is the first, as there is
// nothing to go back to. It has to run after every change of currentProductionLine.
void UIMainSystem::RefreshPreProducerBtn(UIMain* self) {
  ProductionLine* current = self->currentProductionLine.Get();
  ProductionLineComponent* lines = CurrentLines();
  const bool first = lines != nullptr && current == ProductionLineComponentSystem::GetFirstChild(lines);
  hud::Show(self->View()->E_PreProducerBtnButton(), current != nullptr && !first);
}

// Makes the unlocked line nearest to targetPos in x the current one. With lines at 0, 60 and 130
// and a target of 50, the distances are 50, 10 and 80, so the line at 60 wins.
void UIMainSystem::RefreshCurrentProductionLine(UIMain* self, Engine::Vector3 targetPos) {
  ProductionLineComponent* lines = CurrentLines();
  if (lines == nullptr) return;
  // Starting at the reach and not at infinity rules out distant lines. If none is nearer than 100,
  // the line that was current before stays current.
  float best = kLineReach;
  auto* unlocked = ProductionLineComponentSystem::GetUnlockChildDict(lines);
  if (unlocked != nullptr) {
    for (const auto& [configId, ref] : unlocked->childWithConfigIdDict) {
      // An empty reference or an entity of another type casts to null and is skipped, as is a line
      // that has no node in the scene.
      auto* line = dynamic_cast<ProductionLine*>(ref.Get());
      Engine::Vector3 p;
      if (line == nullptr || !LinePosition(line, p)) continue;
      const float d = std::fabs(p.x - targetPos.x);
      // The comparison is strict: a line exactly 100 away is not taken, and of two equally near
      // lines the one visited first is kept.
      if (best > d) {
        self->currentProductionLine = EntityRef<ProductionLine>(line);
        best = d;
      }
    }
  }
  // Reached with an empty reference only when no line was within reach and none had been chosen
  // earlier.
  if (self->currentProductionLine.Get() == nullptr) {
    // The chain's second line.
    ConfigIdChildDictComponent* all = ProductionLineComponentSystem::GetChildDict(lines);
    ProductionLine* first = ProductionLineComponentSystem::GetFirstChild(lines);
    const auto* id = first ? first->GetComponent<ConfigIdComponent>() : nullptr;
    // Asks for the entry that follows the first line's config id. If there is none, null is stored
    // and RefreshPreProducerBtn hides its button.
    Entity* second = all && id ? ConfigIdChildDictComponentSystem::GetNext(all, id->configId) : nullptr;
    self->currentProductionLine = EntityRef<ProductionLine>(dynamic_cast<ProductionLine*>(second));
  }
  RefreshPreProducerBtn(self);
}

// --- one-widget refreshes -----------------------------------------------------------------------

void UIMainSystem::RefreshPerSecondTotalIncome(UIMain* self) {
  // This and the methods below update one part of the HUD after a change in the model, without
  // going through ShowWindow, which would also hand the offers and messages to their widgets
  // again.
  ESTotalIncomePerSecondInfoSystem::Refresh(self->View()->ESTotalIncomePerSecondInfo());
}
void UIMainSystem::RefreshSaleMoney(UIMain* self) { ESSaleBtnSystem::Refresh(self->View()->ESSaleBtn()); }
void UIMainSystem::RefreshStore(UIMain* self) { ESStoreBtnSystem::Refresh(self->View()->ESStoreBtn()); }
void UIMainSystem::RefreshStoreAdGem(UIMain* self) { ESStoreAdGemSystem::Refresh(self->View()->ESStoreAdGem()); }
void UIMainSystem::RefreshNoAd(UIMain* self) { ESNoAdBtnSystem::Refresh(self->View()->ESNoAdBtn()); }
void UIMainSystem::RefreshNewProductionLineUnlock(UIMain* self) {
  ESNewProductionLineUnlockInfoSystem::Refresh(self->View()->ESNewProductionLineUnlockInfo());
}
void UIMainSystem::RefreshWorldProgress(UIMain* self) {
  ESWorldProgressBarSystem::Refresh(self->View()->ESWorldProgressBar());
}
// Covers both directions in one call, so the previous and next world buttons are brought up to
// date together.
void UIMainSystem::RefreshSwitchWorldButton(UIMain* self) {
  ESPreWorldBtnSystem::Refresh(self->View()->ESPreWorldBtn());
  ESNextWorldBtnSystem::Refresh(self->View()->ESNextWorldBtn());
}
void UIMainSystem::RefreshNextNewWorldGuide(UIMain* self) {
  ESNextNewWorldBtnSystem::Refresh(self->View()->ESNextNewWorldBtn());
}

// --- fly effects --------------------------------------------------------------------------------

namespace {

// Shared by the money and gem effects. If the scene has no VfxViewComponent or the target image is
// absent, the effect is skipped and the caller is not told. The world flag says whether start is a
// world position.
void Fly(UIMain* self, const char* key, Engine::Image* target, Engine::Vector3 start, int number, bool world) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  auto* vfx = scene ? scene->GetComponent<VfxViewComponent>() : nullptr;
  if (vfx == nullptr || target == nullptr) return;
  VfxViewComponentSystem::PlayVfxInCircle(vfx, key, start, &target->Owner(), number, world);
}

}  // namespace

// The target is an image inside the currency bar's own view. The start is taken as a world
// position here, while FlyGemToReward leaves that choice to its caller.
void UIMainSystem::FlyMoneyToReward(UIMain* self, Engine::Vector3 flyStartPos, int number) {
  Fly(self, "UI飞钱特效", self->View()->ESCurrencyBar()->View()->E_FlyMoneyTransImage(), flyStartPos, number, true);
}

void UIMainSystem::FlyGemToReward(UIMain* self, Engine::Vector3 flyStartPos, int number, bool isWorldStartPos) {
  Fly(self, "UI飞钻石特效", self->View()->ESCurrencyBar()->View()->E_FlyGemTransImage(), flyStartPos, number,
      isWorldStartPos);
}

// --- widgets by type ----------------------------------------------------------------------------

ESSideBarAd* UIMainSystem::OfferWidget(UIMain* self, std::int32_t type) {
  // An unknown type throws instead of giving null, so 4 ends in out_of_range with the text
  // "ESideBarAdType: 4". A new offer type needs a case here and a call in ShowWindow.
  UIMainViewComponent* view = self->View();
  switch (type) {
    case 1: return view->EVSideBarAdDoubleIncome();
    case 2: return view->EVSideBarAdDoubleSpeed();
    case 3: return view->EVSideBarAdTempChef();
    default: throw std::out_of_range("ESideBarAdType: " + std::to_string(type));
  }
}

// Fixes which widget belongs to which message type. ShowWindow calls it for 1 to 5, so removing a
// case without changing that loop would make showing the HUD throw.
ESSideBarMessage* UIMainSystem::MessageWidget(UIMain* self, std::int32_t type) {
  UIMainViewComponent* view = self->View();
  switch (type) {
    case 1: return view->EVSideBarMessageHoney();
    case 2: return view->EVSideBarMessageShovel();
    case 3: return view->EVSideBarMessageLargeMoney();
    case 4: return view->EVSideBarMessageSmallMoney();
    case 5: return view->EVSideBarMessageADiamond();
    default: throw std::out_of_range("ESideBarMessageType: " + std::to_string(type));
  }
}

// --- running bonuses ----------------------------------------------------------------------------

bool UIMainSystem::IsTempChefWorking(EntityScene* scene) {
  // Goes from the HUD to the chef widget and on to the offer it holds. A null at any step means
  // false, and an offer on display counts as working only while its action timer runs.
  UIMain* self = Get(scene);
  ESSideBarAd* widget = self ? self->View()->EVSideBarAdTempChef() : nullptr;
  SideBarAd* offer = widget ? widget->data.Get() : nullptr;
  return offer != nullptr && offer->actionTimer != nullptr && offer->actionTimer->hasTimer;
}

namespace {
// Returns whatever object the widget holds, without checking its config id or timer; that is left
// to the callers.
FlyingObject* SpeedUp(EntityScene* scene) {
  UIMain* self = UIMainSystem::Get(scene);
  ESFlyingObject* widget = self ? self->View()->EVFlyingObject() : nullptr;
  return widget ? widget->data.Get() : nullptr;
}
}  // namespace

// Needs both the right config id and a running action timer, so an object that is merely held by
// the widget does not count.
bool UIMainSystem::IsSpeedUpRunning(EntityScene* scene) {
  FlyingObject* object = SpeedUp(scene);
  return object != nullptr && FlyingObjectSystem::ConfigId(object) == kSpeedUp && object->actionTimer != nullptr &&
         object->actionTimer->hasTimer;
}

// Gives the object's value whether or not its timer runs, so a caller who wants the bonus in
// effect has to ask IsSpeedUpRunning as well. With no HUD or no object it is 0.0.
double UIMainSystem::SpeedUpValue(EntityScene* scene) {
  FlyingObject* object = SpeedUp(scene);
  return object != nullptr ? static_cast<double>(FlyingObjectSystem::GetValue(object)) : 0.0;
}

}  // namespace Velloran
