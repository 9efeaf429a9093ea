#pragma once
// The save inspector behind `velloran-save`.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>
#include <vector>

namespace Velloran {

// Exit codes of the save inspector.
inline constexpr int kSaveToolOk = 0;
inline constexpr int kSaveToolBadFile = 1;  // the file does not decode, or holds the null root
inline constexpr int kSaveToolUsage = 2;    // wrong arguments, or the file cannot be read

// Runs the inspector on args, the words after the program name:
//   dump FILE    prints the file's record tree to out, one member a line
//   check FILE   prints a one-line verdict to out; the decoding error goes to err
//   --help, -h   prints the usage to out
// Returns one of the exit codes above; never throws for a bad file or argument.
int RunSaveTool(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

// The same on bytes already read; name labels the messages.
int CheckSaveBytes(std::string_view name, std::span<const std::uint8_t> bytes, std::ostream& out,
                   std::ostream& err);
int DumpSaveBytes(std::string_view name, std::span<const std::uint8_t> bytes, std::ostream& out,
                  std::ostream& err);

}  // namespace Velloran
