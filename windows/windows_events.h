#pragma once
// The windows' own events, published and handled above the views.
#include <cstdint>

namespace Velloran {

// The research page kind of the configuration records (One 0, Two 1); its
// members are declared with the configuration enumerations.
enum class ResearchPageType : std::int32_t;

// A research page was chosen.
struct ResearchToggleValueChangeEvent {
  ResearchPageType data{};  // the research page chosen
};

}  // namespace Velloran
