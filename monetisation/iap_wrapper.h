#pragma once
// IAPWrapper: the game's one way to the purchase service of the game that owns
// it. The game attaches it to its service when it is made and releases it
// with it; on its first use after that the bridge registers the store's
// products with the service. The service's answers are published on the root
// scene as IAPPurchaseSuccessEvent, IAPPurchaseFailEvent,
// IAPPurchasePendingEvent and IAPPurchaseRestoreResultEvent, on the main
// thread from the frame pump (Engine::FramePumps), never inside Purchase or
// RestorePurchase.
//
// Guarantees:
// - Every Purchase is answered: a request that the service leaves without any
//   answer for kAnswerTimeOutMs of real time gets IAPPurchaseFailEvent.
// - IAPPurchaseSuccessEvent is published at most once per Purchase, and only
//   for a product the store tables name: a success that no open request is
//   waiting for (a replay, a second success, an unrequested product) is dropped
//   with a warning. A success that arrives after the time-out, or after a
//   pending answer, still completes its request, once.
// - A result answers the oldest open request for its product that has had no
//   answer yet, else the oldest answered one: a request made after an earlier
//   one of the same product went pending or timed out gets its own failure.
// - A product the store does not sell, the permanent removal of ads once it
//   counts as bought or while a request for it is still open, and any request
//   while no service is attached, is refused with IAPPurchaseFailEvent on the
//   next pump, without reaching a service.
// - Every RestorePurchase gets one IAPPurchaseRestoreResultEvent (false after
//   the time-out); a restore grants nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine {
class IPurchaseService;
}

namespace Velloran {

class EntityScene;

class IAPWrapper {
 public:
  static constexpr std::int64_t kAnswerTimeOutMs = 5000;  // ms, real-time clock

  // Binds the bridge to `service` (not owned; it must outlive the binding or
  // be released first) and joins the frame pumps. A bridge bound to another
  // service is released from it first. Null throws std::invalid_argument.
  static void Attach(Engine::IPurchaseService* service);
  // When the bridge is bound to `service`: forgets the open requests and the
  // answers not yet published, stops listening and leaves the frame pumps.
  // Any other service: nothing.
  static void Release(const Engine::IPurchaseService* service);
  static bool IsAttachedTo(const Engine::IPurchaseService* service);

  // Registers the store's products with the attached service now. Events
  // always go to the root scene.
  static void Init(EntityScene* domainScene);
  static void Purchase(std::string_view productId);
  static void RestorePurchase();

  // Purchase requests still waiting for a success (answered or not).
  static std::size_t OpenRequestCount();
};

}  // namespace Velloran
