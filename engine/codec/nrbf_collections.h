// Reading the collection shapes that the table files are made of out of an NrbfGraph: a map's entries
// in stored order (members Version, Comparer, HashSize, KeyValuePairs of {key, value}), a list's
// leading _size items (_items, _size, _version), a set's elements (Version, Comparer, Capacity,
// Elements), and scalar members. Type names are not checked; shapes are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/codec/nrbf_graph.h"

namespace engine {

struct NrbfEntry {
    const NrbfValue* key;
    const NrbfValue* value;
};

// A map without KeyValuePairs (or with a null one) is empty.
Result<std::vector<NrbfEntry>> NrbfMapEntries(const NrbfGraph& graph, const NrbfValue& map);
Result<std::vector<const NrbfValue*>> NrbfListItems(const NrbfGraph& graph, const NrbfValue& list);
// A set without Elements is empty.
Result<std::vector<const NrbfValue*>> NrbfSetElements(const NrbfGraph& graph, const NrbfValue& set);

// A member of an object value, or nullptr when the value is no object or has no such member.
const NrbfValue* NrbfMemberOf(const NrbfGraph& graph, const NrbfValue& object, std::string_view name);

// An integer primitive, or an enum value (an object whose one member "value__" is an integer).
std::optional<std::int64_t> NrbfInteger(const NrbfGraph& graph, const NrbfValue& value);
// Any numeric primitive.
std::optional<double> NrbfNumber(const NrbfValue& value);
std::optional<bool> NrbfBool(const NrbfValue& value);
// A string value; a null string reads as nothing.
std::optional<std::string> NrbfString(const NrbfValue& value);

}  // namespace engine
