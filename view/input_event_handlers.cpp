/*
 * Routes touch events of a scene to what reacts to them: a finger-up to the ray detection, a
 * finger-down to the interstitial idle speed-up. Both handlers do their work synchronously and
 * return a completed task.
 */
#include "view/input_event_handlers.h"

#include "monetisation/ad_component.h"
#include "monetisation/ad_interstitial_loop_component.h"
#include "monetisation/ad_interstitial_loop_idle_speed_up_component.h"
#include "view/physics_view_component.h"

namespace Velloran {

ET::ETTask TouchFingerUpEventPhysicsRefresh::Run(EntityScene* scene, TouchFingerUpEvent a) {
  // RayDetect returns on a null component, so a scene without one needs no check here.
  PhysicsViewComponentSystem::RayDetect(scene != nullptr ? scene->GetComponent<PhysicsViewComponent>() : nullptr,
                                        a.screenPosition);
  return ET::ETTask::FromCompleted();
}

ET::ETTask TouchFingerDownEventAdInterstitialRefresh::Run(EntityScene* scene, TouchFingerDownEvent) {
  // Before the save has made the ad state (the loading window) a touch has nothing to restart.
  AdComponent* ads = scene != nullptr ? scene->GetComponent<AdComponent>() : nullptr;
  // Each lookup passes null on to the next, so a link absent at one level ends in no action
  // instead of a null dereference.
  AdInterstitialComponent* interstitial = ads != nullptr ? AdComponentSystem::GetAdInterstitial(ads) : nullptr;
  AdInterstitialLoopComponent* loop =
      interstitial != nullptr ? AdInterstitialComponentSystem::GetAdInterstitialLoop(interstitial) : nullptr;
  auto* idle = loop != nullptr ? loop->GetComponent<AdInterstitialLoopIdleSpeedUpComponent>() : nullptr;
  if (idle != nullptr) AdInterstitialLoopIdleSpeedUpComponentSystem::OnAction(idle);
  return ET::ETTask::FromCompleted();
}

}  // namespace Velloran
