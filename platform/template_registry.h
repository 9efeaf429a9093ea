#pragma once
// Templates and scenes made in code, by key: what the asset store instantiates and loads until
// templates are read from files. Keys are compared byte for byte.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

class Scene;
class SceneObject;

class TemplateRegistry {
 public:
  // Fills a template's root (named after the key's last '/'-separated part) with children and
  // behaviours.
  using ObjectBuilder = std::function<void(SceneObject& root)>;
  // Fills a scene being loaded (it is the active scene while the builder runs).
  using SceneBuilder = std::function<void(Scene& scene)>;

  // The registry that stores use unless given another.
  static TemplateRegistry& Global();

  // Throw std::invalid_argument for an empty key, a missing builder or a key already registered.
  void AddTemplate(std::string key, ObjectBuilder build);
  void AddScene(std::string key, SceneBuilder build);
  const ObjectBuilder* FindTemplate(std::string_view key) const;
  const SceneBuilder* FindScene(std::string_view key) const;
  void Clear();

 private:
  std::map<std::string, ObjectBuilder, std::less<>> templates_;
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
};

}  // namespace Engine
