/*
 * Checks DiskFileStorage and DataFolderLock on real files in a temporary directory. The tests
 * write through the store, then compare what it reports with what RawEntries finds on disk, so
 * leftovers that ListFiles hides are noticed too. Crashes are imitated by planting temporary files
 * under the names the store would use, and failing writes by throwing from the onWriteStep hook.
 * The rest covers refused names and paths, the one-owner lock on a data folder, and how the
 * default folder is chosen from the environment.
 */
#include "platform/file_storage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "test_util.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Shows hidden files and subfolders as well, which ListFiles leaves out. directory_iterator
// promises no order, so the names are sorted by byte value: "." comes before capitals and capitals
// before small letters, which gives ".SaveFile1.data.tmp-AbC123", "Save", "SaveFile1.data",
// "a.bin".
std::vector<std::string> RawEntries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class FileStorageTest : public ::testing::Test {
 protected:
  // Must stay above root, whose initializer reads it: members are initialized in the order they
  // are declared.
  test::TempDir tmp;
  // Not created here, so tests start with the folder missing. It lies two levels below tmp, and
  // the escape paths in the DeleteDirectoryRecursive test count on that depth.
  fs::path root = tmp.Path() / "data" / "velloran";
};

TEST_F(FileStorageTest, WritesReadBackAndReplace) {
  DiskFileStorage storage(root);
  EXPECT_TRUE(storage.ListFiles().empty());  // the folder does not exist yet
  EXPECT_FALSE(storage.Exists("SaveFile1.data"));
  storage.WriteAtomic("SaveFile1.data", B("first"));
  EXPECT_TRUE(storage.Exists("SaveFile1.data"));
  EXPECT_EQ(storage.ReadAll("SaveFile1.data"), B("first"));
  storage.WriteAtomic("SaveFile1.data", B("second, longer"));
  EXPECT_EQ(storage.ReadAll("SaveFile1.data"), B("second, longer"));
  // Empty contents still make a file: it reads back as zero bytes instead of being missing, and
  // ListFiles names it below.
  storage.WriteAtomic("a.bin", {});
  EXPECT_TRUE(storage.ReadAll("a.bin").empty());
  fs::create_directories(root / "Save");
  // A temporary file's name is a dot, the target's name, ".tmp-" and a suffix. ListFiles has to
  // leave out both this file and the Save folder made above.
  test::WriteFile(root / ".SaveFile1.data.tmp-AbC123", "left by a crash");
  EXPECT_EQ(storage.ListFiles(), (std::vector<std::string>{"SaveFile1.data", "a.bin"}));
  EXPECT_EQ(RawEntries(root), (std::vector<std::string>{".SaveFile1.data.tmp-AbC123", "Save", "SaveFile1.data", "a.bin"}));
  // The next write of that name clears what the cut-short write left; other names keep theirs.
  test::WriteFile(root / ".a.bin.tmp-XyZ789", "another");
  // Cleaning goes by the target's name, so ".SaveFile1.data.tmp-AbC123" goes while
  // ".a.bin.tmp-XyZ789" waits for a write of a.bin.
  storage.WriteAtomic("SaveFile1.data", B("third"));
  EXPECT_EQ(RawEntries(root), (std::vector<std::string>{".a.bin.tmp-XyZ789", "Save", "SaveFile1.data", "a.bin"}));
}

// The store keeps the data folder open from one write to the next: a folder removed and made
// again in its place is the one the next write cleans and writes, as is a folder made by it.
TEST_F(FileStorageTest, WritesFollowADataFolderMadeAgain) {
  DiskFileStorage storage(root);
  storage.WriteAtomic("SaveFile1.data", B("one"), "SaveFile1.data.bak");
  fs::remove_all(root);
  // The first write's folder is gone, and "one" with it. This write has to make the folder again
  // and finds nothing to replace, so no .bak appears.
  storage.WriteAtomic("SaveFile1.data", B("two"), "SaveFile1.data.bak");
  EXPECT_EQ(RawEntries(root), (std::vector<std::string>{"SaveFile1.data"}));
  fs::remove_all(root);
  fs::create_directories(root);
  // Both leftovers are planted before the store has written to this new folder. If it still worked
  // through the folder it had open earlier, they would survive and the listing below would show
  // them.
  test::WriteFile(root / ".SaveFile1.data.tmp-AbC123", "left by a crash");
  test::WriteFile(root / ".SaveFile1.data.bak.tmp-XyZ789", "a link left by a crash");
  storage.WriteAtomic("SaveFile1.data", B("three"), "SaveFile1.data.bak");
  // "three" found an empty place and made no .bak; this write replaces it, so "three" becomes the
  // .bak and "four" the current file.
  storage.WriteAtomic("SaveFile1.data", B("four"), "SaveFile1.data.bak");
  EXPECT_EQ(RawEntries(root), (std::vector<std::string>{"SaveFile1.data", "SaveFile1.data.bak"}));
  EXPECT_EQ(storage.ReadAll("SaveFile1.data"), B("four"));
  EXPECT_EQ(storage.ReadAll("SaveFile1.data.bak"), B("three"));
}

