/*
 * Runs the HUD's small widgets, from the currency bar and shortcut buttons to the world progress
 * bar. Where a widget reacts to clicks, RegisterUIEvent binds them; showing a widget ends in a
 * refresh that reads the model again and writes the view. Little state is kept between refreshes:
 * chiefly flags for guides already shown, the gem button's wait timer and the progress bar's
 * spawned items. Model objects are fetched anew and may be absent, in which case a widget either
 * hides or keeps what it last showed. The closing functions register the view types and binding
 * tables, including those of the side-bar widgets.
 */
#include "windows/hud_widgets.h"

#include <cmath>

#include "framework/asset_container.h"
#include "framework/game_var_settings.h"
#include "framework/log.h"
#include "model/game_stats_component.h"
#include "model/numerical_calculation_component.h"
#include "model/player_info_component.h"
#include "model/production_line.h"
#include "model/research_component.h"
#include "model/world.h"
#include "model/wrap_feature_component.h"
#include "model/wrap_progress_component.h"
#include "model/wrap_progress_reward_component.h"
#include "model/wrap_wait_timer.h"
#include "monetisation/ad_component.h"
#include "monetisation/ad_view_component.h"
#include "monetisation/gem_trade_ad_item.h"
#include "monetisation/in_game_store_component.h"
#include "platform/camera.h"
#include "ui/number_text.h"
#include "ui/number_unit_conversion.h"
#include "ui/ui_component.h"
#include "ui/widget_text.h"
#include "view/audio_view_component.h"
#include "view/beginner_guide_finger_view.h"
#include "view/camera_view_component.h"
#include "view/production_line_view.h"
#include "view/touch_move.h"
#include "view/vfx_view_component.h"
#include "view/world_view.h"
#include "windows/hud_support.h"
#include "windows/ui_main.h"

namespace Velloran {

using hud::Show;

// --- currency bar -------------------------------------------------------------------------------

void ESCurrencyBarSystem::RegisterUIEvent(ESCurrencyBar* self) {
  ESCurrencyBarViewComponent* view = self->View();
  hud::OnClick(self, view->E_MoneyInGameStoreButtonButton(), [](ESCurrencyBar* w) { hud::OpenStore(w); });
  hud::OnClick(self, view->E_GemInGameStoreButtonButton(), [](ESCurrencyBar* w) { hud::OpenStore(w); });
}

void ESCurrencyBarSystem::ShowWindow(ESCurrencyBar* self, Entity*) {
  RefreshMoney(self);
  RefreshDiamond(self);
}

void ESCurrencyBarSystem::RefreshMoney(ESCurrencyBar* self) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  GameStatsComponent* stats = hud::Stats(scene);
  PlayerInfoComponent* player = hud::Player(scene);
  ESCurrencyBarViewComponent* view = self->View();
  // The background depends on the stats flag and the number on the player, each with its own null
  // check. The number is written even while the background is hidden, so it is already current
  // when the flag turns on and the background appears.
  Show(view->E_MoneyBgImage(), stats != nullptr && stats->hasGotMoney);
  if (player != nullptr) SimpleWidgetSystem::SetText(view->ESMoneyText(), player->money);
}

void ESCurrencyBarSystem::RefreshDiamond(ESCurrencyBar* self) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  GameStatsComponent* stats = hud::Stats(scene);
  PlayerInfoComponent* player = hud::Player(scene);
  ESCurrencyBarViewComponent* view = self->View();
  // Gems have their own flag, so a player who has had money but no gems yet sees just the money
  // background.
  Show(view->E_GemBgImage(), stats != nullptr && stats->hasGotGem);
  if (player != nullptr) SimpleWidgetSystem::SetText(view->ESGemText(), static_cast<double>(player->gem));
}

void ESCurrencyBarSystem::Refresh(ESCurrencyBar* self) {
  RefreshMoney(self);
  RefreshDiamond(self);
}

// --- store, no-ads and setting buttons ----------------------------------------------------------

