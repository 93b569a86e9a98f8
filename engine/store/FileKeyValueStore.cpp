/*
 * Keeps all values in memory and writes them to one file when Save is called. Getters read only
 * values_, while setters and deletes change values_ and also record what changed for the next
 * Save. Save takes the lock, rereads the file, replays the recorded changes over it if it is
 * readable, and renames a finished temporary file into place. Opening falls back from the main
 * file to the backup and then to an empty store; if writable_ is turned off there, every later
 * Save fails.
 */
#include "engine/store/FileKeyValueStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr const char* kFileName = "store.kv";
// Far above anything the game saves: a file this large is not ours.
constexpr size_t kMaxFileBytes = 16u << 20;

// Reads errno, so it has to be called before any cleanup call that could change it.
std::string ErrnoText(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// mkdir -p
bool MakeFolders(const std::string& folder, std::string& error) {
  std::string partial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    // Searching from pos + 1 passes over a leading slash. "/a/b" gives "/a" and then "/a/b", the
    // last round being the one where find returns npos.
    pos = folder.find('/', pos + 1);
    partial = folder.substr(0, pos);
    if (partial.empty()) continue;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      error = ErrnoText("cannot create the folder", partial);
      return false;
    }
  }
  // mkdir reports EEXIST for a plain file of that name as well, so the type is checked here.
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = "the data folder " + folder + " is not a folder";
    return false;
  }
  return true;
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    // write may take just part of the data or be interrupted by a signal, so the loop continues
    // from what is done.
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Writes `data` to `path` and flushes it to the disk before returning.
bool WriteDurable(const std::string& path, const std::string& data, std::string& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = ErrnoText("cannot create", path);
    return false;
  }
  bool ok = WriteAll(fd, data);
  if (!ok) error = ErrnoText("cannot write", path);
  // The caller renames this file into place, so its bytes must reach the disk first; otherwise a
  // power cut could leave the final name on incomplete data.
  if (ok && ::fsync(fd) != 0) {
    error = ErrnoText("cannot flush", path);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    error = ErrnoText("cannot close", path);
    ok = false;
  }
  if (!ok) ::unlink(path.c_str());
  return ok;
}

// A rename is recorded in the folder itself, so a power cut can still lose it until the folder is
// flushed as well.
bool SyncFolder(const std::string& folder, std::string& error) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = ErrnoText("cannot open the folder", folder);
    return false;
  }
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
  if (!ok) error = ErrnoText("cannot flush the folder", folder);
  ::close(fd);
  return ok;
}

// lstat also finds a symbolic link whose target is gone, so that name counts as taken.
bool FileExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

FileKeyValueStore::FileKeyValueStore(std::string folder) : folder_(std::move(folder)) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
  path_ = folder_ + "/" + kFileName;
  backupPath_ = path_ + ".bak";
  lockPath_ = path_ + ".lock";
  Open();
}

FileKeyValueStore::~FileKeyValueStore() = default;

// The lock sits on a file of its own because store.kv is replaced by rename: a lock on the old
// file would not hold back a process that opens the new one. Returns -1 when no lock was obtained,
// which Unlock accepts.
int FileKeyValueStore::Lock() {
  int fd = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) {  // a file system without locks: go on unlocked
      ::close(fd);
      return -1;
    }
  }
  return fd;
}

void FileKeyValueStore::Unlock(int fd) {
  if (fd >= 0) ::close(fd);  // closing releases the lock
}

void FileKeyValueStore::RemoveStaleTemporaries() {
  // Called with the lock held: every temporary file present now belongs to a copy of
  // the game that died in the middle of a save.
  DIR* dir = ::opendir(folder_.c_str());
  if (!dir) return;
  std::string prefix = std::string(kFileName) + ".tmp-";
  // Backup temporaries do not begin with the first prefix, so they need a second one.
  std::string prefix2 = std::string(kFileName) + ".bak.tmp-";
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name.rfind(prefix, 0) == 0 || name.rfind(prefix2, 0) == 0) ::unlink((folder_ + "/" + name).c_str());
  }
  ::closedir(dir);
}

