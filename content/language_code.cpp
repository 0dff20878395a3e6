// The device reports ISO 639 codes; the tables use their own codes for the eight languages they carry.
#include "content/language_code.h"

#include <cctype>

namespace content {

std::string LanguageCode(std::string_view isoLanguage) {
    std::string lower;
    for (char c : isoLanguage) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
        {"id", "id"}, {"in", "id"}, {"ja", "jp"}, {"ko", "kr"}, {"pt", "pt"},
        {"ru", "ru"}, {"es", "sp"}, {"th", "th"}, {"vi", "vn"}};
    for (const auto& [iso, code] : kCodes)
        if (lower == iso) return std::string(code);
    return "en";
}

}  // namespace content