void ESStoreBtnSystem::RegisterUIEvent(ESStoreBtn* self) {
  hud::OnClick(self, self->View()->Button(), [](ESStoreBtn* w) { hud::OpenStore(w); });
}
void ESStoreBtnSystem::ShowWindow(ESStoreBtn* self, Entity*) { Refresh(self); }
void ESStoreBtnSystem::Refresh(ESStoreBtn* self) {
  // Every missing link, be it the store, its feature component or an active feature, leads to a
  // hidden button, so the button cannot appear before the store feature is ready.
  InGameStoreComponent* store = InGameStoreComponentSystem::Instance();
  auto* feature = store ? store->GetComponent<WrapFeatureComponent>() : nullptr;
  Show(self->View()->Button(), feature != nullptr && feature->active);
}

void ESNoAdBtnSystem::RegisterUIEvent(ESNoAdBtn* self) {
  hud::OnClick(self, self->View()->Button(), [](ESNoAdBtn* w) { hud::OpenStore(w); });
}
void ESNoAdBtnSystem::ShowWindow(ESNoAdBtn* self, Entity*) { Refresh(self); }
void ESNoAdBtnSystem::Refresh(ESNoAdBtn* self) {
  AdComponent* ads = AdComponentSystem::Get();
  if (ads == nullptr || AdComponentSystem::IsAdEnable(ads)) {
    Show(self->View()->Button(), false);
    return;
  }
  InGameStoreComponent* store = InGameStoreComponentSystem::Instance();
  Show(self->View()->Button(),
       store != nullptr && store->noAdFeatureComponent != nullptr && store->noAdFeatureComponent->active);
}

void ESSettingBtnSystem::RegisterUIEvent(ESSettingBtn* self) {
  hud::OnClick(self, self->View()->Button(), [](ESSettingBtn* w) {
    if (UIComponent* ui = hud::UI(w)) UIComponentSystem::ShowWindow(ui, UIWindowIds::UISetting).Forget();
  });
}

// --- sale button --------------------------------------------------------------------------------

void ESSaleBtnSystem::RegisterUIEvent(ESSaleBtn* self) {
  hud::OnClick(self, self->View()->E_SaleButtonButton(), &OnSale);
}
void ESSaleBtnSystem::ShowWindow(ESSaleBtn* self, Entity*) { Refresh(self); }

void ESSaleBtnSystem::Refresh(ESSaleBtn* self) {
  World* world = hud::CurrentWorld();
  // With no current world the button, its amount and the guide all stay as they were.
  if (world == nullptr) return;
  ESSaleBtnViewComponent* view = self->View();
  Show(view->E_SaleButtonButton(), world->saleMoney >= 0);
  SimpleWidgetSystem::SetText(view->ESMoneyText(), world->saleMoney);
  // Comes along with each refresh because the guide depends on the same `saleMoney` that was just
  // shown.
  RefreshGuide(self);
}

void ESSaleBtnSystem::RefreshGuide(ESSaleBtn* self) {
  GameStatsComponent* stats = hud::Stats(EntitySceneHelper::DomainScene(self));
  World* world = hud::CurrentWorld();
  // The guide finger is wanted only before the first successful sale and only while there is
  // something to collect. With `hasClickSaleBtn` false and `saleMoney` at 0 there is no finger; at
  // 50 one is made; after the sale the flag ends the guide for good.
  const bool guide = stats != nullptr && !stats->hasClickSaleBtn && world != nullptr && world->saleMoney > 0;
  if (guide) {
    // This flag stays set after the finger is disposed, so a widget makes at most one finger,
    // however many refreshes follow.
    if (self->fingerMade) return;
    Engine::SceneObject* node = self->View()->uiTransform.Get();
    // Leaves before the flag is set, so a later refresh can try again once the node exists.
    if (node == nullptr) return;
    // Set before the load, which is not awaited: a refresh that arrives while the finger is still
    // loading must not make a second one.
    self->fingerMade = true;
    auto* finger = self->AddChild<BeginnerGuideFingerView>();
    self->beginnerGuideFingerView = EntityRef<BeginnerGuideFingerView>(finger);
    BeginnerGuideFingerViewSystem::Load(finger, EBeginnerGuideFingerType::UI, node).Forget();
    return;
  }
  // Reached whenever the guide is not wanted. The reference gives null when no finger was made or
  // it is already gone, so repeated refreshes are harmless here.
  if (BeginnerGuideFingerView* finger = self->beginnerGuideFingerView.Get()) finger->Dispose();
}

