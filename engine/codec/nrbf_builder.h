// Builds NrbfGraphs of the shapes the table files use (records, enums, maps, lists, string sets),
// with member types filled in from the values. The content builder and the tests write tables with it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/codec/nrbf_graph.h"

namespace engine {

class NrbfBuilder {
public:
    static NrbfValue Int32(std::int32_t v);
    static NrbfValue Int64(std::int64_t v);
    static NrbfValue Single(float v);
    static NrbfValue Double(double v);
    static NrbfValue Bool(bool v);
    static NrbfValue String(std::string v) { return NrbfValue(std::move(v)); }
    static NrbfValue Null() { return NrbfValue(); }

    static NrbfType PrimitiveType(NrbfPrimitive primitive);
    static NrbfType StringType();
    // A class of a library; an empty library makes it a system class.
    static NrbfType ClassType(std::string className, std::string libraryName);

    // A record whose members are typed after their values (a null member is typed Object).
    NrbfValue Record(std::string className, std::string libraryName, std::vector<std::pair<std::string, NrbfValue>> members);
    // An enum value as the serializer stores one: a record of the enum's type with "value__".
    NrbfValue Enum(std::string className, std::string libraryName, std::int32_t value);
    NrbfValue Map(const NrbfType& keyType, const NrbfType& valueType, std::vector<std::pair<NrbfValue, NrbfValue>> entries);
    // The backing array is longer than the list (capacity), as a growing list's is.
    NrbfValue List(const NrbfType& elementType, std::vector<NrbfValue> items);
    NrbfValue StringSet(const std::vector<std::string>& elements);

    NrbfGraph& graph() { return graph_; }
    NrbfGraph Finish(NrbfValue root) {
        graph_.root = std::move(root);
        return std::move(graph_);
    }

private:
    NrbfType TypeOf(const NrbfValue& value) const;
    NrbfValue Comparer(const NrbfType& keyType);

    NrbfGraph graph_;
};

}  // namespace engine
