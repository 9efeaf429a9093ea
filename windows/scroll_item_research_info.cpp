/*
 * Fills one row of the research list and turns its button clicks into level-ups. A row is bound to
 * a scene node, given its listeners and then refreshed with an index into the item list, which
 * stores the research item that later clicks and pattern refreshes use. Money and gem clicks pay
 * through one shared path, while the ad click levels up from the reward callback. Each successful
 * path ends in the same sound and success event.
 */
#include "windows/scroll_item_research_info.h"

#include <string>

#include "framework/asset_container.h"
#include "framework/game_var_settings.h"
#include "framework/root.h"
#include "monetisation/ad_view_component.h"
#include "platform/asset_store.h"
#include "ui/node_active.h"
#include "ui/number_text.h"
#include "ui/ui_button_group_helper.h"
#include "view/audio_view_component.h"
#include "view/view_events.h"

namespace Velloran {
namespace {

void SetLabel(Engine::Label* label, std::string text) {
  if (label != nullptr) label->text = std::move(text);
}

// Reads the view without a null test, so callers must have checked it first.
void ShowHeader(Scroll_ItemResearchInfo* self, const DocResearchItem& doc) {
  Scroll_ItemResearchInfoViewComponent* view = self->View();
  if (Engine::Image* icon = view->E_ResearchIconImage()) {
    EntityScene* scene = EntitySceneHelper::DomainScene(self);
    auto sprite = AssetContainerComponentSystem::LoadAsset<Engine::SpriteAsset>(
        scene ? scene->GetComponent<AssetContainerComponent>() : nullptr, std::string(doc.IconPath));
    icon->SetSprite(sprite.get());
  }
  SetLabel(view->E_ResearchNameText(), std::string(doc.Title));
  SetLabel(view->E_ResearchDescText(), std::string(doc.Desc));
}

// Returns false, with no sound or event, when the row has no research item or the level-up is
// refused.
bool LevelUpBy(Scroll_ItemResearchInfo* self, CurrencyType currency) {
  ResearchItem* item = self->research.Get();
  if (item == nullptr) return false;
  // Taken first: the level-up's events rebuild the list and dispose this row.
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  if (!ResearchItemSystem::LevelUp(item, currency)) return false;
  Scroll_ItemResearchInfoSystem::OnResearchUpgradeSuccess(scene);
  return true;
}

}  // namespace

// Handles three cases: a row without a view gets one on this node, a row on another node is moved,
// and a row already on this node is left untouched.
Scroll_ItemResearchInfo* Scroll_ItemResearchInfo::BindTrans(Engine::SceneObject& trans) {
  Scroll_ItemResearchInfoViewComponent* view = View();
  if (view == nullptr) {
    AddComponent<Scroll_ItemResearchInfoViewComponent, Engine::SceneObjectRef>(trans.Ref());
  } else if (view->uiTransform.Get() != &trans) {
    // Runs while uiTransform still names the old node; the new node is stored only afterwards.
    view->DestroyWidget();
    view->uiTransform = trans.Ref();
  }
  return this;
}

void Scroll_ItemResearchInfoSystem::RegisterUIEvent(Scroll_ItemResearchInfo* self) {
  Scroll_ItemResearchInfoViewComponent* view = self->View();
  if (view == nullptr) return;
  // The callbacks hold this reference instead of the raw pointer, so a click arriving after the
  // row is disposed finds null and does nothing.
  const EntityRef<Scroll_ItemResearchInfo> row(self);
  ESMoneyBtn* money = view->ESMoneyBtn();
  ESGemBtn* gem = view->ESGemBtn();
  ESAdBtn* ad = view->ESAdBtn();
  // Clearing first lets a row be registered again: with two money listeners left on the button,
  // one click would try to buy two levels.
  for (SimpleWidgetBase* button : {static_cast<SimpleWidgetBase*>(money), static_cast<SimpleWidgetBase*>(gem),
                                   static_cast<SimpleWidgetBase*>(ad)})
    if (button != nullptr) SimpleWidgetSystem::RemoveAllListeners(button);
  ESMoneyBtnSystem::AddListener(money, [row] {
    if (Scroll_ItemResearchInfo* r = row.Get()) OnMoney(r);
  });
  ESGemBtnSystem::AddListener(gem, [row] {
    if (Scroll_ItemResearchInfo* r = row.Get()) OnGem(r);
  });
  ESAdBtnSystem::AddListener(ad, [row] {
    if (Scroll_ItemResearchInfo* r = row.Get()) OnAd(r);
  });
}

void Scroll_ItemResearchInfoSystem::RefreshInScrollView(Scroll_ItemResearchInfo* self, int index,
                                                        const std::vector<ResearchItem*>& items) {
  // An index outside the list or a null entry leaves the row as it was, including the research
  // item it held before.
  if (index < 0 || static_cast<std::size_t>(index) >= items.size() || items[index] == nullptr) return;
  // Stored before the view test, so the row knows its item even while it has no view.
  self->research = EntityRef<ResearchItem>(items[index]);
  if (self->View() == nullptr) return;
  const DocResearchItem& doc = ResearchItemSystem::DocData(items[index]);
  ShowHeader(self, doc);
  Scroll_ItemResearchInfoViewComponent* view = self->View();
  SetLabel(view->E_LevelTextText(), "Lv " + NumberText::Integer(doc.Level));
  // The casts avoid integer division: level 3 of 12 fills 0.25, where integers would give 0. A
  // MaxLevel of 0 gives an empty bar instead of a division by zero.
  if (Engine::Image* bar = view->E_ProgressBarImage())
    bar->SetFillAmount(doc.MaxLevel != 0 ? static_cast<float>(doc.Level) / static_cast<float>(doc.MaxLevel) : 0.0f);
  // The stored value is a fraction, so 0.25 is scaled to 25 and reads "+25%".
  SetLabel(view->E_TotalAddValueTextText(), "+" + NumberText::General(doc.TotalAddValue * 100.0f) + "%");
  RefreshMoneyPattern(self);
}

void Scroll_ItemResearchInfoSystem::RefreshMoneyPattern(Scroll_ItemResearchInfo* self) {
  ResearchItem* item = self->research.Get();
  Scroll_ItemResearchInfoViewComponent* view = self->View();
  if (item == nullptr || view == nullptr) return;
  const bool canLevelUp = ResearchItemSystem::CanLevelUp(item, CurrencyType::Money);
  UIButtonGroupHelper::SetMoneyBtnActive(view->ESMoneyBtn(), view->ESMoneyGrayBtn(), canLevelUp,
                                         ResearchItemSystem::GetCostValue(item, CurrencyType::Money).moneyValue);
  UIButtonGroupHelper::SetGroupPattern(EUIButtonGroupPattern::Money, nullptr, view->ESMoneyBtn(),
                                       view->ESMoneyGrayBtn(), view->ESGemBtn(), view->ESGemGrayBtn(),
                                       view->ESAdBtn(), nullptr);
  // Comes after the group pattern so that it has the last word on the ad button: a player who
  // cannot level up with money is still offered the ad.
  if (!canLevelUp) ESAdBtnSystem::SetViewActive(view->ESAdBtn(), true);
  // A NextId of 0 or below marks the final level. This block must stay last, because the ad button
  // may just have been switched on above; here all five buttons go off and the MAX image replaces
  // them.
  const bool isLast = ResearchItemSystem::DocData(item).NextId <= 0;
  if (isLast) {
    ESAdBtnSystem::SetViewActive(view->ESAdBtn(), false);
    ESGemBtnSystem::SetViewActive(view->ESGemBtn(), false);
    ESGemGrayBtnSystem::SetViewActive(view->ESGemGrayBtn(), false);
    ESMoneyBtnSystem::SetViewActive(view->ESMoneyBtn(), false);
    ESMoneyGrayBtnSystem::SetViewActive(view->ESMoneyGrayBtn(), false);
  }
  SetNodeActive(view->E_MAXImage(), isLast);
}

// Redraws the header and the gem buttons only; the level, progress bar and MAX image keep what the
// last list refresh gave them.
void Scroll_ItemResearchInfoSystem::RefreshGemPattern(Scroll_ItemResearchInfo* self) {
  ResearchItem* item = self->research.Get();
  Scroll_ItemResearchInfoViewComponent* view = self->View();
  if (item == nullptr || view == nullptr) return;
  ShowHeader(self, ResearchItemSystem::DocData(item));
  UIButtonGroupHelper::SetGemBtnActive(view->ESGemBtn(), view->ESGemGrayBtn(),
                                       ResearchItemSystem::CanLevelUp(item, CurrencyType::Gem),
                                       ResearchItemSystem::GetCostValue(item, CurrencyType::Gem).gemValue);
  UIButtonGroupHelper::SetGroupPattern(EUIButtonGroupPattern::Gem, nullptr, view->ESMoneyBtn(),
                                       view->ESMoneyGrayBtn(), view->ESGemBtn(), view->ESGemGrayBtn(),
                                       view->ESAdBtn(), nullptr);
}

// Needs no research item, since no cost or affordability is read for an ad.
void Scroll_ItemResearchInfoSystem::RefreshAdPattern(Scroll_ItemResearchInfo* self) {
  Scroll_ItemResearchInfoViewComponent* view = self->View();
  if (view == nullptr) return;
  UIButtonGroupHelper::SetGroupPattern(EUIButtonGroupPattern::Ad, nullptr, view->ESMoneyBtn(), view->ESMoneyGrayBtn(),
                                       view->ESGemBtn(), view->ESGemGrayBtn(), view->ESAdBtn(), nullptr);
}

void Scroll_ItemResearchInfoSystem::OnMoney(Scroll_ItemResearchInfo* self) { LevelUpBy(self, CurrencyType::Money); }

void Scroll_ItemResearchInfoSystem::OnGem(Scroll_ItemResearchInfo* self) { LevelUpBy(self, CurrencyType::Gem); }

void Scroll_ItemResearchInfoSystem::OnAd(Scroll_ItemResearchInfo* self) {
  AdViewComponent* ads = AdViewComponentSystem::Get();
  ResearchItem* item = self->research.Get();
  if (ads == nullptr || item == nullptr) return;
  // The callback follows the research item and not the row, so the reward still counts if the list
  // is rebuilt while the ad plays.
  const EntityRef<ResearchItem> research(item);
  AdViewComponentSystem::ShowRewarded(
      ads, AdType::ResearchUpgradeReward(),
      [research] {
        ResearchItem* r = research.Get();
        // DoLevelUp takes no currency, unlike the LevelUp call behind the money and gem buttons.
        // If the item is gone or the level-up fails, neither sound nor event follows.
        if (r == nullptr || !ResearchItemSystem::DoLevelUp(r)) return;
        // The root scene is used because the row, and with it the way to its own scene, may no
        // longer exist here.
        OnResearchUpgradeSuccess(Root::RootScene());
      },
      {}, true);
}

// A null scene ends it at once; a scene without an audio component skips the sound but still
// publishes the event.
void Scroll_ItemResearchInfoSystem::OnResearchUpgradeSuccess(EntityScene* scene) {
  if (scene == nullptr) return;
  if (auto* audio = scene->GetComponent<AudioViewComponent>()) AudioViewComponentSystem::PlayUpgradeSound(audio);
  EntityEventSystem::Instance()->Publish(scene, ResearchUpgradeSuccessEvent{});
}

void Scroll_ItemResearchInfoDestroySystem::Destroy(Scroll_ItemResearchInfo* self) { self->research = {}; }

}  // namespace Velloran