void ESSaleBtnSystem::OnSale(ESSaleBtn* self) {
  World* world = hud::CurrentWorld();
  if (world == nullptr) return;
  const double amount = WorldSystem::ClearMoney(world);
  // A click that collects nothing ends here: it plays no effect and does not count as the first
  // sale, so the guide can still appear later.
  if (amount <= 0) return;
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  // Must come before Refresh, which reads this flag through RefreshGuide and removes the finger in
  // the same click.
  if (GameStatsComponent* stats = hud::Stats(scene)) GameStatsComponentSystem::SetHasClickSaleBtn(stats, true);
  Refresh(self);
  // Particles and sound are optional extras: the sale is already complete, and either one is
  // skipped when its component is missing.
  if (auto* vfx = scene ? scene->GetComponent<VfxViewComponent>() : nullptr)
    VfxViewComponentSystem::PlayMoneyParticle1(vfx, self->View()->uiTransform.Get());
  if (auto* audio = scene ? scene->GetComponent<AudioViewComponent>() : nullptr)
    AudioViewComponentSystem::PlayMoneySound(audio);
}

void ESSaleBtnDestroySystem::Destroy(ESSaleBtn* self) {
  // Covers a widget destroyed while its guide is still showing; a finger that RefreshGuide has
  // already disposed reads as null.
  if (BeginnerGuideFingerView* finger = self->beginnerGuideFingerView.Get()) finger->Dispose();
}

// --- income per second --------------------------------------------------------------------------

void ESTotalIncomePerSecondInfoSystem::ShowWindow(ESTotalIncomePerSecondInfo* self, Entity*) { Refresh(self); }

void ESTotalIncomePerSecondInfoSystem::Refresh(ESTotalIncomePerSecondInfo* self) {
  ESTotalIncomePerSecondInfoViewComponent* view = self->View();
  GameStatsComponent* stats = hud::Stats(EntitySceneHelper::DomainScene(self));
  // Uses the same flag as the money background of the currency bar, so the income line stays
  // hidden until the player has first had money. The text below is still updated while the widget
  // is hidden.
  hud::ShowNode(view->uiTransform.Get(), stats != nullptr && stats->hasGotMoney);
  World* world = hud::CurrentWorld();
  Engine::Label* label = view->E_TotalIncomePerSecondTextText();
  // The visibility above is settled before this exit, so a missing world freezes the text but not
  // the showing or hiding.
  if (world == nullptr || label == nullptr) return;
  const double income = NumericalCalculationComponentProducerSystem::GetTotalIncomeInSecondPerWorld(world);
  WidgetText::AssignPattern(label->text, TextFormat::secFormat, NumberUnitConversion::ToUnit(income, 1000, 3));
}

// --- next production line shortcut --------------------------------------------------------------

void ESNewProductionLineUnlockInfoSystem::RegisterUIEvent(ESNewProductionLineUnlockInfo* self) {
  hud::OnClick(self, self->View()->E_NewProductionLineUnlockInfoButtonButton(), &OnNew);
}
void ESNewProductionLineUnlockInfoSystem::ShowWindow(ESNewProductionLineUnlockInfo* self, Entity*) {
  Refresh(self);
}

