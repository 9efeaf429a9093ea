/*
 * Keeps the root scene's side-bar messages and decides which one appears next. Awake builds them
 * from the table and starts a repeating timer; each firing draws one active message that is not
 * showing, lists it as showing and publishes it. RemoveAppearedMessage takes it off that list,
 * which makes it eligible again. A restore matches saved records to messages that already exist,
 * so Awake has to run first.
 */
#include "monetisation/side_bar_message_component.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "framework/random_generator.h"
#include "framework/root.h"
#include "framework/timer_invoke_type.h"
#include "model/model_support.h"
#include "model/save_restore.h"
#include "model/wrap_daily_times.h"
#include "model/wrap_feature_component.h"
#include "model/wrap_repeated_rest_timer.h"
#include "model/wrap_repeated_timer.h"
#include "monetisation/monetisation_events.h"
#include "monetisation/side_bar_message.h"

namespace Velloran {

SideBarMessageComponent* SideBarMessageComponentSystem::Instance() {
  EntityScene* scene = Root::RootScene();
  return scene ? scene->GetComponent<SideBarMessageComponent>() : nullptr;
}

// Accepts null, so GetChild and ForEach can be given Instance() unchecked: without a component
// they find and visit nothing.
ConfigIdChildDictComponent* SideBarMessageComponentSystem::GetChildDict(const SideBarMessageComponent* self) {
  return self ? self->GetComponent<ConfigIdChildDictComponent>() : nullptr;
}

SideBarMessage* SideBarMessageComponentSystem::GetChild(const SideBarMessageComponent* self,
                                                        std::int32_t eSideBarMessageType) {
  const ConfigIdChildDictComponent* dict = GetChildDict(self);
  return dict ? ConfigIdChildDictComponentSystem::Get<SideBarMessage>(dict, eSideBarMessageType) : nullptr;
}

// Reads the type through the config id, so the message must already have been awakened. A type
// without a case reaches the throw; in Awake that ends the build before the timer starts.
void SideBarMessageComponentSystem::SetAdRewardEvent(SideBarMessage* message) {
  const std::int32_t type = SideBarMessageSystem::ConfigId(message);
  switch (static_cast<ESideBarMessageType>(type)) {
    case ESideBarMessageType::HoneySeasoning:
      message->adRewardEvent = OfferRewardPlacement("_22");
      return;
    case ESideBarMessageType::SuperShovel:
      message->adRewardEvent = OfferRewardPlacement("_23");
      return;
    case ESideBarMessageType::ALargeMoney:
      message->adRewardEvent = OfferRewardPlacement("_24");
      return;
    case ESideBarMessageType::ASmallMoney:
      message->adRewardEvent = OfferRewardPlacement("_25");
      return;
    case ESideBarMessageType::ADiamond:
      message->adRewardEvent = OfferRewardPlacement("_26");
      return;
  }
  throw std::out_of_range("side-bar message type out of range: " + std::to_string(type));
}

// A configured 90.7 s gives 90000 ms and 0.4 s gives the 1000 ms minimum.
std::int64_t SideBarMessageComponentSystem::ReappearInterval() {
  return OfferSecondsToTimerMs(ConfigTables().TbCommonConfig()->SideBarMessageDuration);
}

bool SideBarMessageComponentSystem::StartReappear(SideBarMessageComponent* self) {
  if (!WrapRepeatedTimerSystem::CanStart(self->reappearTimer)) return false;
  return WrapRepeatedTimerSystem::Start(self->reappearTimer, TimerInvokeType::SideBarMessageReappear,
                                        ReappearInterval());
}

void SideBarMessageComponentSystem::FinishReappear(SideBarMessageComponent* self) {
  SideBarMessage* message = RandomSideBarMessage(self);
  // With nothing to draw no event goes out, so the published event carries a drawn message; the
  // next firing tries again.
  if (message == nullptr) return;
  PublishOn(self, SideBarMessageReappearFinishEvent{EntityRef<SideBarMessage>(message)});
}

// Collects the eligible messages in a pooled list and picks one by index. Both ways out dispose
// the list, which a new return in between would have to do as well.
SideBarMessage* SideBarMessageComponentSystem::RandomSideBarMessage(SideBarMessageComponent* self) {
  Ref<ListComponent<SideBarMessage*>> eligible = ListComponent<SideBarMessage*>::Create();
  ForEach(self, [&](SideBarMessage* message) {
    if (SideBarMessageSystem::IsActive(message) && !IsShowing(self, message)) eligible->push_back(message);
  });
  if (eligible->empty()) {
    eligible->Dispose();
    return nullptr;
  }
  const auto count = static_cast<std::int32_t>(eligible->size());
  // The index must stay below count, so this relies on RandomNumber excluding its upper bound:
  // with three eligible messages the valid results are 0, 1 and 2.
  SideBarMessage* chosen = (*eligible)[static_cast<std::size_t>(RandomGenerator::RandomNumber(0, count))];
  eligible->Dispose();
  // This entry is what keeps the message out of later draws until RemoveAppearedMessage drops it.
  self->alreadyAppearSideBarMessages.emplace_back(chosen);
  return chosen;
}

bool SideBarMessageComponentSystem::IsShowing(const SideBarMessageComponent* self, const SideBarMessage* message) {
  return std::any_of(self->alreadyAppearSideBarMessages.begin(), self->alreadyAppearSideBarMessages.end(),
                     [&](const EntityRef<SideBarMessage>& shown) { return shown.Get() == message; });
}

void SideBarMessageComponentSystem::RemoveAppearedMessage(SideBarMessageComponent* self,
                                                          const SideBarMessage* message) {
  auto& shown = self->alreadyAppearSideBarMessages;
  // Entries whose message no longer exists are dropped along with the given one; the rest keep
  // their drawing order.
  shown.erase(std::remove_if(shown.begin(), shown.end(),
                             [&](const EntityRef<SideBarMessage>& m) { return m.Get() == nullptr || m.Get() == message; }),
              shown.end());
}

void SideBarMessageComponentSystem::DeserializeSaveInfo(
    SideBarMessageComponent* self, std::shared_ptr<Velloran::SideBarMessageComponentSaveInfo> loaded) {
  if (!loaded) throw std::invalid_argument("SideBarMessageComponent: no SideBarMessageComponentSaveInfo to restore");
  if (!loaded->SideBarMessageSaveInfos.IsNull()) {
    for (const std::shared_ptr<SideBarMessageSaveInfo>& saved : loaded->SideBarMessageSaveInfos) {
      if (!saved) continue;
      SideBarMessage* message = GetChild(self, saved->configId);
      // The record matches no current message; it is passed over here but stays in the loaded
      // list, so it is not lost.
      if (message == nullptr) continue;
      // The message now shares the saved record. The calls below may also fill gaps in it, since
      // they take its members by reference.
      message->SideBarMessageSaveInfo = saved;
      RestoreNested(message->featureComponent, saved->WrapFeatureComponentSaveInfo);
      RestoreNested(message->actionTimer, saved->WrapRepeatedRestTimerSaveInfo);
      RestoreNested(message->dailyTimes, saved->WrapDailyTimesSaveInfo);
      RestorePlacement(message->adRewardEvent, saved->adRewardEvent);
    }
  }
  // Has to follow the loop: by now each matched message holds its saved record, so just the
  // messages without one still have a record to add. Run earlier, it would also append the
  // awake-time records of matched messages, giving them two entries.
  AddUnlistedRecords(GetChildDict(self), loaded->SideBarMessageSaveInfos, &SideBarMessage::SideBarMessageSaveInfo);
  // Comes last because it moves from loaded, which the steps above still read.
  self->SideBarMessageComponentSaveInfo = std::move(loaded);
}

void SideBarMessageComponentAwakeSystem::Awake(SideBarMessageComponent* self) {
  SideBarMessageComponentSaveInfo& record = RecordOf(self->SideBarMessageComponentSaveInfo, "SideBarMessageComponent");
  auto* dict = self->AddComponent<ConfigIdChildDictComponent>();
  self->reappearTimer = WrapRepeatedTimerFactory::NewChild(self);
  for (const DocSideBarMessage& row : ConfigTables().TbSideBarMessage().DataList()) {
    auto* message =
        ConfigIdChildDictComponentSystem::AddToDict<SideBarMessage>(dict, static_cast<std::int32_t>(row.Type));
    SideBarMessageComponentSystem::SetAdRewardEvent(message);
    // The record needs its own copy of the placement, as the two strings are separate; the record
    // itself is shared with the list below.
    message->SideBarMessageSaveInfo->adRewardEvent = message->adRewardEvent;
    record.SideBarMessageSaveInfos.Add(message->SideBarMessageSaveInfo);
  }
  SideBarMessageComponentSystem::StartReappear(self);
}

void SideBarMessageComponentReappearTimer::Run(SideBarMessageComponent* self) {
  if (self == nullptr) return;
  SideBarMessageComponentSystem::FinishReappear(self);
}

}  // namespace Velloran
