/*
 * Puts the given text into the {0} of the matching template from the header through
 * TextFormat::Fill. No state is kept, and each call returns its own string, independent of the
 * view passed in.
 */
#include "ui/rich_text_helper.h"

#include "ui/number_text.h"

namespace Velloran {

std::string RichTextHelper::GetMoneyFormat(std::string_view value) { return TextFormat::Fill(moneyFormat, {value}); }
std::string RichTextHelper::GetAdMoneyFormat(std::string_view value) {
  return TextFormat::Fill(adMoneyFormat, {value});
}
std::string RichTextHelper::GetGemFormat(std::string_view value) { return TextFormat::Fill(gemFormat, {value}); }
std::string RichTextHelper::GetAdFormat(std::string_view value) { return TextFormat::Fill(adFormat, {value}); }
std::string RichTextHelper::GetTimeFormat(std::string_view value) { return TextFormat::Fill(timeFormat, {value}); }

}  // namespace Velloran
