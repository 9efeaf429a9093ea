#pragma once
// UIButtonGroupHelper: switches the price buttons of a panel between its five patterns.
#include <cstdint>

#include "ui/simple_widgets.h"

namespace Velloran {

class ESGemGrayBtn;

enum class EUIButtonGroupPattern : std::int32_t { Get = 0, Money = 1, Gem = 2, Ad = 3, CanNotUnlock = 4 };

struct UIButtonGroupHelper {
  // Each widget shown, hidden or left as it is by the pattern's row (Money leaves the money pair,
  // Gem the gem pair, to SetMoneyBtnActive / SetGemBtnActive); a null widget is skipped. Throws
  // std::out_of_range naming "uiButtonGroupPattern" for a value outside the five.
  static void SetGroupPattern(EUIButtonGroupPattern uiButtonGroupPattern, ESGetBtn* getBtn,
                              ESMoneyBtn* moneyBtn, ESMoneyGrayBtn* moneyGrayBtn, ESGemBtn* gemBtn,
                              ESGemGrayBtn* gemGrayBtn, ESAdBtn* adBtn, ESCanNotUnlockBtn* canNotUnlockBtn);
  // The normal button shown exactly when `active`, the gray twin exactly when not; the one shown
  // gets SetText(cost). Both widgets must be given.
  static void SetMoneyBtnActive(ESMoneyBtn* moneyBtn, ESMoneyGrayBtn* moneyGrayBtn, bool active, double cost);
  static void SetGemBtnActive(ESGemBtn* gemBtn, ESGemGrayBtn* gemGrayBtn, bool active, double cost);
};

}  // namespace Velloran
