/*
 * Shared helpers for the side-bar offers: building placement names, turning configured seconds
 * into timer intervals, reaching the rewarded-ad function, reading a producer's feature key and
 * restoring nested records. The ad function sits in one process-wide slot that Set replaces and
 * Show reads.
 */
#include "monetisation/side_bar_offer_support.h"

#include <cmath>
#include <stdexcept>

#include "framework/game_var_settings.h"
#include "model/config_id_component.h"
#include "model/producer.h"
#include "model/wrap_daily_times.h"
#include "model/wrap_feature_component.h"
#include "model/wrap_level_component.h"
#include "model/wrap_repeated_rest_timer.h"

namespace Velloran {

namespace {

// A local static is created on first use, so the slot is ready whenever Set is first called.
OfferRewardedAd::ShowFunction& ShowSlot() {
  static OfferRewardedAd::ShowFunction show;
  return show;
}

}  // namespace

// With the short name "Abc", the suffix "_21" gives "Abc_Ad_Rv_21".
std::string OfferRewardPlacement(std::string_view suffix) {
  std::string name;
  if (const GameVarSettings* settings = GameVarSettings::Instance()) name = settings->GameShortenedName();
  name += "_Ad_Rv";
  name += suffix;
  return name;
}

std::int64_t OfferSecondsToTimerMs(float seconds) {
  constexpr double kYearSeconds = 365.0 * 24.0 * 3600.0;
  const double whole = std::trunc(static_cast<double>(seconds));
  // Written as a negation so that not-a-number, which fails every comparison, also ends up here.
  if (!(whole > 0.0)) return 1000;
  // The cap is applied before the cast, because converting infinity or a double too large for
  // int64 is undefined.
  if (whole > kYearSeconds) return static_cast<std::int64_t>(kYearSeconds) * 1000;
  return static_cast<std::int64_t>(whole) * 1000;
}

void OfferRewardedAd::Set(ShowFunction show) { ShowSlot() = std::move(show); }

bool OfferRewardedAd::IsPresent() { return static_cast<bool>(ShowSlot()); }

// True means that the installed function was called, not that the ad paid; only onSuccess tells
// that.
bool OfferRewardedAd::Show(const std::string& placement, std::function<void()> onSuccess) {
  if (!ShowSlot()) return false;
  ShowFunction show = ShowSlot();  // the call may replace the slot
  show(placement, std::move(onSuccess));
  return true;
}

std::pair<std::int32_t, std::int32_t> ProducerFeatureKey(const Producer* producer) {
  if (producer == nullptr) throw std::logic_error("no producer to offer to a feature switch");
  const std::int32_t id = ConfigIdComponentSystem::ConfigIdOf(producer);
  const auto* level = producer->GetComponent<WrapLevelComponent>();
  if (level == nullptr) throw std::logic_error("Producer " + std::to_string(id) + " has no WrapLevelComponent");
  return {id, level->level};
}

void RestoreNested(WrapFeatureComponent* child, std::shared_ptr<WrapFeatureComponentSaveInfo>& saved) {
  // saved is a reference into the parent's record, so this assignment also fills the gap there.
  // Child and parent then share one record, and the child's values are read from it last.
  if (!saved) saved = child->WrapFeatureComponentSaveInfo;
  child->WrapFeatureComponentSaveInfo = saved;
  WrapFeatureComponentSystem::DeserializeSaveInfo(child);
}

void RestoreNested(WrapRepeatedRestTimer* child, std::shared_ptr<WrapRepeatedRestTimerSaveInfo>& saved) {
  if (!saved) saved = child->WrapRepeatedRestTimerSaveInfo;
  child->WrapRepeatedRestTimerSaveInfo = saved;
  WrapRepeatedRestTimerSystem::DeserializeSaveInfo(child);
}

void RestoreNested(WrapDailyTimes* child, std::shared_ptr<WrapDailyTimesSaveInfo>& saved) {
  if (!saved) saved = child->WrapDailyTimesSaveInfo;
  child->WrapDailyTimesSaveInfo = saved;
  WrapDailyTimesSystem::DeserializeSaveInfo(child);
}

void RestorePlacement(std::string& placement, SaveString& saved) {
  if (saved.has_value())
    placement = *saved;
  else
    saved = placement;
}

}  // namespace Velloran
