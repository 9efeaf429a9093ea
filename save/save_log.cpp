/*
 * Holds the current error sink in an atomic pointer that is never null, so a line can be forwarded
 * without a check.
 */
#include "save/save_log.h"

#include <atomic>

#include "framework/log.h"

namespace Velloran {
namespace {

void WriteToLog(std::string_view line) { LogPrinter::Error(line); }

std::atomic<SaveErrorLogSink> g_sink{&WriteToLog};

}  // namespace

void SetSaveErrorLogSink(SaveErrorLogSink sink) noexcept {
  g_sink.store(sink != nullptr ? sink : &WriteToLog);
}

void SaveLogError(std::string_view line) {
  g_sink.load()(line);
}

}  // namespace Velloran
