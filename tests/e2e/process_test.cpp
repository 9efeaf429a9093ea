// The game executable as a user meets it: its exit status, what it prints and
// what it leaves on disk when the start-up, the save or the data folder fails.
// Every failure is one that holds for root too (CI runs as root): a folder where
// a file should be, a plain file where a folder should be, a file size limit
// for a full disk, a lock held by a running game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_storage.h"
#include "platform/test_util.h"
#include "save/save_codec_helper.h"
#include "save/save_records.h"

namespace fs = std::filesystem;

namespace {

const std::string kSave = "SaveFile1.data";
const std::string kBackup = "SaveFile1.data.bak";

// A running game; its stdout and stderr go to one pipe.
class Game {
 public:
  explicit Game(const std::vector<std::string>& args, std::optional<rlim_t> fileSizeLimit = std::nullopt) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::dup2(out[1], 2);
      ::close(out[0]);
      ::close(out[1]);
      if (fileSizeLimit) {
        const rlimit limit{*fileSizeLimit, *fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      ::unsetenv("VELLORAN_CONTENT_DIR");  // the built content beside the executable
      std::vector<char*> argv{const_cast<char*>(VELLORAN_GAME_EXE)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(VELLORAN_GAME_EXE, argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    fd_ = out[0];
  }
  ~Game() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) ::close(fd_);
  }

  // Reads output until a line holds `part`; false at the end of the output.
  bool WaitFor(const std::string& part) {
    while (true) {
      if (output.find(part) != std::string::npos) return true;
      if (!ReadSome()) return false;
    }
  }
  void Signal(int signal) { ::kill(pid_, signal); }
  // Reads the rest of the output; the exit status, or 128 + the signal that ended it.
  int Wait() {
    while (ReadSome()) {
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  std::string output;

 private:
  bool ReadSome() {
    char chunk[4096];
    ssize_t r;
    do {
      r = ::read(fd_, chunk, sizeof chunk);
    } while (r < 0 && errno == EINTR);
    if (r <= 0) return false;
    output.append(chunk, static_cast<std::size_t>(r));
    return true;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
};

// Every entry of a folder with its bytes ("<dir>" for a folder); the lock file aside.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  if (!fs::exists(dir)) return files;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name == Engine::DataFolderLock::kFileName) continue;
    files[name] = e.is_directory() ? "<dir>" : Engine::test::ReadFileText(e.path());
  }
  return files;
}

double MoneyIn(const fs::path& file) {
  const std::string text = Engine::test::ReadFileText(file);
  auto root = Velloran::SaveCodecHelper::Deserialize<Velloran::SaveInfo>(
      std::vector<std::uint8_t>(text.begin(), text.end()));
  if (!root) throw std::runtime_error("no save in " + file.string());
  return root->PlayerSaveInfo->money;
}

// A folder with a save made by a whole run of the game.
void PlayOnce(const fs::path& data) {
  Game game({"--headless", "--frames", "100", "--data-dir", data.string()});
  ASSERT_EQ(game.Wait(), 0) << game.output;
  ASSERT_TRUE(fs::exists(data / kSave));
}

struct Case {
  const char* name;
  // Prepares the data folder and the scratch folder; returns extra arguments.
  std::function<std::vector<std::string>(const fs::path& data, const fs::path& scratch)> prepare;
  std::optional<rlim_t> fileSizeLimit;
  bool firstGameRunning;  // a game in real time holds the data folder meanwhile
  int exitStatus;
  std::string says;  // in the output; "{data}" and "{scratch}" stand for the folders
  bool previousFilesKept;  // the data folder after the run is as before it
};

std::string Fill(std::string text, const fs::path& data, const fs::path& scratch) {
  for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{data}", data.string()},
                                    std::pair<std::string, std::string>{"{scratch}", scratch.string()}}) {
    for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), value);
  }
  return text;
}

