/*
 * Turns trees of save records into bytes and back, driven at compile time by each record's
 * SaveMembers list. A record is one header byte holding its member count, followed by the members
 * in list order, and a reserved header value marks a null record. Encoding and decoding both
 * recurse from record to member to value, so the two sides must change together. The order of a
 * member list is part of the byte format. Decode errors gather their path while they pass up
 * through the recursion.
 */
#include "save/save_codec.h"

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "save/save_arena.h"
#include "save/save_error.h"
#include "save/save_reader.h"
#include "save/save_records.h"
#include "save/save_writer.h"

namespace Velloran {
namespace {

constexpr std::uint8_t kNullRecord = 255;

// ---------------------------------------------------------------------------
// Member list helpers
// ---------------------------------------------------------------------------

template <SaveRecord R>
constexpr auto kMembers = R::SaveMembers();

template <class M>
struct MemberValueOf;
template <class Rec, class V>
struct MemberValueOf<SaveMember<Rec, V>> {
  using type = V;
};

template <SaveRecord R, std::size_t I>
using ValueAt = typename MemberValueOf<std::remove_cvref_t<decltype(std::get<I>(kMembers<R>))>>::type;

// An index past the last member answers false instead of failing to compile, which is what ends
// the recursion in RunBytes.
template <SaveRecord R, std::size_t I>
constexpr bool IsFixedAt() {
  if constexpr (I >= kSaveMemberCount<R>) {
    return false;
  } else {
    return SaveFixedValue<ValueAt<R, I>>;
  }
}

// Bytes of the run of consecutive fixed-size members that starts at member I.
template <SaveRecord R, std::size_t I>
constexpr std::size_t RunBytes() {
  // Members of 4, 4 and 1 bytes followed by a string give 4 + 4 + 1 + 0 = 9.
  if constexpr (IsFixedAt<R, I>()) {
    return sizeof(ValueAt<R, I>) + RunBytes<R, I + 1>();
  } else {
    return 0;
  }
}

template <class V>
V ZeroValue() {
  // An absent list becomes null, not empty.
  if constexpr (IsSaveRecordList<V>::value) {
    return V::Null();
  } else {
    return V{};
  }
}

// ---------------------------------------------------------------------------
// Encoding
// ---------------------------------------------------------------------------

template <SaveRecord R>
void EncodeRecord(SaveWriter& writer, const R* record);

template <class V>
void EncodeValue(SaveWriter& writer, const V& value) {
  if constexpr (IsSaveRecordRef<V>::value) {
    EncodeRecord(writer, value.get());
  } else if constexpr (IsSaveRecordList<V>::value) {
    // A count of -1 marks a null list, and DecodeValue turns it back into one, so null and empty
    // remain distinct.
    if (value.IsNull()) return writer.PutInt32(-1);
    writer.PutListCount(value.Count());
    for (const auto& element : value.Items()) EncodeRecord(writer, element.get());
  } else {
    // A member type that is not handled above stops the build here.
    static_assert(std::is_same_v<V, SaveString>);
    writer.PutString(value);
  }
}

// Each run of fixed-size members (led by the header when it opens the record) is
// reserved once and written unchecked.
template <SaveRecord R, std::size_t I>
void EncodeMember(SaveWriter& writer, const R& record) {
  using V = ValueAt<R, I>;
  const V& value = record.*(std::get<I>(kMembers<R>).pointer);
  if constexpr (SaveFixedValue<V>) {
    // The first member's reservation covers the header as well: a leading run of 9 bytes reserves
    // 10.
    if constexpr (I == 0) {
      writer.Reserve(1 + RunBytes<R, 0>());
      writer.PutByteUnchecked(static_cast<std::uint8_t>(kSaveMemberCount<R>));
    } else if constexpr (!IsFixedAt<R, I - 1>()) {
      // Only the first member of a run reserves; the later ones write unchecked on the strength of
      // it.
      writer.Reserve(RunBytes<R, I>());
    }
    writer.PutUnchecked(value);
  } else {
    EncodeValue(writer, value);
  }
}

template <SaveRecord R>
void EncodeRecord(SaveWriter& writer, const R* record) {
  static_assert(kSaveMemberCount<R> < kNullRecord, "the header would read as the null marker");
  if (record == nullptr) {
    writer.Reserve(1);
    writer.PutByteUnchecked(kNullRecord);
    return;
  }
  // The header is written here when the first member is not of fixed size or there are no members;
  // otherwise EncodeMember for index 0 writes it. Exactly one of the two must do so.
  if constexpr (!IsFixedAt<R, 0>()) {
    writer.Reserve(1);
    writer.PutByteUnchecked(static_cast<std::uint8_t>(kSaveMemberCount<R>));
  }
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (EncodeMember<R, I>(writer, *record), ...);
  }
  (std::make_index_sequence<kSaveMemberCount<R>>{});
}

// ---------------------------------------------------------------------------
// Decoding
// ---------------------------------------------------------------------------

template <SaveRecord R>
std::shared_ptr<R> DecodeRecord(SaveReader& reader, SaveRecordArena* arena);

template <class V>
V DecodeValue(SaveReader& reader, SaveRecordArena* arena) {
  if constexpr (SaveFixedValue<V>) {
    return reader.Take<V>();
  } else if constexpr (IsSaveRecordRef<V>::value) {
    return DecodeRecord<typename V::element_type>(reader, arena);
  } else if constexpr (IsSaveRecordList<V>::value) {
    using E = typename V::Element::element_type;
    const std::int32_t count = reader.TakeListCount();
    if (count == -1) return V::Null();
    V list;
    auto& items = list.Items();
    items.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
      try {
        items.push_back(DecodeRecord<E>(reader, arena));
      } catch (SaveDecodeError& e) {
        // Adds the element's index to the error's path before passing it on.
        e.PrependElement(static_cast<std::size_t>(i));
        throw;
      }
    }
    return list;
  } else {
    static_assert(std::is_same_v<V, SaveString>);
    return reader.TakeString();
  }
}

