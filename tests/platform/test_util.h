#pragma once
// Helpers shared by the engine layer's tests.
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"

namespace Engine::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velloran-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A content folder in `dir`: each template as ui/<key>.json, listed in manifest.tsv, and one table
// asset (tables/tbx.bytes).
inline void WriteTemplateFolder(const std::filesystem::path& dir,
                                const std::vector<std::pair<std::string, std::string>>& templates) {
  std::string manifest;
  for (const auto& [key, json] : templates) {
    WriteFile(dir / "ui" / (key + ".json"), json);
    manifest += key + "\tui/" + key + ".json\n";
  }
  WriteFile(dir / "tables" / "tbx.bytes", "bytes");
  WriteFile(dir / "manifest.tsv", manifest);
}

inline std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Captures console lines while alive.
class ConsoleCapture final : public IConsoleSink {
 public:
  ConsoleCapture() { Console::SetSink(this); }
  ~ConsoleCapture() override { Console::SetSink(nullptr); }
  void Write(LogLevel level, std::string_view text) override { lines.emplace_back(level, std::string(text)); }
  bool Contains(LogLevel level, std::string_view part) const {
    for (const auto& [l, t] : lines)
      if (l == level && t.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::pair<LogLevel, std::string>> lines;
};

// Sets an environment variable for the lifetime of the object (nullopt: unsets it).
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
    ::tzset();
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
    ::tzset();
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// utc ms of a UTC calendar time, computed by the C library (independent of the code under test).
inline std::int64_t UtcMs(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  return static_cast<std::int64_t>(::timegm(&tm)) * 1000 + ms;
}

}  // namespace Engine::test
