/*
 * Registers the template reader for ObjectSwitcher: one callback adds the behaviour to a node and
 * fills its object list from the template's references, the other tells whether a node already
 * carries it.
 */
#include "framework/framework_template_readers.h"

#include <string>

#include "framework/scene_helpers.h"

namespace Velloran {

void AddFrameworkTemplateReaders(Engine::TemplateReaders& readers) {
  readers.Add(
      "ObjectSwitcher",
      [](Engine::SceneObject& node, const Engine::TemplateFields& f) {
        ObjectSwitcher& s = node.AddBehaviour<ObjectSwitcher>();
        f.References("sceneObjectList", s, [](Engine::Behaviour& b, std::size_t i, Engine::SceneObject& target) {
          auto& list = static_cast<ObjectSwitcher&>(b).sceneObjectList;
          // Grows the list to fit the index, so references may arrive in any order: index 2
          // arriving first gives three entries, with 0 and 1 left default until theirs come.
          if (list.size() <= i) list.resize(i + 1);
          list[i] = target.Ref();
          return std::string();
        });
      },
      [](const Engine::SceneObject& n) { return n.GetBehaviour<ObjectSwitcher>() != nullptr; });
}

}  // namespace Velloran
