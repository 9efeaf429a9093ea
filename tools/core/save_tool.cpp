/*
 * Implements the save inspector's commands: the arguments are checked, the file is read whole, its
 * root record is decoded, and then either the record tree or a one-line verdict is printed.
 * Requested results go to `out` and diagnostics to `err`, so a dump can be redirected without
 * notes mixed in. The exit code separates files that could not be read from files that were read
 * but did not decode.
 */
#include "tools/core/save_tool.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

#include "save/save_codec.h"
#include "save/save_dump.h"
#include "save/save_error.h"
#include "save/save_records.h"

namespace Velloran {
namespace {

constexpr std::string_view kUsage =
    "usage: velloran-save dump FILE    print the save file's record tree\n"
    "       velloran-save check FILE   exit 0 when the save file decodes\n"
    "       velloran-save --help       this text\n";

struct Decoded {
  std::shared_ptr<SaveInfo> root;
  // Filled in by the decoder: how many bytes the root record took, which may be fewer than the
  // input holds.
  std::size_t rootBytes = 0;
};

// Decodes bytes, or writes the failure to err and returns false.
bool Decode(std::string_view name, std::span<const std::uint8_t> bytes, Decoded& decoded, std::ostream& err) {
  try {
    decoded.root = DecodeSaveRecord<SaveInfo>(bytes, &decoded.rootBytes);
  } catch (const SaveDecodeError& e) {
    err << name << ": does not decode: " << e.what() << '\n';
    return false;
  }
  // A null root decodes without an exception, so it needs its own check; callers can then rely on
  // a non-null root after true.
  if (decoded.root == nullptr) {
    err << name << ": holds only the null root record (byte FF); the game cannot restore it\n";
    return false;
  }
  return true;
}

void NoteTrailingBytes(std::string_view name, const Decoded& decoded, std::size_t size, std::ostream& err) {
  // Trailing bytes earn a note, not a failure, and the exit code stays kSaveToolOk. With 120 bytes
  // and a root of 117, the note says 3 bytes from byte 117, an offset counted from 0.
  if (decoded.rootBytes < size) {
    const std::size_t extra = size - decoded.rootBytes;
    err << name << ": " << extra << (extra == 1 ? " byte" : " bytes") << " after the root record (from byte "
        << decoded.rootBytes << ") ignored\n";
  }
}

bool ReadFile(std::string_view path, std::vector<std::uint8_t>& bytes, std::ostream& err) {
  const std::filesystem::path file{std::string(path)};
  std::error_code ec;
  // On Linux, opening a directory as a stream can succeed and fail only on reading, so it is
  // caught first. If this query itself fails, it returns false and the open below reports the
  // problem.
  if (std::filesystem::is_directory(file, ec)) {
    err << path << ": cannot read: is a directory\n";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err << path << ": cannot read: " << std::strerror(errno) << '\n';
    return false;
  }
  // Stream buffer iterators take every byte as it is, whitespace included. An empty file gives an
  // empty vector, which is left for the decoder to judge.
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    err << path << ": cannot read: input error\n";
    return false;
  }
  return true;
}

}  // namespace

int CheckSaveBytes(std::string_view name, std::span<const std::uint8_t> bytes, std::ostream& out,
                   std::ostream& err) {
  Decoded decoded;
  if (!Decode(name, bytes, decoded, err)) return kSaveToolBadFile;
  out << name << ": ok, SaveInfo of " << decoded.rootBytes << " bytes\n";
  NoteTrailingBytes(name, decoded, bytes.size(), err);
  return kSaveToolOk;
}

int DumpSaveBytes(std::string_view name, std::span<const std::uint8_t> bytes, std::ostream& out,
                  std::ostream& err) {
  Decoded decoded;
  if (!Decode(name, bytes, decoded, err)) return kSaveToolBadFile;
  out << DumpSaveRecord(decoded.root);
  NoteTrailingBytes(name, decoded, bytes.size(), err);
  return kSaveToolOk;
}

int RunSaveTool(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return kSaveToolOk;
  }
  // The size test comes first so that args[0] is not touched when there are no arguments.
  if (args.size() != 2 || (args[0] != "dump" && args[0] != "check")) {
    err << kUsage;
    return kSaveToolUsage;
  }
  std::vector<std::uint8_t> bytes;
  // An unreadable file shares the usage code; kSaveToolBadFile is kept for bytes that were read
  // and then rejected.
  if (!ReadFile(args[1], bytes, err)) return kSaveToolUsage;
  return args[0] == "dump" ? DumpSaveBytes(args[1], bytes, out, err)
                           : CheckSaveBytes(args[1], bytes, out, err);
}

}  // namespace Velloran
