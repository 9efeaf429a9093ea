#pragma once
// The save byte format of every record type, driven by each type's member list.
//
// A record is one header byte N (the type's member count; 255 is the null record),
// then its members in wire order: bool 1 byte, int32/float 4, int64/double 8, a
// nested record in place, a list as an int32 count (-1 null) and its elements, a
// text as described at SaveWriter::PutString. Decoding a header H < N reads the
// first H members and leaves the others zero, false or null.
//
// Defined for the 40 record types of save/save_records.h.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "save/save_member.h"

namespace Velloran {

// The bytes of record (a null record is the single byte 255).
// Throws SaveEncodeError when a list or text is too long for the format.
template <SaveRecord R>
std::vector<std::uint8_t> EncodeSaveRecord(const std::shared_ptr<R>& record);
// The same bytes into `out`, replacing what it held; its capacity is kept, so a caller
// that keeps `out` allocates nothing once it has held a record this large.
template <SaveRecord R>
void EncodeSaveRecord(const std::shared_ptr<R>& record, std::vector<std::uint8_t>& out);

// Decodes one R from the start of bytes into a tree of new records; null for the
// null marker. Bytes after the record are ignored; *bytesRead (when given) receives
// the record's length. All or nothing: any fault throws SaveDecodeError and no part
// of the tree is returned. Never reads outside bytes. The records of one tree are
// ordinary shared records that share one block of memory (save/save_arena.h), which
// is freed when the last of them is gone.
template <SaveRecord R>
std::shared_ptr<R> DecodeSaveRecord(std::span<const std::uint8_t> bytes, std::size_t* bytesRead = nullptr);

}  // namespace Velloran
