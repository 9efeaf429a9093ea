/*
 * Pairs constant sprite-tagged templates with functions that fill them with text the caller has
 * already formatted.
 */
#pragma once
// RichTextHelper: a formatted value behind the inline-sprite tags of the rich-text labels.
#include <string>
#include <string_view>

namespace Velloran {

struct RichTextHelper {
  // Each template keeps exactly one {0}, because its function passes a single value; "1.23K" gives
  // the tag, a space and then 1.23K.
  static constexpr std::string_view moneyFormat = "<sprite name=T_钱> {0}";
  static constexpr std::string_view adMoneyFormat = "<sprite name=T_广告> <sprite name=T_钱> {0}";
  static constexpr std::string_view gemFormat = "<sprite name=T_钻石> {0}";
  static constexpr std::string_view adFormat = "<sprite name=T_广告> {0}";
  static constexpr std::string_view timeFormat = "<sprite name=T_时间> {0}";

  static std::string GetMoneyFormat(std::string_view value);
  static std::string GetAdMoneyFormat(std::string_view value);
  static std::string GetGemFormat(std::string_view value);
  static std::string GetAdFormat(std::string_view value);
  static std::string GetTimeFormat(std::string_view value);
};

}  // namespace Velloran