void ESNewProductionLineUnlockInfoSystem::Refresh(ESNewProductionLineUnlockInfo* self) {
  Engine::Button* button = self->View()->E_NewProductionLineUnlockInfoButtonButton();
  World* world = hud::CurrentWorld();
  ProductionLineComponent* lines = world ? WorldSystem::GetProductionLineComponent(world) : nullptr;
  ProductionLine* next = lines ? ProductionLineComponentSystem::GetNextToUnlockChild(lines) : nullptr;
  // The shortcut is offered only for a line that could be unlocked right now. No next line, a
  // disposed one or one that cannot be unlocked yet hides the button.
  if (next == nullptr || next->IsDisposed() || !ProductionLineSystem::CanUnlock(next)) {
    Show(button, false);
    return;
  }
  ProductionLineView* lineView = ProductionLineViewSystem::Of(next);
  Engine::SceneObject* node = lineView ? lineView->templateObjTransform.Get() : nullptr;
  CameraViewComponent* camera = CameraViewComponentSystem::Get();
  Engine::Camera* main = camera ? camera->mainCamera.Get() : nullptr;
  // Without a line view or a main camera the distance is unknown, and the button keeps its last
  // state.
  if (node == nullptr || main == nullptr) return;
  const Engine::Vector3 a = node->GetTransform().Position();
  const Engine::Vector3 b = main->GetTransform().Position();
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  // Shows the button only when the line is far from the camera, measured along all three axes.
  // Offsets of 0, 12 and -15 give about 19.2, above 18, so it shows; 0, 6 and -15 give about 16.2,
  // so it stays hidden because the camera is already near.
  Show(button, std::sqrt(dx * dx + dy * dy + dz * dz) > 18.0f);
}

void ESNewProductionLineUnlockInfoSystem::OnNew(ESNewProductionLineUnlockInfo* self) {
  // Hidden at once, before the lookups, so the click takes visible effect even if a later step
  // finds no line, view or camera.
  Show(self->View()->E_NewProductionLineUnlockInfoButtonButton(), false);
  World* world = hud::CurrentWorld();
  ProductionLineComponent* lines = world ? WorldSystem::GetProductionLineComponent(world) : nullptr;
  // The next line is looked up again instead of being remembered from Refresh, since another line
  // may have become the next one in the meantime.
  ProductionLine* next = lines ? ProductionLineComponentSystem::GetNextToUnlockChild(lines) : nullptr;
  if (next == nullptr) return;
  ProductionLineView* lineView = ProductionLineViewSystem::Of(next);
  Engine::SceneObject* node = lineView ? lineView->templateObjTransform.Get() : nullptr;
  CameraViewComponent* camera = CameraViewComponentSystem::Get();
  Engine::Camera* main = camera ? camera->mainCamera.Get() : nullptr;
  if (node == nullptr || main == nullptr) return;
  // `camera` needs no check of its own here: `main` was obtained through it and is known to be
  // non-null.
  TouchMove* move = camera->mainCameraRootTouchMove.Get();
  if (move == nullptr) return;
  const float y = node->GetTransform().Position().y + 5.0f;
  // Aims 5 units above the line and keeps that height within the touch-move range, so the camera
  // is not sent past the limits of scrolling. A line at -20 gives -15; with a minimum of -12 the
  // target becomes -12, while with a minimum of -30 and a maximum of 0 it stays -15.
  float target = y;
  if (y > move->offsetMaxRange.y) target = move->offsetMaxRange.y;
  if (y < move->offsetMinRange.y) target = move->offsetMinRange.y;
  const Engine::Vector3 p = main->GetTransform().Position();
  // Only the height changes; x and z are the main camera's present values.
  move->SetTargetPos({p.x, target, p.z});
}

// --- gems for an advertisement ------------------------------------------------------------------

void ESStoreAdGemSystem::RegisterUIEvent(ESStoreAdGem* self) {
  // The timer component is made once and reused for every wait. The check keeps a repeated
  // registration from adding a second one.
  if (self->waitTimer.Get() == nullptr) self->waitTimer = EntityRef<WrapWaitTimer>(self->AddComponent<WrapWaitTimer>());
  hud::OnClick(self, self->View()->E_StoreAdGemBtnButton(), &OnStoreAdGem);
}

