#pragma once
// The named sorting layers of the world, back to front. Sprites and lines are drawn layer
// by layer in this order, then by their order within the layer, then in scene order
// (depth-first through the hierarchy, so a later sibling draws over an earlier one).
// "Default" always exists; content adds the others ("Fondo", "BandasNegras", ...) at
// start-up. A renderer on an unknown layer draws on "Default" and the first such use of a
// name writes a warning to the log.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SortingLayers {
 public:
  SortingLayers() : names_{"Default"} {}
  // Replaces the list (back to front). "Default" is added at the front when missing.
  void Set(std::vector<std::string> backToFront);
  const std::vector<std::string>& names() const { return names_; }
  // Position of the layer back to front; an unknown name gives Default's position.
  int IndexOf(std::string_view name) const;

 private:
  std::vector<std::string> names_;
  mutable std::vector<std::string> warned_;
};

}  // namespace eng
