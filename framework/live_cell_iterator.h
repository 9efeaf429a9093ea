#pragma once
// LiveCellIterator: walks the cells of a flat table in order and stops only at
// the live ones. `Access::Live(cell)` says whether a cell holds an entry and
// `Access::Get(cell)` is that entry.
namespace Velloran {

template <class Cell, class Entry, class Access>
class LiveCellIterator {
 public:
  LiveCellIterator(const Cell* p, const Cell* end) : p_(p), end_(end) { Skip(); }
  const Entry& operator*() const { return Access::Get(*p_); }
  const Entry* operator->() const { return &Access::Get(*p_); }
  LiveCellIterator& operator++() {
    ++p_;
    Skip();
    return *this;
  }
  bool operator==(const LiveCellIterator& o) const { return p_ == o.p_; }
  bool operator!=(const LiveCellIterator& o) const { return p_ != o.p_; }

 private:
  void Skip() {
    while (p_ != end_ && !Access::Live(*p_)) ++p_;
  }
  const Cell* p_;
  const Cell* end_;
};

}  // namespace Velloran
