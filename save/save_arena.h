#pragma once
// SaveRecordArena: the memory of the records of one decoded save tree.
//
// A decoder takes its records from one arena in large blocks instead of one heap
// allocation each; every record stays an ordinary std::shared_ptr (its control
// block and the record lie in the arena, made with std::allocate_shared). The arena
// counts the records it handed out and frees its blocks when the last one is gone
// and its maker has let go, whichever thread drops it. Memory of a record that dies
// early is not reused: an arena lives as long as any record of its tree.
//
// Allocate may only be called by the thread that made the arena, before Release.
#include <atomic>
#include <cstddef>
#include <memory>

namespace Velloran {

class SaveRecordArena {
 public:
  // A new arena held by its maker.
  static SaveRecordArena* Create();
  SaveRecordArena(const SaveRecordArena&) = delete;
  SaveRecordArena& operator=(const SaveRecordArena&) = delete;

  // bytes with the given alignment (a power of two, at most alignof(std::max_align_t)).
  void* Allocate(std::size_t bytes, std::size_t alignment);
  // One allocation given back; the arena may be gone when this returns.
  void Deallocate() noexcept { Drop(); }
  // The maker lets go; the arena may be gone when this returns.
  void Release() noexcept { Drop(); }

  // Bytes of the blocks taken from the heap so far.
  std::size_t ReservedBytes() const noexcept { return reserved_; }

 private:
  struct Block;
  SaveRecordArena() = default;
  ~SaveRecordArena();
  void Drop() noexcept;
  void* AllocateSlow(std::size_t bytes, std::size_t alignment);

  std::atomic<std::size_t> live_{1};  // records handed out and not given back, + 1 for the maker
  Block* blocks_ = nullptr;
  char* next_ = nullptr;
  char* end_ = nullptr;
  std::size_t reserved_ = 0;
};

// The allocator of std::allocate_shared over an arena.
template <class T>
struct SaveArenaAllocator {
  using value_type = T;

  explicit SaveArenaAllocator(SaveRecordArena* a) noexcept : arena(a) {}
  template <class U>
  SaveArenaAllocator(const SaveArenaAllocator<U>& other) noexcept : arena(other.arena) {}  // NOLINT

  T* allocate(std::size_t n) { return static_cast<T*>(arena->Allocate(n * sizeof(T), alignof(T))); }
  void deallocate(T*, std::size_t) noexcept { arena->Deallocate(); }

  template <class U>
  bool operator==(const SaveArenaAllocator<U>& other) const noexcept {
    return arena == other.arena;
  }

  SaveRecordArena* arena;
};

// Holds an arena for its maker for one scope.
class SaveArenaHold {
 public:
  SaveArenaHold() : arena_(SaveRecordArena::Create()) {}
  ~SaveArenaHold() { arena_->Release(); }
  SaveArenaHold(const SaveArenaHold&) = delete;
  SaveArenaHold& operator=(const SaveArenaHold&) = delete;
  SaveRecordArena* Get() const noexcept { return arena_; }

 private:
  SaveRecordArena* arena_;
};

}  // namespace Velloran
