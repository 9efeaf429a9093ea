/*
 * Keeps the game's files in one data folder through POSIX calls. Methods that take a file name
 * check it with CheckName before they build a path; the two directory methods take paths through
 * Resolve, and the deleting one then proves that its target lies below the root. WriteAtomic goes
 * through a temporary file, a sync and a rename, with buffers and an open folder handle kept in
 * scratch_ between calls. DataFolderLock is separate: the storage does not take the lock itself.
 * Storage holds the process-wide pointer through which callers reach an implementation.
 */
#include "platform/file_storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempMarker = ".tmp-";

[[noreturn]] void ThrowErrno(const std::string& what, int err) {
  throw FileStorageError(what + ": " + std::strerror(err));
}

// Keeps a name to one entry directly in the data folder: without '/' and the dot names it cannot
// climb out or reach a subfolder. NUL is refused because the C calls stop there and would act on
// the shorter name before it.
void CheckName(std::string_view name) {
  if (name.empty()) throw FileStorageError("file name is empty");
  if (name == "." || name == "..") throw FileStorageError("file name refused: " + std::string(name));
  if (name.find('/') != std::string_view::npos) {
    throw FileStorageError("file name must not contain '/': " + std::string(name));
  }
  if (name.find('\0') != std::string_view::npos) throw FileStorageError("file name contains a NUL byte");
}

// Temporary files of WriteAtomic: ".<name>.tmp-XXXXXX".
bool IsTempName(std::string_view name) {
  // The marker is found by counting back from the end, so the base name may have any length:
  // ".save.tmp-Ab12Cd" has 16 characters and its marker starts at 16 - 6 - 5 = 5. The length test
  // must come first, or that subtraction could wrap around.
  if (name.size() < 1 + kTempMarker.size() + 6 || name.front() != '.') return false;
  return name.substr(name.size() - 6 - kTempMarker.size(), kTempMarker.size()) == kTempMarker;
}

// Compares whole components, so /a/data2 is not inside /a/data though the text starts alike. The
// root itself does not count as inside, since p must have a component left over. Pass canonical
// paths: ".." is not resolved here.
bool IsInside(const fs::path& root, const fs::path& p) {
  auto r = root.begin();
  auto q = p.begin();
  for (; r != root.end(); ++r, ++q) {
    if (q == p.end() || *r != *q) return false;
  }
  return q != p.end();
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return fd_; }
  // Closes now, reporting the result.
  int Close() {
    const int r = ::close(fd_);
    // Keeps the destructor from closing the same number again, which by then may belong to another
    // open file.
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

}  // namespace

fs::path DiskFileStorage::DefaultRoot() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative value is ignored; HOME is tried next and the user database last.
  if (xdg != nullptr && *xdg == '/') return fs::path(xdg) / "velloran";
  const char* home = std::getenv("HOME");
  std::string homeDir = (home != nullptr && *home != '\0') ? home : "";
  if (homeDir.empty()) {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd pw{};
    passwd* result = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &result) == 0 && result != nullptr &&
        result->pw_dir != nullptr) {
      // pw_dir points into buffer, so the text must be copied out before the buffer goes away.
      homeDir = result->pw_dir;
    }
  }
  if (homeDir.empty()) throw FileStorageError("no data folder: neither XDG_DATA_HOME nor a home folder is known");
  return fs::path(homeDir) / ".local" / "share" / "velloran";
}

DiskFileStorage::DiskFileStorage() : DiskFileStorage(DefaultRoot()) {}

DiskFileStorage::DiskFileStorage(fs::path root, Options options) : root_(std::move(root)), options_(std::move(options)) {
  if (root_.empty()) throw FileStorageError("data folder path is empty");
}

fs::path DiskFileStorage::PathOf(std::string_view name) const {
  CheckName(name);
  return root_ / std::string(name);
}

fs::path DiskFileStorage::Resolve(const fs::path& path) const { return path.is_absolute() ? path : root_ / path; }

