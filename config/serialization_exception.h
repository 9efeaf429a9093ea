#pragma once
// The error of the table byte reader: a value that runs past the readable bytes,
// a negative count, a bad segment, or a one-row table whose row count is not 1.
#include <cstddef>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace Velloran {

class SerializationException : public std::runtime_error {
 public:
  // Offset() of an error raised without one.
  static constexpr std::size_t kNoOffset = std::numeric_limits<std::size_t>::max();

  SerializationException() : std::runtime_error("serialization failed") {}
  explicit SerializationException(const std::string& message) : std::runtime_error(message) {}
  // inner: the failure that caused this one (InnerException()).
  SerializationException(const std::string& message, std::exception_ptr inner)
      : std::runtime_error(message), inner_(std::move(inner)) {}
  // offset: index of the first byte of the value that could not be read.
  SerializationException(const std::string& message, std::size_t offset)
      : std::runtime_error(message), offset_(offset) {}

  // kNoOffset when the error names no byte.
  std::size_t Offset() const noexcept { return offset_; }
  // Null unless the error was raised with an inner failure.
  const std::exception_ptr& InnerException() const noexcept { return inner_; }

 private:
  std::size_t offset_ = kNoOffset;
  std::exception_ptr inner_;
};

}  // namespace Velloran
