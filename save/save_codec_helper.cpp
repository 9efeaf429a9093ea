#include "save/save_codec_helper.h"

#include <ios>
#include <system_error>

#include "save/save_log.h"

namespace Velloran {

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
