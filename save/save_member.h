#pragma once
// The building blocks of save records: the nullable text and list members, the
// member descriptor, and the SaveRecord concept that the codec, the comparison
// and the dumper are written against.
//
// A record type R is a plain struct with public members and
//   static constexpr std::string_view kSaveName;   // the type's name, as in messages
//   static constexpr auto SaveMembers();           // std::tuple of SaveMember, in wire order
// Its member list is the one place that says which members are saved and in
// which order; encoding, decoding, equality and the dumper all follow it.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "save/fwd.h"

namespace Velloran {

// A saved text in UTF-8. std::nullopt is the null text, which the format keeps apart from "".
using SaveString = std::optional<std::string>;

// One saved member: its name and where it lives in the record.
template <class Record, class Value>
struct SaveMember {
  std::string_view name;
  Value Record::*pointer;
};

template <class Record, class Value>
SaveMember(std::string_view, Value Record::*) -> SaveMember<Record, Value>;

template <class R>
concept SaveRecord = std::is_class_v<R> && requires {
  { R::kSaveName } -> std::convertible_to<std::string_view>;
  R::SaveMembers();
};

// Number of members N of a record type: the header byte that the writer puts.
template <SaveRecord R>
inline constexpr std::size_t kSaveMemberCount = std::tuple_size_v<decltype(R::SaveMembers())>;

// A list member: shared records (elements may be null), or the null list, which the
// format keeps apart from the empty one. A default list is empty. Reading the elements
// of a null list throws std::logic_error naming the element type.
template <class R>
class SaveList {
 public:
  using Element = std::shared_ptr<R>;

  SaveList() = default;
  SaveList(std::initializer_list<Element> items) : items_(items) {}

  static SaveList Null() {
    SaveList list;
    list.null_ = true;
    return list;
  }

  bool IsNull() const noexcept { return null_; }
  void SetNull() noexcept {
    items_.clear();
    null_ = true;
  }

  std::vector<Element>& Items() {
    CheckNotNull();
    return items_;
  }
  const std::vector<Element>& Items() const {
    CheckNotNull();
    return items_;
  }

  void Add(Element element) { Items().push_back(std::move(element)); }
  std::size_t Count() const { return Items().size(); }
  const Element& At(std::size_t index) const { return Items().at(index); }

  auto begin() { return Items().begin(); }
  auto end() { return Items().end(); }
  auto begin() const { return Items().begin(); }
  auto end() const { return Items().end(); }

 private:
  void CheckNotNull() const {
    if (null_) throw std::logic_error("null save list of " + std::string(R::kSaveName));
  }

  std::vector<Element> items_;
  bool null_ = false;
};

// The kinds of member value the format knows.
template <class T>
concept SaveFixedValue = std::same_as<T, bool> || std::same_as<T, std::int32_t> ||
    std::same_as<T, std::int64_t> || std::same_as<T, float> || std::same_as<T, double>;

template <class T>
struct IsSaveRecordRef : std::false_type {};
template <class R>
struct IsSaveRecordRef<std::shared_ptr<R>> : std::bool_constant<SaveRecord<R>> {};

template <class T>
struct IsSaveRecordList : std::false_type {};
template <class R>
struct IsSaveRecordList<SaveList<R>> : std::true_type {};

template <class T>
concept SaveValue = SaveFixedValue<T> || std::same_as<T, SaveString> || IsSaveRecordRef<T>::value ||
    IsSaveRecordList<T>::value;

namespace detail {
inline thread_local bool t_buildingBareRecord = false;
}  // namespace detail

// The constructor default of a record member: a new record with its own defaults.
// Inside SaveNewBare it yields null, so that a bare record builds no default children.
template <class R>
std::shared_ptr<R> SaveNew() {
  if (detail::t_buildingBareRecord) return nullptr;
  return std::make_shared<R>();
}

// A new record whose record members are null instead of new default records; its
// other members keep their defaults. For decoders, which assign every member.
template <class R>
std::shared_ptr<R> SaveNewBare() {
  struct Scope {
    bool previous = std::exchange(detail::t_buildingBareRecord, true);
    ~Scope() { detail::t_buildingBareRecord = previous; }
  } scope;
  return std::make_shared<R>();
}

}  // namespace Velloran
