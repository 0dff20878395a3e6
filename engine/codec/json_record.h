// JSON records: a record type declares its fields once with RECORD_FIELDS and gets a writer (field
// names in declaration order, enums as integers, indented) and a lenient reader (missing fields keep
// their initial values, unknown fields and fields of the wrong JSON type are ignored, a text that is
// not a JSON object reads as nothing). Built on nlohmann::ordered_json; nothing here throws.
#pragma once

#include <charconv>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/codec/record_fields.h"

namespace engine {

using Json = nlohmann::ordered_json;

template <class T>
concept JsonRecord = requires(T& record) { VisitRecordFields(record, [](const char*, auto&) {}); };

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

// A float written through double would show its binary noise (0.1f → 0.10000000149011612); the
// shortest text that reads back as the same float is what a reader expects to see.
inline double ShortestDouble(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
    if (ec != std::errc{}) return value;
    *end = '\0';
    return std::strtod(text, nullptr);
}

template <class T>
Json Encode(const T& value);

template <class T>
bool Decode(const Json& json, T& out);

template <class Int>
bool DecodeInteger(const Json& json, Int& out) {
    if (json.is_number_unsigned()) {
        const auto v = json.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return false;
        out = static_cast<Int>(v);
        return true;
    }
    if (json.is_number_integer()) {
        const auto v = json.get<std::int64_t>();
        if constexpr (std::is_signed_v<Int>) {
            if (v < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
                v > static_cast<std::int64_t>(std::numeric_limits<Int>::max()))
                return false;
        } else {
            if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<Int>::max()) return false;
        }
        out = static_cast<Int>(v);
        return true;
    }
    return false;
}

template <class T>
Json Encode(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(ShortestDouble(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(Encode(element));
        return array;
    } else {
        static_assert(JsonRecord<T>, "a field type the JSON records do not know");
        Json object = Json::object();
        VisitRecordFields(value, [&](const char* name, const auto& field) { object[name] = Encode(field); });
        return object;
    }
}

template <class T>
bool Decode(const Json& json, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return false;
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!DecodeInteger(json, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return DecodeInteger(json, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) return false;
        out = static_cast<T>(json.get<double>());
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return false;
        out = json.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return false;
        T elements;
        elements.reserve(json.size());
        for (const auto& item : json) {
            typename T::value_type element{};
            Decode(item, element);  // an element of the wrong type stays at its initial value
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
        return true;
    } else {
        static_assert(JsonRecord<T>, "a field type the JSON records do not know");
        if (!json.is_object()) return false;
        VisitRecordFields(out, [&](const char* name, auto& field) {
            const auto it = json.find(name);
            if (it != json.end()) Decode(*it, field);
        });
        return true;
    }
}

}  // namespace json_detail

template <JsonRecord T>
Json RecordToJson(const T& record) {
    return json_detail::Encode(record);
}

// The indented JSON text of a record (four spaces, as the server and the tools expect). Text fields
// that are not valid UTF-8 are written with replacement characters rather than failing.
template <JsonRecord T>
std::string WriteRecord(const T& record) {
    return RecordToJson(record).dump(4, ' ', false, Json::error_handler_t::replace);
}

// Fills the record's declared fields from a JSON object; false (and the record untouched) when the
// value is not an object.
template <JsonRecord T>
bool RecordFromJson(const Json& json, T& record) {
    return json_detail::Decode(json, record);
}

// Reads a record leniently from text; nothing when the text is not a JSON object.
template <JsonRecord T>
std::optional<T> ReadRecord(std::string_view text) {
    const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    T record{};
    json_detail::Decode(json, record);
    return record;
}

}  // namespace engine
