#pragma once
// A bounded log of records for tests and scripted runs: it keeps the newest `limit` records,
// dropping the oldest. Its storage is taken once, at the first record, and slots are reused
// afterwards, so a warm log allocates nothing (fields that own memory keep their capacity).
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Engine {

template <class T>
class RecordLog {
 public:
  // Throws std::invalid_argument for a limit of 0.
  explicit RecordLog(std::size_t limit = 4096) : limit_(limit) {
    if (limit == 0) throw std::invalid_argument("a record log keeps at least one record");
  }

  // The slot of a new record, to be filled in by the caller; it holds an old record's values.
  T& Next() {
    ++total_;
    if (items_.size() < limit_) {
      if (items_.capacity() < limit_) items_.reserve(limit_);
      return items_.emplace_back();
    }
    T& slot = items_[head_];
    head_ = (head_ + 1) % limit_;
    return slot;
  }
  void Add(const T& record) { Next() = record; }

  std::size_t Size() const { return items_.size(); }
  std::size_t Limit() const { return limit_; }
  bool Empty() const { return items_.empty(); }
  // Oldest first. Throws std::out_of_range past the end.
  const T& operator[](std::size_t i) const {
    if (i >= items_.size()) throw std::out_of_range("record index past the end of the log");
    return items_[(head_ + i) % items_.size()];
  }
  const T& Back() const { return (*this)[items_.size() - 1]; }
  // The kept records, oldest first.
  std::vector<T> All() const {
    std::vector<T> out;
    out.reserve(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) out.push_back((*this)[i]);
    return out;
  }
  // Records made since the log was made or last cleared, dropped ones included.
  std::uint64_t Total() const { return total_; }
  // Forgets the records and keeps the storage.
  void Clear() {
    items_.clear();
    head_ = 0;
    total_ = 0;
  }

 private:
  std::size_t limit_;
  std::vector<T> items_;
  std::size_t head_ = 0;  // the oldest record once the log is full
  std::uint64_t total_ = 0;
};

}  // namespace Engine
