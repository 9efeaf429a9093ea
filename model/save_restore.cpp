/*
 * Settles differences between a loaded save and the live model, and words the log lines about
 * them. Replaced values are reported under a name built from the record's owner.
 */
#include "model/save_restore.h"

#include "model/config_id_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/research_item.h"

namespace Velloran {

std::string RestoredRecord::Name() const {
  std::string name;
  if (owner != nullptr) {
    name = owner->ClassName();
    // An owner with neither a ConfigIdComponent nor the ResearchItem class appears by its class
    // name alone.
    if (const auto* id = owner->GetComponent<ConfigIdComponent>())
      name += " " + std::to_string(id->configId);
    else if (const auto* item = dynamic_cast<const ResearchItem*>(owner))  // keeps its id in a field
      name += " " + std::to_string(item->configId);
    name += ' ';
  }
  name += type;
  return name;
}

void detail::LogHeldValue(const RestoredRecord& record, std::string_view member, const std::string& read,
                          const std::string& used) {
  LogPrinter::Warning(Format("restored value held: {0}.{1} read {2}, used {3}", record.Name(), member, read, used));
}

std::int32_t HoldRestoredId(const RestoredRecord& record, std::string_view member, std::int32_t read, bool known,
                            std::int32_t own) {
  // An unknown id equal to the object's own is returned without a log line, since nothing changes.
  // An unknown 7 on an object with id 3 is logged and becomes 3.
  if (known || read == own) return read;
  detail::LogHeldValue(record, member, std::to_string(read), std::to_string(own));
  return own;
}

void KeepLatestUnlock(ConfigIdUnlockChildDictComponent& map, std::int32_t& loaded, bool listed) {
  if (listed)
    map.latestUnlockConfigId = loaded;
  else
    loaded = map.latestUnlockConfigId;
}

}  // namespace Velloran
