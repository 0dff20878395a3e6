// The text assets built into the app package: the "preload_<code>" string tables, read before any
// content is downloaded. A source file generated from the content sources registers them at start-up
// (rhythm-content embed); a program without it has none.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace content {

// Empty when the package has no asset of that name.
std::span<const std::uint8_t> BuiltinStringTable(std::string_view name);
// The bytes must live for the whole run (static data).
void RegisterBuiltinStringTable(std::string name, std::span<const std::uint8_t> bytes);

// Defined by the generated source of a library made with rhythm_content_builtin_strings() (see
// content/CMakeLists.txt); the app calls it once at start.
void RegisterBuiltinPreloads();

}  // namespace content
