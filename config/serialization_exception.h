#pragma once
// The error of the table byte reader: a value that runs past the readable bytes,
// a negative list count, or a one-row table whose row count is not 1.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace Velloran {

class SerializationException : public std::runtime_error {
 public:
  // offset: index of the first byte of the value that could not be read.
  SerializationException(const std::string& message, std::size_t offset)
      : std::runtime_error(message), offset_(offset) {}

  std::size_t Offset() const noexcept { return offset_; }

 private:
  std::size_t offset_;
};

}  // namespace Velloran
