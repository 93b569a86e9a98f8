#pragma once
#include <string>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreValues.h"

namespace eng {

// The store that lives only as long as the process: what tests and headless runs use
// when nothing should reach the disk. Same typing rules as the file store (a value
// read as another type gives the default); Save() always succeeds.
class MemoryKeyValueStore : public KeyValueStore {
 public:
  using Value = StoreValue;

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

  // Number of Save() calls so far (tests check that a write was flushed).
  int saveCount() const { return saveCount_; }
  const StoreValues& values() const { return values_; }

 private:
  StoreValues values_;
  int saveCount_ = 0;
};

}  // namespace eng
