#pragma once
// A fixed-capacity ring of commands from one producer thread to one consumer thread,
// without locks and without allocation after construction. The main thread pushes; the
// audio callback pops at the start of each buffer.
#include <atomic>
#include <cstddef>
#include <vector>

namespace eng {

template <class T>
class CommandQueue {
 public:
  // Capacity is rounded up to a power of two.
  explicit CommandQueue(size_t capacity) {
    size_t c = 2;
    while (c < capacity) c *= 2;
    items_.resize(c);
    mask_ = c - 1;
  }

  // Producer. False when full.
  bool Push(const T& item) {
    size_t head = head_.load(std::memory_order_relaxed);
    size_t tail = tail_.load(std::memory_order_acquire);
    if (head - tail > mask_) return false;
    items_[head & mask_] = item;
    head_.store(head + 1, std::memory_order_release);
    return true;
  }

  // Consumer. False when empty.
  bool Pop(T& out) {
    size_t tail = tail_.load(std::memory_order_relaxed);
    size_t head = head_.load(std::memory_order_acquire);
    if (tail == head) return false;
    out = items_[tail & mask_];
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }

  size_t capacity() const { return mask_ + 1; }

 private:
  std::vector<T> items_;
  size_t mask_ = 0;
  alignas(64) std::atomic<size_t> head_{0};
  alignas(64) std::atomic<size_t> tail_{0};
};

}  // namespace eng
