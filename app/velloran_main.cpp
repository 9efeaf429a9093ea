// velloran: the game. `--headless` runs it without a window: on a virtual
// clock for `--frames N` frames or through the input script of `--script FILE`
// (app/core/input_script.h; a malformed script exits 2), or in real time until
// SIGINT, SIGTERM or SIGHUP. Exit status: 0 done (saved), 1 start-up failed, 2 bad arguments,
// 3 the last save failed (the previous save is kept).
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/game_app.h"
#include "app/core/input_script.h"
#include "framework/log.h"

namespace {

constexpr int kExitStartupFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitSaveFailed = 3;

constexpr const char* kUsage =
    "usage: velloran --headless [--frames N | --script FILE] [--content DIR] [--data-dir DIR] [--verbose]\n"
    "  --headless      run without a window (the only front built yet)\n"
    "  --frames N      run N frames of 20 ms on a virtual clock, then quit; without it the game\n"
    "                  runs in real time until SIGINT, SIGTERM or SIGHUP\n"
    "  --script FILE   play the pointer input of FILE on the virtual clock, then quit\n"
    "  --content DIR   the content folder: a built one (DIR/tables/K.bytes) or the folder that\n"
    "                  `velloran-tables export SRC DIR` writes (DIR/K.bytes)\n"
    "  --data-dir DIR  the data folder (default $XDG_DATA_HOME/velloran or ~/.local/share/velloran)\n"
    "  --verbose       also print the framework's bookkeeping\n"
    "exit status: 0 done and saved, 1 start-up failed, 2 bad arguments, 3 the last save failed\n";

std::atomic<Engine::HeadlessHost*> gHost{nullptr};
volatile std::sig_atomic_t gQuitSignalled = 0;  // a signal before the host existed

extern "C" void OnSignal(int) {
  gQuitSignalled = 1;
  if (Engine::HeadlessHost* host = gHost.load()) host->RequestQuit();
}

int Usage(std::string_view problem) {
  std::cerr << "velloran: " << problem << "\n" << kUsage;
  return kExitUsage;
}

bool ParseCount(std::string_view text, int& out) {
  if (text.empty() || text.size() > 9) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  int frames = -1;
  std::string scriptPath;
  Velloran::GameApp::Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--headless") {
      headless = true;
    } else if (arg == "--frames") {
      const char* v = value();
      if (!v || !ParseCount(v, frames)) return Usage("--frames takes a whole number of frames");
    } else if (arg == "--script") {
      const char* v = value();
      if (!v || !*v) return Usage("--script takes a file");
      scriptPath = v;
    } else if (arg == "--content") {
      const char* v = value();
      if (!v || !*v) return Usage("--content takes a folder");
      options.contentDir = v;
    } else if (arg == "--data-dir") {
      const char* v = value();
      if (!v || !*v) return Usage("--data-dir takes a folder");
      options.dataDir = v;
    } else if (arg == "--verbose") {
      Velloran::LogPrinter::SetVerbose(true);
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      return Usage("unknown argument: " + std::string(arg));
    }
  }
  if (!headless) return Usage("no windowed front is built yet: run with --headless");
  if (frames >= 0 && !scriptPath.empty()) return Usage("--frames and --script do not go together");
  std::optional<Velloran::InputScript> script;
  if (!scriptPath.empty()) {
    try {
      script = Velloran::InputScript::Load(scriptPath);
    } catch (const Velloran::InputScriptError& e) {
      std::cerr << "velloran: " << e.what() << "\n";
      return kExitUsage;
    }
  }

  // A file size limit makes writes fail with an error, not end the process.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    options.realTime = frames < 0 && !script;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, OnSignal);
    Velloran::GameApp app(options);
    gHost = &app.Host();
    struct Unpublish {  // before the app goes, however it goes
      ~Unpublish() { gHost = nullptr; }
    } unpublish;
    if (gQuitSignalled) app.Host().RequestQuit();
    if (script)
      script->Play(app);
    else if (frames >= 0)
      app.RunFrames(frames);
    else
      app.RunUntilQuit();
    const bool failed = app.StartupFailed();  // logged where it was found
    app.Quit();
    if (failed) return kExitStartupFailed;
    if (app.LastSaveFailed()) return kExitSaveFailed;  // logged by the save
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "velloran: " << e.what() << "\n";
    return kExitStartupFailed;
  }
}
