/*
 * Offers a producer's reset and carries it out by free collect, gems or a rewarded ad. ShowWindow
 * stores the producer, fills in the sprite and texts from its reset count, and lets RefreshButton
 * choose the button. The click handlers read that stored producer, reset it and end in OnClose,
 * which clears it and hides the window. Sprites loaded while showing stay in the scene's asset
 * container until BeforeUnload releases them.
 */
#include "windows/ui_producer_reset.h"

#include <string>

#include "config/tavisk_config_component.h"
#include "framework/asset_container.h"
#include "framework/game_var_settings.h"
#include "model/model_support.h"
#include "model/numerical_calculation_component.h"
#include "model/wrap_reset_component.h"
#include "monetisation/ad_component.h"
#include "monetisation/ad_view_component.h"
#include "platform/asset_store.h"
#include "ui/number_text.h"
#include "ui/ui_button_group_helper.h"
#include "ui/ui_component.h"

namespace Velloran {
namespace {

AssetContainerComponent* Assets(Entity* self) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  return scene ? scene->GetComponent<AssetContainerComponent>() : nullptr;
}

bool AdsEnabled(Entity* self) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  const AdComponent* ads = scene ? scene->GetComponent<AdComponent>() : nullptr;
  return ads != nullptr && AdComponentSystem::IsAdEnable(ads);
}

// The producer must carry a WrapResetComponent; it is read without a null test.
std::int32_t ResetCount(const Producer* producer) {
  return producer->GetComponent<WrapResetComponent>()->reset;
}

// The reset has to come first, since OnClose clears the producer it needs. With no producer set,
// the window just closes.
void ResetAndClose(UIProducerReset* self) {
  if (Producer* producer = self->producer.Get()) ProducerSystem::Reset(producer);
  UIProducerResetSystem::OnClose(self);
}

}  // namespace

void UIProducerResetSystem::RegisterUIEvent(UIProducerReset* self) {
  UIProducerResetViewComponent* view = self->View();
  ESCloseBtn1System::RegisterUIEvent(view->ESCloseBtn1());
  ESBlackBGCloseSystem::RegisterUIEvent(view->ESBlackBGClose());
  const EntityRef<UIProducerReset> window(self);
  // Each listener resolves its window reference at the click, so a window already gone is left
  // alone.
  ESAdBtnSystem::AddListener(view->ESAdBtn(), [window] {
    if (UIProducerReset* w = window.Get()) OnAd(w);
  });
  ESGemBtnSystem::AddListener(view->ESGemBtn(), [window] {
    if (UIProducerReset* w = window.Get()) OnGem(w);
  });
  ESGemGrayBtnSystem::RegisterUIEvent(view->ESGemGrayBtn());
  ESGetBtnSystem::AddListener(view->ESGetBtn(), [window] {
    if (UIProducerReset* w = window.Get()) OnGet(w);
  });
}

void UIProducerResetSystem::ShowWindow(UIProducerReset* self, Entity* contextData) {
  UIProducerResetViewComponent* view = self->View();
  ESCloseBtn1System::ShowWindow(view->ESCloseBtn1(), self->Parent());
  ESBlackBGCloseSystem::ShowWindow(view->ESBlackBGClose(), self->Parent());
  auto* producer = dynamic_cast<Producer*>(contextData);
  if (producer == nullptr) return;
  self->producer = EntityRef<Producer>(producer);
  const std::int32_t resets = ResetCount(producer);
  // Rows are keyed by the stage to come, the label below by resets done: a producer never reset
  // loads row 1 and reads "Stage 0", and after two resets it loads row 3 and reads "Stage 2".
  const DocProducerReset& row = ConfigTables().TbProducerReset().Get(resets + 1);
  if (Engine::Image* centre = view->E_CenterImageImage()) {
    auto sprite = AssetContainerComponentSystem::LoadAsset<Engine::SpriteAsset>(Assets(self), std::string(row.PrefabPath));
    centre->SetSprite(sprite.get());
  }
  if (Engine::Label* stage = view->E_ResetTextText()) stage->text = TextFormat::Fill("Stage {0}", {resets});
  if (Engine::Label* profits = view->E_DescTextText()) {
    // The multiplier is a fraction: 0.5 becomes 50 and reads "Profits + 50%".
    const double percent = NumericalCalculationComponentProducerSystem::GetProducerResetMulValue(producer) * 100;
    profits->text = TextFormat::Fill("Profits + {0}%", {NumberText::General(percent)});
  }
  RefreshButton(self);
}

