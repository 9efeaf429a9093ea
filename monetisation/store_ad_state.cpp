/*
 * Holds the ads-removed flags for the store and announces changes on the root scene. Callers go
 * through StoreAdState::Get, which picks the installed state or the default one.
 */
#include "monetisation/store_ad_state.h"

#include "framework/event_system.h"
#include "framework/root.h"
#include "monetisation/monetisation_events.h"

namespace Velloran {

namespace {

IStoreAdState* gInstalled = nullptr;

template <class E>
void PublishOnRoot(const E& e) {
  EntityScene* scene = Root::RootScene();
  // During startup or shutdown either may be absent; the event is then dropped while the flag
  // change stands.
  if (scene != nullptr && EntityEventSystem::Instance() != nullptr) EntityEventSystem::Instance()->Publish(scene, e);
}

}  // namespace

bool RecordStoreAdState::IsRemovedPermanently() const {
  return AdComponentSaveInfo && AdComponentSaveInfo->isRemoveAllPermanently;
}

// Reads the timed flag alone: after only a permanent removal this is still false.
bool RecordStoreAdState::IsRemoved() const { return AdComponentSaveInfo && AdComponentSaveInfo->isRemoveAll; }

void RecordStoreAdState::RemoveAllAds() {
  // Set before publishing, so handlers that query the state see the new value.
  if (AdComponentSaveInfo) AdComponentSaveInfo->isRemoveAll = true;
  PublishOnRoot(RemoveAdEvent{});
}

void RecordStoreAdState::RemoveAllAdsPermanently() {
  if (AdComponentSaveInfo) AdComponentSaveInfo->isRemoveAllPermanently = true;
  PublishOnRoot(RemoveAdEvent{});
}

void RecordStoreAdState::EnableAllAds() {
  if (AdComponentSaveInfo) AdComponentSaveInfo->isRemoveAll = false;
  if (!IsRemovedPermanently()) PublishOnRoot(EnableAdEvent{});
}

IStoreAdState& StoreAdState::Get() { return gInstalled != nullptr ? *gInstalled : Default(); }

RecordStoreAdState& StoreAdState::Default() {
  static RecordStoreAdState state;
  return state;
}

void StoreAdState::Set(IStoreAdState* state) { gInstalled = state; }

}  // namespace Velloran
