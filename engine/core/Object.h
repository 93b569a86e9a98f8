#pragma once
// Liveness of engine objects and the references that notice their end.
//
// Every GameObject and every Behaviour carries a shared liveness token. A Ref<T> keeps
// the token beside its pointer: once the object is destroyed (at the end of the frame in
// which Destroy was called, or when a scene load removes it), every Ref to it reads as
// missing — get() returns nullptr, it converts to false and compares equal to nullptr.
// The registry's manager references and the entity lists rely on this.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace eng {

struct Life {
  bool alive = true;
};

class Object {
 public:
  Object() : life_(std::make_shared<Life>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  // False once the object has been destroyed (never while a Destroy is still pending).
  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<Life>& LifeToken() const { return life_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<Life> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : p_(p), life_(p ? p->LifeToken() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : p_(o.get()), life_(o.get() ? o.get()->LifeToken() : nullptr) {}

  T* get() const { return (p_ && life_ && life_->alive) ? p_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    p_ = nullptr;
    life_.reset();
  }

  // A reference that pointed at something that has since been destroyed.
  bool WasDestroyed() const { return p_ && life_ && !life_->alive; }

  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* p_ = nullptr;
  std::shared_ptr<Life> life_;
};

}  // namespace eng
