/*
 * Passes log text with its level to one replaceable sink, and to the standard streams when none is
 * installed. The level helpers all meet in Write, which looks the sink up each time.
 */
#include "platform/console.h"

#include <atomic>
#include <cstdio>

namespace Engine {

namespace {

class StdioSink final : public IConsoleSink {
 public:
  void Write(LogLevel level, std::string_view text) override {
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    // A string_view need not end in a null, so the length is passed explicitly.
    std::fwrite(text.data(), 1, text.size(), out);
    std::fputc('\n', out);
    // Flushing each line keeps it from being lost in the buffer if the process dies.
    std::fflush(out);
  }
};

StdioSink gStdioSink;
std::atomic<IConsoleSink*> gSink{nullptr};

}  // namespace

void Console::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Console::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Console::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Console::Write(LogLevel level, std::string_view text) { Sink().Write(level, text); }

void Console::SetSink(IConsoleSink* sink) { gSink.store(sink); }

IConsoleSink& Console::Sink() {
  IConsoleSink* s = gSink.load();
  return s != nullptr ? *s : gStdioSink;
}

}  // namespace Engine
