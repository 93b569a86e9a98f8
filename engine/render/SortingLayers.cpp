/*
 * Keeps the layer names in drawing order and turns a name into its position by a linear search in
 * which the first match wins.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

void SortingLayers::Set(std::vector<std::string> backToFront) {
  if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
    backToFront.insert(backToFront.begin(), "Default");
  names_ = std::move(backToFront);
}

int SortingLayers::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.emplace_back(name);
    Log::Warning("Sorting layer \"" + std::string(name) + "\" is not defined; drawing on Default");
  }
  // The recursion goes one level deep because Set and the constructor guarantee a Default entry.
  return IndexOf("Default");
}

}  // namespace eng
