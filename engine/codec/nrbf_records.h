// Record kinds of MS-NRBF and the sizes of primitives, shared by the reader and the writer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/codec/nrbf_graph.h"

namespace engine::nrbf_detail {

enum Record : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum ArrayShape : std::uint8_t { Single = 0, Jagged = 1 };

inline bool IsPrimitive(std::uint8_t raw) { return raw >= 1 && raw <= 16 && raw != 4; }

// Bytes of a primitive; Char and Decimal are variable and take at least one.
inline std::size_t MinimumSize(NrbfPrimitive type) {
    switch (type) {
    case NrbfPrimitive::Int16:
    case NrbfPrimitive::UInt16: return 2;
    case NrbfPrimitive::Int32:
    case NrbfPrimitive::UInt32:
    case NrbfPrimitive::Single: return 4;
    case NrbfPrimitive::Int64:
    case NrbfPrimitive::UInt64:
    case NrbfPrimitive::Double:
    case NrbfPrimitive::TimeSpan:
    case NrbfPrimitive::DateTime: return 8;
    default: return 1;
    }
}

}  // namespace engine::nrbf_detail
