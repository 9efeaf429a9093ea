#pragma once
// File storage rooted in one data folder: the save file and anything else the game keeps.
// Files are addressed by plain names (no folders); writes replace a file atomically; nothing
// outside the data folder is ever deleted.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

using Bytes = std::vector<std::uint8_t>;

// A failure of the file storage; the message names the file or folder.
class FileStorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ReadAll of a name that has no entry at all (as opposed to one that cannot be read).
class FileMissingError final : public FileStorageError {
 public:
  using FileStorageError::FileStorageError;
};

// The storage's settings: the location its names are taken in.
struct FileStorageSettings {
  std::filesystem::path location;
  bool operator==(const FileStorageSettings&) const = default;
};

class IFileStorage {
 public:
  virtual ~IFileStorage() = default;

  // The data folder (the storage's default location). It need not exist yet.
  virtual const std::filesystem::path& Root() const = 0;
  // The default settings: the data folder.
  FileStorageSettings DefaultSettings() const { return {Root()}; }
  // Every name below throws FileStorageError when it is empty, "." or "..", or contains '/' or NUL.
  virtual bool Exists(std::string_view name) const = 0;
  // The file's bytes. Throws FileMissingError when nothing has that name, FileStorageError
  // naming the file and the cause when something does but cannot be read (a folder, an I/O
  // error, no permission).
  virtual Bytes ReadAll(std::string_view name) const = 0;
  // Replaces the file with exactly `bytes`: a temporary file in the data folder is written and
  // synced; then, when `previousAs` is given and the old file is a regular file, the old file
  // becomes `previousAs` (a hard link moved over it; where the file system has no hard links,
  // the old file is renamed, the new one being complete by then); then the temporary file is
  // renamed over the old one and the folder synced. Two syncs in all: the file and the folder.
  // With hard links a complete file of the name is on disk at every moment. Any failure throws
  // FileStorageError; a failure before the last rename leaves the file as it was and no
  // temporary file behind. Creates the data folder if needed.
  virtual void WriteAtomic(std::string_view name, std::span<const std::uint8_t> bytes,
                           std::string_view previousAs = {}) = 0;
  // Names of the regular files in the data folder, sorted; temporary files of writes in progress
  // are not listed. Empty when the folder does not exist.
  virtual std::vector<std::string> ListFiles() const = 0;
  // Removes the file; false when there was none.
  virtual bool Delete(std::string_view name) = 0;
  // Renames a file within the data folder, replacing `to`. Throws when `from` is missing.
  virtual void Rename(std::string_view from, std::string_view to) = 0;
  // A relative path is taken from the data folder.
  virtual bool DirectoryExists(const std::filesystem::path& path) const = 0;
  // Deletes a folder with everything in it; false when there was none. Throws FileStorageError,
  // deleting nothing, for a path that resolves (through "..", symbolic links or an absolute path)
  // outside the data folder or to the data folder itself, and for a path that is not a folder.
  virtual bool DeleteDirectoryRecursive(const std::filesystem::path& path) = 0;
};

// The steps of WriteAtomic, in order. KeepPrevious comes only when a previous file is kept.
enum class WriteStep { CreateTemp, Write, SyncFile, KeepPrevious, Rename, SyncFolder };

class DiskFileStorage final : public IFileStorage {
 public:
  struct Options {
    // Called before each step of a write with the step and the file name; an exception thrown
    // here fails the write at that step as a real failure would (for tests of failure and crash
    // handling).
    std::function<void(WriteStep, std::string_view name)> onWriteStep;
  };

  // $XDG_DATA_HOME/velloran when XDG_DATA_HOME is an absolute path, else ~/.local/share/velloran.
  // Throws FileStorageError when no home folder is known.
  static std::filesystem::path DefaultRoot();

  DiskFileStorage();
  explicit DiskFileStorage(std::filesystem::path root, Options options = {});
  ~DiskFileStorage() override;
  DiskFileStorage(const DiskFileStorage&) = delete;
  DiskFileStorage& operator=(const DiskFileStorage&) = delete;

  const std::filesystem::path& Root() const override { return root_; }
  bool Exists(std::string_view name) const override;
  Bytes ReadAll(std::string_view name) const override;
  void WriteAtomic(std::string_view name, std::span<const std::uint8_t> bytes,
                   std::string_view previousAs = {}) override;
  std::vector<std::string> ListFiles() const override;
  bool Delete(std::string_view name) override;
  void Rename(std::string_view from, std::string_view to) override;
  bool DirectoryExists(const std::filesystem::path& path) const override;
  bool DeleteDirectoryRecursive(const std::filesystem::path& path) override;

 private:
  std::filesystem::path PathOf(std::string_view name) const;
  std::filesystem::path Resolve(const std::filesystem::path& path) const;
  void SyncFolder(std::string_view name) const;

  // What a write keeps for the next one (the open data folder, path buffers), so that
  // a write allocates nothing once warm.
  struct WriteScratch;

  std::filesystem::path root_;
  Options options_;
  std::unique_ptr<WriteScratch> scratch_;
};

// One game per data folder: an exclusive advisory lock (flock) on kFileName in the folder, held
// while the object lives. The system drops it when the process ends, however it ends, so a lock
// file left behind never blocks; it is not inherited by executed programs. Lock objects of one
// process exclude each other too.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "velloran.lock";

  // Creates the folder and the lock file when missing; an existing lock file is left as it is.
  // Throws FileStorageError naming the folder when it is locked already, or cannot be locked.
  explicit DataFolderLock(const std::filesystem::path& root);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  int fd_ = -1;
};

// Process-wide access to the file storage.
class Storage {
 public:
  // The installed storage; when none is, a DiskFileStorage over DefaultRoot() is made on first use.
  static IFileStorage& Files();
  static IFileStorage* Installed();
  // Not owned; nullptr uninstalls.
  static void SetFiles(IFileStorage* storage);
};

}  // namespace Engine
