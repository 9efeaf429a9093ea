/*
 * Keeps one output and a verbose flag for the whole process, and turns exceptions and placeholder
 * patterns into text. LogOutput hands the current output to the header's logging calls and makes
 * the console one on first use. Format converts its arguments to strings first, leaving FormatImpl
 * only the substitution.
 */
#include "framework/log.h"

#include "framework/type_name.h"
#include "platform/console.h"

namespace Velloran {
namespace {
std::shared_ptr<ILogOutput>& Output() {
  static std::shared_ptr<ILogOutput> output;
  return output;
}
bool gVerbose = false;
}  // namespace

void LogPrinter::SetVerbose(bool verbose) { gVerbose = verbose; }
bool LogPrinter::Verbose() { return gVerbose; }

void EngineLogOutput::Info(std::string_view msg) { Engine::Console::Write(Engine::LogLevel::Info, msg); }
void EngineLogOutput::Warning(std::string_view msg) { Engine::Console::Write(Engine::LogLevel::Warning, msg); }
void EngineLogOutput::Error(std::string_view msg) { Engine::Console::Write(Engine::LogLevel::Error, msg); }

std::string ExceptionText(const std::exception& e) { return ShortTypeName(typeid(e)) + ": " + e.what(); }

std::string ExceptionText(const std::exception_ptr& e) {
  if (!e) return "null exception";
  try {
    // Rethrowing is how the held exception gets a type to match; a thrown int, say, ends in the
    // catch-all.
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ExceptionText(ex);
  } catch (...) {
    return "unknown exception";
  }
}

void LogPrinter::Setup(std::shared_ptr<ILogOutput> output) {
  Output() = output ? std::move(output) : std::make_shared<EngineLogOutput>();
}

ILogOutput& LogPrinter::LogOutput() {
  if (!Output()) Setup(nullptr);
  return *Output();
}

std::string detail::FormatImpl(std::string_view pattern, const std::string* args, std::size_t count) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      std::size_t close = pattern.find('}', i);
      // Needs at least one character between the braces, so "{}" is copied as text. With the
      // single argument "x", "{0} {1}" gives "x {1}".
      if (close != std::string_view::npos && close > i + 1) {
        std::size_t index = 0;
        bool digits = true;
        for (std::size_t j = i + 1; j < close; ++j) {
          if (pattern[j] < '0' || pattern[j] > '9') {
            digits = false;
            break;
          }
          index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
        }
        if (digits && index < count) {
          out += args[index];
          // The loop's ++i then steps past the closing brace. Inserted text is not scanned again,
          // so braces inside an argument stay.
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace Velloran
