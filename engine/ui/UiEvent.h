#pragma once
// A list of listeners that a widget calls when something happens to it (a click, a new
// value, the end of an edit). Listeners run in the order they were added; a listener
// may add or remove listeners of the same event (the change applies to the next call).
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class UiEvent {
 public:
  void AddListener(std::function<void(Args...)> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& l : copy) l(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace eng
