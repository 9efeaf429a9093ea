// A process that saves in a loop is killed at seeded points of its write
// sequence; after every kill the save file itself is there once the first save
// has completed, and holds the last save reported complete or a newer one.
// Each save runs the write steps in order, with one sync of the file and one of
// the folder.
//
// The child's storage reports each step of a write through a pipe and waits for
// the parent's reply on a second pipe, so the parent kills it exactly before a
// chosen step: no sleeps, no races.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/file_storage.h"
#include "platform/test_util.h"
#include "save/save_codec_helper.h"
#include "save/save_component.h"
#include "save/save_io_component.h"
#include "save/save_records.h"
#include "support/game_fixture.h"

using namespace Velloran;
namespace fs = std::filesystem;

namespace {

constexpr int kChildren = 200;  // a fork costs some 20 ms under AddressSanitizer
constexpr std::uint32_t kSeed = 0x5A5E10u;
// Messages of a child: "loaded", then per save one per write step and "complete".
constexpr int kMessagesPerSave = 7;
constexpr int kWriteSteps = 6;
// The steps of a save that replaces a file; the first save has no KeepPrevious.
const std::vector<int> kReplaceSteps = {
    static_cast<int>(Engine::WriteStep::CreateTemp), static_cast<int>(Engine::WriteStep::Write),
    static_cast<int>(Engine::WriteStep::SyncFile),   static_cast<int>(Engine::WriteStep::KeepPrevious),
    static_cast<int>(Engine::WriteStep::Rename),     static_cast<int>(Engine::WriteStep::SyncFolder)};
constexpr int kMaxSavesBeforeKill = 3;

void WriteAllOrExit(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t w = ::write(fd, text.data() + done, text.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) ::_exit(3);
    done += static_cast<std::size_t>(w);
  }
}

// The child's side: every message waits for the parent's go-ahead.
struct ChildChannel {
  int up;
  int down;
  void Tell(const std::string& line) const {
    WriteAllOrExit(up, line + "\n");
    char go = 0;
    ssize_t r;
    do {
      r = ::read(down, &go, 1);
    } while (r < 0 && errno == EINTR);
    if (r != 1) ::_exit(4);
  }
};

// Loads what is there, then saves first, first + 1, ... as the player's money
// until killed. Never returns: no destructor or test teardown runs in the child.
[[noreturn]] void RunChild(SaveComponent* saves, SaveIOComponent* io, const fs::path& root, ChildChannel channel,
                           std::int64_t first) {
  try {
    Engine::DiskFileStorage::Options options;
    options.onWriteStep = [&](Engine::WriteStep step, std::string_view) {
      channel.Tell("step " + std::to_string(static_cast<int>(step)));
    };
    static Engine::DiskFileStorage* storage = nullptr;  // never destroyed: the child ends in _exit
    storage = new Engine::DiskFileStorage(root, std::move(options));
    Engine::Storage::SetFiles(storage);
    const bool loaded = SaveIOComponentSystem::Load(io);
    channel.Tell(loaded ? "loaded " + std::to_string(static_cast<std::int64_t>(saves->SaveInfo->PlayerSaveInfo->money))
                        : std::string("loaded none"));
    if (!saves->SaveInfo) saves->SaveInfo = std::make_shared<SaveInfo>();
    for (std::int64_t n = first;; ++n) {
      saves->SaveInfo->PlayerSaveInfo->money = static_cast<double>(n);
      SaveIOComponentSystem::SaveToDisk(io, 1);
      channel.Tell("complete " + std::to_string(n));
    }
  } catch (const std::exception& e) {
    WriteAllOrExit(channel.up, std::string("error ") + e.what() + "\n");
  } catch (...) {
    WriteAllOrExit(channel.up, "error unknown\n");
  }
  ::_exit(2);
}

// Reads newline-ended lines from a pipe; nullopt at end of file.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}
  std::optional<std::string> Next() {
    while (true) {
      if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return line;
      }
      char chunk[256];
      const ssize_t r = ::read(fd_, chunk, sizeof chunk);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<std::size_t>(r));
    }
  }

 private:
  int fd_;
  std::string buffer_;
};

class SaveCrashTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    previousStorage = Engine::Storage::Installed();
    previousOps = SaveRootOperations::Installed();
    previousSigpipe = ::signal(SIGPIPE, SIG_IGN);  // a reply to a child that died must not end the test
    Engine::Storage::SetFiles(&disk);
    SaveRootOperations::Installed() = {};
    SaveRootOperations::Installed().restore = [](EntityScene*, const std::shared_ptr<SaveInfo>&) {};
    saves = Scene()->AddComponent<SaveComponent>();
    io = saves->AddComponent<SaveIOComponent>();
  }
  void TearDown() override {
    GameFixture::TearDown();
    ::signal(SIGPIPE, previousSigpipe);
    Engine::Storage::SetFiles(previousStorage);
    SaveRootOperations::Installed() = previousOps;
  }

  Engine::test::TempDir tmp;
  Engine::DiskFileStorage disk{tmp.Path() / "data"};
  Engine::IFileStorage* previousStorage = nullptr;
  SaveRootOperations previousOps;
  void (*previousSigpipe)(int) = SIG_DFL;
  SaveComponent* saves = nullptr;
  SaveIOComponent* io = nullptr;
};

TEST_F(SaveCrashTest, AKilledSaveLeavesTheLastCompleteSaveOrANewerOne) {
  std::mt19937 rng(kSeed);
  std::uniform_int_distribution<int> killAt(0, kMessagesPerSave * kMaxSavesBeforeKill);
  const std::string main = SaveIOComponent::GetSaveFileName(1);
  const std::string backup = SaveIOComponent::BackupFileName(1);
  std::optional<std::int64_t> lastComplete;
  std::int64_t next = 1;  // the money of the next save; increases across children
  std::vector<int> killedBeforeStep(kWriteSteps, 0);

  for (int child = 0; child < kChildren; ++child) {
    SCOPED_TRACE("child " + std::to_string(child) + " of seed " + std::to_string(kSeed));
    const int killIndex = killAt(rng);
    int up[2];
    int down[2];
    ASSERT_EQ(::pipe(up), 0);
    ASSERT_EQ(::pipe(down), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(up[0]);
      ::close(down[1]);
      RunChild(saves, io, disk.Root(), ChildChannel{up[1], down[0]}, next);
    }
    ::close(up[1]);
    ::close(down[0]);

    LineReader lines(up[0]);
    bool killed = false;
    std::vector<int> steps;  // of the save under way
    for (int index = 0;; ++index) {
      std::optional<std::string> line = lines.Next();
      if (!line) break;
      if (line->rfind("complete ", 0) == 0) {
        const std::int64_t n = std::stoll(line->substr(9));
        EXPECT_EQ(n, next);
        std::vector<int> expected = kReplaceSteps;
        if (!lastComplete) expected.erase(expected.begin() + 3);  // nothing to keep yet
        EXPECT_EQ(steps, expected) << "save " << n;
        steps.clear();
        lastComplete = n;
        next = n + 1;
      } else if (line->rfind("loaded ", 0) == 0) {
        const std::string what = line->substr(7);
        if (lastComplete) {
          ASSERT_NE(what, "none") << "the save was lost";
          EXPECT_GE(std::stoll(what), *lastComplete);
        }
      } else if (line->rfind("step ", 0) == 0) {
        steps.push_back(std::stoi(line->substr(5)));
        if (index == killIndex) ++killedBeforeStep.at(static_cast<std::size_t>(steps.back()));
      } else {
        ADD_FAILURE() << "child: " << *line;
        break;
      }
      if (index == killIndex) {
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        killed = true;
        break;
      }
      const char go = 'g';
      ASSERT_EQ(::write(down[1], &go, 1), 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(up[0]);
    ::close(down[1]);
    ASSERT_TRUE(killed) << "the child ended on its own, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    // Only the save and its backup: nothing was ever found damaged and moved aside.
    const std::vector<std::string> files = disk.ListFiles();
    for (const std::string& f : files) EXPECT_TRUE(f == main || f == backup) << "unexpected file " << f;
    if (!lastComplete) continue;
    ASSERT_TRUE(disk.Exists(main)) << "the save file is missing after a kill";
    std::shared_ptr<SaveInfo> root;
    ASSERT_NO_THROW(root = SaveCodecHelper::Deserialize<SaveInfo>(disk.ReadAll(main)));
    ASSERT_NE(root, nullptr);
    const double money = root->PlayerSaveInfo->money;
    EXPECT_GE(money, static_cast<double>(*lastComplete));
    EXPECT_LE(money, static_cast<double>(next)) << "the save holds a save that was never made";
    if (disk.Exists(backup)) {
      ASSERT_NO_THROW(root = SaveCodecHelper::Deserialize<SaveInfo>(disk.ReadAll(backup)));
      ASSERT_NE(root, nullptr);
      EXPECT_LE(root->PlayerSaveInfo->money, money) << "the backup is newer than the save";
    }
  }
  // The seed reaches every step of a write.
  for (std::size_t step = 0; step < killedBeforeStep.size(); ++step)
    EXPECT_GT(killedBeforeStep[step], 0) << "no kill before write step " << step;
  EXPECT_GT(next, kChildren / 2);
}

}  // namespace
