// Table rows ↔ MS-NRBF object graphs, field by field through each record's RECORD_FIELDS: numbers and
// strings as primitives, enums as enum records, rows as value records named after their type, maps,
// lists and sets as the collection records of the table files. The client reads with it; the content
// builder and the tests write with it, so the two sides cannot drift apart.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "content/enum_info.h"
#include "content/multi_map.h"
#include "content/ordered_map.h"
#include "engine/core/result.h"
#include "engine/codec/nrbf_builder.h"
#include "engine/codec/nrbf_collections.h"
#include "engine/codec/record_fields.h"

namespace content::nrbf {

// The library the row types are recorded under; the reader never looks at it.
inline constexpr const char* kLibrary = "RhythmContent";

// These traits choose the branch in TypeOf, Encode and Decode at compile time. A type that matches
// no branch ends in the row branch, where a static_assert stops the build.
template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V>
struct IsOrderedMap<Utility::OrderedMap<K, V>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// A row needs both a RECORD_FIELDS list, visited here with a callback that takes a field of any
// type, and a kNrbfName to be recorded under.
template <class T>
concept Row = requires(T& row) { VisitRecordFields(row, [](const char*, auto&) {}); T::kNrbfName; };

using StringSet = std::unordered_set<std::string>;

// ---- types -------------------------------------------------------------------------------------------

template <class T>
engine::NrbfType TypeOf();

// Gives the name used inside a generic type's brackets. It and TypeOf call each other, so nested
// collections are spelled out from the inside: a vector of int32 gives
// "System.Collections.Generic.List`1[[System.Int32]]".
template <class T>
std::string TypeNameOf() {
    const engine::NrbfType type = TypeOf<T>();
    switch (type.kind) {
    case engine::NrbfBinaryType::Primitive:
        // Two names are enough because TypeOf produces no primitives but Int32 and Single.
        return type.primitive == engine::NrbfPrimitive::Single ? "System.Single" : "System.Int32";
    case engine::NrbfBinaryType::String: return "System.String";
    default: return type.className;
    }
}

// Describes the static type without needing a value, so an empty list or map can still be recorded
// with its element types. A shared_ptr is described as the type it points to.
template <class T>
engine::NrbfType TypeOf() {
    using engine::NrbfBuilder;
    if constexpr (std::is_same_v<T, std::int32_t>) return NrbfBuilder::PrimitiveType(engine::NrbfPrimitive::Int32);
    else if constexpr (std::is_same_v<T, float>) return NrbfBuilder::PrimitiveType(engine::NrbfPrimitive::Single);
    else if constexpr (std::is_same_v<T, std::string>) return NrbfBuilder::StringType();
    else if constexpr (std::is_enum_v<T>) return NrbfBuilder::ClassType(std::string(DB::EnumInfo<T>::typeName), kLibrary);
    else if constexpr (IsSharedPtr<T>::value) return TypeOf<typename T::element_type>();
    else if constexpr (IsVector<T>::value)
        return NrbfBuilder::ClassType("System.Collections.Generic.List`1[[" + TypeNameOf<typename T::value_type>() + "]]", "");
    else if constexpr (IsOrderedMap<T>::value) {
        using K = std::remove_const_t<typename T::Entry::first_type>;
        using V = typename T::Entry::second_type;
        return NrbfBuilder::ClassType(
            "System.Collections.Generic.Dictionary`2[[" + TypeNameOf<K>() + "],[" + TypeNameOf<V>() + "]]", "");
    } else {
        static_assert(Row<T>, "a table member type the table files do not hold");
        return NrbfBuilder::ClassType(std::string(T::kNrbfName), kLibrary);
    }
}

// ---- writing -----------------------------------------------------------------------------------------

template <class T>
engine::NrbfValue Encode(engine::NrbfBuilder& b, const T& value) {
    using engine::NrbfBuilder;
    if constexpr (std::is_same_v<T, std::int32_t>) return NrbfBuilder::Int32(value);
    else if constexpr (std::is_same_v<T, float>) return NrbfBuilder::Single(value);
    else if constexpr (std::is_same_v<T, std::string>) return NrbfBuilder::String(value);
    else if constexpr (std::is_enum_v<T>)
        return b.Enum(std::string(DB::EnumInfo<T>::typeName), kLibrary, static_cast<std::int32_t>(value));
    else if constexpr (IsSharedPtr<T>::value) return value ? Encode(b, *value) : NrbfBuilder::Null();
    else if constexpr (IsVector<T>::value) {
        std::vector<engine::NrbfValue> items;
        for (const auto& item : value) items.push_back(Encode(b, item));
        return b.List(TypeOf<typename T::value_type>(), std::move(items));
    } else if constexpr (IsOrderedMap<T>::value) {
        using K = std::remove_const_t<typename T::Entry::first_type>;
        using V = typename T::Entry::second_type;
        std::vector<std::pair<engine::NrbfValue, engine::NrbfValue>> entries;
        // Pairs go out in the map's stored order; decoding appends them in the order it gets them,
        // which is how the tables keep their order.
        for (const auto& [k, v] : value) entries.emplace_back(Encode(b, k), Encode(b, v));
        return b.Map(TypeOf<K>(), TypeOf<V>(), std::move(entries));
    } else {
        static_assert(Row<T>, "a table member type the table files do not hold");
        std::vector<std::pair<std::string, engine::NrbfValue>> members;
        // Each field goes back through Encode with its own type, so nested rows, lists and maps
        // need no code of their own here.
        VisitRecordFields(value, [&](const char* name, const auto& field) { members.emplace_back(name, Encode(b, field)); });
        return b.Record(std::string(T::kNrbfName), kLibrary, std::move(members));
    }
}

// Takes a vector rather than a StringSet because an unordered_set has no defined order; the caller
// decides the order passed on.
inline engine::NrbfValue EncodeSet(engine::NrbfBuilder& b, const std::vector<std::string>& names) {
    return b.StringSet(names);
}

// ---- reading -----------------------------------------------------------------------------------------

// `where` describes the value being read ("entry 3 value member Levels"); failures carry it.
template <class T>
engine::Status Decode(const engine::NrbfGraph& g, const engine::NrbfValue& value, T& out, const std::string& where);

// Builds the map aside and moves it into out at the end, so a failure in any pair leaves out as it
// was.
template <class T>
engine::Status DecodeMapInto(const engine::NrbfGraph& g, const engine::NrbfValue& value, T& out,
                                     const std::string& where) {
    using K = std::remove_const_t<typename T::Entry::first_type>;
    using V = typename T::Entry::second_type;
    // A map without pairs reads as empty, so an object of another kind must be told apart by the
    // members every map has.
    if (!engine::NrbfMemberOf(g, value, "HashSize") || !engine::NrbfMemberOf(g, value, "Version"))
        return engine::Error{where + ": not a map"};
    auto entries = engine::NrbfMapEntries(g, value);
    if (!entries) return engine::Error{where + ": " + entries.error().message};
    T map;
    int index = 0;
    for (const auto& entry : *entries) {
        // The path grows at each level: for the fourth pair, "songs" becomes "songs entry 3", then
        // "songs entry 3 value member Levels" further down.
        const std::string at = where + " entry " + std::to_string(index++);
        K key{};
        V item{};
        if (auto r = Decode(g, *entry.key, key, at + " key"); !r) return r;
        if (auto r = Decode(g, *entry.value, item, at + " value"); !r) return r;
        // Add refuses a key that is already there, so a duplicate is reported instead of silently
        // dropping the later value.
        if (!map.Add(std::move(key), std::move(item))) return engine::Error{at + ": a key stored twice"};
    }
    out = std::move(map);
    return {};
}

// Reads one value by the type of out, calling itself for the parts. In each branch out is assigned
// only once the whole value has been read, so callers can rely on it being unchanged after an
// error.
template <class T>
engine::Status Decode(const engine::NrbfGraph& g, const engine::NrbfValue& value, T& out, const std::string& where) {
    if constexpr (std::is_same_v<T, std::int32_t> || std::is_enum_v<T>) {
        const auto number = engine::NrbfInteger(g, value);
        // The range is checked before the cast, which would otherwise turn 4294967297 into 1.
        // Enums get no check against their Items table, so a number without an enumerator is
        // accepted: Quest::TYPE 115 relies on this.
        if (!number || *number < INT32_MIN || *number > INT32_MAX) return engine::Error{where + ": not a 32-bit integer"};
        out = static_cast<T>(*number);
        return {};
    } else if constexpr (std::is_same_v<T, float>) {
        const auto number = engine::NrbfNumber(value);
        if (!number) return engine::Error{where + ": not a number"};
        out = static_cast<float>(*number);
        return {};
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (std::holds_alternative<std::monostate>(value)) {  // a null string is an empty one
            out.clear();
            return {};
        }
        auto text = engine::NrbfString(value);
        if (!text) return engine::Error{where + ": not a string"};
        out = std::move(*text);
        return {};
    } else if constexpr (IsSharedPtr<T>::value) {
        // A new object is filled instead of the one out points to, because others may share that
        // one, as Channel entries share a song's Levels.
        auto inner = std::make_shared<typename T::element_type>();
        if (auto r = Decode(g, value, *inner, where); !r) return r;
        out = std::move(inner);
        return {};
    } else if constexpr (IsVector<T>::value) {
        auto items = engine::NrbfListItems(g, value);
        if (!items) return engine::Error{where + ": " + items.error().message};
        T list;
        list.reserve(items->size());
        for (std::size_t i = 0; i < items->size(); ++i) {
            typename T::value_type item{};
            if (auto r = Decode(g, *(*items)[i], item, where + " item " + std::to_string(i)); !r) return r;
            list.push_back(std::move(item));
        }
        out = std::move(list);
        return {};
    } else if constexpr (IsOrderedMap<T>::value) {
        return DecodeMapInto(g, value, out, where);
    } else if constexpr (std::is_same_v<T, StringSet>) {
        // Checked first so that an object of another kind is refused as such before its elements
        // are asked for.
        if (!engine::NrbfMemberOf(g, value, "Capacity")) return engine::Error{where + ": not a set"};
        auto elements = engine::NrbfSetElements(g, value);
        if (!elements) return engine::Error{where + ": " + elements.error().message};
        StringSet set;
        for (std::size_t i = 0; i < elements->size(); ++i) {
            auto text = engine::NrbfString(*(*elements)[i]);
            if (!text) return engine::Error{where + " element " + std::to_string(i) + ": not a string"};
            // A repeated element is simply absorbed, unlike a repeated map key, which is an error.
            set.insert(std::move(*text));
        }
        out = std::move(set);
        return {};
    } else {
        static_assert(Row<T>, "a table member type the table files do not hold");
        if (!g.ObjectOf(value)) return engine::Error{where + ": not a record"};
        T row{};
        // A default Status means success. The visitor cannot stop the walk, so the first error is
        // kept here and the remaining fields are skipped.
        engine::Status result;
        VisitRecordFields(row, [&](const char* name, auto& field) {
            if (!result) return;
            // Members are looked up by name, so their stored order does not matter and extra ones
            // go unnoticed, but each listed field must be present.
            const engine::NrbfValue* member = engine::NrbfMemberOf(g, value, name);
            if (!member) {
                result = engine::Error{where + ": no member " + name};
                return;
            }
            result = Decode(g, *member, field, where + " member " + name);
        });
        if (!result) return result;
        out = std::move(row);
        return {};
    }
}

}  // namespace content::nrbf