TEST_F(FileStorageTest, DeleteAndRename) {
  DiskFileStorage storage(root);
  storage.WriteAtomic("SaveFile1.data", B("x"));
  storage.Rename("SaveFile1.data", "SaveFile1.data.broken");
  EXPECT_FALSE(storage.Exists("SaveFile1.data"));
  EXPECT_EQ(storage.ReadAll("SaveFile1.data.broken"), B("x"));
  // A missing source is an error for Rename, while Delete only returns false for a missing file,
  // as the last check shows.
  EXPECT_THROW(storage.Rename("SaveFile1.data", "other"), FileStorageError);
  EXPECT_TRUE(storage.Delete("SaveFile1.data.broken"));
  EXPECT_FALSE(storage.Delete("SaveFile1.data.broken"));
}

TEST_F(FileStorageTest, ReadFailureNamesTheFileAndTellsMissingFromUnreadable) {
  DiskFileStorage storage(root);
  try {
    storage.ReadAll("SaveFile1.data");
    // Reached only if ReadAll returned normally; without it a read that wrongly succeeded would
    // pass unnoticed.
    FAIL();
  } catch (const FileMissingError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot read SaveFile1.data"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("No such file"), std::string::npos) << e.what();
  }
  // The same name now exists as a folder, so the read has to fail for another reason than absence.
  // FileMissingError is caught ahead of FileStorageError so that a wrong "missing" report fails
  // the test instead of reaching the general handler.
  fs::create_directories(root / "SaveFile1.data");
  try {
    storage.ReadAll("SaveFile1.data");
    FAIL();
  } catch (const FileMissingError&) {
    FAIL() << "a folder in the file's place is not a missing file";
  } catch (const FileStorageError& e) {
    EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
  }
}

TEST_F(FileStorageTest, NamesArePlainFileNames) {
  DiskFileStorage storage(root);
  // Gives Rename below a source that exists, so its throw can only be about the bad target name.
  storage.WriteAtomic("keep", B("k"));
  // The last name is built with an explicit length: without it the string would end at the zero
  // byte and become "a", which is a valid name.
  for (const std::string& bad : {std::string(""), std::string("."), std::string(".."), std::string("a/b"),
                                 std::string("/etc/passwd"), std::string("../keep"), std::string("a\0b", 3)}) {
    EXPECT_THROW(storage.Exists(bad), FileStorageError) << bad;
    EXPECT_THROW(storage.ReadAll(bad), FileStorageError) << bad;
    EXPECT_THROW(storage.WriteAtomic(bad, B("x")), FileStorageError) << bad;
    EXPECT_THROW(storage.Delete(bad), FileStorageError) << bad;
    EXPECT_THROW(storage.Rename("keep", bad), FileStorageError) << bad;
  }
  // Also shows that the refused calls neither renamed "keep" nor left a new file behind.
  EXPECT_EQ(storage.ListFiles(), (std::vector<std::string>{"keep"}));
}

class WriteFailure : public ::testing::TestWithParam<WriteStep> {};

