#pragma once
// IAPWrapper: the game's one way to the engine's purchase service
// (Engine::Purchases). On first use it registers the store's products with the
// service and listens to it; its answers are published on the root scene as
// IAPPurchaseSuccessEvent, IAPPurchaseFailEvent, IAPPurchasePendingEvent and
// IAPPurchaseRestoreResultEvent, on the main thread from the frame pump
// (Engine::FramePumps), never inside Purchase or RestorePurchase.
//
// Guarantees:
// - Every Purchase is answered: a request that the service leaves without any
//   answer for kAnswerTimeOutMs of real time gets IAPPurchaseFailEvent.
// - IAPPurchaseSuccessEvent is published at most once per Purchase, and only
//   for a product the store tables name: a success that no open request is
//   waiting for (a replay, a second success, an unrequested product) is dropped
//   with a warning. A success that arrives after the time-out, or after a
//   pending answer, still completes its request, once.
// - A product the store does not sell, or the permanent removal of ads once it
//   counts as bought, is refused with IAPPurchaseFailEvent without reaching
//   the service.
// - Every RestorePurchase gets one IAPPurchaseRestoreResultEvent (false after
//   the time-out); a restore grants nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Velloran {

class EntityScene;

class IAPWrapper {
 public:
  static constexpr std::int64_t kAnswerTimeOutMs = 5000;  // ms, real-time clock

  // Events always go to the root scene; kept for callers of the bridge.
  static void Init(EntityScene* domainScene);
  static void Purchase(std::string_view productId);
  static void RestorePurchase();
  // Forgets the open requests and the service, and leaves the frame pumps
  // (tests; a new host).
  static void Reset();

  // Purchase requests still waiting for a success (answered or not).
  static std::size_t OpenRequestCount();
};

}  // namespace Velloran
