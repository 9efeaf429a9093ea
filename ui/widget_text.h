#pragma once
// WidgetText: the value formats of the widget kit, written into a label's text in place (its
// capacity is reused, so a warm label is rewritten without allocating for short values).
#include <cstdint>
#include <string>

#include "ui/time_format.h"

namespace Engine {
class Label;
}

namespace Velloran {

// The formats of the widget families' labels.
enum class WidgetFormat : std::uint8_t {
  None,        // the owner writes the label
  Money,       // "<sprite name=T_钱> " and ToUnit(v, 1000, 3)
  Gem,         // "<sprite name=T_钻石> " and ToUnit(v, 1000, 3)
  AdMoney,     // "<sprite name=T_广告> <sprite name=T_钱> " and ToUnit(v, 1000, 3)
  Count,       // "{0}/{1}", behind "<sprite name=T_广告> " while ads are enabled
  Level,       // "Level {0}"
  Price,       // "${0}" of a float
  Multiplier,  // "x{0}"
  Time,        // TimeFormat::Translate (no text: empty)
  Integer,     // the plain integer
};

struct WidgetText {
  // Each writes its format of the value(s) into `label`; a null label is left alone.
  static void Amount(Engine::Label* label, WidgetFormat format, double value);  // Money, Gem, AdMoney
  static void Count(Engine::Label* label, std::int64_t count, std::int64_t total);
  static void Level(Engine::Label* label, std::int64_t level);
  static void Price(Engine::Label* label, float price);
  static void Multiplier(Engine::Label* label, std::int64_t value);
  static void Time(Engine::Label* label, ETimeFormatType type, double seconds);
  static void Integer(Engine::Label* label, std::int64_t value);
  // `pattern` with its "{0}" replaced by `value`, into `out` (its capacity reused).
  static void AssignPattern(std::string& out, std::string_view pattern, std::string_view value);
};

}  // namespace Velloran
