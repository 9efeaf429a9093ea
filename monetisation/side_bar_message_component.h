#pragma once
// SideBarMessageComponent (root scene): the side-bar messages, one
// SideBarMessage per TbSideBarMessage row in table order, keyed by the row's
// Type, and the repeating timer (1241, every trunc(SideBarMessageDuration) s)
// that puts at most one more active message on the side bar per firing.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "monetisation/side_bar_offer_support.h"
#include "save/save_records.h"

namespace Velloran {

class ConfigIdChildDictComponent;
class SideBarMessage;
class WrapRepeatedTimer;

class SideBarMessageComponent final : public Entity, public IAwake {
 public:
  std::shared_ptr<Velloran::SideBarMessageComponentSaveInfo> SideBarMessageComponentSaveInfo =
      std::make_shared<Velloran::SideBarMessageComponentSaveInfo>();
  WrapRepeatedTimer* reappearTimer = nullptr;  // child (not saved)
  // Drawn and not yet closed, in drawing order (not saved).
  std::vector<EntityRef<SideBarMessage>> alreadyAppearSideBarMessages;
};

class SideBarMessageComponentSystem {
 public:
  // The root scene's component, or null.
  static SideBarMessageComponent* Instance();
  static ConfigIdChildDictComponent* GetChildDict(const SideBarMessageComponent* self);
  // The message of that ESideBarMessageType, or null.
  static SideBarMessage* GetChild(const SideBarMessageComponent* self, std::int32_t eSideBarMessageType);
  // Sets the message's placement from its type ("_22" to "_26" for 1 to 5).
  // Throws std::out_of_range for any other type.
  static void SetAdRewardEvent(SideBarMessage* message);

  // ms: trunc(CommonConfig.SideBarMessageDuration) x 1000, at least 1000.
  static std::int64_t ReappearInterval();
  // Starts the repeating timer 1241; false while it runs.
  static bool StartReappear(SideBarMessageComponent* self);
  // RandomSideBarMessage; when it yields one, SideBarMessageReappearFinishEvent.
  static void FinishReappear(SideBarMessageComponent* self);
  // An active message not on the side bar, drawn uniformly, appended to
  // alreadyAppearSideBarMessages; null when there is none.
  static SideBarMessage* RandomSideBarMessage(SideBarMessageComponent* self);
  static bool IsShowing(const SideBarMessageComponent* self, const SideBarMessage* message);
  // The message's window closed: it leaves the side bar and may be drawn again.
  static void RemoveAppearedMessage(SideBarMessageComponent* self, const SideBarMessage* message);

  // Restore of a loaded game, as SideBarAdComponentSystem::DeserializeSaveInfo.
  // Throws std::invalid_argument when `loaded` is null.
  static void DeserializeSaveInfo(SideBarMessageComponent* self,
                                  std::shared_ptr<Velloran::SideBarMessageComponentSaveInfo> loaded);

  // Calls f(SideBarMessage*) for every live message, in collection order
  // (needs side_bar_message.h).
  template <class F>
  static void ForEach(const SideBarMessageComponent* self, F&& f) {
    ForEachOffer<SideBarMessage>(GetChildDict(self), f);
  }
};

// Builds the collection, the timer and one message per row; sets each
// placement into message and record, appends the records; then StartReappear.
class SideBarMessageComponentAwakeSystem final : public AwakeSystem<SideBarMessageComponent> {
 protected:
  void Awake(SideBarMessageComponent* self) override;
};

// TimerInvokeType::SideBarMessageReappear: offers the side-bar messages again.
class SideBarMessageComponentReappearTimer final : public ATimer<SideBarMessageComponent> {
 protected:
  void Run(SideBarMessageComponent* self) override;
};

}  // namespace Velloran
