/*
 * Hands out record memory by moving a pointer through heap blocks, and frees the blocks together.
 * Allocate serves from the newest block or has AllocateSlow chain another. Each allocation adds
 * one to the live count, and Release and Deallocate each take one off through Drop.
 */
#include "save/save_arena.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace Velloran {

namespace {
constexpr std::size_t kFirstBlock = 16 * 1024;
constexpr std::size_t kLargestBlock = 4 * 1024 * 1024;
}  // namespace

struct SaveRecordArena::Block {
  Block* next;
  std::size_t bytes;  // including this header
};

SaveRecordArena* SaveRecordArena::Create() { return new SaveRecordArena(); }

SaveRecordArena::~SaveRecordArena() {
  while (blocks_ != nullptr) {
    Block* next = blocks_->next;
    ::operator delete(static_cast<void*>(blocks_));  // unsized: clang 14 has no sized delete by default
    blocks_ = next;
  }
}

void* SaveRecordArena::Allocate(std::size_t bytes, std::size_t alignment) {
  const auto at = reinterpret_cast<std::uintptr_t>(next_);
  // Rounds up to the alignment: 13 with alignment 8 becomes (13 + 7) & ~7 = 16.
  const std::uintptr_t aligned = (at + (alignment - 1)) & ~static_cast<std::uintptr_t>(alignment - 1);
  if (next_ != nullptr && aligned + bytes <= reinterpret_cast<std::uintptr_t>(end_)) {
    next_ = reinterpret_cast<char*>(aligned + bytes);
    live_.fetch_add(1, std::memory_order_relaxed);
    return reinterpret_cast<void*>(aligned);
  }
  return AllocateSlow(bytes, alignment);
}

void* SaveRecordArena::AllocateSlow(std::size_t bytes, std::size_t alignment) {
  // Blocks double up to the largest size; a larger request gets a block of its own.
  const std::size_t header = (sizeof(Block) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
  // Growing by the total reserved so far gives blocks of 16, 16, 32 and 64 KiB when requests are
  // small.
  const std::size_t grown = std::min(std::max(kFirstBlock, reserved_), kLargestBlock);
  // Counting the alignment on top leaves room for rounding, so the repeated Allocate below fits.
  const std::size_t size = std::max(grown, header + bytes + alignment);
  auto* block = static_cast<Block*>(::operator new(size));
  block->next = blocks_;
  block->bytes = size;
  blocks_ = block;
  reserved_ += size;
  next_ = reinterpret_cast<char*>(block) + header;
  end_ = reinterpret_cast<char*>(block) + size;
  return Allocate(bytes, alignment);
}

void SaveRecordArena::Drop() noexcept {
  // fetch_sub returns the earlier value, so 1 means this was the last holder.
  if (live_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

}  // namespace Velloran
