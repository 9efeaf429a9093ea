#pragma once
// What the ad-offer windows share: the decline count and the wallet's credits.
#include <cstdint>
#include <functional>

#include "framework/entity.h"

namespace Velloran {

// A click action that runs Action on the window while it exists.
template <class W, void (*Action)(W*)>
std::function<void()> WindowAction(W* self) {
  return [window = EntityRef<W>(self)] {
    if (W* w = window.Get()) Action(w);
  };
}

// One more declined offer on the no-thanks counter; nothing without the ad components.
void CountOfferDecline();
// Adds to the wallet's money (publishes MoneyRefreshEvent).
void AddOfferMoney(double amount);
// Adds to the wallet's gems, held at the int32 limits (publishes GemRefreshEvent).
void AddOfferGems(std::int64_t amount);

}  // namespace Velloran
