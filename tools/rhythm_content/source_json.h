// Strict reading of the JSON sources: a syntax error names the file, line and column; a field of the
// wrong type, an unknown field or an unknown enum name names the file and the field's path
// ("quests.json: [2].Kind: ..."). Rows are read through their RECORD_FIELDS.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "content/enum_info.h"
#include "engine/codec/json_record.h"
#include "engine/core/result.h"

namespace rhythm_content {

using engine::Json;

engine::Result<Json> ReadJsonFile(const std::filesystem::path& path, const std::string& shownName);

// `where` is "file: path" of the value.
template <class T>
engine::Status ReadField(const Json& json, T& out, const std::string& where) {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        if (!json.is_number_integer()) return engine::Error{where + ": expected a whole number"};
        const auto v = json.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return engine::Error{where + ": the number does not fit 32 bits"};
        out = static_cast<std::int32_t>(v);
    } else if constexpr (std::is_same_v<T, float>) {
        if (!json.is_number()) return engine::Error{where + ": expected a number"};
        out = json.get<float>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return engine::Error{where + ": expected a text"};
        out = json.get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        if (!json.is_string()) return engine::Error{where + ": expected one of " + DB::EnumNameList<T>()};
        const auto value = DB::EnumFromName<T>(json.get<std::string>());
        if (!value)
            return engine::Error{where + ": unknown name \"" + json.get<std::string>() + "\" (one of " +
                                 DB::EnumNameList<T>() + ")"};
        out = *value;
    } else {
        static_assert(std::is_void_v<T>, "a field type the sources do not hold");
    }
    return {};
}

// Reads every declared field that is present; fields of `skip` are left to the caller. An undeclared
// field (a misspelt name, most likely) is an error.
template <class Row>
engine::Status ReadRow(const Json& json, Row& row, const std::string& where, std::initializer_list<std::string_view> skip = {}) {
    if (!json.is_object()) return engine::Error{where + ": expected an object"};
    auto skipped = [&](std::string_view name) {
        for (auto s : skip)
            if (s == name) return true;
        return false;
    };
    for (auto it = json.begin(); it != json.end(); ++it) {
        bool known = skipped(it.key());
        VisitRecordFields(row, [&](const char* name, auto&) { known = known || it.key() == name; });
        if (!known) return engine::Error{where + "." + it.key() + ": no such field"};
    }
    engine::Status status;
    VisitRecordFields(row, [&](const char* name, auto& field) {
        if (!status || skipped(name) || !json.contains(name)) return;
        using Field = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, std::int32_t> || std::is_same_v<Field, float> ||
                      std::is_same_v<Field, std::string> || std::is_enum_v<Field>)
            status = ReadField(json[name], field, where + "." + name);
    });
    return status;
}

}  // namespace rhythm_content
