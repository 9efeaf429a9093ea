/*
 * Builds a complete headless game and tears it down again. The constructor installs engine
 * services through global setters that take raw pointers, then attaches the launcher to the host;
 * GameApp keeps ownership, so the destructor has to undo this in a fixed order. Start, StepFrame
 * and the Run methods all drive the one host, and failure is read from two places: the host's
 * start failure and the state of StartupSequence.
 */
#include "app/core/game_app.h"

#include "app/core/catalogue.h"
#include "app/core/layer_wiring.h"
#include "app/core/startup_sequence.h"
#include "app/core/template_readers.h"
#include "framework/code_loader.h"
#include "framework/entity.h"
#include "framework/game.h"
#include "framework/log.h"
#include "framework/startup.h"
#include "monetisation/iap_wrapper.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "save/save_io_component.h"

namespace Velloran {

GameApp::GameApp(Options options) : options_(std::move(options)) {
  // The lock first: a second game installs nothing and writes nothing.
  files_ = options_.dataDir.empty() ? std::make_unique<Engine::DiskFileStorage>()
                                    : std::make_unique<Engine::DiskFileStorage>(options_.dataDir);
  // If the lock throws, the destructor does not run, but no global service has been set yet, so
  // nothing needs undoing.
  lock_ = std::make_unique<Engine::DataFolderLock>(files_->Root());

  Engine::ContentAssetStore::Options storeOptions;
  if (!options_.contentDir.empty()) storeOptions.contentDir = options_.contentDir;
  // As on a phone: templates complete on the next pump, tables at once.
  storeOptions.templateCompletion = Engine::ContentAssetStore::CompletionMode::NextPump;
  storeOptions.readers = &GameTemplateReaders();
  assets_ = std::make_unique<Engine::ContentAssetStore>(storeOptions);
  Engine::Assets::SetStore(assets_.get());

  Engine::Storage::SetFiles(files_.get());
  SaveIOComponentSystem::ResetWriteStatus();

  adSdk_ = std::make_unique<Engine::FakeAdSdk>();
  Engine::Ads::SetSdk(adSdk_.get());
  ratePrompt_ = std::make_unique<Engine::FakeRatePrompt>();
  Engine::RatePrompts::SetPrompt(ratePrompt_.get());
  purchases_ = std::make_unique<Engine::FakePurchaseService>();
  Engine::Purchases::SetService(purchases_.get());
  IAPWrapper::Attach(purchases_.get());

  Engine::HeadlessHost::Options hostOptions;
  hostOptions.realTime = options_.realTime;
  hostOptions.frameMs = options_.frameMs;
  if (options_.startUtcMs) hostOptions.startUtcMs = *options_.startUtcMs;
  host_ = std::make_unique<Engine::HeadlessHost>(hostOptions);

  CodeLoader::SetTypeTable(&GameCatalogue);
  InstallLayerServices();
  InstallGameStartup();
  StartupSequence::Reset();
  launcher_.gameShortenName = options_.gameShortenName;
  host_->Attach(&launcher_);
  host_->Attach(&launcherScene_);
}

GameApp::~GameApp() {
  // Quit comes first because the quit save still needs the storage, the lock and the other
  // services in place.
  Quit();
  Game::Reset();
  ResetLayerServices();
  // The host was given the addresses of launcher_ and launcherScene_. Both are declared after
  // host_ and would be destroyed before it, so the host is ended by hand here.
  host_.reset();
  Engine::SceneGraph::Instance().Reset();
  Engine::Time::HostAccess::Reset();
  IAPWrapper::Release(purchases_.get());
  purchases_.reset();
  ratePrompt_.reset();
  adSdk_.reset();
  Engine::Storage::SetFiles(nullptr);
  // Released only after storage has been detached, so this game can no longer write through it
  // once another may take the folder.
  lock_.reset();
  Engine::Assets::SetStore(nullptr);
}

void GameApp::Start() {
  host_->Start();
  if (!host_->StartFailure().empty() && !startFailureLogged_) {
    startFailureLogged_ = true;
    LogPrinter::Error("start-up failed: " + host_->StartFailure());
  }
}

bool GameApp::StepFrame() {
  // Repeated on every frame, so a caller may step without calling Start first; startFailureLogged_
  // keeps the error to one log line.
  Start();
  if (StartupFailed()) return false;
  // Checked again after the step, so a start-up that fails during this frame is reported by this
  // call.
  return host_->StepFrame() && !StartupFailed();
}

void GameApp::RunFrames(int frames) {
  Start();
  for (int i = 0; i < frames; ++i)
    if (!StepFrame()) break;
}

void GameApp::RunUntilQuit() {
  Start();
  while (StepFrame()) {
  }
}

void GameApp::Quit() {
  if (quit_) return;
  // Set before the host call, so a nested or later Quit, such as the destructor's, does nothing.
  quit_ = true;
  host_->Quit();
}

bool GameApp::StartupFailed() const {
  return !host_->StartFailure().empty() || StartupSequence::CurrentState() == StartupSequence::State::Failed;
}
bool GameApp::StartupDone() const { return StartupSequence::CurrentState() == StartupSequence::State::Done; }
std::string GameApp::StartupError() const {
  return host_->StartFailure().empty() ? StartupSequence::Error() : host_->StartFailure();
}
bool GameApp::LastSaveFailed() const { return SaveIOComponentSystem::LastWriteFailed(); }

}  // namespace Velloran
