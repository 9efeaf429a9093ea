#pragma once
// How the flying-object model reaches its 3D view (the view layer installs an
// implementation). While none is installed every call does nothing, so the
// model runs headless: its rest, choice and speed-up work without a scene.
#include <string>

namespace Velloran {

class FlyingObject;

class IFlyingObjectView {
 public:
  virtual ~IFlyingObjectView() = default;
  // Called once from the object's awake with its DocFlyingObject.PrefabPath;
  // must not block (the view loads on its own).
  virtual void Load(FlyingObject* object, const std::string& templateKey) = 0;
  // The object's rest ended and it was chosen: it flies in.
  virtual void Appear(FlyingObject* object) = 0;
};

class FlyingObjectViewPort {
 public:
  // Not owned; it must outlive its installation. Null uninstalls.
  static void Set(IFlyingObjectView* view);
  static IFlyingObjectView* Get();
  static void Load(FlyingObject* object, const std::string& templateKey);
  static void Appear(FlyingObject* object);
};

}  // namespace Velloran