// A write that fails at any step before the last rename leaves the file as it was and no
// temporary file; one that fails after it reports the failure with the new file in place. The
// previous file is kept only once the new one is complete and synced.
TEST_P(WriteFailure, OldFileSurvivesAFailedWrite) {
  test::TempDir tmp;
  const WriteStep failAt = GetParam();
  // The hook captures this by reference, so the first write passes every step undisturbed and the
  // flag takes effect on the second, although the store received the hook earlier.
  bool armed = false;
  DiskFileStorage::Options options;
  options.onWriteStep = [&](WriteStep step, std::string_view) {
    if (armed && step == failAt) throw FileStorageError("injected failure");
  };
  DiskFileStorage storage(tmp.Path(), options);
  storage.WriteAtomic("SaveFile1.data", B("old save"), "SaveFile1.data.bak");
  armed = true;
  EXPECT_THROW(storage.WriteAtomic("SaveFile1.data", B("new save"), "SaveFile1.data.bak"), FileStorageError);
  // SyncFolder is the one step after the rename, so a throw there finds "new save" already under
  // the real name.
  const Bytes expected = failAt == WriteStep::SyncFolder ? B("new save") : B("old save");
  EXPECT_EQ(storage.ReadAll("SaveFile1.data"), expected);
  // The .bak exists only once KeepPrevious has gone through. Failing at Rename leaves "old save"
  // under both names; failing at KeepPrevious itself leaves no .bak.
  const bool kept = failAt == WriteStep::Rename || failAt == WriteStep::SyncFolder;
  if (kept) {
    EXPECT_EQ(storage.ReadAll("SaveFile1.data.bak"), B("old save"));
    EXPECT_EQ(RawEntries(tmp.Path()), (std::vector<std::string>{"SaveFile1.data", "SaveFile1.data.bak"}));
  } else {
    EXPECT_EQ(RawEntries(tmp.Path()), (std::vector<std::string>{"SaveFile1.data"}));
  }
}

// The steps are listed by hand in the order a write takes them, so a step added to WriteStep is
// not tested until it is added here.
INSTANTIATE_TEST_SUITE_P(EveryStep, WriteFailure,
                         ::testing::Values(WriteStep::CreateTemp, WriteStep::Write, WriteStep::SyncFile,
                                           WriteStep::KeepPrevious, WriteStep::Rename, WriteStep::SyncFolder));

TEST_F(FileStorageTest, TheReplacedFileIsKeptAsThePreviousAfterTheNewOneIsSynced) {
  std::vector<WriteStep> steps;
  DiskFileStorage::Options options;
  options.onWriteStep = [&](WriteStep step, std::string_view) { steps.push_back(step); };
  DiskFileStorage storage(root, options);
  storage.WriteAtomic("SaveFile1.data", B("one"), "SaveFile1.data.bak");
  EXPECT_FALSE(storage.Exists("SaveFile1.data.bak")) << "nothing was replaced";
  // KeepPrevious is missing from the list because a first write has no file to keep.
  EXPECT_EQ(steps, (std::vector<WriteStep>{WriteStep::CreateTemp, WriteStep::Write, WriteStep::SyncFile,
                                           WriteStep::Rename, WriteStep::SyncFolder}));
  steps.clear();
  for (const char* next : {"two", "three"}) storage.WriteAtomic("SaveFile1.data", B(next), "SaveFile1.data.bak");
  EXPECT_EQ(storage.ReadAll("SaveFile1.data"), B("three"));
  EXPECT_EQ(storage.ReadAll("SaveFile1.data.bak"), B("two"));
  // Two writes, two file syncs and two folder syncs: keeping the previous file adds no sync of its
  // own.
  EXPECT_EQ(std::count(steps.begin(), steps.end(), WriteStep::SyncFile), 2);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), WriteStep::SyncFolder), 2);
  // A cut-short write of either name leaves files that the next write clears.
  test::WriteFile(root / ".SaveFile1.data.bak.tmp-AbC123", "a link left by a crash");
  storage.WriteAtomic("SaveFile1.data", B("four"), "SaveFile1.data.bak");
  EXPECT_EQ(RawEntries(root), (std::vector<std::string>{"SaveFile1.data", "SaveFile1.data.bak"}));
  // Only a regular file is kept: something else in the name's place fails the write untouched.
  fs::remove(root / "SaveFile1.data");
  // After "four" the .bak holds "three". The current file is then swapped for a folder with
  // something in it, and the failed write must leave both as they are.
  fs::create_directories(root / "SaveFile1.data" / "inside");
  EXPECT_THROW(storage.WriteAtomic("SaveFile1.data", B("five"), "SaveFile1.data.bak"), FileStorageError);
  EXPECT_EQ(storage.ReadAll("SaveFile1.data.bak"), B("three"));
  EXPECT_TRUE(fs::is_directory(root / "SaveFile1.data" / "inside"));
}

