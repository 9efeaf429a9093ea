#include "ui/window_id.h"

#include <set>
#include <stdexcept>

namespace Velloran {

WindowId WindowId::OfClass(std::type_index type) {
  // Names live for the process: ids are kept in maps and handed around freely.
  static std::set<std::string, std::less<>> names;
  const std::string full = ShortTypeName(type);
  return WindowId(*names.insert(full).first);
}

}  // namespace Velloran

namespace Velloran::UIWindowIds {

std::string_view TemplateKeyOf(WindowId id) {
  for (const Registration& r : kAll)
    if (r.id == id) return r.templateKey;
  throw std::out_of_range("not a window of the game: " + std::string(id.Name()));
}

}  // namespace Velloran::UIWindowIds
