#include "platform/console.h"

#include <cstdio>

namespace Engine {
namespace {
Console::Sink& CurrentSink() {
  static Console::Sink sink;
  return sink;
}
}  // namespace

void Console::Write(LogLevel level, std::string_view text) {
  if (auto& sink = CurrentSink()) {
    sink(level, text);
    return;
  }
  std::FILE* out = level == LogLevel::Info ? stdout : stderr;
  std::fwrite(text.data(), 1, text.size(), out);
  std::fputc('\n', out);
  std::fflush(out);
}

void Console::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

}  // namespace Engine
