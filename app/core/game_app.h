#pragma once
// GameApp: the game on the headless host: the engine's services installed
// (the phone services as their fakes with the phone-like default scripts),
// the catalogue and the start-up sequence wired in, the launcher attached.
// The executable and the whole-game tests drive it.
//
// One game per data folder: the constructor takes the data folder's lock
// before anything is written and throws Engine::FileStorageError naming the
// folder when another game holds it; the lock goes with the GameApp.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/core/launcher_scene.h"
#include "framework/launcher.h"
#include "platform/ad_sdk.h"
#include "platform/content_asset_store.h"
#include "platform/file_storage.h"
#include "platform/host.h"
#include "platform/purchase_service.h"
#include "platform/rate_prompt.h"

namespace Velloran {

class GameApp {
 public:
  struct Options {
    bool realTime = false;  // the wall clock, frames paced in real time
    int frameMs = 20;
    std::optional<std::int64_t> startUtcMs;  // virtual clock start (default: now)
    std::string contentDir;  // empty: the built content folder
    std::string dataDir;     // empty: the default data folder
    std::string gameShortenName = "vel";
  };

  explicit GameApp(Options options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Wakes and starts the launcher (the framework singletons, the start-up
  // sequence up to its first wait).
  void Start();
  // One frame; false once quit was requested or the start-up failed.
  bool StepFrame();
  // Runs until quit is requested (real time) or for `frames` frames.
  void RunFrames(int frames);
  void RunUntilQuit();
  // The engine's quit notice: the singletons are destroyed newest first.
  void Quit();

  // A host behaviour's start that threw (the content folder missing, for
  // one) or a start-up step that failed. A start failure is logged once here;
  // a failed step is logged by the event's handler base.
  bool StartupFailed() const;
  std::string StartupError() const;
  bool StartupDone() const;
  // Whether the last save attempted in this game failed (the quit save, once
  // Quit() has run); the previous good save is then still on disk.
  bool LastSaveFailed() const;

  Engine::HeadlessHost& Host() { return *host_; }
  Engine::FakeAdSdk& AdSdk() { return *adSdk_; }
  Engine::FakeRatePrompt& RatePrompt() { return *ratePrompt_; }
  Engine::FakePurchaseService& PurchaseService() { return *purchases_; }

 private:
  Options options_;
  std::unique_ptr<Engine::ContentAssetStore> assets_;
  std::unique_ptr<Engine::DiskFileStorage> files_;
  std::unique_ptr<Engine::DataFolderLock> lock_;
  std::unique_ptr<Engine::FakeAdSdk> adSdk_;
  std::unique_ptr<Engine::FakeRatePrompt> ratePrompt_;
  std::unique_ptr<Engine::FakePurchaseService> purchases_;
  std::unique_ptr<Engine::HeadlessHost> host_;
  Launcher launcher_;
  LauncherScene launcherScene_;
  bool quit_ = false;
  bool startFailureLogged_ = false;
};

}  // namespace Velloran
