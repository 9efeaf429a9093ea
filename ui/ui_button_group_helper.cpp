/*
 * Shows and hides a panel's price buttons. SetGroupPattern looks up one table row and applies it
 * across the seven widgets; SetMoneyBtnActive and SetGemBtnActive choose between the normal and
 * gray button of a pair, which the matching row leaves untouched. Both pair methods show a widget
 * whatever pattern is set, so calling one under another pattern brings that pair back.
 */
#include "ui/ui_button_group_helper.h"

#include <array>
#include <stdexcept>
#include <string>

#include "ui/es_kit_buttons.h"

namespace Velloran {

namespace {

// Keep makes no call at all, so the widget stays as the pair methods left it.
enum Switch : std::uint8_t { Off, On, Keep };

// Get, Money, MoneyGray, Gem, GemGray, Ad, CanNotUnlock.
constexpr std::array<std::array<Switch, 7>, 5> kPatterns{{
    {On, Off, Off, Off, Off, Off, Off},     // Get
    {Off, Keep, Keep, Off, Off, Off, Off},  // Money
    {Off, Off, Off, Keep, Keep, Off, Off},  // Gem
    {Off, Off, Off, Off, Off, On, Off},     // Ad
    {Off, Off, Off, Off, Off, Off, On},     // CanNotUnlock
}};

}  // namespace

void UIButtonGroupHelper::SetGroupPattern(EUIButtonGroupPattern uiButtonGroupPattern, ESGetBtn* getBtn,
                                          ESMoneyBtn* moneyBtn, ESMoneyGrayBtn* moneyGrayBtn,
                                          ESGemBtn* gemBtn, ESGemGrayBtn* gemGrayBtn, ESAdBtn* adBtn,
                                          ESCanNotUnlockBtn* canNotUnlockBtn) {
  const auto index = static_cast<std::int32_t>(uiButtonGroupPattern);
  if (index < 0 || index >= static_cast<std::int32_t>(kPatterns.size()))
    throw std::out_of_range("uiButtonGroupPattern: " + std::to_string(index) +
                            " is not a button group pattern");
  // Must follow the column order of kPatterns, as the two are matched by index alone.
  const std::array<SimpleWidgetBase*, 7> widgets{getBtn,     moneyBtn, moneyGrayBtn,   gemBtn,
                                                 gemGrayBtn, adBtn,    canNotUnlockBtn};
  const std::array<Switch, 7>& row = kPatterns[static_cast<std::size_t>(index)];
  // Gem is 2: its row hides the get, money, ad and cannot-unlock widgets and skips indexes 3 and
  // 4.
  for (std::size_t i = 0; i < widgets.size(); ++i)
    if (widgets[i] != nullptr && row[i] != Keep) SimpleWidgetSystem::SetViewActive(widgets[i], row[i] == On);
}

void UIButtonGroupHelper::SetMoneyBtnActive(ESMoneyBtn* moneyBtn, ESMoneyGrayBtn* moneyGrayBtn, bool active,
                                            double cost) {
  ESMoneyBtnSystem::SetViewActive(moneyBtn, active);
  ESMoneyGrayBtnSystem::SetViewActive(moneyGrayBtn, !active);
  // Only the button now showing gets the cost; the hidden one is not given the new text.
  if (active) {
    ESMoneyBtnSystem::SetText(moneyBtn, cost);
  } else {
    ESMoneyGrayBtnSystem::SetText(moneyGrayBtn, cost);
  }
}

void UIButtonGroupHelper::SetGemBtnActive(ESGemBtn* gemBtn, ESGemGrayBtn* gemGrayBtn, bool active,
                                          double cost) {
  ESGemBtnSystem::SetViewActive(gemBtn, active);
  ESGemGrayBtnSystem::SetViewActive(gemGrayBtn, !active);
  if (active) {
    ESGemBtnSystem::SetText(gemBtn, cost);
  } else {
    ESGemGrayBtnSystem::SetText(gemGrayBtn, cost);
  }
}

}  // namespace Velloran
