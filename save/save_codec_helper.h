#pragma once
// The static front through which the save file turns the root record into bytes
// and back. Every failure is written to the save error log (save/save_log.h) and
// then thrown on unchanged.
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <vector>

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

 private:
  // Logs "<operation> <description>"; "<operation> IO <description>" for an I/O failure.
  static void LogFailure(const char* operation, std::exception_ptr failure) noexcept;
};

}  // namespace Velloran
