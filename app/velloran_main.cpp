// velloran: the game, in a window where a display exists (the desktop front,
// platform/desktop/), else headless; `--headless` forces headless. It runs on a
// virtual clock for `--frames N` frames or through the input script of `--script FILE`
// (app/core/input_script.h; a malformed script exits 2), or in real time until
// the window closes, SIGINT, SIGTERM or SIGHUP. Exit status: 0 done (saved), 1 start-up failed, 2 bad arguments,
// 3 the last save failed (the previous save is kept).
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/game_app.h"
#include "app/core/input_script.h"
#include "app/core/ui_dump.h"
#include "framework/log.h"
#if VELLORAN_DESKTOP
#include "platform/desktop/desktop_front.h"
#endif

namespace {

constexpr int kExitStartupFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitSaveFailed = 3;

constexpr const char* kUsage =
    "usage: velloran [--headless] [--frames N | --script FILE [--screenshots DIR]] [--size WxH] [--font FILE]\n"
    "                [--content DIR] [--data-dir DIR] [--start-time S] [--ui-dump] [--verbose]\n"
    "  --headless      run without a window (also what happens where there is no display)\n"
    "  --frames N      run N frames of 20 ms on a virtual clock, then quit; without it the game\n"
    "                  runs in real time until the window closes, SIGINT, SIGTERM or SIGHUP\n"
    "  --script FILE   play the input of FILE on the virtual clock, then quit\n"
    "  --screenshots DIR  the folder of the script's `shot NAME` pictures (NAME.png; default .)\n"
    "  --size WxH      the window's size in pixels (default 540x960)\n"
    "  --font FILE     the TrueType font of the window's texts (default: fontconfig's for Chinese)\n"
    "  --content DIR   the content folder: a built one (DIR/tables/K.bytes) or the folder that\n"
    "                  `velloran-tables export SRC DIR` writes (DIR/K.bytes)\n"
    "  --data-dir DIR  the data folder (default $XDG_DATA_HOME/velloran or ~/.local/share/velloran)\n"
    "  --start-time S  the virtual clock's start, in seconds since 1970 UTC (default: now)\n"
    "  --ui-dump       at quit, print the loaded windows in draw order (visible or hidden) and the\n"
    "                  texts of the visible windows' active labels\n"
    "  --verbose       also print the framework's bookkeeping\n"
    "exit status: 0 done and saved, 1 start-up failed, 2 bad arguments, 3 the last save failed\n";

// Set only while the app exists: main publishes the host after building the app and clears it
// before the app is destroyed, so the handler never follows a dead pointer.
std::atomic<Engine::HeadlessHost*> gHost{nullptr};
volatile std::sig_atomic_t gQuitSignalled = 0;  // a signal before the host existed

// The flag is set before the host is read, and main does the reverse: it publishes the host, then
// reads the flag. Whenever a signal lands, at least one side sees it and the quit is not lost.
extern "C" void OnSignal(int) {
  gQuitSignalled = 1;
  if (Engine::HeadlessHost* host = gHost.load()) host->RequestQuit();
}

int Usage(std::string_view problem) {
  std::cerr << "velloran: " << problem << "\n" << kUsage;
  return kExitUsage;
}

// Accepts plain digits only, with no sign or spaces. The limit of nine digits keeps the largest
// value, 999999999, inside an int, so the sum cannot overflow. On failure out is left as it was.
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

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because the second
// part still holds an x. A bad height can leave w already changed, which does no harm as main
// exits on false.
bool ParseSize(std::string_view text, int& w, int& h) {
  const std::size_t x = text.find('x');
  return x != std::string_view::npos && ParseCount(text.substr(0, x), w) && ParseCount(text.substr(x + 1), h) && w >= 1 &&
         h >= 1 && w <= 16384 && h <= 16384;
}

// Whether a file can be made in `dir` (made if missing); `error` says why not.
bool WritableFolder(const std::string& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path probe = std::filesystem::path(dir) / ".velloran-write-test";
  // The temporary stream closes at the end of this statement, so the probe file is no longer open
  // when it is removed.
  bool ok = !ec && std::ofstream(probe).good();
  // The reason is read before the removal, which reuses ec and would overwrite it. Only the probe
  // is removed; a folder made here stays.
  if (!ok) error = ec ? ec.message() : "cannot make a file there";
  std::filesystem::remove(probe, ec);
  return ok;
}

}  // namespace