void ESStoreAdGemSystem::ShowWindow(ESStoreAdGem* self, Entity*) {
  // The offer comes from the item's static instance; the window context is ignored. Until this
  // runs `data` is empty, so Refresh hides the button and a click does nothing.
  self->data = EntityRef<GemTradeAdItem>(GemTradeAdItemSystem::Instance());
  Refresh(self);
}

void ESStoreAdGemSystem::Refresh(ESStoreAdGem* self) {
  Engine::Button* button = self->View()->E_StoreAdGemBtnButton();
  GemTradeAdItem* item = self->data.Get();
  // An inactive feature only hides the button. A wait in progress is left running, unlike in the
  // case below where ads are removed.
  if (item == nullptr || item->featureComponent == nullptr || !item->featureComponent->active) {
    Show(button, false);
    return;
  }
  AdComponent* ads = AdComponentSystem::Get();
  if (ads != nullptr && ads->isRemoveAll) {
    Show(button, false);
    // With ads removed there is no button to bring back, so the pending wait is dropped as well.
    StopReappearTimer(self);
    return;
  }
  // Two separate limits apply: the item must still allow a claim, and the pause after the last
  // claim must be over. With claims left but the timer running, the button stays hidden until
  // StartTimer refreshes at the end of the wait.
  Show(button, GemTradeAdItemSystem::CanClaimReward(item) && !HasReappearTimer(self));
}

void ESStoreAdGemSystem::OnStoreAdGem(ESStoreAdGem* self) {
  GemTradeAdItem* item = self->data.Get();
  // Checked again at the click, because the item may have stopped being claimable since the last
  // refresh.
  if (item == nullptr || !GemTradeAdItemSystem::CanClaimReward(item)) return;
  AdViewComponent* ad = AdViewComponentSystem::Get();
  if (ad == nullptr) return;
  auto success = [widget = EntityRef<ESStoreAdGem>(self)] {
    // The ad ends some time after the click, so the widget and its item are both resolved again;
    // if either is gone, no reward is claimed here.
    ESStoreAdGem* w = widget.Get();
    GemTradeAdItem* data = w ? w->data.Get() : nullptr;
    if (data == nullptr) return;
    GemTradeAdItemSystem::ClaimReward(data);
    // The flying gems are only an effect. The reward is claimed above, so a missing main window or
    // node costs the player nothing.
    if (UIMain* hud = UIMainSystem::Get(EntitySceneHelper::DomainScene(w)))
      if (Engine::SceneObject* node = w->View()->uiTransform.Get())
        UIMainSystem::FlyGemToReward(hud, node->GetTransform().Position(), kFlyGems, false);
    // Started before Refresh, which relies on the running timer to hide the button when further
    // claims are still allowed.
    StartTimer(w).Forget();
    Refresh(w);
  };
  AdViewComponentSystem::ShowRewarded(ad, AdType::ESGemTradeAdItemReward(), std::move(success), {}, true,
                                      EntityRef<Entity>(self));
}

ET::ETTask ESStoreAdGemSystem::StartTimer(ESStoreAdGem* self) {
  WrapWaitTimer* timer = self->waitTimer.Get();
  // Without a timer there is no pause, and the item's own claim limit alone decides whether the
  // button shows.
  if (timer == nullptr) co_return;
  // The widget may be destroyed during the wait, so a reference is taken before suspending. After
  // the `co_await`, `self` must not be used; only the checked reference may be.
  EntityRef<ESStoreAdGem> widget(self);
  co_await WrapWaitTimerSystem::Start(timer, kReappearMs);
  if (ESStoreAdGem* w = widget.Get()) Refresh(w);
}

void ESStoreAdGemSystem::StopReappearTimer(ESStoreAdGem* self) {
  if (WrapWaitTimer* timer = self->waitTimer.Get()) WrapWaitTimerSystem::Stop(timer);
}

