#pragma once
// LogPrinter: the static logging front. It adds nothing to a message (no
// prefix, time stamp or buffering) and sends every call straight to its
// output; the first call makes an EngineLogOutput when none was set up. Debug
// lines (the framework's bookkeeping, abandoned waits) are dropped unless
// verbose is set, and go to the output's Info when it is.
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace Velloran {

class ILogOutput {
 public:
  virtual ~ILogOutput() = default;
  virtual void Info(std::string_view msg) = 0;
  virtual void Warning(std::string_view msg) = 0;
  virtual void Error(std::string_view msg) = 0;
  // Debug lines are dropped unless an output takes them.
  virtual void Debug(std::string_view) {}
};

// Writes to the engine console: Info a normal message, Warning a warning,
// Error an error.
class EngineLogOutput final : public ILogOutput {
 public:
  void Info(std::string_view msg) override;
  void Warning(std::string_view msg) override;
  void Error(std::string_view msg) override;
};

// The text form of an exception: "<class>: <message>".
std::string ExceptionText(const std::exception& e);
std::string ExceptionText(const std::exception_ptr& e);

class LogPrinter {
 public:
  // Stores the output; null stores a new EngineLogOutput.
  static void Setup(std::shared_ptr<ILogOutput> output);
  static ILogOutput& LogOutput();

  static void SetVerbose(bool verbose);
  static bool Verbose();

  // Verbose: to the output's Info; otherwise to its Debug, which drops it unless the output keeps it.
  static void Debug(std::string_view msg) {
    if (Verbose())
      LogOutput().Info(msg);
    else
      LogOutput().Debug(msg);
  }
  static void Info(std::string_view msg) { LogOutput().Info(msg); }
  static void Warning(std::string_view msg) { LogOutput().Warning(msg); }
  static void Error(std::string_view msg) { LogOutput().Error(msg); }
  static void Error(const std::exception& e) { LogOutput().Error(ExceptionText(e)); }
  static void Error(const std::exception_ptr& e) { LogOutput().Error(ExceptionText(e)); }
};

namespace detail {
template <class T>
std::string ToText(const T& v) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(v));
  } else if constexpr (std::is_same_v<T, bool>) {
    return v ? "True" : "False";
  } else {
    std::ostringstream s;
    s << v;
    return s.str();
  }
}
std::string FormatImpl(std::string_view pattern, const std::string* args, std::size_t count);
}  // namespace detail

// Fills "{0}", "{1}", ... in pattern with the arguments' text forms; a
// placeholder without an argument stays as it is.
template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
  const std::string texts[] = {std::string(), detail::ToText(args)...};
  return detail::FormatImpl(pattern, texts + 1, sizeof...(A));
}

}  // namespace Velloran
