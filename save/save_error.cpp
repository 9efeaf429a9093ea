#include "save/save_error.h"

#include <utility>

namespace Velloran {

std::string_view ToString(SaveDecodeErrorKind kind) {
  switch (kind) {
    case SaveDecodeErrorKind::EndOfData:
      return "end of data";
    case SaveDecodeErrorKind::PropertyCount:
      return "property count";
    case SaveDecodeErrorKind::Length:
      return "length";
    case SaveDecodeErrorKind::NegativeCount:
      return "negative count";
  }
  return "unknown";
}

SaveDecodeError::SaveDecodeError(SaveDecodeErrorKind kind, std::size_t offset, std::string detail)
    : kind_(kind), offset_(offset), detail_(std::move(detail)) {
  Compose();
}

void SaveDecodeError::SetRecord(std::string_view recordType, std::string_view member) {
  if (recordSet_) return;
  recordSet_ = true;
  recordType_ = recordType;
  member_ = member;
  Compose();
}

void SaveDecodeError::PrependMember(std::string_view member) {
  path_.insert(0, std::string(".").append(member));
  Compose();
}

void SaveDecodeError::PrependElement(std::size_t index) {
  path_.insert(0, "[" + std::to_string(index) + "]");
  Compose();
}

void SaveDecodeError::PrependRoot(std::string_view recordType) {
  path_.insert(0, recordType);
  Compose();
}

void SaveDecodeError::Compose() {
  message_.assign(ToString(kind_));
  message_.append(": ").append(detail_).append(" at byte ").append(std::to_string(offset_));
  if (recordSet_) {
    message_.append(" in ").append(recordType_).append(member_.empty() ? " header" : "." + member_);
  }
  if (!path_.empty()) message_.append(" (path ").append(path_).append(")");
}

}  // namespace Velloran
