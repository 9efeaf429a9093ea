/*
 * Turns a record tree into indented text by walking each type's member list. Record writes a
 * heading line and passes its members to Member, which calls Record again for nested records and
 * list elements and Scalar for plain values. All of them append to the one string out_, which Take
 * moves out at the end, so a Dumper serves one dump.
 */
#include "save/save_dump.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <tuple>

#include "save/save_records.h"
#include "save/save_utf8.h"

namespace Velloran {
namespace {

class Dumper {
 public:
  template <SaveRecord R>
  void Record(const R* record, int depth, std::string_view label) {
    // Indent and label come before the null test, so a null list element still gets its own line,
    // such as "[2]: null".
    Indent(depth);
    out_.append(label);
    if (record == nullptr) {
      out_.append("null\n");
      return;
    }
    out_.append(R::kSaveName).push_back('\n');
    // The comma fold runs left to right, which keeps the lines in member-list order.
    std::apply([&](const auto&... member) { (Member(*record, member, depth + 1), ...); }, R::SaveMembers());
  }

  std::string Take() { return std::move(out_); }

 private:
  template <class R, class V>
  void Member(const R& record, const SaveMember<R, V>& member, int depth) {
    const V& value = record.*member.pointer;
    std::string label(member.name);
    label.append(": ");
    if constexpr (IsSaveRecordRef<V>::value) {
      Record(value.get(), depth, label);
    } else if constexpr (IsSaveRecordList<V>::value) {
      using E = typename V::Element::element_type;
      Indent(depth);
      out_.append(label);
      if (value.IsNull()) {
        out_.append("null\n");
        return;
      }
      out_.append("list of ").append(std::to_string(value.Count())).append(" ").append(E::kSaveName);
      out_.push_back('\n');
      for (std::size_t i = 0; i < value.Count(); ++i) {
        std::string index = "[";
        index.append(std::to_string(i)).append("]: ");
        // Elements sit one level below the list's own line: for a list at depth 2 that line has 4
        // spaces and [0] has 6.
        Record(value.Items()[i].get(), depth + 1, index);
      }
    } else {
      Indent(depth);
      out_.append(label);
      Scalar(value);
      out_.push_back('\n');
    }
  }

  void Scalar(bool value) { out_.append(value ? "true" : "false"); }
  void Scalar(std::int32_t value) { out_.append(std::to_string(value)); }
  void Scalar(std::int64_t value) { out_.append(std::to_string(value)); }
  void Scalar(float value) { Number(value); }
  void Scalar(double value) { Number(value); }
  void Scalar(const SaveString& text) {
    if (!text) {
      out_.append("null");
      return;
    }
    const std::string clean = Utf8Lossy({reinterpret_cast<const std::uint8_t*>(text->data()), text->size()});
    out_.push_back('"');
    for (const char c : clean) {
      switch (c) {
        case '"':
          out_.append("\\\"");
          break;
        case '\\':
          out_.append("\\\\");
          break;
        case '\n':
          out_.append("\\n");
          break;
        case '\r':
          out_.append("\\r");
          break;
        case '\t':
          out_.append("\\t");
          break;
        default:
          if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            // The escape takes six characters and a terminator, seven of the eight bytes.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X",
                          static_cast<unsigned>(static_cast<unsigned char>(c)));
            out_.append(escape);
          } else {
            out_.push_back(c);
          }
      }
    }
    out_.push_back('"');
  }

  // Shortest text that reads back to the same value.
  template <class F>
  void Number(F value) {
    // The longest shortest-form double takes 24 characters, so 32 suffice; to_chars writes no
    // terminator, hence the append by range.
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec == std::errc()) out_.append(text, end);
  }

  void Indent(int depth) { out_.append(static_cast<std::size_t>(depth) * 2, ' '); }

  std::string out_;
};

}  // namespace

template <SaveRecord R>
std::string DumpSaveRecord(const std::shared_ptr<R>& record) {
  Dumper dumper;
  dumper.Record(record.get(), 0, {});
  return dumper.Take();
}

#define VELLORAN_INSTANTIATE_SAVE_DUMP(T) template std::string DumpSaveRecord<T>(const std::shared_ptr<T>&);
VELLORAN_SAVE_RECORD_TYPES(VELLORAN_INSTANTIATE_SAVE_DUMP)
#undef VELLORAN_INSTANTIATE_SAVE_DUMP

}  // namespace Velloran
