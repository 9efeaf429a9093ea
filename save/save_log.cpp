#include "save/save_log.h"

#include <atomic>
#include <iostream>

namespace Velloran {
namespace {

void WriteToStandardError(std::string_view line) {
  std::cerr << line << '\n';
}

std::atomic<SaveErrorLogSink> g_sink{&WriteToStandardError};

}  // namespace

void SetSaveErrorLogSink(SaveErrorLogSink sink) noexcept {
  g_sink.store(sink != nullptr ? sink : &WriteToStandardError);
}

void SaveLogError(std::string_view line) {
  g_sink.load()(line);
}

}  // namespace Velloran
