// Decodes arbitrary bytes as a save file. A decode either fails with SaveDecodeError
// or yields a tree whose encoding decodes to an equal tree and encodes to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "save/save_codec.h"
#include "save/save_compare.h"
#include "save/save_error.h"
#include "save/save_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Velloran;
  std::shared_ptr<SaveInfo> root;
  std::size_t read = 0;
  try {
    root = DecodeSaveRecord<SaveInfo>(std::span<const std::uint8_t>(data, size), &read);
  } catch (const SaveDecodeError&) {
    return 0;
  }
  if (read > size) std::abort();
  const auto bytes = EncodeSaveRecord(root);
  const auto again = DecodeSaveRecord<SaveInfo>(bytes);
  if ((root == nullptr) != (again == nullptr)) std::abort();
  if (root != nullptr && !(*root == *again)) std::abort();
  if (EncodeSaveRecord(again) != bytes) std::abort();
  return 0;
}
