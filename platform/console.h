#pragma once
// The engine console: where the engine layer and the game's log front write their lines.
// The default sink writes info lines to stdout and warnings and errors to stderr, one line each.
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

class IConsoleSink {
 public:
  virtual ~IConsoleSink() = default;
  // Receives the text exactly as given: no prefix, time stamp or filtering is added.
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Console {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Installs a sink; nullptr restores the default one. The sink is not owned and must outlive its use.
  static void SetSink(IConsoleSink* sink);
  static IConsoleSink& Sink();
};

}  // namespace Engine
