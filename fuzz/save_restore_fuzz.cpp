// Starts the game on the default content with arbitrary bytes as its save file.
// The first byte's lowest bit puts a good save (a new game's) beside it as the
// backup; the rest is the save file. Bytes that do not decode are left to the
// save decode target. Any decodable save ends in a started game: restored, or,
// when the restore refuses it, the backup or a new game; and the game's save at
// quit decodes to a root record. A crash, a hang or a failed start is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "app/core/game_app.h"
#include "save/save_codec.h"
#include "save/save_error.h"
#include "save/save_records.h"
#include "tests/support/log_capture.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

constexpr const char* kSave = "SaveFile1.data";
constexpr const char* kBackup = "SaveFile1.data.bak";
// Past the start-up's one-second wait at 20 ms a frame.
constexpr int kStartFrames = 60;
// 2026-01-01 00:00:00 UTC: the virtual clock starts there for every input.
constexpr std::int64_t kStartUtcMs = 1767225600000LL;

fs::path gDataDir;
Bytes gGoodSave;

// Keeps the game's log out of the fuzzer's output.
std::shared_ptr<testsupport::CapturingLog> gLog = std::make_shared<testsupport::CapturingLog>();

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "save restore fuzz: %s\n", what.c_str());
  for (const std::string& e : gLog->errors) std::fprintf(stderr, "  logged error: %s\n", e.c_str());
  std::abort();
}

void WriteFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write " + path.string());
}

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void ClearDataDir() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(gDataDir, ec)) fs::remove_all(entry.path(), ec);
}

// One run of the game on the data folder: start-up, then quit. Returns the save it left.
Bytes RunGame() {
  gLog->Clear();
  {
    Velloran::GameApp::Options options;
    options.dataDir = gDataDir.string();
    options.startUtcMs = kStartUtcMs;
    Velloran::GameApp app(options);
    app.RunFrames(kStartFrames);
    if (!app.StartupDone())
      Fail(app.StartupFailed() ? "start-up failed: " + app.StartupError() : "start-up not done after 60 frames");
    app.Quit();
  }
  Bytes saved = ReadFile(gDataDir / kSave);
  try {
    if (Velloran::DecodeSaveRecord<Velloran::SaveInfo>(saved) == nullptr) Fail("the game saved the null root");
  } catch (const Velloran::SaveDecodeError& e) {
    Fail(std::string("the game's own save does not decode: ") + e.what());
  }
  return saved;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Velloran::LogPrinter::Setup(gLog);
  char pattern[] = "/tmp/velloran_save_restore_fuzz_XXXXXX";
  if (::mkdtemp(pattern) == nullptr) Fail("cannot make a data folder");
  gDataDir = pattern;
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(gDataDir, ec);
  });
  gGoodSave = RunGame();  // a new game on the default content
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool withBackup = (data[0] & 1) != 0;
  const std::span<const std::uint8_t> save(data + 1, size - 1);
  try {
    (void)Velloran::DecodeSaveRecord<Velloran::SaveInfo>(save);
  } catch (const Velloran::SaveDecodeError&) {
    return 0;
  }
  ClearDataDir();
  WriteFile(gDataDir / kSave, save);
  if (withBackup) WriteFile(gDataDir / kBackup, gGoodSave);
  (void)RunGame();
  return 0;
}