template <SaveRecord R, std::size_t I>
void DecodeMember(SaveReader& reader, SaveRecordArena* arena, R& record, std::size_t header) {
  using V = ValueAt<R, I>;
  constexpr auto member = std::get<I>(kMembers<R>);
  V& slot = record.*(member.pointer);
  // A record with fewer members than the type knows is accepted: with header 3 and five members,
  // indices 3 and 4 are zeroed and no bytes are read for them. The assignment is explicit so that
  // no default from the record's constructor remains.
  if (I >= header) {
    slot = ZeroValue<V>();
    return;
  }
  try {
    slot = DecodeValue<V>(reader, arena);
  } catch (SaveDecodeError& e) {
    e.SetRecord(R::kSaveName, member.name);
    e.PrependMember(member.name);
    throw;
  }
}

// The caller has made SaveNew yield null (see DecodeSaveRecord): a decoded record
// builds no default children, since every member is assigned.
template <SaveRecord R>
std::shared_ptr<R> DecodeRecord(SaveReader& reader, SaveRecordArena* arena) {
  constexpr std::size_t count = kSaveMemberCount<R>;
  // Taken before the header is read, so that a count error points at the header byte itself.
  const std::size_t at = reader.Offset();
  std::uint8_t header;
  try {
    header = reader.TakeByte();
  } catch (SaveDecodeError& e) {
    e.SetRecord(R::kSaveName, {});
    throw;
  }
  if (header == kNullRecord) return nullptr;
  // Surplus members cannot be skipped, because nothing in the bytes tells their types or sizes.
  if (header > count) {
    SaveDecodeError e(SaveDecodeErrorKind::PropertyCount, at,
                      "header " + std::to_string(header) + " is above the " + std::to_string(count) +
                          " members of " + std::string(R::kSaveName));
    e.SetRecord(R::kSaveName, {});
    throw e;
  }
  // Puts the record and its control block into the arena in one allocation.
  auto record = std::allocate_shared<R>(SaveArenaAllocator<R>(arena));
  // The comma fold runs from left to right, so members are read in the order they were written.
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (DecodeMember<R, I>(reader, arena, *record, header), ...);
  }
  (std::make_index_sequence<count>{});
  return record;
}

// One buffer per thread, which keeps its capacity between calls; the caller gets a copy of the
// written part.
std::vector<std::uint8_t>& ThreadEncodeBuffer() {
  thread_local std::vector<std::uint8_t> buffer;
  return buffer;
}

}  // namespace

template <SaveRecord R>
std::vector<std::uint8_t> EncodeSaveRecord(const std::shared_ptr<R>& record) {
  std::vector<std::uint8_t>& buffer = ThreadEncodeBuffer();
  SaveWriter writer(buffer);
  EncodeRecord(writer, record.get());
  // The buffer can be longer than the output, so the writer's size decides the end, not the
  // vector's.
  return std::vector<std::uint8_t>(buffer.begin(),
                                   buffer.begin() + static_cast<std::ptrdiff_t>(writer.Size()));
}

template <SaveRecord R>
void EncodeSaveRecord(const std::shared_ptr<R>& record, std::vector<std::uint8_t>& out) {
  // The writer takes the size as its room: all of the capacity, as it grows in place.
  out.resize(out.capacity());
  SaveWriter writer(out);
  try {
    EncodeRecord(writer, record.get());
  } catch (...) {
    // Without this a failed encode would leave the caller with a full-capacity vector of partial
    // output.
    out.clear();
    throw;
  }
  out.resize(writer.Size());
}

template <SaveRecord R>
std::shared_ptr<R> DecodeSaveRecord(std::span<const std::uint8_t> bytes, std::size_t* bytesRead) {
  SaveReader reader(bytes);
  std::shared_ptr<R> record;
  // The records of one tree come from one arena; they keep it alive after this returns.
  const SaveArenaHold arena;
  // While set, this flag keeps new records from building default children. The guard below puts
  // back the previous value, not simply false, and does so on a throw too, so a decode within a
  // decode leaves the outer one's setting intact.
  const bool wasBare = std::exchange(detail::t_buildingBareRecord, true);
  struct RestoreBare {
    bool previous;
    ~RestoreBare() { detail::t_buildingBareRecord = previous; }
  } restore{wasBare};
  try {
    record = DecodeRecord<R>(reader, arena.Get());
  } catch (SaveDecodeError& e) {
    // The root's name goes on last, because the path is built from the inside out.
    e.PrependRoot(R::kSaveName);
    throw;
  }
  // Reached only on success. Bytes after the record are no error here; the caller can compare this
  // count with the input's size.
  if (bytesRead != nullptr) *bytesRead = reader.Offset();
  return record;
}

// The template bodies are visible only in this source file, so the three functions are
// instantiated here for the listed record types.
#define VELLORAN_INSTANTIATE_SAVE_CODEC(T)                                           \
  template std::vector<std::uint8_t> EncodeSaveRecord<T>(const std::shared_ptr<T>&); \
  template void EncodeSaveRecord<T>(const std::shared_ptr<T>&, std::vector<std::uint8_t>&); \
  template std::shared_ptr<T> DecodeSaveRecord<T>(std::span<const std::uint8_t>, std::size_t*);
VELLORAN_SAVE_RECORD_TYPES(VELLORAN_INSTANTIATE_SAVE_CODEC)
#undef VELLORAN_INSTANTIATE_SAVE_CODEC

}  // namespace Velloran
