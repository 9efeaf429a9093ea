#pragma once
// Failures of encoding and decoding save records.
#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Velloran {

enum class SaveDecodeErrorKind {
  EndOfData,      // a read needs more bytes than are left
  PropertyCount,  // a record header above the type's member count (and not the null marker 255)
  Length,         // a list count or text length larger than the bytes left
  NegativeCount,  // a list count below -1
};

std::string_view ToString(SaveDecodeErrorKind kind);

// A decoding failure: what is wrong, the byte offset where the faulty item starts,
// the innermost record type and member being read, and the member path from the root.
// Context is added while the failure unwinds from the innermost record outwards.
class SaveDecodeError : public std::exception {
 public:
  SaveDecodeError(SaveDecodeErrorKind kind, std::size_t offset, std::string detail);

  // "<kind>: <detail> at byte <offset> in <RecordType>.<member> (path <Path>)"
  const char* what() const noexcept override { return message_.c_str(); }

  SaveDecodeErrorKind Kind() const noexcept { return kind_; }
  std::size_t Offset() const noexcept { return offset_; }
  const std::string& Detail() const noexcept { return detail_; }
  const std::string& RecordType() const noexcept { return recordType_; }
  // The member being read; empty while the record's header byte was being read.
  const std::string& Member() const noexcept { return member_; }
  // From the root type down, e.g. "SaveInfo.WorldComponentSaveInfo.WorldSaveInfos[2].configId".
  const std::string& Path() const noexcept { return path_; }

  // Names the innermost record and member, unless an inner record already did.
  void SetRecord(std::string_view recordType, std::string_view member);
  void PrependMember(std::string_view member);
  void PrependElement(std::size_t index);
  void PrependRoot(std::string_view recordType);

 private:
  void Prepend(std::string_view a, std::string_view b, std::string_view c);
  void Compose();

  SaveDecodeErrorKind kind_;
  std::size_t offset_;
  std::string detail_;
  std::string recordType_;
  std::string member_;
  std::string path_;
  bool recordSet_ = false;
  std::string message_;
};

// An encoding failure: a list or text too long for the format's 32-bit counts.
class SaveEncodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Velloran