TEST_F(FileStorageTest, OneLockPerDataFolderUntilItsOwnerGoes) {
  {
    DataFolderLock first(root);
    // Root did not exist before, so taking the lock also makes the data folder and the lock file
    // in it.
    EXPECT_TRUE(fs::exists(root / DataFolderLock::kFileName));
    try {
      DataFolderLock second(root);
      // ADD_FAILURE records the failure and carries on, so the remaining checks still run.
      ADD_FAILURE() << "a second lock on the same folder";
    } catch (const FileStorageError& e) {
      EXPECT_EQ(std::string(e.what()), "another game is running on the data folder " + root.string());
    }
    DataFolderLock other(tmp.Path() / "elsewhere");  // another folder is free
  }
  // The lock file still exists here, so its presence alone must not count as a held lock.
  DataFolderLock again(root);  // released with its owner; the file left behind does not block
}

TEST_F(FileStorageTest, ARealRenameFailureKeepsTheOldEntry) {
  DiskFileStorage storage(root);
  fs::create_directories(root / "SaveFile1.data" / "inside");  // a folder where the file should go
  EXPECT_THROW(storage.WriteAtomic("SaveFile1.data", B("new")), FileStorageError);
  EXPECT_TRUE(fs::is_directory(root / "SaveFile1.data" / "inside"));
  // No hook is involved: the folder in the target's place makes the write fail. The exact listing
  // also proves that the temporary file was removed.
  EXPECT_EQ(RawEntries(root), (std::vector<std::string>{"SaveFile1.data"}));
}

TEST_F(FileStorageTest, DeleteDirectoryRefusesEverythingOutsideTheDataFolder) {
  DiskFileStorage storage(root);
  storage.WriteAtomic("SaveFile1.data", B("x"));
  const fs::path victim = tmp.Path() / "victim";
  test::WriteFile(victim / "precious.txt", "keep me");
  fs::create_directories(root / "Save");
  fs::create_directory_symlink(victim, root / "Save" / "link");
  test::WriteFile(root / "Save" / "old.data", "old");

  // Relative paths start at the data folder: from data/velloran, "../../victim" is tmp/victim, and
  // "Save/.." only returns to the root before climbing the same way. The link lies inside the root
  // but leads out of it, so comparing path text alone would let it through.
  const fs::path refused[] = {
      root,                       // the data folder itself
      root / ".",                 //
      tmp.Path(),                 // above it
      victim,                     // beside it, absolute
      "../../victim",             // relative, climbing out
      "Save/../../../victim",     //
      root / "Save" / "link",     // a link out of it
      "/",                        //
  };
  for (const fs::path& p : refused) {
    EXPECT_THROW(storage.DeleteDirectoryRecursive(p), FileStorageError) << p;
  }
  EXPECT_EQ(test::ReadFileText(victim / "precious.txt"), "keep me");
  EXPECT_TRUE(storage.Exists("SaveFile1.data"));
  EXPECT_THROW(storage.DeleteDirectoryRecursive("SaveFile1.data"), FileStorageError);  // not a folder

  // fs::remove takes away the link itself and leaves its target, so Save now holds only an
  // ordinary file and may be deleted.
  fs::remove(root / "Save" / "link");
  EXPECT_TRUE(storage.DirectoryExists(root / "Save"));
  EXPECT_TRUE(storage.DirectoryExists("Save"));
  EXPECT_TRUE(storage.DeleteDirectoryRecursive(root / "Save"));
  EXPECT_FALSE(storage.DirectoryExists("Save"));
  // A folder that is already gone gives false instead of an exception.
  EXPECT_FALSE(storage.DeleteDirectoryRecursive("Save"));
  EXPECT_TRUE(storage.Exists("SaveFile1.data"));
  EXPECT_EQ(test::ReadFileText(victim / "precious.txt"), "keep me");
}

TEST(DiskFileStorageDefaults, DataFolderFollowsXdgThenHome) {
  {
    test::ScopedEnv xdg("XDG_DATA_HOME", std::string("/xdg/data"));
    EXPECT_EQ(DiskFileStorage::DefaultRoot(), fs::path("/xdg/data/velloran"));
  }
  // Declared outside the blocks so that it covers both remaining cases.
  test::ScopedEnv home("HOME", std::string("/home/cook"));
  {
    // A relative XDG_DATA_HOME counts as if it were not set, so the path falls back to
    // .local/share under HOME.
    test::ScopedEnv xdg("XDG_DATA_HOME", std::string("relative/ignored"));
    EXPECT_EQ(DiskFileStorage::DefaultRoot(), fs::path("/home/cook/.local/share/velloran"));
  }
  test::ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  EXPECT_EQ(DiskFileStorage::DefaultRoot(), fs::path("/home/cook/.local/share/velloran"));
}

}  // namespace
}  // namespace Engine
