#pragma once
// NumberText: the one way the UI writes numbers into texts.
//
// The general format. A double is written with at most 15 significant digits and a float with
// at most 7, rounded to that many digits (ties away from zero on the exact binary value),
// without trailing zeros and without a trailing separator; the exponent form ("1E+15",
// "1.5E-07": "E", a sign and at least two digits) is used only when the decimal exponent is 15
// (7 for a float) or more, or -5 or less. -0 is written "0"; the values that are not finite are
// "NaN", "Infinity" and "-Infinity".
//
// The digit limit is what keeps arithmetic noise out of the texts: 0.3f * 100 is the float
// 30.0000019..., written "30" (its shortest round-trip text would be "30.000002"), and a
// multiplier of 1.1 squared in percent, 1.1 * 1.1 * 100, is written "121" (shortest round-trip
// text: "121.00000000000001").
//
// Culture: Current writes the decimal separator of Engine::NumberCulture; Invariant writes ".".
#include <cstdint>
#include <string>
#include <string_view>

namespace Velloran {

enum class NumberCulture { Invariant, Current };

struct NumberText {
  static std::string General(double value, NumberCulture culture = NumberCulture::Current);
  static std::string General(float value, NumberCulture culture = NumberCulture::Current);
  static void AppendGeneral(std::string& out, double value, NumberCulture culture);
  static void AppendGeneral(std::string& out, float value, NumberCulture culture);
  // Decimal digits with a leading "-" for negative values.
  static std::string Integer(std::int64_t value);
  // At least `minDigits` digits, zero-padded after the sign ("{0:D2}": 5 -> "05", -5 -> "-05").
  static void AppendPadded(std::string& out, std::int64_t value, int minDigits);
};

// One argument of TextFormat::Fill: a text, or an integer ("{0}" writes its digits, "{0:D2}"
// pads them to two).
class FormatArg {
 public:
  FormatArg(std::string_view text) : text_(text), isText_(true) {}  // NOLINT(google-explicit-constructor)
  FormatArg(const std::string& text) : text_(text), isText_(true) {}  // NOLINT(google-explicit-constructor)
  FormatArg(const char* text) : text_(text), isText_(true) {}  // NOLINT(google-explicit-constructor)
  FormatArg(std::int64_t number) : number_(number) {}  // NOLINT(google-explicit-constructor)
  FormatArg(int number) : number_(number) {}  // NOLINT(google-explicit-constructor)

 private:
  friend struct TextFormat;
  std::string_view text_;
  std::int64_t number_ = 0;
  bool isText_ = false;
};

// The fixed format texts of the UI, and the filler that writes them.
struct TextFormat {
  static constexpr std::string_view perSecondFormat = "{0}s";
  static constexpr std::string_view levelFormat = "Level {0}";
  static constexpr std::string_view dollarFormat = "${0}";
  static constexpr std::string_view colonFormat = "{0:D2}:{1:D2}";
  static constexpr std::string_view splashFormat = "{0}/{1}";
  static constexpr std::string_view mulFormat = "x{0}";
  static constexpr std::string_view secFormat = "{0}/sec";

  // `pattern` with each "{i}" or "{i:Dn}" replaced by argument i; "{{" and "}}" write one brace.
  // Throws std::invalid_argument for a malformed place holder, an index without an argument, or
  // a "Dn" on a text argument.
  static std::string Fill(std::string_view pattern, std::initializer_list<FormatArg> args);
  // "{0}/{1}" of the two texts.
  static std::string TwoVarSplash(std::string_view first, std::string_view second);
};

}  // namespace Velloran
