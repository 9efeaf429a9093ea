/*
 * Collects log output in memory, one list per severity, so that a test can assert on it.
 * ScopedLogCapture hands a shared CapturingLog to LogPrinter::Setup, and tests reach its lists
 * through the * and -> operators. Its destructor sets the output to null, not back to an earlier
 * one, so captures should not be nested.
 */
#pragma once
// Captures LogPrinter output for assertions.
#include <memory>
#include <string>
#include <vector>

#include "framework/log.h"

namespace testsupport {

class CapturingLog final : public Velloran::ILogOutput {
 public:
  // Each list keeps its own order; the order between severities is not recorded. Entries are
  // copies, since a string_view may not outlive the call.
  std::vector<std::string> debugs, infos, warnings, errors;
  void Debug(std::string_view m) override { debugs.emplace_back(m); }
  void Info(std::string_view m) override { infos.emplace_back(m); }
  void Warning(std::string_view m) override { warnings.emplace_back(m); }
  void Error(std::string_view m) override { errors.emplace_back(m); }
  void Clear() {
    debugs.clear();
    infos.clear();
    warnings.clear();
    errors.clear();
  }
  // The debug lines that begin with prefix, in order.
  std::vector<std::string> DebugsStartingWith(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& d : debugs)
      if (d.starts_with(prefix)) out.push_back(d);
    return out;
  }
  // Matches part anywhere in a message, with case respected.
  bool HasError(const std::string& part) const {
    for (const auto& e : errors)
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
};

// Installs a CapturingLog for the lifetime of the object.
class ScopedLogCapture {
 public:
  ScopedLogCapture() : log_(std::make_shared<CapturingLog>()) { Velloran::LogPrinter::Setup(log_); }
  ~ScopedLogCapture() { Velloran::LogPrinter::Setup(nullptr); }
  CapturingLog& operator*() { return *log_; }
  CapturingLog* operator->() { return log_.get(); }

 private:
  std::shared_ptr<CapturingLog> log_;
};

}  // namespace testsupport