void UIProducerResetSystem::RefreshButton(UIProducerReset* self) {
  // May run at a time when no offer is open; the unset reference then leaves the buttons
  // untouched.
  Producer* producer = self->producer.Get();
  if (producer == nullptr) return;
  UIProducerResetViewComponent* view = self->View();
  const bool canReset = ProducerSystem::CanReset(producer);
  EUIButtonGroupPattern pattern = EUIButtonGroupPattern::Gem;
  // Order matters here. An affordable first reset gets the collect button even with ads enabled.
  // With one reset done, or when the first cannot be paid, ads take over, and gems remain for the
  // case without ads.
  if (canReset && ResetCount(producer) == 0) {
    pattern = EUIButtonGroupPattern::Get;
  } else if (AdsEnabled(self)) {
    pattern = EUIButtonGroupPattern::Ad;
  }
  // The null arguments are the button kinds this window does not have.
  UIButtonGroupHelper::SetGroupPattern(pattern, view->ESGetBtn(), nullptr, nullptr, view->ESGemBtn(),
                                       view->ESGemGrayBtn(), view->ESAdBtn(), nullptr);
  // The gem pattern covers two buttons, so a second step picks the normal or the gray one by
  // canReset and gives it the price.
  if (pattern == EUIButtonGroupPattern::Gem)
    UIButtonGroupHelper::SetGemBtnActive(view->ESGemBtn(), view->ESGemGrayBtn(), canReset,
                                         ProducerSystem::GetResetCost(producer).gemValue);
}

void UIProducerResetSystem::OnGet(UIProducerReset* self) { ResetAndClose(self); }

void UIProducerResetSystem::OnGem(UIProducerReset* self) { ResetAndClose(self); }

void UIProducerResetSystem::OnAd(UIProducerReset* self) {
  AdViewComponent* ads = AdViewComponentSystem::Get();
  // Without an ad view nothing is reset and the window stays open.
  if (ads == nullptr) return;
  const EntityRef<UIProducerReset> window(self);
  AdViewComponentSystem::ShowRewarded(
      ads, AdType::ProducerResetReward(),
      [window] {
        UIProducerReset* w = window.Get();
        if (w == nullptr) return;
        // DoReset instead of Reset, because the ad has already paid and no gems are to be taken.
        // It runs before OnClose, which drops the producer.
        if (Producer* producer = w->producer.Get()) ProducerSystem::DoReset(producer);
        OnClose(w);
      },
      {}, true, EntityRef<Entity>(self));
}

void UIProducerResetSystem::OnClose(UIProducerReset* self) {
  // Cleared so that a later RefreshButton does not redraw for a closed offer.
  self->producer = {};
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  if (UIComponent* ui = scene ? scene->GetComponent<UIComponent>() : nullptr)
    UIComponentSystem::HideWindow<UIProducerReset>(ui);
}

void UIProducerResetSystem::BeforeUnload(UIProducerReset* self) {
  AssetContainerComponent* assets = Assets(self);
  // At quit the tables may be gone before the windows; the container then releases everything.
  TaviskConfigComponent* config = TaviskConfigComponent::Instance.Get();
  if (assets == nullptr || config == nullptr || !config->HasLoaded()) return;
  // Walks the whole table because the window does not record which rows it showed. The path string
  // must be built as in ShowWindow for the release to match the load.
  for (const DocProducerReset& row : config->GetTables().TbProducerReset().DataList())
    AssetContainerComponentSystem::Release(assets, std::string(row.PrefabPath));
}

}  // namespace Velloran
