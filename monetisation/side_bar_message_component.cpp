#include "monetisation/side_bar_message_component.h"

namespace Velloran {

void SideBarMessageComponentReappearTimer::Run(SideBarMessageComponent*) {}

}  // namespace Velloran
