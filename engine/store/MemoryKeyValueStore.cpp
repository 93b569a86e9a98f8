/*
 * Keeps all values in one in-process map and leaves the typing rules to StoreValues. A setter
 * replaces the whole entry, type included: after SetInt("a", 1) and SetFloat("a", 2), GetInt("a")
 * gives its default.
 */
#include "engine/store/MemoryKeyValueStore.h"

namespace eng {

bool MemoryKeyValueStore::HasKey(const std::string& key) const { return values_.Has(key); }
int MemoryKeyValueStore::GetInt(const std::string& key, int defaultValue) const {
  return values_.GetInt(key, defaultValue);
}
float MemoryKeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
  return values_.GetFloat(key, defaultValue);
}
std::string MemoryKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
  return values_.GetString(key, defaultValue);
}

void MemoryKeyValueStore::SetInt(const std::string& key, int value) { values_[key] = value; }
void MemoryKeyValueStore::SetFloat(const std::string& key, float value) { values_[key] = value; }
void MemoryKeyValueStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }
// Erasing a key that is not there does nothing.
void MemoryKeyValueStore::DeleteKey(const std::string& key) { values_.erase(key); }
void MemoryKeyValueStore::DeleteAll() { values_.clear(); }

bool MemoryKeyValueStore::Save() {
  // The count is the only effect, so a caller that forgets to save shows up as an unchanged
  // number.
  ++saveCount_;
  return true;
}

}  // namespace eng
