// velloran: the game. `--headless` runs it without a window: on a virtual
// clock for `--frames N` frames or through the input script of `--script FILE`
// (app/core/input_script.h; a malformed script exits 2), or in real time until
// SIGINT or SIGTERM.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/game_app.h"
#include "app/core/input_script.h"

namespace {

Engine::HeadlessHost* gHost = nullptr;

extern "C" void OnSignal(int) {
  if (gHost) gHost->RequestQuit();
}

int Usage(std::string_view problem) {
  if (!problem.empty()) std::cerr << "velloran: " << problem << "\n";
  std::cerr << "usage: velloran --headless [--frames N | --script FILE] [--content DIR] [--data-dir DIR]\n";
  return 2;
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
    auto value = [&](std::string_view name) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)name;
      return argv[++i];
    };
    if (arg == "--headless") {
      headless = true;
    } else if (arg == "--frames") {
      const char* v = value(arg);
      if (!v || !ParseCount(v, frames)) return Usage("--frames takes a whole number of frames");
    } else if (arg == "--script") {
      const char* v = value(arg);
      if (!v || !*v) return Usage("--script takes a file");
      scriptPath = v;
    } else if (arg == "--content") {
      const char* v = value(arg);
      if (!v || !*v) return Usage("--content takes a folder");
      options.contentDir = v;
    } else if (arg == "--data-dir") {
      const char* v = value(arg);
      if (!v || !*v) return Usage("--data-dir takes a folder");
      options.dataDir = v;
    } else if (arg == "--help" || arg == "-h") {
      Usage("");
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
      return 2;
    }
  }

  try {
    options.realTime = frames < 0 && !script;
    Velloran::GameApp app(options);
    gHost = &app.Host();
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (script)
      script->Play(app);
    else if (frames >= 0)
      app.RunFrames(frames);
    else
      app.RunUntilQuit();
    bool failed = app.StartupFailed();
    std::string error = app.StartupError();
    app.Quit();
    gHost = nullptr;
    if (failed) {
      std::cerr << "velloran: start-up failed: " << error << "\n";
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "velloran: " << e.what() << "\n";
    return 1;
  }
}
