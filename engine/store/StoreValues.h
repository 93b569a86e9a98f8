#pragma once
// The typed values of a store by key, shared by the memory and the file store: an
// integer, a float or a string per key, and a value read as another type gives the
// caller's default. A map underneath, so the file format and the merge of two copies
// walk it as one.
#include <map>
#include <string>
#include <variant>

namespace eng {

using StoreValue = std::variant<int, float, std::string>;

class StoreValues : public std::map<std::string, StoreValue> {
 public:
  using std::map<std::string, StoreValue>::map;

  bool Has(const std::string& key) const { return count(key) > 0; }
  int GetInt(const std::string& key, int defaultValue) const { return Get<int>(key, defaultValue); }
  float GetFloat(const std::string& key, float defaultValue) const { return Get<float>(key, defaultValue); }
  std::string GetString(const std::string& key, const std::string& defaultValue) const {
    return Get<std::string>(key, defaultValue);
  }

 private:
  template <class T>
  T Get(const std::string& key, const T& defaultValue) const {
    auto it = find(key);
    if (it == end()) return defaultValue;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
  }
};

}  // namespace eng
