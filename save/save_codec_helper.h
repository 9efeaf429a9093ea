#pragma once
// The static front through which the save file turns the root record into bytes
// and back. Every failure is written to the save error log (save/save_log.h) and
// then thrown on unchanged (by the stream forms: ends their task with it).
#include <cstdint>
#include <exception>
#include <ios>
#include <istream>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "framework/et_task.h"
#include "save/save_codec.h"
#include "save/save_member.h"

namespace Velloran {

struct SaveCodecHelper {
  // The bytes of value. On failure logs "SaveCodecHelper.Serialize {0}" and rethrows.
  template <SaveRecord T>
  static std::vector<std::uint8_t> Serialize(const std::shared_ptr<T>& value) {
    try {
      return EncodeSaveRecord(value);
    } catch (...) {
      LogFailure("SaveCodecHelper.Serialize", std::current_exception());
      throw;
    }
  }

  // The T decoded from the start of bytes (null for the null marker); bytes after it are
  // ignored. On failure logs "SaveCodecHelper.Deserialize {0}" and rethrows.
  template <SaveRecord T>
  static std::shared_ptr<T> Deserialize(std::span<const std::uint8_t> bytes) {
    try {
      return DecodeSaveRecord<T>(bytes);
    } catch (...) {
      LogFailure("SaveCodecHelper.Deserialize", std::current_exception());
      throw;
    }
  }

  // Writes the bytes of value to stream. The codec and the stream are synchronous,
  // so the task has completed when this returns; a stream that fails the write
  // ends it with std::ios_base::failure, logged as "SaveCodecHelper.Serialize IO {0}".
  template <SaveRecord T>
  static ET::ETTask SerializeAsync(std::ostream& stream, std::shared_ptr<T> value) {
    try {
      const std::vector<std::uint8_t> bytes = EncodeSaveRecord(value);
      stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!stream) throw std::ios_base::failure("the stream refused the save bytes");
    } catch (...) {
      LogFailure("SaveCodecHelper.Serialize", std::current_exception());
      throw;
    }
    co_return;
  }

  // Reads stream to its end and decodes the T at the start of its bytes, as
  // Deserialize does. Completed when this returns (see SerializeAsync); a stream
  // that fails the read ends the task with std::ios_base::failure, logged as
  // "SaveCodecHelper.Deserialize IO {0}".
  template <SaveRecord T>
  static ET::ETTaskT<std::shared_ptr<T>> DeserializeAsync(std::istream& stream) {
    std::shared_ptr<T> value;
    try {
      value = DecodeSaveRecord<T>(ReadToEnd(stream));
    } catch (...) {
      LogFailure("SaveCodecHelper.Deserialize", std::current_exception());
      throw;
    }
    co_return value;
  }

 private:
  // Every byte left in stream; throws std::ios_base::failure when the stream fails.
  static std::vector<std::uint8_t> ReadToEnd(std::istream& stream);
  // Logs "<operation> <description>"; "<operation> IO <description>" for an I/O failure.
  static void LogFailure(const char* operation, std::exception_ptr failure) noexcept;
};

}  // namespace Velloran
