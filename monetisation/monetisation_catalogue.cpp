#include "monetisation/monetisation_catalogue.h"

#include "framework/event_system.h"
#include "monetisation/flying_object.h"
#include "monetisation/flying_object_component.h"
#include "monetisation/side_bar_ad.h"
#include "monetisation/side_bar_ad_component.h"
#include "monetisation/side_bar_message.h"
#include "monetisation/side_bar_message_component.h"

namespace Velloran {

void AppendMonetisationTypes(TypeTable& types) {
  // Side-bar ads, side-bar messages and the flying bonus object.
  types.push_back(SystemRow<SideBarAdComponentAwakeSystem>());
  types.push_back(SystemRow<SideBarAdAwakeSystem>());
  types.push_back(SystemRow<SideBarMessageComponentAwakeSystem>());
  types.push_back(SystemRow<SideBarMessageAwakeSystem>());
  types.push_back(SystemRow<FlyingObjectComponentAwakeSystem>());
  types.push_back(SystemRow<FlyingObjectAwakeSystem>());
}

}  // namespace Velloran