bool ESStoreAdGemSystem::HasReappearTimer(const ESStoreAdGem* self) {
  const WrapWaitTimer* timer = self->waitTimer.Get();
  // A missing timer counts as not running, so it never blocks the button.
  return timer != nullptr && timer->hasTimer;
}

// --- world buttons ------------------------------------------------------------------------------

namespace {

void SwitchWorld(bool next) {
  WorldComponent* worlds = WorldComponentSystem::Instance();
  if (worlds == nullptr) return;
  // The order matters because both views are found through the current world: the old one must be
  // hidden before the switch, and the new one is looked up after it. Neither task is awaited, so
  // hiding and showing may overlap. A world without a view still takes part in the switch; only
  // its hiding or showing is skipped.
  if (WorldView* view = WorldViewSystem::Of(WorldComponentSystem::GetCurrent(worlds))) WorldViewSystem::Hide(view).Forget();
  if (next)
    WorldComponentSystem::SetNextAsCurrent(worlds);
  else
    WorldComponentSystem::SetPreAsCurrent(worlds);
  if (WorldView* view = WorldViewSystem::Of(WorldComponentSystem::GetCurrent(worlds))) WorldViewSystem::Show(view).Forget();
}

// A null neighbour counts as locked, which hides the button when there is no world in that
// direction.
bool Unlocked(World* world) { return world != nullptr && WorldSystem::IsUnlock(world); }

}  // namespace

void ESNextWorldBtnSystem::RegisterUIEvent(ESNextWorldBtn* self) {
  hud::OnClick(self, self->View()->Button(), &OnNextWorld);
}
void ESNextWorldBtnSystem::ShowWindow(ESNextWorldBtn* self, Entity*) { Refresh(self); }
void ESNextWorldBtnSystem::Refresh(ESNextWorldBtn* self) {
  WorldComponent* worlds = WorldComponentSystem::Instance();
  // The test concerns the neighbour, not the current world: the button appears only if the world
  // it leads to is unlocked.
  Show(self->View()->Button(), worlds != nullptr && Unlocked(WorldComponentSystem::GetCurrentNext(worlds)));
}
void ESNextWorldBtnSystem::OnNextWorld(ESNextWorldBtn* self) { (void)self;
  SwitchWorld(true); }

void ESPreWorldBtnSystem::RegisterUIEvent(ESPreWorldBtn* self) {
  hud::OnClick(self, self->View()->Button(), &OnPreWorld);
}
void ESPreWorldBtnSystem::ShowWindow(ESPreWorldBtn* self, Entity*) { Refresh(self); }
void ESPreWorldBtnSystem::Refresh(ESPreWorldBtn* self) {
  WorldComponent* worlds = WorldComponentSystem::Instance();
  Show(self->View()->Button(), worlds != nullptr && Unlocked(WorldComponentSystem::GetCurrentPre(worlds)));
}
void ESPreWorldBtnSystem::OnPreWorld(ESPreWorldBtn* self) { (void)self;
  SwitchWorld(false); }

void ESNextNewWorldBtnSystem::ShowWindow(ESNextNewWorldBtn* self, Entity*) { Refresh(self); }

void ESNextNewWorldBtnSystem::Refresh(ESNextNewWorldBtn* self) {
  // Returns to the plain sprite first if the guide is already on, so each refresh starts from the
  // same state and ends with the glow sprite and the flag set.
  StopNextWorldGuide(self);
  hud::SetSprite(self, self->View()->ButtonImage(), kGlowSprite);
  self->isShowNextWorldGuide = true;
}

void ESNextNewWorldBtnSystem::StopNextWorldGuide(ESNextNewWorldBtn* self) {
  // The flag records that the glow sprite is in place. Stopping twice, or before the first
  // Refresh, therefore loads no sprite.
  if (!self->isShowNextWorldGuide) return;
  self->isShowNextWorldGuide = false;
  hud::SetSprite(self, self->View()->ButtonImage(), kSprite);
}

// --- world progress bar -------------------------------------------------------------------------

