#pragma once
// Object: the base of everything the framework pools or shares (entities, timer
// records, pooled lists). Reference counted, single-threaded: memory lives as
// long as some Ref holds it, so a disposed entity can still be inspected
// (IsDisposed) by code that kept a reference, but is never freed under it.
#include <cstdint>
#include <type_traits>
#include <utility>

namespace Velloran {

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  void AddRef() noexcept { ++refCount_; }
  void Release() noexcept {
    if (--refCount_ == 0) delete this;
  }
  std::int32_t RefCount() const noexcept { return refCount_; }

 private:
  std::int32_t refCount_ = 0;
};

// Marks a Ref made from a pointer whose reference the caller hands over.
struct AdoptRefTag {};
inline constexpr AdoptRefTag AdoptRef{};

// Ref<T>: an owning (counted) reference to an Object; null by default.
template <class T>
class Ref {
 public:
  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}
  explicit Ref(T* p) noexcept : p_(p) {
    if (p_) p_->AddRef();
  }
  Ref(T* p, AdoptRefTag) noexcept : p_(p) {}
  Ref(const Ref& o) noexcept : Ref(o.p_) {}
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) noexcept : Ref(static_cast<T*>(o.Get())) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(Ref<U>&& o) noexcept : p_(static_cast<T*>(o.Detach())) {}
  ~Ref() { Reset(); }

  Ref& operator=(const Ref& o) noexcept {
    Ref(o).Swap(*this);
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    Ref(std::move(o)).Swap(*this);
    return *this;
  }
  Ref& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }

  void Reset() noexcept {
    if (T* p = std::exchange(p_, nullptr)) static_cast<Object*>(p)->Release();
  }
  void Swap(Ref& o) noexcept { std::swap(p_, o.p_); }
  // Hands the reference over to the caller without releasing it.
  T* Detach() noexcept { return std::exchange(p_, nullptr); }

  T* Get() const noexcept { return p_; }
  T* operator->() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  operator T*() const noexcept { return p_; }

 private:
  T* p_ = nullptr;
};

template <class T, class... A>
Ref<T> MakeRef(A&&... a) {
  return Ref<T>(new T(std::forward<A>(a)...));
}

}  // namespace Velloran
