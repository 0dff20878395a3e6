// Collection records named and laid out as the serializer of the original tables lays them out; the
// reader checks only the shapes, so the names are for people reading a dump.
#include "engine/codec/nrbf_builder.h"

namespace engine {
namespace {

// Builds a graph from the inside out. The scalar factories return values that stand alone, while
// records, maps, lists and sets are moved into graph_ and come back as ids. Since TypeOf looks
// those ids up in graph_, a nested value has to come from the same builder and exist before its
// parent. Collections are plain records with fixed member names, and TypeName only supplies the
// type arguments in their class names. Finish moves the graph out, so it comes last.
std::string TypeName(const NrbfType& type) {
    switch (type.kind) {
    case NrbfBinaryType::Primitive:
        switch (type.primitive) {
        case NrbfPrimitive::Boolean: return "System.Boolean";
        case NrbfPrimitive::Int32: return "System.Int32";
        case NrbfPrimitive::Int64: return "System.Int64";
        case NrbfPrimitive::Single: return "System.Single";
        case NrbfPrimitive::Double: return "System.Double";
        default: return "System.ValueType";
        }
    case NrbfBinaryType::String: return "System.String";
    case NrbfBinaryType::SystemClass:
    case NrbfBinaryType::Class: return type.className;
    default: return "System.Object";
    }
}

// Sets the tag only. The caller then fills the field that goes with it, integer or real.
NrbfPrimitiveValue Primitive(NrbfPrimitive type) {
    NrbfPrimitiveValue value;
    value.type = type;
    return value;
}

}  // namespace

NrbfValue NrbfBuilder::Int32(std::int32_t v) {
    auto p = Primitive(NrbfPrimitive::Int32);
    p.integer = v;
    return p;
}
NrbfValue NrbfBuilder::Int64(std::int64_t v) {
    auto p = Primitive(NrbfPrimitive::Int64);
    p.integer = v;
    return p;
}
NrbfValue NrbfBuilder::Single(float v) {
    auto p = Primitive(NrbfPrimitive::Single);
    p.real = v;
    return p;
}
NrbfValue NrbfBuilder::Double(double v) {
    auto p = Primitive(NrbfPrimitive::Double);
    p.real = v;
    return p;
}
NrbfValue NrbfBuilder::Bool(bool v) {
    auto p = Primitive(NrbfPrimitive::Boolean);
    // A Boolean lives in the integer field as 0 or 1, which is where NrbfBool looks for it.
    p.integer = v;
    return p;
}

NrbfType NrbfBuilder::PrimitiveType(NrbfPrimitive primitive) { return {NrbfBinaryType::Primitive, primitive, {}, {}}; }
// Int32 is just a filler here: the primitive is consulted only when the kind is Primitive or
// PrimitiveArray.
NrbfType NrbfBuilder::StringType() { return {NrbfBinaryType::String, NrbfPrimitive::Int32, {}, {}}; }
NrbfType NrbfBuilder::ClassType(std::string className, std::string libraryName) {
    const auto kind = libraryName.empty() ? NrbfBinaryType::SystemClass : NrbfBinaryType::Class;
    return {kind, NrbfPrimitive::Int32, std::move(className), std::move(libraryName)};
}

// A scalar shows its type by itself, while an id has to be resolved in graph_. An array gets its
// type from its element kind, so an Int32 array becomes a PrimitiveArray of Int32 and a string
// array a StringArray.
NrbfType NrbfBuilder::TypeOf(const NrbfValue& value) const {
    if (const auto* p = std::get_if<NrbfPrimitiveValue>(&value)) return PrimitiveType(p->type);
    if (std::holds_alternative<std::string>(value)) return StringType();
    if (const NrbfObject* object = graph_.ObjectOf(value)) return ClassType(object->className, object->libraryName);
    if (const NrbfArray* array = graph_.ArrayOf(value)) {
        switch (array->elementType.kind) {
        case NrbfBinaryType::Primitive: return {NrbfBinaryType::PrimitiveArray, array->elementType.primitive, {}, {}};
        case NrbfBinaryType::String: return {NrbfBinaryType::StringArray, NrbfPrimitive::Int32, {}, {}};
        // The element class is not repeated in the member's type; it stays in the array's own
        // elementType, as with the pairs of a map.
        default: return {NrbfBinaryType::ObjectArray, NrbfPrimitive::Int32, {}, {}};
        }
    }
    // A null value ends up here and gets the default type.
    return {};
}

NrbfValue NrbfBuilder::Record(std::string className, std::string libraryName,
                              std::vector<std::pair<std::string, NrbfValue>> members) {
    NrbfObject object{std::move(className), std::move(libraryName), true, {}};
    // A braced list is evaluated left to right, so TypeOf still sees the value before it is moved
    // away.
    for (auto& [name, value] : members) object.members.push_back({std::move(name), TypeOf(value), std::move(value)});
    return graph_.Add(std::move(object));
}

// NrbfInteger recognizes this shape by its single member and its name, so both must stay as they
// are for enums to read back.
NrbfValue NrbfBuilder::Enum(std::string className, std::string libraryName, std::int32_t value) {
    return Record(std::move(className), std::move(libraryName), {{"value__", Int32(value)}});
}

// The record has no members; the key type shows only in its class name.
NrbfValue NrbfBuilder::Comparer(const NrbfType& keyType) {
    return Record("System.Collections.Generic.GenericEqualityComparer`1[[" + TypeName(keyType) + "]]", "", {});
}

// Entries keep their order, and duplicate keys are not looked for. Three entries give Version 3,
// HashSize 7 and three pairs; none gives 0, 0 and no pair array, which NrbfMapEntries reads as
// empty.
NrbfValue NrbfBuilder::Map(const NrbfType& keyType, const NrbfType& valueType,
                           std::vector<std::pair<NrbfValue, NrbfValue>> entries) {
    const std::string arguments = "[[" + TypeName(keyType) + "],[" + TypeName(valueType) + "]]";
    const auto count = static_cast<std::int32_t>(entries.size());
    std::vector<std::pair<std::string, NrbfValue>> members = {
        {"Version", Int32(count)}, {"Comparer", Comparer(keyType)}, {"HashSize", Int32(count == 0 ? 0 : count * 2 + 1)}};
    // An empty map has no pair array, as the serializer writes one.
    if (!entries.empty()) {
        const NrbfType pairType = ClassType("System.Collections.Generic.KeyValuePair`2" + arguments, "");
        NrbfArray pairs{pairType, {}};
        for (auto& [key, value] : entries) {
            NrbfObject pair{pairType.className, "", true, {}};
            // Key and value are declared with the caller's types rather than through TypeOf, so a
            // null value still carries the value type of the map.
            pair.members.push_back({"key", keyType, std::move(key)});
            pair.members.push_back({"value", valueType, std::move(value)});
            // The pair must be in the graph first, because the array holds only its id.
            const NrbfObjectId id = graph_.Add(std::move(pair));
            pairs.elements.emplace_back(std::in_place_type<NrbfObjectId>, id);
        }
        members.emplace_back("KeyValuePairs", graph_.Add(std::move(pairs)));
    }
    NrbfObject map{"System.Collections.Generic.Dictionary`2" + arguments, "", true, {}};
    for (auto& [name, value] : members) map.members.push_back({std::move(name), TypeOf(value), std::move(value)});
    return graph_.Add(std::move(map));
}

NrbfValue NrbfBuilder::List(const NrbfType& elementType, std::vector<NrbfValue> items) {
    const auto size = static_cast<std::int32_t>(items.size());
    // Capacity doubles from 4, so 5 items get 8 slots. An empty list stays at 0, which the loop
    // leaves alone; starting a filled list at 0 would never end, as doubling 0 gives 0.
    std::size_t capacity = items.empty() ? 0 : 4;
    while (capacity < items.size()) capacity *= 2;
    // Spare slots of a primitive array must hold that primitive too; other element kinds are
    // padded with null. _size tells a reader where the real items stop.
    const NrbfValue padding = elementType.kind == NrbfBinaryType::Primitive ? NrbfValue(Primitive(elementType.primitive)) : NrbfValue();
    items.resize(capacity, padding);
    const NrbfValue array = graph_.Add(NrbfArray{elementType, std::move(items)});
    return Record("System.Collections.Generic.List`1[[" + TypeName(elementType) + "]]", "",
                  {{"_items", array}, {"_size", Int32(size)}, {"_version", Int32(size)}});
}

// Unlike List, this adds no spare slots, since a set record has no count that would tell padding
// from elements: NrbfSetElements takes the whole array. Duplicates are kept as given.
NrbfValue NrbfBuilder::StringSet(const std::vector<std::string>& elements) {
    const auto count = static_cast<std::int32_t>(elements.size());
    std::vector<std::pair<std::string, NrbfValue>> members = {
        {"Version", Int32(count)}, {"Comparer", Comparer(StringType())}, {"Capacity", Int32(count)}};
    if (!elements.empty()) {
        NrbfArray array{StringType(), {}};
        for (const auto& e : elements) array.elements.emplace_back(e);
        members.emplace_back("Elements", graph_.Add(std::move(array)));
    }
    return Record("System.Collections.Generic.HashSet`1[[System.String]]", "", std::move(members));
}

}  // namespace engine
