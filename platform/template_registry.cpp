/*
 * Keeps two separate maps from key to builder function, one for templates and one for scenes, so
 * the same key may stand in both. Adding goes through one shared check, and finding hands back a
 * pointer into the map, or nullptr for an unknown key.
 */
#include "platform/template_registry.h"

#include <stdexcept>

namespace Engine {

namespace {
template <class Map, class Builder>
void Add(Map& map, const char* what, std::string key, Builder build) {
  // All checks run before the moves below, so a refused registration leaves the map as it was and
  // the messages can still use the key.
  if (key.empty()) throw std::invalid_argument(std::string("TemplateRegistry: empty ") + what + " key");
  if (!build) throw std::invalid_argument(std::string("TemplateRegistry: no builder for ") + what + " " + key);
  if (map.count(key) != 0) throw std::invalid_argument(std::string(what) + " already registered: " + key);
  map.emplace(std::move(key), std::move(build));
}

template <class Map>
const typename Map::mapped_type* Lookup(const Map& map, std::string_view key) {
  const auto it = map.find(key);
  // The pointer stays valid while other keys are added, since std::map keeps its nodes in place;
  // Clear() ends it.
  return it == map.end() ? nullptr : &it->second;
}
}  // namespace

TemplateRegistry& TemplateRegistry::Global() {
  static TemplateRegistry registry;
  return registry;
}

void TemplateRegistry::AddTemplate(std::string key, ObjectBuilder build) {
  Add(templates_, "template", std::move(key), std::move(build));
}

void TemplateRegistry::AddScene(std::string key, SceneBuilder build) {
  Add(scenes_, "scene", std::move(key), std::move(build));
}

const TemplateRegistry::ObjectBuilder* TemplateRegistry::FindTemplate(std::string_view key) const {
  return Lookup(templates_, key);
}

const TemplateRegistry::SceneBuilder* TemplateRegistry::FindScene(std::string_view key) const {
  return Lookup(scenes_, key);
}

void TemplateRegistry::Clear() {
  templates_.clear();
  scenes_.clear();
}

}  // namespace Engine
