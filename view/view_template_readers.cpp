/*
 * Registers two template kinds with the readers: "TouchMove", which adds the panning behaviour to
 * a node and fills it from the template's fields, and "Transform", which matches whatever node is
 * asked about. Each field read is given the new behaviour's own value as its default.
 */
#include "view/view_template_readers.h"

#include "view/touch_move.h"

namespace Velloran {

void AddViewReaders(Engine::TemplateReaders& readers) {
  readers.Add(
      "TouchMove",
      [](Engine::SceneObject& node, const Engine::TemplateFields& f) {
        TouchMove& t = node.AddBehaviour<TouchMove>();
        t.speed = f.Float("speed", t.speed);
        t.xDirection = f.Vec3("xDirection", t.xDirection);
        t.yDirection = f.Vec3("yDirection", t.yDirection);
        t.offsetMinRange = f.Vec3("offsetMinRange", t.offsetMinRange);
        t.offsetMaxRange = f.Vec3("offsetMaxRange", t.offsetMaxRange);
      },
      [](const Engine::SceneObject& node) { return node.GetBehaviour<TouchMove>() != nullptr; });
  // Any node: what the 3D views bind by its transform alone.
  readers.AddKind("Transform", [](const Engine::SceneObject&) { return true; });
}

}  // namespace Velloran
