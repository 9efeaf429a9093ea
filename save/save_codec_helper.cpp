#include "save/save_codec_helper.h"

#include <ios>
#include <istream>
#include <system_error>

#include "save/save_log.h"

namespace Velloran {

std::vector<std::uint8_t> SaveCodecHelper::ReadToEnd(std::istream& stream) {
  std::vector<std::uint8_t> bytes;
  char chunk[4096];
  while (stream) {
    stream.read(chunk, sizeof chunk);
    bytes.insert(bytes.end(), chunk, chunk + stream.gcount());
  }
  // Reaching the end sets failbit with eofbit; anything else is a failed read.
  if (stream.bad() || !stream.eof()) throw std::ios_base::failure("the stream failed while reading the save bytes");
  return bytes;
}

void SaveCodecHelper::LogFailure(const char* operation, std::exception_ptr failure) noexcept {
  try {
    std::string line = operation;
    try {
      std::rethrow_exception(failure);
    } catch (const std::ios_base::failure& e) {
      line.append(" IO ").append(e.what());
    } catch (const std::system_error& e) {
      line.append(" IO ").append(e.what());
    } catch (const std::exception& e) {
      line.append(" ").append(e.what());
    } catch (...) {
      line.append(" unknown failure");
    }
    SaveLogError(line);
  } catch (...) {
    // Logging must not replace the failure being passed on.
  }
}

}  // namespace Velloran
