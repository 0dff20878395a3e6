// Shape checks of the collection records: each failure names the member that is missing or wrong.
#include "engine/codec/nrbf_collections.h"

namespace engine {
namespace {

// Reads maps, lists, sets and scalars out of a graph by finding members by name and checking their
// shape. ArrayMember keeps two cases apart through its flag: a missing or null array, which can
// stand for an empty collection, and a member that is something else, which is an error.
// Collection results are pointers into the graph, so it must outlive them and stay unchanged. The
// scalar readers return nothing on a mismatch and leave the error message to the caller.
const NrbfArray* ArrayMember(const NrbfGraph& graph, const NrbfObject& object, std::string_view name, bool& present) {
    const NrbfValue* value = object.Member(name);
    present = value && !std::holds_alternative<std::monostate>(*value);
    return present ? graph.ArrayOf(*value) : nullptr;
}

}  // namespace

Result<std::vector<NrbfEntry>> NrbfMapEntries(const NrbfGraph& graph, const NrbfValue& map) {
    const NrbfObject* object = graph.ObjectOf(map);
    if (!object) return Error{"a map is not an object"};
    bool present = false;
    const NrbfArray* pairs = ArrayMember(graph, *object, "KeyValuePairs", present);
    std::vector<NrbfEntry> entries;
    if (!present) return entries;
    if (!pairs) return Error{"map " + object->className + ": KeyValuePairs is not an array"};
    entries.reserve(pairs->elements.size());
    for (const auto& element : pairs->elements) {
        const NrbfObject* pair = graph.ObjectOf(element);
        const NrbfValue* key = pair ? pair->Member("key") : nullptr;
        const NrbfValue* value = pair ? pair->Member("value") : nullptr;
        // One malformed pair fails the whole map. Only a missing member counts as malformed: a key
        // or value that is present but null passes, and the caller meets it as a null value.
        if (!key || !value) return Error{"map " + object->className + ": an entry without key and value"};
        entries.push_back({key, value});
    }
    return entries;
}

Result<std::vector<const NrbfValue*>> NrbfListItems(const NrbfGraph& graph, const NrbfValue& list) {
    const NrbfObject* object = graph.ObjectOf(list);
    if (!object) return Error{"a list is not an object"};
    const NrbfValue* sizeValue = object->Member("_size");
    // Reading through NrbfInteger accepts any integer width that fits in 64 signed bits.
    const auto size = sizeValue ? NrbfInteger(graph, *sizeValue) : std::nullopt;
    if (!size) return Error{"list " + object->className + ": no integer _size"};
    bool present = false;
    const NrbfArray* items = ArrayMember(graph, *object, "_items", present);
    // Missing or null _items is fine only for size 0. If _items is present but not an array, the
    // next check fails even an empty list.
    if (*size == 0 && !present) return std::vector<const NrbfValue*>{};
    if (!items) return Error{"list " + object->className + ": _items is not an array"};
    // The array may be longer than the list but not shorter. With 8 slots, a _size of 5 returns
    // the first five and leaves out the padding, while 9 or -1 is an error.
    if (*size < 0 || static_cast<std::uint64_t>(*size) > items->elements.size())
        return Error{"list " + object->className + ": _size " + std::to_string(*size) + " outside _items of " +
                    std::to_string(items->elements.size())};
    std::vector<const NrbfValue*> result;
    result.reserve(static_cast<std::size_t>(*size));
    for (std::int64_t i = 0; i < *size; ++i) result.push_back(&items->elements[static_cast<std::size_t>(i)]);
    return result;
}

// The whole array counts as elements; neither Capacity nor Version is consulted.
Result<std::vector<const NrbfValue*>> NrbfSetElements(const NrbfGraph& graph, const NrbfValue& set) {
    const NrbfObject* object = graph.ObjectOf(set);
    if (!object) return Error{"a set is not an object"};
    bool present = false;
    const NrbfArray* elements = ArrayMember(graph, *object, "Elements", present);
    std::vector<const NrbfValue*> result;
    if (!present) return result;
    if (!elements) return Error{"set " + object->className + ": Elements is not an array"};
    for (const auto& element : elements->elements) result.push_back(&element);
    return result;
}

const NrbfValue* NrbfMemberOf(const NrbfGraph& graph, const NrbfValue& object, std::string_view name) {
    const NrbfObject* record = graph.ObjectOf(object);
    return record ? record->Member(name) : nullptr;
}

// Signed and unsigned types keep their number in different fields, so the tag decides which one to
// read. Booleans, characters and floating-point values are not taken as integers.
std::optional<std::int64_t> NrbfInteger(const NrbfGraph& graph, const NrbfValue& value) {
    if (const auto* p = std::get_if<NrbfPrimitiveValue>(&value)) {
        switch (p->type) {
        case NrbfPrimitive::SByte:
        case NrbfPrimitive::Int16:
        case NrbfPrimitive::Int32:
        case NrbfPrimitive::Int64: return p->integer;
        case NrbfPrimitive::Byte:
        case NrbfPrimitive::UInt16:
        case NrbfPrimitive::UInt32: return static_cast<std::int64_t>(p->unsignedInteger);
        case NrbfPrimitive::UInt64:
            // A value from 2^63 up has no int64_t equivalent, so it reads as nothing instead of
            // turning negative.
            if (p->unsignedInteger > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
            return static_cast<std::int64_t>(p->unsignedInteger);
        default: return std::nullopt;
        }
    }
    // An enum member is a record of the enum's type holding its integer as "value__"; no deeper.
    if (const NrbfObject* object = graph.ObjectOf(value); object && object->members.size() == 1 &&
                                                          object->members[0].name == "value__" &&
                                                          std::holds_alternative<NrbfPrimitiveValue>(object->members[0].value))
        return NrbfInteger(graph, object->members[0].value);
    return std::nullopt;
}

// Takes no graph, so an enum record gives nothing here, unlike in NrbfInteger. 64-bit integers
// beyond 2^53 may be rounded: 9007199254740993 comes back as 9007199254740992.
std::optional<double> NrbfNumber(const NrbfValue& value) {
    const auto* p = std::get_if<NrbfPrimitiveValue>(&value);
    if (!p) return std::nullopt;
    switch (p->type) {
    case NrbfPrimitive::Single:
    case NrbfPrimitive::Double: return p->real;
    case NrbfPrimitive::SByte:
    case NrbfPrimitive::Int16:
    case NrbfPrimitive::Int32:
    case NrbfPrimitive::Int64: return static_cast<double>(p->integer);
    case NrbfPrimitive::Byte:
    case NrbfPrimitive::UInt16:
    case NrbfPrimitive::UInt32:
    case NrbfPrimitive::UInt64: return static_cast<double>(p->unsignedInteger);
    // Boolean, Char and Decimal end here.
    default: return std::nullopt;
    }
}

std::optional<bool> NrbfBool(const NrbfValue& value) {
    const auto* p = std::get_if<NrbfPrimitiveValue>(&value);
    // The tag must be Boolean; an Int32 of 0 or 1 is not accepted in its place.
    if (!p || p->type != NrbfPrimitive::Boolean) return std::nullopt;
    return p->integer != 0;
}

std::optional<std::string> NrbfString(const NrbfValue& value) {
    const auto* s = std::get_if<std::string>(&value);
    if (!s) return std::nullopt;
    // This is a copy, so unlike the collection results it does not depend on the graph.
    return *s;
}

}  // namespace engine