void ESWorldProgressBarSystem::ShowWindow(ESWorldProgressBar* self, Entity*) {
  World* world = hud::CurrentWorld();
  // The bar gets its progress source before Refresh, which adds the reward markers and then lays
  // them out on that bar. Without a world the source is null.
  ESProgressBarWithItemSystem::ShowWindow(self->View()->ESProgressBarWithItem(),
                                          world ? world->GetComponent<WrapProgressComponent>() : nullptr);
  Refresh(self);
}

void ESWorldProgressBarSystem::Refresh(ESWorldProgressBar* self) {
  GameStatsComponent* stats = hud::Stats(EntitySceneHelper::DomainScene(self));
  ESWorldProgressBarViewComponent* view = self->View();
  // Until the stats report world progress the whole widget is hidden and no items are built; items
  // from an earlier refresh stay until the next rebuild or the widget's end.
  if (stats == nullptr || !stats->hasWorldProgress) {
    hud::ShowNode(view->uiTransform.Get(), false);
    return;
  }
  hud::ShowNode(view->uiTransform.Get(), true);
  // The items are rebuilt from scratch each time, so the old markers have to go before new ones
  // are spawned; otherwise every refresh would add another full set.
  ClearItems(self);
  ESProgressBarWithItem* bar = view->ESProgressBarWithItem();
  World* world = hud::CurrentWorld();
  auto* progress = world ? world->GetComponent<WrapProgressComponent>() : nullptr;
  auto* rewards = progress ? progress->GetComponent<WrapProgressRewardComponent>() : nullptr;
  if (rewards != nullptr) {
    for (const auto& [value, ref] : rewards->childDict) {
      WrapProgressRewardInfo* info = ref.Get();
      // Rewards that are already gone are skipped: three entries with one dead reference give two
      // items and two markers.
      if (info == nullptr) continue;
      auto* item = self->AddChild<ESWorldProgressBarItem>();
      // Recorded so that ClearItems can dispose the item at the next refresh or when the widget is
      // destroyed.
      self->items.emplace_back(item);
      Engine::SceneObject* marker = ESProgressBarWithItemSystem::SpawnObj(bar, self->itemPath);
      // The view component is added even when no marker was spawned, with an empty reference, so
      // the item has a view for SetText. Only items with a real marker are handed to the bar
      // below.
      item->AddComponent<ESWorldProgressBarItemViewComponent, Engine::SceneObjectRef>(
          marker ? marker->Ref() : Engine::SceneObjectRef());
      ESWorldProgressBarItemSystem::SetText(item, WrapProgressRewardInfoSystem::GetRewardValue(info));
      if (marker != nullptr)
        ESProgressBarWithItemSystem::AddItemInfo(bar, marker->GetBehaviour<Engine::RectTransform>(), info);
    }
  }
  // Runs after the loop, when the bar knows all its markers; the bar's own refresh follows on the
  // finished set.
  ESProgressBarWithItemSystem::SetupItems(bar);
  ESProgressBarWithItemSystem::Refresh(bar);
}

void ESWorldProgressBarSystem::ClearItems(ESWorldProgressBar* self) {
  ESWorldProgressBarViewComponent* view = self->View();
  // Destroy also comes through here, when the view component or its node may already be gone. The
  // bar is then left alone, but the item entities below are still disposed.
  if (view != nullptr && view->uiTransform.IsAlive()) ESProgressBarWithItemSystem::ClearItems(view->ESProgressBarWithItem());
  // Each refresh makes new items; the old ones would otherwise pile up under the widget.
  for (EntityRef<ESWorldProgressBarItem>& ref : self->items)
    if (ESWorldProgressBarItem* item = ref.Get()) item->Dispose();
  // Drops the dead references too, so a second call finds an empty list and has nothing to
  // dispose.
  self->items.clear();
}

void ESWorldProgressBarDestroySystem::Destroy(ESWorldProgressBar* self) { ESWorldProgressBarSystem::ClearItems(self); }

