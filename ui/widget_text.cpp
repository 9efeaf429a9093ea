/*
 * Writes values into labels as text. Amount, Level, Price and Multiplier choose a pattern and let
 * AssignPattern put the formatted value at its {0}, while Count, Time and Integer build the
 * label's text directly. A null label is skipped by each of them, so the result of a view getter
 * can be passed without a test.
 */
#include "ui/widget_text.h"

#include <stdexcept>

#include "monetisation/ad_component.h"
#include "platform/ui_graphics.h"
#include "ui/number_text.h"
#include "ui/number_unit_conversion.h"
#include "ui/rich_text_helper.h"

namespace Velloran {

namespace {

// An absent ad component counts as ads being off.
bool AdsEnabled() {
  const AdComponent* ads = AdComponentSystem::Get();
  return ads != nullptr && AdComponentSystem::IsAdEnable(ads);
}

}  // namespace

// Replaces the first {0} only: a pattern such as "a{0}b" with the value 12 gives "a12b", the 3
// being the length of {0}. Neither pattern nor value may view into out, which is overwritten
// before they are fully read.
void WidgetText::AssignPattern(std::string& out, std::string_view pattern, std::string_view value) {
  const std::size_t at = pattern.find("{0}");
  if (at == std::string_view::npos) throw std::logic_error("format has no {0}: " + std::string(pattern));
  out.assign(pattern.substr(0, at));
  out.append(value);
  out.append(pattern.substr(at + 3));
}

void WidgetText::Amount(Engine::Label* label, WidgetFormat format, double value) {
  if (label == nullptr) return;
  std::string_view pattern;
  switch (format) {
    case WidgetFormat::Money:
      pattern = RichTextHelper::moneyFormat;
      break;
    case WidgetFormat::Gem:
      pattern = RichTextHelper::gemFormat;
      break;
    case WidgetFormat::AdMoney:
      pattern = RichTextHelper::adMoneyFormat;
      break;
    default:
      throw std::logic_error("not an amount format");
  }
  AssignPattern(label->text, pattern, NumberUnitConversion::ToUnit(value, 1000, 3));
}

void WidgetText::Count(Engine::Label* label, std::int64_t count, std::int64_t total) {
  if (label == nullptr) return;
  std::string& out = label->text;
  out.clear();
  if (AdsEnabled()) {
    const std::string_view ad = RichTextHelper::adFormat;
    // Keeps only what stands before {0}, because the counts are appended after it: 3 of 5 gives
    // that prefix and "3/5", or plain "3/5" with ads off. Without a {0} the whole format would be
    // the prefix.
    out.append(ad.substr(0, ad.find("{0}")));
  }
  out.append(NumberText::Integer(count));
  out.push_back('/');
  out.append(NumberText::Integer(total));
}

void WidgetText::Level(Engine::Label* label, std::int64_t level) {
  if (label != nullptr) AssignPattern(label->text, TextFormat::levelFormat, NumberText::Integer(level));
}

void WidgetText::Price(Engine::Label* label, float price) {
  if (label != nullptr) AssignPattern(label->text, TextFormat::dollarFormat, NumberText::General(price));
}

void WidgetText::Multiplier(Engine::Label* label, std::int64_t value) {
  if (label != nullptr) AssignPattern(label->text, TextFormat::mulFormat, NumberText::Integer(value));
}

void WidgetText::Time(Engine::Label* label, ETimeFormatType type, double seconds) {
  if (label == nullptr) return;
  std::optional<std::string> text = TimeFormat::Translate(type, seconds);
  // A time that Translate gives no text for clears the label instead of leaving the old text. Both
  // branches become a string_view, so text must outlive the assignment.
  label->text.assign(text ? *text : std::string_view());
}

void WidgetText::Integer(Engine::Label* label, std::int64_t value) {
  if (label != nullptr) label->text.assign(NumberText::Integer(value));
}

}  // namespace Velloran
