#pragma once
// The tutorial finger prompt: a finger template shown next to what the player should touch. An
// entity, child of the view or widget that shows the prompt; that parent hides or disposes it.
#include <cstdint>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "platform/scene_object.h"

namespace Velloran {

enum class EBeginnerGuideFingerType : std::int32_t {
  UI = 0,        // a finger in a 2D window: "新手引导手势UI"
  UI3D = 1,      // a tapping finger on a world-space canvas: "新手引导手势UI3D"
  DragUI3D = 2,  // a dragging finger on a world-space canvas: "新手拖动引导手势UI3D"
};

class BeginnerGuideFingerView final : public Entity, public IDestroy {
 public:
  Engine::SceneObjectRef fingerObject;  // the template instance; empty until Load completes
};

class BeginnerGuideFingerViewSystem {
 public:
  // The template key of a type; std::out_of_range naming "eBeginnerGuideFingerType" otherwise.
  static const char* KeyOf(EBeginnerGuideFingerType eBeginnerGuideFingerType);
  // Instantiates the type's template under parentTransform (local placement) through the root
  // scene's AssetContainerComponent; the 3D types also get a WrapCanvas child over the instance.
  // A type outside the enumeration throws before anything is loaded. When the view is disposed
  // before the instance arrives, the instance is released at once.
  static ET::ETTask Load(BeginnerGuideFingerView* self, EBeginnerGuideFingerType eBeginnerGuideFingerType,
                         Engine::SceneObject* parentTransform);
  // Activate / deactivate the finger; nothing before it is loaded.
  static void Show(BeginnerGuideFingerView* self);
  static void Hide(BeginnerGuideFingerView* self);
};

// Releases the finger's instance.
class BeginnerGuideFingerViewDestroySystem final : public DestroySystem<BeginnerGuideFingerView> {
 protected:
  void Destroy(BeginnerGuideFingerView* self) override;
};

}  // namespace Velloran