FileKeyValueStore::ReadResult FileKeyValueStore::ReadFile(const std::string& file, StoreFileFormat::Values& out,
                                                          std::string& text, std::string& error) const {
  out.clear();
  text.clear();
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Only a file that is not there counts as Missing. Any other failure is Damaged, so that it is
    // not mistaken for a first start.
    if (errno == ENOENT) return ReadResult::Missing;
    error = ErrnoText("cannot open", file);
    return ReadResult::Damaged;
  }
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = ErrnoText("cannot read", file);
      ::close(fd);
      return ReadResult::Damaged;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
    // Checked after every block, so text passes the limit by at most 8192 bytes.
    if (text.size() > kMaxFileBytes) {
      error = "the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
      ::close(fd);
      text.clear();
      return ReadResult::Damaged;
    }
  }
  ::close(fd);
  if (!StoreFileFormat::Decode(text, out, error)) return ReadResult::Damaged;
  return ReadResult::Ok;
}

std::string FileKeyValueStore::SetAside(const std::string& file) {
  std::string base = file + ".damaged-" + TimeStamp();
  std::string target = base;
  // rename would overwrite an existing target, so a second damaged file within the same second
  // gets the ending -2 and the next one -3.
  for (int n = 2; FileExists(target); ++n) target = base + "-" + std::to_string(n);
  if (::rename(file.c_str(), target.c_str()) != 0) return "";
  std::string ignored;
  SyncFolder(folder_, ignored);
  return target;
}

// The new file is complete on disk before anything existing is touched, and the backup is made
// while path_ still names the old file. A failure before the last rename leaves the old store in
// place.
bool FileKeyValueStore::WriteLocked(const StoreFileFormat::Values& values, const std::string* currentText,
                                    std::string& error) {
  std::string tmp = path_ + ".tmp-" + std::to_string(::getpid());
  if (!WriteDurable(tmp, StoreFileFormat::Encode(values), error)) return false;
  if (currentText) {
    // The file being replaced becomes the backup: a second name for it where the
    // file system allows, else a flushed copy of its bytes.
    std::string bakTmp = backupPath_ + ".tmp-" + std::to_string(::getpid());
    ::unlink(bakTmp.c_str());
    // link fails when the name is already there, which is why a leftover is removed first.
    bool haveBak = ::link(path_.c_str(), bakTmp.c_str()) == 0;
    std::string ignored;
    if (!haveBak) haveBak = WriteDurable(bakTmp, *currentText, ignored);
    if (haveBak && ::rename(bakTmp.c_str(), backupPath_.c_str()) != 0) ::unlink(bakTmp.c_str());
    ::unlink(bakTmp.c_str());  // left over when it already was the backup
  }
  if (::rename(tmp.c_str(), path_.c_str()) != 0) {
    error = ErrnoText("cannot replace", path_);
    ::unlink(tmp.c_str());
    return false;
  }
  return SyncFolder(folder_, error);
}

void FileKeyValueStore::Open() {
  std::string error;
  if (!MakeFolders(folder_, error)) {
    writable_ = false;
    Log::Error("Saved data: " + error + "; nothing will be saved this session.");
    return;
  }
  int lock = Lock();
  RemoveStaleTemporaries();

  std::string mainText, mainError, bakText, bakError;
  StoreFileFormat::Values bak;
  ReadResult main = ReadFile(path_, values_, mainText, mainError);
  if (main == ReadResult::Ok) {
    Unlock(lock);
    return;
  }

  // Something is wrong with the main file: say what, keep it, and fall back on the backup.
  std::string what;
  if (main == ReadResult::Missing) {
    what = "Saved data: " + path_ + " is missing";
  } else {
    damagedPath_ = SetAside(path_);
    what = "Saved data: " + path_ + " is damaged (" + mainError + ")";
    if (damagedPath_.empty()) {
      // It can be neither read nor moved: writing over it would destroy it.
      writable_ = false;
      what +=
          " and cannot be moved aside (" + std::string(std::strerror(errno)) + "); nothing will be saved this session";
    } else {
      what += "; kept it as " + damagedPath_;
    }
  }
  ReadResult backup = ReadFile(backupPath_, bak, bakText, bakError);
  if (backup == ReadResult::Ok) {
    values_ = std::move(bak);
    what += "; restored the last good copy from " + backupPath_ + ".";
    // Passing null leaves the backup as it is, since there is no good main file to take its place.
    if (writable_ && !WriteLocked(values_, nullptr, error)) what += " Writing it back failed: " + error + ".";
    Log::Error(what);
  } else if (backup == ReadResult::Damaged) {
    std::string aside = SetAside(backupPath_);
    what += "; the backup is damaged too (" + bakError + ")" + (aside.empty() ? "" : ", kept it as " + aside) +
            "; starting with no saved data.";
    Log::Error(what);
  } else if (main == ReadResult::Damaged) {
    what += "; there is no backup; starting with no saved data.";
    Log::Error(what);
  }
  // Missing file and missing backup: a first start, nothing to say.
  Unlock(lock);
}

