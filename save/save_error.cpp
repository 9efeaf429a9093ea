/*
 * Builds the message of a decoding failure step by step while it unwinds. The constructor and each
 * call that changes the context run Compose again, so what() can return a finished string without
 * allocating. SetRecord keeps the first record it is given, while the Prepend calls grow the path
 * from its tail towards the root.
 */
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

void SaveDecodeError::Prepend(std::string_view a, std::string_view b, std::string_view c) {
  // Parts go in front: member configId, element 2, member WorldSaveInfos and root SaveInfo, added
  // in that order, give SaveInfo.WorldSaveInfos[2].configId.
  std::string path;
  path.reserve(a.size() + b.size() + c.size() + path_.size());
  path.append(a).append(b).append(c).append(path_);
  path_ = std::move(path);
  Compose();
}

void SaveDecodeError::PrependMember(std::string_view member) {
  Prepend(".", member, {});
}

void SaveDecodeError::PrependElement(std::size_t index) {
  // The temporary string lives until Prepend returns, so the view of it stays valid.
  Prepend("[", std::to_string(index), "]");
}

void SaveDecodeError::PrependRoot(std::string_view recordType) {
  Prepend(recordType, {}, {});
}

void SaveDecodeError::Compose() {
  message_.assign(ToString(kind_));
  message_.append(": ").append(detail_).append(" at byte ").append(std::to_string(offset_));
  if (recordSet_) {
    message_.append(" in ").append(recordType_);
    if (member_.empty()) {
      message_.append(" header");
    } else {
      message_.append(".").append(member_);
    }
  }
  if (!path_.empty()) message_.append(" (path ").append(path_).append(")");
}

}  // namespace Velloran
