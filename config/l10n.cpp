/*
 * Looks up a text row by key and picks one language's column, falling back to the caller's text or
 * to null when the key is absent.
 */
#include "config/l10n.h"

#include <stdexcept>

namespace Velloran {

std::string TextL10NCn(const TbL10N& table, const std::string& key, const std::string& originText) {
  const DocL10N* row = table.GetOrDefault(key);
  // The fallback covers a missing row only; an empty text in an existing row is returned empty.
  return row ? std::string(row->TextCn) : originText;
}

std::string TextL10NEn(const TbL10N& table, const std::string& key, const std::string& originText) {
  const DocL10N* row = table.GetOrDefault(key);
  return row ? std::string(row->TextEn) : originText;
}

const std::string_view* GetTextByLanguage(const TbL10N& table, LanguageType language, const std::string& key) {
  const DocL10N* row = table.GetOrDefault(key);
  if (row == nullptr) return nullptr;
  switch (language) {
    case LanguageType::En:
      // Points into the row, so it must not outlive it.
      return &row->TextEn;
    case LanguageType::Cn:
      return &row->TextCn;
  }
  // Reached only for a key that exists; an unknown key returns null before the language is
  // checked.
  throw std::out_of_range("language: " + std::to_string(static_cast<std::int32_t>(language)) +
                          " is neither Cn nor En");
}

}  // namespace Velloran