TEST(Process, ExitStatusMessageAndFilesOnDiskForEachFailure) {
  const Case cases[] = {
      {"content folder missing",
       [](const fs::path&, const fs::path& scratch) {
         return std::vector<std::string>{"--content", (scratch / "missing").string()};
       },
       std::nullopt, false, 1, "start-up failed: Velloran::Launcher.OnStart: content folder not found: {scratch}/missing",
       true},
      {"content path is a plain file",
       [](const fs::path&, const fs::path& scratch) {
         Engine::test::WriteFile(scratch / "plain", "not a folder");
         return std::vector<std::string>{"--content", (scratch / "plain").string()};
       },
       std::nullopt, false, 1, "content folder is not a folder: {scratch}/plain", true},
      {"camera root's scene data without its panning behaviour",
       [](const fs::path&, const fs::path& scratch) {
         const fs::path content = scratch / "content";
         fs::copy(fs::path(VELLORAN_BINARY_DIR) / "content", content, fs::copy_options::recursive);
         Engine::test::WriteFile(content / "ui/scene/MainCameraRoot.json",
                                 R"({"behaviours": [{"type": "Camera", "fieldOfView": 50}]})");
         return std::vector<std::string>{"--content", content.string()};
       },
       std::nullopt, false, 1,
       "CameraViewComponent: Launcher/MainCameraRoot has no TouchMove", true},
      {"save path is a folder",
       [](const fs::path& data, const fs::path&) {
         fs::create_directories(data / kSave / "inside");
         Engine::test::WriteFile(data / kBackup, "the backup, never read while the save cannot be");
         return std::vector<std::string>{};
       },
       std::nullopt, false, 1, "save file SaveFile1.data is there but cannot be read; nothing was changed", true},
      {"quit save into a full disk",
       [](const fs::path& data, const fs::path&) {
         PlayOnce(data);
         return std::vector<std::string>{};
       },
       rlim_t{512}, false, 3, "SaveIOComponent.SaveToDisk IO cannot write SaveFile1.data", true},
      {"second game on a locked folder",
       [](const fs::path&, const fs::path&) { return std::vector<std::string>{}; }, std::nullopt, true, 1,
       "another game is running on the data folder {data}", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::test::TempDir tmp;
    const fs::path data = tmp.Path() / "data";
    const fs::path scratch = tmp.Path() / "scratch";
    fs::create_directories(scratch);
    std::vector<std::string> args = c.prepare(data, scratch);
    std::optional<Game> first;
    if (c.firstGameRunning) {
      first.emplace(std::vector<std::string>{"--headless", "--data-dir", data.string()});
      ASSERT_TRUE(first->WaitFor("start-up complete")) << first->output;
    }
    const auto before = Snapshot(data);
    args.insert(args.begin(), {"--headless", "--frames", "100", "--data-dir", data.string()});
    Game game(args, c.fileSizeLimit);
    EXPECT_EQ(game.Wait(), c.exitStatus) << game.output;
    const std::string says = Fill(c.says, data, scratch);
    EXPECT_NE(game.output.find(says), std::string::npos) << "expected: " << says << "\noutput:\n" << game.output;
    EXPECT_EQ(game.output.find(says), game.output.rfind(says)) << "printed twice:\n" << game.output;
    if (c.previousFilesKept) {
      EXPECT_EQ(Snapshot(data), before) << "the run changed the data folder";
    }
    if (c.exitStatus == 1 && !c.firstGameRunning) {
      EXPECT_FALSE(fs::is_regular_file(data / kSave)) << "a save was written";
    }

    if (first) {
      // The terminal closed: the first game saves and ends as for SIGINT and SIGTERM.
      const double moneyBefore = MoneyIn(data / kSave);
      first->Signal(SIGHUP);
      EXPECT_EQ(first->Wait(), 0) << first->output;
      EXPECT_NE(first->output.find("saved at quit: SaveFile1.data"), std::string::npos) << first->output;
      EXPECT_GE(MoneyIn(data / kSave), moneyBefore);
      EXPECT_EQ(Snapshot(data).count(kBackup), 1u) << "the quit save kept no backup";
    }
  }
}

// The view services are added at step 2 of the start-up: no note of a step not built for them.
TEST(Process, HundredFramesAddTheViewServicesAndQuitCleanly) {
  Engine::test::TempDir tmp;
  Game game({"--headless", "--frames", "100", "--verbose", "--data-dir", (tmp.Path() / "data").string()});
  EXPECT_EQ(game.Wait(), 0) << game.output;
  EXPECT_NE(game.output.find("start-up complete"), std::string::npos) << game.output;
  EXPECT_EQ(game.output.find("view services"), std::string::npos) << game.output;
}

}  // namespace

namespace {

// Two runs of 300 frames in one data folder build every world's view and enter the current
// world, the second from the first's save, without an error: what they print is only this (the
// start-up's placeholder steps are verbose lines; ui_dump.sh checks which are left).
TEST(Process, ThreeHundredFramesBuildTheWorldViewsWithoutAnErrorAlsoFromTheSave) {
  Engine::test::TempDir tmp;
  const std::string data = (tmp.Path() / "data").string();
  for (const char* loaded : {"new game saved: SaveFile1.data", "save loaded: SaveFile1.data"}) {
    Game game({"--headless", "--frames", "300", "--data-dir", data});
    EXPECT_EQ(game.Wait(), 0) << game.output;
    EXPECT_EQ(game.output, std::string(loaded) + "\nstart-up complete\nsaved at quit: SaveFile1.data\n");
  }
}

}  // namespace