// Runs in stages: read the arguments, refuse bad combinations, load the script, then build the
// app, play it and quit. Everything that can be refused as a bad argument is checked before the
// app exists, so exit status 2 from those checks means that no game was started.
int main(int argc, char** argv) {
  bool headless = false;
  bool uiDump = false;
  // Minus one means that --frames was not given. Zero is a real value: the app starts, runs no
  // frames and quits.
  int frames = -1;
  std::string scriptPath;
  std::string shotDir;
  std::string fontFile;
  int width = 540, height = 960;
  Velloran::GameApp::Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Moves i onto the option's value, so the loop does not read that value as an option of its
    // own. Null means that the command line ended after the option.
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
    } else if (arg == "--screenshots") {
      const char* v = value();
      if (!v || !*v) return Usage("--screenshots takes a folder");
      shotDir = v;
    } else if (arg == "--font") {
      const char* v = value();
      if (!v || !*v) return Usage("--font takes a file");
      fontFile = v;
    } else if (arg == "--size") {
      const char* v = value();
      if (!v || !ParseSize(v, width, height)) return Usage("--size takes WIDTHxHEIGHT in pixels, as 540x960");
    } else if (arg == "--content") {
      const char* v = value();
      if (!v || !*v) return Usage("--content takes a folder");
      options.contentDir = v;
    } else if (arg == "--data-dir") {
      const char* v = value();
      if (!v || !*v) return Usage("--data-dir takes a folder");
      options.dataDir = v;
    } else if (arg == "--start-time") {
      const char* v = value();
      std::int64_t seconds = -1;
      const std::string_view text = v ? v : "";
      const auto parsed = std::from_chars(text.data(), text.data() + text.size(), seconds);
      // from_chars stops at the first character it cannot use, so the end pointer is compared too:
      // "12x" is refused and not read as 12. It also accepts a minus sign, hence the test for
      // negative values.
      if (!v || text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() || seconds < 0 ||
          seconds > 253402300799)
        return Usage("--start-time takes whole seconds since 1970 UTC, as 1800000000");
      // The upper bound checked above keeps this product far inside 64 bits.
      options.startUtcMs = seconds * 1000;
    } else if (arg == "--ui-dump") {
      uiDump = true;
    } else if (arg == "--verbose") {
      Velloran::LogPrinter::SetVerbose(true);
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      return Usage("unknown argument: " + std::string(arg));
    }
  }
  if (frames >= 0 && !scriptPath.empty()) return Usage("--frames and --script do not go together");
  if (!shotDir.empty() && scriptPath.empty()) return Usage("--screenshots goes with --script");
  // This test makes the folder if needed, so a bad path is reported before a long script has been
  // played for nothing.
  if (std::string why; !shotDir.empty() && !WritableFolder(shotDir, why)) {
    std::cerr << "velloran: cannot write screenshots in " << shotDir << ": " << why << "\n";
    return kExitUsage;
  }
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
  // A chosen start needs the virtual clock, which is used exactly when --frames or --script is
  // given; realTime below is the same condition.
  if (options.startUtcMs && frames < 0 && !script) return Usage("--start-time needs --frames or --script");
  try {
    options.realTime = frames < 0 && !script;
    // The handlers go in before the app is built, so a signal during its construction is
    // remembered in gQuitSignalled and does not kill the process.
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, OnSignal);
    Velloran::GameApp app(options);
    gHost = &app.Host();
    struct Unpublish {  // before the app goes, however it goes
      ~Unpublish() { gHost = nullptr; }
    } unpublish;
    // Passes on a signal that came before the host was published. One that came just after may ask
    // for the quit twice.
    if (gQuitSignalled) app.Host().RequestQuit();
    Velloran::InputScript::Front front;
    // The headless answer to a script's shot; it is replaced below once a window is open.
    front.shot = [](const std::string& name) { std::cout << "shot " << name << ": no window, nothing written\n"; };
#if VELLORAN_DESKTOP
    std::unique_ptr<Engine::DesktopFront> window;
    if (!headless) {
      std::string noDisplay;
      window = Engine::DesktopFront::Open(app.Host(), {width, height, options.realTime == false, fontFile, "Velloran"}, noDisplay);
      // A missing display is not an error: window stays null and the run goes on without it.
      if (!window) std::cout << "velloran: no display (" << noDisplay << "): running headless\n";
    }
    // Locals are destroyed in reverse order, so this clears the hooks first, then the window goes,
    // then the app whose host both use. Declaring it above window would let the host keep a
    // pointer to a destroyed window for a moment. It also runs without a window, where it sets
    // null again.
    struct Detach {  // the host stops calling the window before it goes
      Engine::HeadlessHost& host;
      ~Detach() { host.SetFrameHooks(nullptr); }
    } detach{app.Host()};
    if (window) {
      app.Host().SetFrameHooks(window.get());
      Engine::DesktopFront* w = window.get();
      front.pointer = [w](Engine::PointerPhase phase, int x, int y) { w->PushMouse(phase, x, y); };
      front.quit = [w, &app] {
        w->PushClose();
        app.StepFrame();
      };
      // The folder is captured by value, with the current one as the default. The ending is added
      // only when absent, so both "a" and "a.png" write a.png.
      front.shot = [w, dir = shotDir.empty() ? std::string(".") : shotDir](const std::string& name) {
        const std::string path = (std::filesystem::path(dir) / (name.ends_with(".png") ? name : name + ".png")).string();
        std::string error;
        if (w->SaveScreenshot(path, error))
          std::cout << "shot " << path << ": " << Velloran::WalletSummary() << "\n";
        else
          std::cerr << "velloran: cannot write the screenshot " << path << ": " << error << "\n";
      };
    }
#else
    if (!headless) std::cout << "velloran: built without the desktop front: running headless\n";
#endif
    // A script error during play is kept here and not returned at once, so the dump and Quit below
    // still run.
    int scriptStatus = 0;
    if (script) {
      try {
        script->Play(app, front);
      } catch (const Velloran::InputScriptError& e) {  // a path not shown: the game still quits cleanly
        std::cerr << "velloran: " << e.what() << "\n";
        scriptStatus = kExitUsage;
      }
    } else if (frames >= 0)
      app.RunFrames(frames);
    else
      app.RunUntilQuit();
    const bool failed = app.StartupFailed();  // logged where it was found
    if (uiDump) std::cout << Velloran::UiDump();
    app.Quit();
    // A failed start-up outranks a failed save, and that outranks a script error. LastSaveFailed
    // is asked only after Quit, so a save made while quitting counts as well.
    if (failed) return kExitStartupFailed;
    if (app.LastSaveFailed()) return kExitSaveFailed;  // logged by the save
    return scriptStatus;
  } catch (const std::exception& e) {
    // Reached by errors from building, running or quitting the app. Unwinding has already cleared
    // gHost and destroyed the app by now, and each of these errors ends with the start-up status.
    std::cerr << "velloran: " << e.what() << "\n";
    return kExitStartupFailed;
  }
}
