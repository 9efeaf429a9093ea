#pragma once
// RingQueue<T>: a FIFO queue on one growable ring buffer; once it has grown to
// its working size it allocates nothing more.
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Velloran {

template <class T>
class RingQueue {
 public:
  std::size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }

  void Enqueue(T value) {
    if (count_ == buf_.size()) Grow();
    buf_[(head_ + count_) & (buf_.size() - 1)] = std::move(value);
    ++count_;
  }
  T Dequeue() {
    if (count_ == 0) throw std::logic_error("queue empty");
    T value = std::move(buf_[head_]);
    buf_[head_] = T{};
    head_ = (head_ + 1) & (buf_.size() - 1);
    --count_;
    return value;
  }
  T& Peek() {
    if (count_ == 0) throw std::logic_error("queue empty");
    return buf_[head_];
  }
  void Clear() {
    while (count_) Dequeue();
  }

 private:
  void Grow() {
    std::size_t size = buf_.empty() ? 8 : buf_.size() * 2;
    std::vector<T> next(size);
    for (std::size_t i = 0; i < count_; ++i) next[i] = std::move(buf_[(head_ + i) & (buf_.size() - 1)]);
    buf_ = std::move(next);
    head_ = 0;
  }

  std::vector<T> buf_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace Velloran