bool DiskFileStorage::Exists(std::string_view name) const {
  struct stat st{};
  // stat follows symbolic links, so a link to a regular file counts. A folder or a failed stat
  // gives false.
  return ::stat(PathOf(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Bytes DiskFileStorage::ReadAll(std::string_view name) const {
  const fs::path path = PathOf(name);
  const std::string what = "cannot read " + std::string(name) + " (" + path.string() + ")";
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) {
    const int err = errno;
    if (err == ENOENT) throw FileMissingError(what + ": " + std::strerror(err));
    ThrowErrno(what, err);
  }
  struct stat st{};
  if (::fstat(fd.Get(), &st) != 0) ThrowErrno(what, errno);
  // Opening a folder read-only succeeds, so the type has to be checked on the open descriptor.
  if (!S_ISREG(st.st_mode)) throw FileStorageError(what + ": not a regular file");
  Bytes bytes;
  // The size is only a hint to avoid regrowing; the loop reads until read returns 0, so a file
  // that grows or shrinks meanwhile is still read to its end.
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buffer[65536];
  while (true) {
    const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(what, errno);
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return bytes;
}

void DiskFileStorage::SyncFolder(std::string_view name) const {
  // Syncing a file does not make its directory entry durable; a rename survives a power loss only
  // once the folder is synced too. By the time this runs the rename has happened, so a failure
  // here does not undo it.
  Fd dir(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() < 0 || ::fsync(dir.Get()) != 0) {
    ThrowErrno("wrote " + std::string(name) + " but could not sync the data folder " + root_.string(), errno);
  }
}

struct DiskFileStorage::WriteScratch {
  DIR* folder = nullptr;  // the data folder as last opened; read again from its start by each write
  std::string target, previous, temp, link;
  WriteScratch() = default;
  WriteScratch(const WriteScratch&) = delete;
  WriteScratch& operator=(const WriteScratch&) = delete;
  ~WriteScratch() {
    if (folder != nullptr) ::closedir(folder);
  }
};

// Defined here because destroying scratch_ needs the complete WriteScratch type, which the header
// only declares.
DiskFileStorage::~DiskFileStorage() = default;

namespace {

// `root`/`name` as the path operator would join them.
void JoinInto(std::string& out, const fs::path& root, std::string_view name) {
  // assign keeps the string's capacity, which is what lets later writes reuse the buffer. A root
  // that already ends in '/' gets no second one.
  out.assign(root.native());
  if (!out.empty() && out.back() != '/') out.push_back('/');
  out.append(name);
}

// ".<base>.tmp-" and six characters: a temporary file of a write of `base`.
bool IsTempOf(std::string_view file, std::string_view base) {
  // The exact length is tested first, so one base is not mistaken for another: for "save" it must
  // be 1 + 4 + 5 + 6 = 16, which rules out ".save.bak.tmp-Ab12Cd" with its 20 characters.
  return file.size() == 1 + base.size() + kTempMarker.size() + 6 && file.front() == '.' &&
         file.substr(1, base.size()) == base && file.substr(1 + base.size(), kTempMarker.size()) == kTempMarker;
}

}  // namespace

void DiskFileStorage::WriteAtomic(std::string_view name, std::span<const std::uint8_t> bytes,
                                  std::string_view previousAs) {
  // Everything on the success path works in buffers kept from the previous write.
  if (!scratch_) scratch_ = std::make_unique<WriteScratch>();
  // The buffers and the folder stream are shared by all writes of this object, so two writes on it
  // must not overlap.
  WriteScratch& s = *scratch_;
  CheckName(name);
  JoinInto(s.target, root_, name);
  const std::string_view previous = previousAs;
  if (!previous.empty()) {
    CheckName(previous);
    JoinInto(s.previous, root_, previous);
  }
  auto step = [&](WriteStep st) {
    if (options_.onWriteStep) options_.onWriteStep(st, name);
  };
  struct stat folderStat{};
  if (::stat(root_.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode)) {
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec) throw FileStorageError("cannot create the data folder " + root_.string() + ": " + ec.message());
    // Fetches the identity of the folder just created, for the comparison with the held one below.
    if (::stat(root_.c_str(), &folderStat) != 0) folderStat = {};
  }
  // The folder kept open is used while it is still the one at root_.
  if (s.folder != nullptr) {
    // Device and inode together identify a folder, so one deleted and made again under the same
    // path is noticed and reopened. A folder that is still the same is rewound, since the previous
    // scan left its stream at the end.
    struct stat held{};
    if (::fstat(::dirfd(s.folder), &held) != 0 || held.st_dev != folderStat.st_dev ||
        held.st_ino != folderStat.st_ino) {
      ::closedir(s.folder);
      s.folder = nullptr;
    } else {
      ::rewinddir(s.folder);
    }
  }
  // A failure here is not fatal: only the cleanup of leftovers is skipped.
  if (s.folder == nullptr) s.folder = ::opendir(root_.c_str());

  // A write cut short (the process killed before its rename) leaves its temporary files; the
  // next write of the same name removes them. Only this store writes the data folder.
  if (s.folder != nullptr) {
    const int folderFd = ::dirfd(s.folder);
    while (const dirent* entry = ::readdir(s.folder)) {
      const std::string_view file(entry->d_name);
      // Leftovers of `previous` count too, because the hard link made below is named after it.
      if (!IsTempOf(file, name) && (previous.empty() || !IsTempOf(file, previous))) continue;
      if (::unlinkat(folderFd, entry->d_name, 0) != 0 && errno == EISDIR)
        ::unlinkat(folderFd, entry->d_name, AT_REMOVEDIR);
    }
  }

  step(WriteStep::CreateTemp);
  JoinInto(s.temp, root_, ".");
  // The temporary file sits in the data folder itself because rename cannot cross file systems.
  // mkostemp replaces the six X characters in place, so s.temp then holds the real name.
  s.temp.append(name).append(kTempMarker).append("XXXXXX");
  std::string& temp = s.temp;
  const std::string& target = s.target;
  const std::string& previousPath = s.previous;
  // mkostemp creates the file readable and writable by its owner only, and the rename keeps that
  // mode.
  Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.Get() < 0) {
    ThrowErrno("cannot create a temporary file to write " + std::string(name) + " in " + root_.string(), errno);
  }
  bool movedAside = false;  // the old file was renamed to `previous` (no hard links here)
  try {
    step(WriteStep::Write);
    std::size_t done = 0;
    // write may take fewer bytes than asked: if 4096 of 10000 are taken, the next call starts at
    // 4096 with 5904 left. Empty input skips the loop and yields an empty file.
    while (done < bytes.size()) {
      const ssize_t w = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
      if (w < 0) {
        if (errno == EINTR) continue;
        ThrowErrno("cannot write " + std::string(name) + " (" + temp + ")", errno);
      }
      done += static_cast<std::size_t>(w);
    }
    step(WriteStep::SyncFile);
    // Must come before the rename, or a power loss could leave the name pointing at a file whose
    // data never reached the disk.
    if (::fsync(fd.Get()) != 0) ThrowErrno("cannot sync " + std::string(name) + " (" + temp + ")", errno);
    // Closed by hand because close can still report a write error, which the destructor would
    // drop.
    if (fd.Close() != 0) ThrowErrno("cannot close " + std::string(name) + " (" + temp + ")", errno);
    struct stat st{};
    // lstat does not follow links, so a symbolic link under the name is not kept as `previous`. On
    // the first write there is no target and the block is skipped.
    if (!previous.empty() && ::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      step(WriteStep::KeepPrevious);
      const auto cannotKeep = [&] {
        return "cannot keep the previous " + std::string(name) + " as " + std::string(previous);
      };
      // A second name for the old file, moved over `previous` in one rename.
      JoinInto(s.link, root_, ".");
      // Borrows the six random characters of the temporary file: ".save.tmp-Ab12Cd" with previous
      // "save.bak" gives ".save.bak.tmp-Ab12Cd".
      s.link.append(previous).append(kTempMarker).append(std::string_view(temp).substr(temp.size() - 6));
      const std::string& link = s.link;
      ::unlink(link.c_str());
      // link fails when the new name exists, so it cannot replace `previous` directly; the link
      // gets its own name and rename then swaps it in.
      if (::link(target.c_str(), link.c_str()) == 0) {
        if (::rename(link.c_str(), previousPath.c_str()) != 0) {
          // Saved first because unlink may change errno.
          const int err = errno;
          ::unlink(link.c_str());
          ThrowErrno(cannotKeep(), err);
        }
      } else if (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK || errno == ENOSYS) {
        // Without a hard link the old file has to give up its name, which stays vacant until the
        // final rename. The catch block uses movedAside to put it back.
        if (::rename(target.c_str(), previousPath.c_str()) != 0) ThrowErrno(cannotKeep(), errno);
        movedAside = true;
      } else {
        ThrowErrno(cannotKeep(), errno);
      }
    }
    step(WriteStep::Rename);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
      ThrowErrno("cannot replace " + std::string(name) + " (" + target + ")", errno);
    }
  } catch (...) {
    ::unlink(temp.c_str());
    if (movedAside) ::rename(previousPath.c_str(), target.c_str());  // the old file back under its name
    throw;
  }
  // Outside the try block because the temporary file has already become the target. An exception
  // from here on reports a failure, yet the new content is in place.
  step(WriteStep::SyncFolder);
  SyncFolder(name);
}

