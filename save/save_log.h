#pragma once
// The save layer's error log: the one place its failure lines leave the layer.
#include <string_view>

namespace Velloran {

// Receives one complete line, without a trailing newline.
using SaveErrorLogSink = void (*)(std::string_view line);

// Routes the save layer's error lines to sink; nullptr restores the default, which
// writes each line through LogPrinter::Error. Safe to call from any thread.
void SetSaveErrorLogSink(SaveErrorLogSink sink) noexcept;

// Writes one error line through the current sink.
void SaveLogError(std::string_view line);

}  // namespace Velloran