void ESWorldProgressBarItemSystem::SetText(ESWorldProgressBarItem* self, int value) {
  if (Engine::Label* label = self->View()->E_TextText()) label->text = std::to_string(value);
}

// --- catalogue and lint -------------------------------------------------------------------------

void AppendHudWidgetTypes(TypeTable& types) {
  // A widget in this file needs its view types here and its bindings in HudWidgetTables, so keep
  // the two in step when adding one.
  AppendWidgetViewTypes<ESCurrencyBarViewComponent>(types);
  AppendWidgetViewTypes<ESStoreBtnViewComponent>(types);
  AppendWidgetViewTypes<ESNoAdBtnViewComponent>(types);
  AppendWidgetViewTypes<ESSettingBtnViewComponent>(types);
  AppendWidgetViewTypes<ESSaleBtnViewComponent>(types);
  // Widgets with something to clean up also need a row for their destroy system: this one for the
  // guide finger, and the progress bar's further down for its items.
  types.push_back(SystemRow<ESSaleBtnDestroySystem>());
  AppendWidgetViewTypes<ESTotalIncomePerSecondInfoViewComponent>(types);
  AppendWidgetViewTypes<ESNewProductionLineUnlockInfoViewComponent>(types);
  AppendWidgetViewTypes<ESStoreAdGemViewComponent>(types);
  AppendWidgetViewTypes<ESNextWorldBtnViewComponent>(types);
  AppendWidgetViewTypes<ESNextNewWorldBtnViewComponent>(types);
  AppendWidgetViewTypes<ESPreWorldBtnViewComponent>(types);
  AppendWidgetViewTypes<ESWorldProgressBarViewComponent>(types);
  types.push_back(SystemRow<ESWorldProgressBarDestroySystem>());
  AppendWidgetViewTypes<ESWorldProgressBarItemViewComponent>(types);
  AppendWidgetViewTypes<ESSideBarAdViewComponent>(types);
  AppendWidgetViewTypes<ESSideBarMessageViewComponent>(types);
}

std::span<const Engine::ViewBindings> HudWidgetTables() {
  // Pairs each view's binding rows with a name. ESSideBarAdViewComponent appears under two names,
  // ESFlyingObject and ESSideBarAd, so a change to its rows affects both; that is why 15 view
  // types give 16 tables. The array is static because the returned span only points at it: an
  // ordinary local array would be gone by the time the caller reads it.
  static constexpr Engine::ViewBindings kTables[] = {
      BindingsOf<ESCurrencyBarViewComponent>("ESCurrencyBar"),
      BindingsOf<ESSideBarAdViewComponent>("ESFlyingObject"),
      BindingsOf<ESNewProductionLineUnlockInfoViewComponent>("ESNewProductionLineUnlockInfo"),
      BindingsOf<ESNextNewWorldBtnViewComponent>("ESNextNewWorldBtn"),
      BindingsOf<ESNextWorldBtnViewComponent>("ESNextWorldBtn"),
      BindingsOf<ESNoAdBtnViewComponent>("ESNoAdBtn"),
      BindingsOf<ESPreWorldBtnViewComponent>("ESPreWorldBtn"),
      BindingsOf<ESSaleBtnViewComponent>("ESSaleBtn"),
      BindingsOf<ESSettingBtnViewComponent>("ESSettingBtn"),
      BindingsOf<ESSideBarAdViewComponent>("ESSideBarAd"),
      BindingsOf<ESSideBarMessageViewComponent>("ESSideBarMessage"),
      BindingsOf<ESStoreAdGemViewComponent>("ESStoreAdGem"),
      BindingsOf<ESStoreBtnViewComponent>("ESStoreBtn"),
      BindingsOf<ESTotalIncomePerSecondInfoViewComponent>("ESTotalIncomePerSecondInfo"),
      BindingsOf<ESWorldProgressBarViewComponent>("ESWorldProgressBar"),
      BindingsOf<ESWorldProgressBarItemViewComponent>("ESWorldProgressBarItem"),
  };
  return kTables;
}

}  // namespace Velloran
