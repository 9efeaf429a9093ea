#pragma once
// The events that the widget kit publishes.
#include <cstdint>

namespace Velloran {

// The research page kind of the configuration records (One 0, Two 1); its
// members are declared with the configuration enumerations.
enum class ResearchPageType : std::int32_t;

// A research page was chosen (ESToggleGroup).
struct ResearchToggleValueChangeEvent {
  ResearchPageType data{};  // the research page chosen
};

}  // namespace Velloran