std::vector<std::string> DiskFileStorage::ListFiles() const {
  std::vector<std::string> names;
  std::error_code ec;
  if (!fs::is_directory(root_, ec)) return names;
  for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate error code, so an entry whose type cannot be read is skipped without ending the
    // listing; errors in ec do end it and are thrown after the loop.
    std::error_code typeEc;
    if (!it->is_regular_file(typeEc)) continue;
    std::string fileName = it->path().filename().string();
    if (IsTempName(fileName)) continue;
    names.push_back(std::move(fileName));
  }
  if (ec) throw FileStorageError("cannot list the data folder " + root_.string() + ": " + ec.message());
  std::sort(names.begin(), names.end());
  return names;
}

bool DiskFileStorage::Delete(std::string_view name) {
  const fs::path path = PathOf(name);
  // Unlinks without looking first, so no gap opens between a check and the removal.
  if (::unlink(path.c_str()) != 0) {
    if (errno == ENOENT) return false;
    ThrowErrno("cannot delete " + std::string(name) + " (" + path.string() + ")", errno);
  }
  return true;
}

void DiskFileStorage::Rename(std::string_view from, std::string_view to) {
  const fs::path a = PathOf(from);
  const fs::path b = PathOf(to);
  if (::rename(a.c_str(), b.c_str()) != 0) {
    ThrowErrno("cannot rename " + std::string(from) + " to " + std::string(to) + " in " + root_.string(), errno);
  }
  SyncFolder(to);
}

