/*
 * Copies placement, camera settings and panning from a content template onto the launcher's camera
 * root. OnAwake finds the launcher by path and hands it to Apply, which loads the template, waits
 * for it and copies from the template's root object. A missing launcher, child or template root
 * ends the work silently, while a thrown error is caught in OnAwake.
 */
#include "app/core/launcher_scene.h"

#include <exception>
#include <string>

#include "framework/log.h"
#include "platform/asset_store.h"
#include "platform/camera.h"
#include "platform/scene.h"
#include "view/touch_move.h"

namespace Velloran {

void LauncherScene::Apply(Engine::SceneObject& launcher) {
  Engine::SceneObject* root = launcher.FindChild("MainCameraRoot");
  if (root == nullptr) return;
  Engine::IAssetStore& store = Engine::Assets::Store();
  const Engine::AssetHandle handle = store.LoadAsset<Engine::TemplateAsset>(kMainCameraRootKey);
  // Gives the handle back on every way out: the normal end, the early return below and a throw
  // while waiting.
  struct Release {
    Engine::IAssetStore& store;
    const Engine::AssetHandle& handle;
    ~Release() { store.Release(handle); }
  } release{store, handle};
  handle.WaitForCompletion();
  const Engine::SceneObject* data = handle.ResultAs<Engine::TemplateAsset>()->Root();
  if (data == nullptr) return;
  Engine::Transform& t = root->GetTransform();
  t.SetLocalPosition(data->GetTransform().LocalPosition());
  t.SetLocalRotation(data->GetTransform().LocalRotation());
  t.SetLocalScale(data->GetTransform().LocalScale());
  if (const Engine::Camera* camera = data->GetBehaviour<Engine::Camera>()) {
    root->AddOrGetBehaviour<Engine::Camera>().CopySettingsFrom(*camera);
  }
  // Placement and camera settings are overwritten on each call, but an existing TouchMove is kept,
  // so a second Apply adds no second one.
  if (const TouchMove* pan = data->GetBehaviour<TouchMove>(); pan != nullptr && root->GetBehaviour<TouchMove>() == nullptr) {
    root->AddBehaviour<TouchMove>(*pan);
  }
}

void LauncherScene::OnAwake() {
  Engine::SceneObject* launcher = Engine::SceneGraph::Instance().Find("/Launcher", true);
  if (launcher == nullptr) return;
  // Logged only: the start-up's own checks end it, naming what is missing where. A store that
  // cannot serve at all (no content folder) is the launcher's start to report.
  try {
    Apply(*launcher);
  } catch (const Engine::AssetError& e) {
    // An AssetError for a different key is dropped here without a log line.
    if (e.Key() == kMainCameraRootKey) LogPrinter::Error(std::string("launcher scene data: ") + e.what());
  } catch (const std::exception& e) {
    LogPrinter::Error(std::string("launcher scene data: ") + e.what());
  }
}

}  // namespace Velloran
