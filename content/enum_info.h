// Names of the table enums: the content sources name enum values in words ("GoldShoes"), the table
// files record them under the enum's type name. Each enum specialises EnumInfo beside its declaration.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace DB {

template <class E>
struct EnumItem {
    std::string_view name;
    E value;
};

// Specialised per enum with `static constexpr std::string_view typeName` and `static std::span<const
// EnumItem<E>> Items()`.
template <class E>
struct EnumInfo;

template <class E>
concept NamedEnum = requires { EnumInfo<E>::typeName; EnumInfo<E>::Items(); };

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& item : EnumInfo<E>::Items())
        if (item.name == name) return item.value;
    return std::nullopt;
}

template <NamedEnum E>
std::string EnumName(E value) {
    for (const auto& item : EnumInfo<E>::Items())
        if (item.value == value) return std::string(item.name);
    return std::to_string(static_cast<std::int64_t>(value));
}

// Every name of the enum, comma-separated, for messages that list what is allowed.
template <NamedEnum E>
std::string EnumNameList() {
    std::string list;
    for (const auto& item : EnumInfo<E>::Items()) {
        if (!list.empty()) list += ", ";
        list += item.name;
    }
    return list;
}

}  // namespace DB
