#pragma once
// The player's saved data on disk: progress, settings and record, in one small text
// file (StoreFileFormat) inside the data folder. Saves are atomic and flushed with a
// backup kept; a damaged file is moved aside and the backup restored, never silently
// replaced; two copies of the game on one folder merge per key, the last writer
// winning. Main thread only. How each of these is done: docs/services.md.
#include <map>
#include <optional>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreFileFormat.h"

namespace eng {

// The player's saved data on disk: progress, settings and record, in one small text
// file (StoreFileFormat) inside the data folder.
//
// Durability. Save() writes the whole store to a temporary file, flushes it to the
// disk, keeps the current file as the backup (store.kv.bak, a hard link), renames the
// temporary file over store.kv and flushes the folder. A crash or power cut at any
// moment leaves either the old or the new file, never a mix. Save() with nothing
// changed does not touch the disk.
//
// Damage. A file that cannot be read or does not check out is never silently replaced
// by defaults: it is moved aside as store.kv.damaged-<time>, the backup is loaded
// instead (or, when there is no good backup, the store starts empty), and one error
// line in the log says what happened and where the damaged file went.
//
// Two copies of the game on one folder: the last writer wins, per key. Each Save()
// takes an exclusive lock on store.kv.lock for the few milliseconds of the write,
// reads the file again if another copy changed it, lays this copy's own changes since
// its last save over it, and writes the merged whole atomically. Neither copy can
// corrupt the file or lose the other's changes to keys it did not touch; for a key
// both changed, the later save wins. The lock is only held during a save, so a second
// copy never blocks the first.
//
// Main thread only.
class FileKeyValueStore : public KeyValueStore {
 public:
  using Value = StoreFileFormat::Value;

  // Opens (and creates, if needed) the store in `folder`, loading what is there.
  explicit FileKeyValueStore(std::string folder);
  ~FileKeyValueStore() override;
  FileKeyValueStore(const FileKeyValueStore&) = delete;
  FileKeyValueStore& operator=(const FileKeyValueStore&) = delete;

  bool HasKey(const std::string& key) const override;
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool Save() override;

  const std::string& folder() const { return folder_; }
  const std::string& path() const { return path_; }
  const std::string& backupPath() const { return backupPath_; }
  // Where a damaged file found at opening was moved to (empty when none was).
  const std::string& damagedPath() const { return damagedPath_; }
  // True when the store can save (false when its folder or file cannot be written,
  // or a file that could not be read could not be moved aside either).
  bool writable() const { return writable_; }
  // Why the last Save() failed (empty after a success).
  const std::string& lastError() const { return lastError_; }

 private:
  enum class ReadResult { Ok, Missing, Damaged };
  void Open();
  void Set(const std::string& key, Value v);
  // Reads and checks `file`; on Damaged `error` says why. `text` receives the bytes.
  ReadResult ReadFile(const std::string& file, StoreFileFormat::Values& out, std::string& text,
                      std::string& error) const;
  // Writes `values` as the new file; `currentText` is the file being replaced (it
  // becomes the backup), or null when there is none. Call with the lock held.
  bool WriteLocked(const StoreFileFormat::Values& values, const std::string* currentText, std::string& error);
  std::string SetAside(const std::string& file);
  int Lock();
  void Unlock(int fd);
  void RemoveStaleTemporaries();
  void Fail(const std::string& error);

  std::string folder_, path_, backupPath_, lockPath_, damagedPath_;
  StoreFileFormat::Values values_;
  // Changes since the last save: a value, or nullopt for a deleted key.
  std::map<std::string, std::optional<Value>> pending_;
  bool clearedAll_ = false;
  bool writable_ = true;
  bool failing_ = false;
  std::string lastError_;
};

}  // namespace eng
