// The code that names a language's string table and bundles ("kr" → kr_db, text asset "kr").
#pragma once

#include <string>
#include <string_view>

namespace content {

// From an ISO 639 language ("ko", "ja", ...; case ignored): id, jp, kr, pt, ru, sp, th, vn, and "en"
// for every other language.
std::string LanguageCode(std::string_view isoLanguage);

// The codes that have tables of their own, "en" included.
inline constexpr std::string_view kLanguageCodes[] = {"id", "jp", "kr", "pt", "ru", "sp", "th", "vn", "en"};

}  // namespace content
