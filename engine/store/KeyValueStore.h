#pragma once
// The persistent key-value store of the device: integers, floats and strings by key.
// A value of one type read as another type gives the default. Save() makes every
// change so far durable (the game calls it after every write).
// Backends: FileKeyValueStore (the player's data folder; atomic, flushed saves with a
// backup, and last-writer-wins per key when two copies of the game share a folder)
// and MemoryKeyValueStore (tests).
#include <string>

namespace eng {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // True when the store's contents are safely on disk (always true in memory).
  virtual bool Save() = 0;
};

}  // namespace eng
