#pragma once
// The engine console: where log lines go. The headless console writes each
// line unchanged (no prefix, no time stamp) to the process's streams: normal
// messages to stdout, warnings and errors to stderr. A sink can be installed
// to capture lines (tests, the desktop front's overlay).
#include <functional>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

class Console {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static void Write(LogLevel level, std::string_view text);
  // Replaces the default stream output; an empty sink restores it.
  static void SetSink(Sink sink);
};

}  // namespace Engine