bool DiskFileStorage::DirectoryExists(const fs::path& path) const {
  std::error_code ec;
  return fs::is_directory(Resolve(path), ec);
}

bool DiskFileStorage::DeleteDirectoryRecursive(const fs::path& path) {
  const fs::path full = Resolve(path);
  std::error_code ec;
  // Both paths are resolved the same way, with links and ".." removed, so they can be compared by
  // component. With the root /d/velloran, the path "../other" becomes /d/other and is refused.
  // Parts that do not exist are allowed, so a missing folder gets as far as the false below.
  const fs::path canonicalRoot = fs::weakly_canonical(root_, ec);
  if (ec) throw FileStorageError("cannot resolve the data folder " + root_.string() + ": " + ec.message());
  const fs::path target = fs::weakly_canonical(full, ec);
  if (ec) throw FileStorageError("cannot resolve " + full.string() + ": " + ec.message());
  if (target == canonicalRoot) {
    throw FileStorageError("refused to delete " + full.string() + ": it is the data folder itself");
  }
  if (!IsInside(canonicalRoot, target)) {
    throw FileStorageError("refused to delete " + full.string() + ": it is outside the data folder " +
                           canonicalRoot.string());
  }
  const fs::file_status st = fs::symlink_status(target, ec);
  if (ec || !fs::exists(st)) return false;
  if (!fs::is_directory(st)) throw FileStorageError("refused to delete " + full.string() + ": not a folder");
  // Symbolic links inside the folder are removed as links; what they point to stays.
  fs::remove_all(target, ec);
  if (ec) throw FileStorageError("cannot delete " + full.string() + ": " + ec.message());
  return true;
}

DataFolderLock::DataFolderLock(const fs::path& root) {
  std::error_code ec;
  fs::create_directories(root, ec);
  if (ec) throw FileStorageError("cannot create the data folder " + root.string() + ": " + ec.message());
  const fs::path path = root / kFileName;
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) ThrowErrno("cannot open the lock file " + path.string() + " of the data folder", errno);
  int r;
  do {
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other
    // holder.
    r = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  if (r != 0) {
    // The destructor does not run when a constructor throws, so the descriptor is closed here,
    // with errno saved beforehand.
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    if (err == EWOULDBLOCK) {
      throw FileStorageError("another game is running on the data folder " + root.string());
    }
    ThrowErrno("cannot lock the data folder " + root.string(), err);
  }
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the only descriptor drops the lock
}

namespace {
std::atomic<IFileStorage*> gFiles{nullptr};
}  // namespace

IFileStorage& Storage::Files() {
  if (IFileStorage* s = gFiles.load()) return *s;
  // Built once, on the first call that finds nothing installed. If DefaultRoot throws, the static
  // stays unbuilt and the next such call tries again.
  static DiskFileStorage defaultStorage;
  IFileStorage* expected = nullptr;
  // Installs the default only if the pointer is still null, so a storage set by another thread in
  // the meantime is not overwritten.
  gFiles.compare_exchange_strong(expected, &defaultStorage);
  return *gFiles.load();
}

IFileStorage* Storage::Installed() { return gFiles.load(); }

void Storage::SetFiles(IFileStorage* storage) { gFiles.store(storage); }

}  // namespace Engine
