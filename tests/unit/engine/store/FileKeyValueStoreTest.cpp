/*
 * Runs the same get, set and delete checks on the memory and the file store, then tests what the
 * file store does on disk. The disk tests follow one pattern: save through one store, alter the
 * files directly where damage is wanted, then open a new store on the same folder and look at its
 * values, its log and the files left there. Loading happens in the constructor, so a log capture
 * has to be alive before the store is made. Each fixture has its own temporary folder, which keeps
 * the tests independent.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/store/FileKeyValueStore.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "tests/helpers/TempFolder.h"

namespace {

using eng::FileKeyValueStore;
using eng::KeyValueStore;
using eng::MemoryKeyValueStore;

// Binary mode keeps the bytes as they are on disk. A missing file and an empty one both give an
// empty string, so callers that care must check for the file's existence or path separately.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces the whole content. The stream is closed on return, so a store opened on the next line
// sees the complete bytes.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Adds one for each line whose kind is Error; lines of other kinds are not counted.
size_t CountErrors(const eng::LogCapture& log) {
  size_t n = 0;
  for (auto& l : log.Lines()) n += l.kind == eng::LogKind::Error;
  return n;
}

// The rules every store shares, checked on both.
template <class T>
class StoreSemantics : public ::testing::Test {
 protected:
  // The type parameter picks the store at compile time. A file store is opened on the fixture's
  // folder, so a second call within one test would open the same saved data again.
  std::unique_ptr<KeyValueStore> Make() {
    if constexpr (std::is_same_v<T, FileKeyValueStore>)
      return std::make_unique<FileKeyValueStore>(folder.path());
    else
      return std::make_unique<MemoryKeyValueStore>();
  }
  TempFolder folder;
};
using StoreKinds = ::testing::Types<MemoryKeyValueStore, FileKeyValueStore>;
TYPED_TEST_SUITE(StoreSemantics, StoreKinds);

// Runs once per store type, through the base interface, so a difference between the two stores
// shows up as a failure of one instantiation.
TYPED_TEST(StoreSemantics, TypesDefaultsAndDeletes) {
  auto s = this->Make();
  EXPECT_FALSE(s->HasKey("record"));
  EXPECT_EQ(s->GetInt("record", 7), 7);
  s->SetInt("record", 120);
  s->SetFloat("volume", 0.25f);
  s->SetString("nickname", "Ariadna");
  EXPECT_TRUE(s->HasKey("record"));
  EXPECT_EQ(s->GetInt("record"), 120);
  EXPECT_EQ(s->GetFloat("volume"), 0.25f);
  EXPECT_EQ(s->GetString("nickname"), "Ariadna");
  // A value read as another type gives the default.
  EXPECT_EQ(s->GetFloat("record", -1.f), -1.f);
  EXPECT_EQ(s->GetString("record", "none"), "none");
  EXPECT_EQ(s->GetInt("nickname", -9), -9);
  // Setting a key with another type replaces it.
  s->SetString("record", "abc");
  EXPECT_EQ(s->GetInt("record", 3), 3);
  EXPECT_EQ(s->GetString("record"), "abc");
  s->DeleteKey("record");
  EXPECT_FALSE(s->HasKey("record"));
  // Deleting an absent key is harmless: the save after it must still succeed.
  s->DeleteKey("never there");
  EXPECT_TRUE(s->Save());
  s->DeleteAll();
  EXPECT_FALSE(s->HasKey("volume"));
  EXPECT_FALSE(s->HasKey("nickname"));
  EXPECT_TRUE(s->Save());
}

// Names the two files the store keeps in its folder, so that tests can damage, remove or inspect
// them without going through the store.
class FileStore : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string File() const { return folder / "store.kv"; }
  std::string Backup() const { return folder / "store.kv.bak"; }
};

// The capture covers both openings: finding no saved data on the first start must not be logged as
// an error.
TEST_F(FileStore, ValuesSurviveReopeningAndFirstStartIsQuiet) {
  eng::LogCapture log;
  {
    // None of these nested folders exists yet; the store has to create the whole chain.
    FileKeyValueStore s(folder / "deep/er/folder");
    EXPECT_TRUE(s.writable());
    s.SetInt("record", 300);
    s.SetFloat("volume", 0.7f);
    s.SetString("nickname", "Teseo el Ñu");
    s.SetString("gone", "x");
    s.DeleteKey("gone");
    ASSERT_TRUE(s.Save());
    // The store goes out of scope right after this, which shows that destroying it does not save
    // pending changes.
    s.SetInt("unsaved", 1);  // never saved: must not appear
  }
  FileKeyValueStore s(folder / "deep/er/folder");
  EXPECT_EQ(s.GetInt("record"), 300);
  EXPECT_EQ(s.GetFloat("volume"), 0.7f);
  EXPECT_EQ(s.GetString("nickname"), "Teseo el Ñu");
  EXPECT_FALSE(s.HasKey("gone"));
  EXPECT_FALSE(s.HasKey("unsaved"));
  EXPECT_EQ(CountErrors(log), 0u);
  EXPECT_TRUE(s.damagedPath().empty());
}

// The backup trails the main file by one save: after saving 1 there is none, after 2 it holds 1,
// after 3 it holds 2.
TEST_F(FileStore, BackupHoldsThePreviousSave) {
  FileKeyValueStore s(folder.path());
  s.SetInt("record", 1);
  ASSERT_TRUE(s.Save());
  EXPECT_FALSE(std::filesystem::exists(Backup()));  // nothing to keep yet
  s.SetInt("record", 2);
  ASSERT_TRUE(s.Save());
  s.SetInt("record", 3);
  ASSERT_TRUE(s.Save());
  // The main file is still present here, so this opening gives 3 and leaves the backup alone.
  FileKeyValueStore fromBackup(folder.path());
  EXPECT_EQ(fromBackup.GetInt("record"), 3);
  std::filesystem::remove(File());
  // Captured from here on, so the single error counted below belongs to the opening that found the
  // main file gone.
  eng::LogCapture log;
  FileKeyValueStore restored(folder.path());
  EXPECT_EQ(restored.GetInt("record"), 2);
  EXPECT_EQ(CountErrors(log), 1u);
  // The restored copy is written back as the main file at once.
  EXPECT_TRUE(std::filesystem::exists(File()));
  // No temporary files are left behind.
  for (auto& e : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// Whatever the damage, opening must give the values of the previous save, keep the damaged bytes
// under another name and log exactly one error.
TEST_F(FileStore, DamagedFileIsKeptAsideAndTheBackupRestored) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> damage;
  };
  Case cases[] = {
      {"cut short", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
      {"emptied", [](const std::string&) { return std::string(); }},
      {"one byte changed",
       [](const std::string& s) {
         std::string t = s;
         // Flips one bit a third of the way in and leaves the length unchanged, so a size check
         // alone could not notice it.
         t[t.size() / 3] ^= 0x20;
         return t;
       }},
      {"overwritten", [](const std::string&) { return std::string("{\"record\": 999}\n"); }},
      {"far too large", [](const std::string& s) { return s + std::string(17u << 20, 'x'); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder f;
    {
      FileKeyValueStore s(f.path());
      s.SetInt("record", 41);
      s.SetString("nickname", "Minos");
      ASSERT_TRUE(s.Save());
      // This second save moves the first one into the backup: the main file now holds 42 and the
      // backup 41. The nickname was set before the first save, so it is in both.
      s.SetInt("record", 42);
      ASSERT_TRUE(s.Save());
    }
    std::string damaged = c.damage(ReadBytes(f / "store.kv"));
    WriteBytes(f / "store.kv", damaged);
    eng::LogCapture log;
    FileKeyValueStore s(f.path());
    EXPECT_EQ(s.GetInt("record"), 41);  // the last good copy
    EXPECT_EQ(s.GetString("nickname"), "Minos");
    ASSERT_FALSE(s.damagedPath().empty());
    // The path is checked for being non-empty first, because reading a missing file would also
    // give an empty string.
    EXPECT_EQ(ReadBytes(s.damagedPath()), damaged);  // kept exactly as found
    ASSERT_EQ(CountErrors(log), 1u);
    std::string line = log.Lines().back().text;
    EXPECT_NE(line.find("damaged"), std::string::npos) << line;
    EXPECT_NE(line.find(s.damagedPath()), std::string::npos) << line;
    EXPECT_NE(line.find("restored"), std::string::npos) << line;
    // Restored data is on disk again: a second opening is quiet and sees it.
    FileKeyValueStore again(f.path());
    EXPECT_EQ(again.GetInt("record"), 41);
    // The capture is still the same one, so a count of 1 means the second opening added no error.
    EXPECT_EQ(CountErrors(log), 1u);
  }
}

// With nothing to restore, the store starts empty, but the log must say that there was no backup
// and the damaged bytes must survive.
TEST_F(FileStore, DamagedFileWithoutGoodBackupStartsEmptyButSaysSo) {
  WriteBytes(File(), "garbage");
  {
    eng::LogCapture log;
    FileKeyValueStore s(folder.path());
    EXPECT_FALSE(s.HasKey("record"));
    EXPECT_EQ(ReadBytes(s.damagedPath()), "garbage");
    ASSERT_EQ(CountErrors(log), 1u);
    EXPECT_NE(log.Lines().back().text.find("no backup"), std::string::npos) << log.Lines().back().text;
  }
  // Both damaged: both kept aside.
  WriteBytes(File(), "garbage 2");
  WriteBytes(Backup(), "garbage 3");
  eng::LogCapture log;
  FileKeyValueStore s(folder.path());
  EXPECT_FALSE(s.HasKey("record"));
  // Two damaged files still give one error, not one for each.
  EXPECT_EQ(CountErrors(log), 1u);
  int aside = 0;
  for (auto& e : std::filesystem::directory_iterator(folder.path()))
    aside += e.path().filename().string().find(".damaged-") != std::string::npos;
  // One file from the first opening plus the main file and the backup from the second make 3. A
  // name used twice would overwrite an earlier copy and give fewer.
  EXPECT_EQ(aside, 3);
  s.SetInt("record", 5);
  EXPECT_TRUE(s.Save());
}

TEST_F(FileStore, UnreadableFileIsMovedAsideNotOverwritten) {
  {
    FileKeyValueStore s(folder.path());
    s.SetInt("record", 7);
    ASSERT_TRUE(s.Save());
    s.SetInt("record", 8);
    ASSERT_TRUE(s.Save());
  }
  // Something that cannot be read as a file (here a folder, with a file inside that
  // must survive) where the saved data should be.
  std::filesystem::remove(File());
  // A folder of the same name cannot be opened as a file, and it has content that would be lost if
  // it were deleted to make room.
  std::filesystem::create_directory(File());
  WriteBytes(File() + "/precious", "keep me");
  eng::LogCapture log;
  FileKeyValueStore s(folder.path());
  // The backup holds the first save, 7; the 8 went with the removed main file.
  EXPECT_EQ(s.GetInt("record"), 7);
  ASSERT_FALSE(s.damagedPath().empty());
  EXPECT_EQ(ReadBytes(s.damagedPath() + "/precious"), "keep me");
  EXPECT_EQ(CountErrors(log), 1u);
  // Saving again shows that the folder was really moved away and its name is free for an ordinary
  // file.
  s.SetInt("record", 9);
  EXPECT_TRUE(s.Save());
  EXPECT_EQ(FileKeyValueStore(folder.path()).GetInt("record"), 9);
}

// A path below a plain file can never become a folder, whatever rights the user running the test
// has. Permission bits would not stop a privileged user.
TEST_F(FileStore, UnwritableFolderFailsLoudly) {
  WriteBytes(folder / "plainfile", "x");
  eng::LogCapture log;
  FileKeyValueStore s(folder / "plainfile/sub");
  EXPECT_FALSE(s.writable());
  s.SetInt("record", 1);
  EXPECT_EQ(s.GetInt("record"), 1);  // the session still works in memory
  EXPECT_FALSE(s.Save());
  EXPECT_FALSE(s.lastError().empty());
  EXPECT_GE(CountErrors(log), 1u);
}

// Both stores are opened before anything is saved, so each starts without the other's data. The
// expectations hold only if a save merges the store's own changes into what is on disk instead of
// writing out its whole memory.
TEST_F(FileStore, TwoCopiesOnOneFolderKeepEachOthersChanges) {
  FileKeyValueStore a(folder.path());
  FileKeyValueStore b(folder.path());
  a.SetInt("record", 10);
  ASSERT_TRUE(a.Save());
  b.SetString("nickname", "Dédalo");
  ASSERT_TRUE(b.Save());
  EXPECT_EQ(b.GetInt("record"), 10);  // b sees a's save once it saves
  a.SetFloat("volume", 0.5f);
  ASSERT_TRUE(a.Save());
  EXPECT_EQ(a.GetString("nickname"), "Dédalo");
  // Same key: the later save wins.
  a.SetInt("record", 20);
  b.SetInt("record", 30);
  // The order of the saves decides, not the order of the sets: b saves last, so 30 stays.
  ASSERT_TRUE(a.Save());
  ASSERT_TRUE(b.Save());
  // A delete in one copy is not undone by the other's next save.
  a.DeleteKey("volume");
  ASSERT_TRUE(a.Save());
  // b took in volume with its previous save, and a has deleted it since. Writing b's full memory
  // back would bring it to life again.
  b.SetInt("other", 1);
  ASSERT_TRUE(b.Save());
  FileKeyValueStore c(folder.path());
  EXPECT_EQ(c.GetInt("record"), 30);
  EXPECT_EQ(c.GetString("nickname"), "Dédalo");
  EXPECT_FALSE(c.HasKey("volume"));
  EXPECT_EQ(c.GetInt("other"), 1);
  // DeleteAll clears what the other copy saved as well.
  b.DeleteAll();
  ASSERT_TRUE(b.Save());
  FileKeyValueStore d(folder.path());
  EXPECT_FALSE(d.HasKey("nickname"));
  EXPECT_FALSE(d.HasKey("other"));
}

TEST_F(FileStore, FileOnlyReadableByItsOwner) {
  FileKeyValueStore s(folder.path());
  s.SetString("nickname", "Pasífae");
  ASSERT_TRUE(s.Save());
  struct stat st {};
  ASSERT_EQ(::stat(File().c_str(), &st), 0);
  // The mask 0077 keeps the group and other bits: mode 0600 gives 0, while 0640 would leave 0040
  // and fail.
  EXPECT_EQ(st.st_mode & 0077, 0u);
}

}  // namespace
