#pragma once
// Text lookups in TbL10N by language.
#include <cstdint>
#include <string>

#include "config/config_tables.h"

namespace Velloran {

// 0 (no member) until a language is chosen.
enum class LanguageType : std::int32_t { Cn = 1, En = 2 };

// The row's TextCn (or TextEn) for `key`, or `originText` when TbL10N has no such row.
std::string TextL10NCn(const TbL10N& table, const std::string& key, const std::string& originText);
std::string TextL10NEn(const TbL10N& table, const std::string& key, const std::string& originText);

// The text of `key` in `language`: nullptr when TbL10N has no such row; throws
// std::out_of_range naming "language" for a language other than Cn or En.
const std::string_view* GetTextByLanguage(const TbL10N& table, LanguageType language, const std::string& key);

}  // namespace Velloran
