/*
 * Forwards the model's calls to one process-wide view pointer and drops them while it is null.
 */
#include "monetisation/flying_object_view_port.h"

namespace Velloran {

namespace {

// Returns the pointer by reference so that Set can assign through it.
IFlyingObjectView*& Slot() {
  static IFlyingObjectView* view = nullptr;
  return view;
}

}  // namespace

void FlyingObjectViewPort::Set(IFlyingObjectView* view) { Slot() = view; }

IFlyingObjectView* FlyingObjectViewPort::Get() { return Slot(); }

void FlyingObjectViewPort::Load(FlyingObject* object, const std::string& templateKey) {
  if (IFlyingObjectView* view = Slot()) view->Load(object, templateKey);
}

void FlyingObjectViewPort::Appear(FlyingObject* object) {
  if (IFlyingObjectView* view = Slot()) view->Appear(object);
}

}  // namespace Velloran
