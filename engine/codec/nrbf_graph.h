// The plain data that an MS-NRBF message holds: class records with named, typed members, arrays,
// strings, primitives and nulls, as a graph whose objects and arrays are referred to by index (so
// shared and cyclic references stay safe to hold and copy). The reader makes one, the writer writes one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class NrbfPrimitive : std::uint8_t {
    Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9,
    SByte = 10, Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16,
};

enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4, ObjectArray = 5, StringArray = 6,
    PrimitiveArray = 7,
};

// The declared type of a member or of an array's elements.
struct NrbfType {
    NrbfBinaryType kind = NrbfBinaryType::Object;
    NrbfPrimitive primitive = NrbfPrimitive::Int32;  // for Primitive and PrimitiveArray
    std::string className;                           // for SystemClass and Class
    std::string libraryName;                         // for Class

    bool operator==(const NrbfType&) const = default;
};

// One primitive. Signed kinds, Boolean (0 or 1), TimeSpan and DateTime (raw ticks) use `integer`;
// unsigned kinds `unsignedInteger`; Single and Double `real`; Char (UTF-8) and Decimal (as written) `text`.
struct NrbfPrimitiveValue {
    NrbfPrimitive type = NrbfPrimitive::Int32;
    std::int64_t integer = 0;
    std::uint64_t unsignedInteger = 0;
    double real = 0;
    std::string text;

    bool operator==(const NrbfPrimitiveValue&) const = default;
};

struct NrbfObjectId {
    std::uint32_t index = 0;
    bool operator==(const NrbfObjectId&) const = default;
};
struct NrbfArrayId {
    std::uint32_t index = 0;
    bool operator==(const NrbfArrayId&) const = default;
};

// null, a primitive, a string, or a reference to an object or array of the same graph.
using NrbfValue = std::variant<std::monostate, NrbfPrimitiveValue, std::string, NrbfObjectId, NrbfArrayId>;

struct NrbfMember {
    std::string name;
    NrbfType type;
    NrbfValue value;
};

struct NrbfObject {
    std::string className;
    std::string libraryName;  // empty for a system class
    // false for the records that carry member names but no member types (every member is then Object).
    bool typed = true;
    std::vector<NrbfMember> members;

    // The member of that name, or nullptr.
    const NrbfValue* Member(std::string_view name) const {
        for (const auto& member : members)
            if (member.name == name) return &member.value;
        return nullptr;
    }
};

// A single-dimension array with a lower bound of 0.
struct NrbfArray {
    NrbfType elementType;
    std::vector<NrbfValue> elements;
};

struct NrbfGraph {
    std::vector<NrbfObject> objects;
    std::vector<NrbfArray> arrays;
    NrbfValue root;

    NrbfObjectId Add(NrbfObject object) {
        objects.push_back(std::move(object));
        return {static_cast<std::uint32_t>(objects.size() - 1)};
    }
    NrbfArrayId Add(NrbfArray array) {
        arrays.push_back(std::move(array));
        return {static_cast<std::uint32_t>(arrays.size() - 1)};
    }
    // The object or array a value refers to, or nullptr when it refers to none (or to none that exists).
    const NrbfObject* ObjectOf(const NrbfValue& value) const {
        const auto* id = std::get_if<NrbfObjectId>(&value);
        return id && id->index < objects.size() ? &objects[id->index] : nullptr;
    }
    const NrbfArray* ArrayOf(const NrbfValue& value) const {
        const auto* id = std::get_if<NrbfArrayId>(&value);
        return id && id->index < arrays.size() ? &arrays[id->index] : nullptr;
    }
};

}  // namespace engine
