#include "engine/store/MemoryKeyValueStore.h"

namespace eng {

bool MemoryKeyValueStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

int MemoryKeyValueStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float MemoryKeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string MemoryKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

void MemoryKeyValueStore::SetInt(const std::string& key, int value) { values_[key] = value; }
void MemoryKeyValueStore::SetFloat(const std::string& key, float value) { values_[key] = value; }
void MemoryKeyValueStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }
void MemoryKeyValueStore::DeleteKey(const std::string& key) { values_.erase(key); }
void MemoryKeyValueStore::DeleteAll() { values_.clear(); }

bool MemoryKeyValueStore::Save() {
  ++saveCount_;
  return true;
}

}  // namespace eng