void FileKeyValueStore::Fail(const std::string& error) {
  // Logs the first failure and any change of reason, so a Save that keeps failing in the same way
  // gives one line.
  if (!failing_ || error != lastError_) Log::Error("Saved data: cannot save (" + error + ").");
  failing_ = true;
  lastError_ = error;
}

bool FileKeyValueStore::Save() {
  if (!writable_) {
    Fail("the store at " + path_ + " is read-only this session");
    return false;
  }
  int lock = Lock();
  // Another copy of the game may have saved since: start from what is on disk and lay
  // this copy's own changes over it.
  StoreFileFormat::Values disk;
  std::string text, error;
  ReadResult r = ReadFile(path_, disk, text, error);
  if (r == ReadResult::Ok) {
    // With no changes of its own, this copy just takes over what is on disk.
    if (pending_.empty() && !clearedAll_) {
      values_ = std::move(disk);
      Unlock(lock);
      failing_ = false;
      lastError_.clear();
      return true;
    }
    // The clearing comes before the replay. With a=5 and b=2 on disk, DeleteAll followed by
    // SetInt("a", 1) ends as a=1 alone.
    if (clearedAll_) disk.clear();
    for (auto& [key, change] : pending_) {
      if (change)
        disk[key] = *change;
      else
        disk.erase(key);
    }
    values_ = std::move(disk);
  } else if (r == ReadResult::Damaged) {
    std::string aside = SetAside(path_);
    Log::Error("Saved data: " + path_ + " was damaged by someone else (" + error + ")" +
               (aside.empty() ? "" : "; kept it as " + aside) + "; writing this copy's data over it.");
  }
  // The text is passed just for a file that decoded, so a damaged one does not become the backup.
  bool ok = WriteLocked(values_, r == ReadResult::Ok ? &text : nullptr, error);
  Unlock(lock);
  if (!ok) {
    Fail(error);
    return false;
  }
  // Dropped only after a successful write, so the next Save tries the same changes again after a
  // failure.
  pending_.clear();
  clearedAll_ = false;
  if (failing_) Log::Info("Saved data: saving works again.");
  failing_ = false;
  lastError_.clear();
  return true;
}

void FileKeyValueStore::Set(const std::string& key, Value v) {
  // Copied here first, because the move below may empty v.
  pending_[key] = v;
  values_[key] = std::move(v);
}

bool FileKeyValueStore::HasKey(const std::string& key) const { return values_.Has(key); }
int FileKeyValueStore::GetInt(const std::string& key, int defaultValue) const {
  return values_.GetInt(key, defaultValue);
}
float FileKeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
  return values_.GetFloat(key, defaultValue);
}
std::string FileKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
  return values_.GetString(key, defaultValue);
}

void FileKeyValueStore::SetInt(const std::string& key, int value) { Set(key, value); }
void FileKeyValueStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void FileKeyValueStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void FileKeyValueStore::DeleteKey(const std::string& key) {
  // The empty optional records the deletion. Merely dropping the entry would let the value on disk
  // come back at the next Save.
  pending_[key] = std::nullopt;
  values_.erase(key);
}

void FileKeyValueStore::DeleteAll() {
  // Changes made before the clearing no longer matter; those made after it are recorded anew.
  pending_.clear();
  clearedAll_ = true;
  values_.clear();
}

}  // namespace eng
