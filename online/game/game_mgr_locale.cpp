// The device's language and country as the game uses them.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "online/game/game_mgr.h"

namespace online {

namespace {

// Picks the game's language and country from what the device reports. ChooseLanguage lower-cases
// the device's language and falls back to English, while ChooseCountry looks at the locale's
// country first and turns to the language only when that country is empty. Both compare whole
// codes after a case change and share no state.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string GameMgr::ChooseLanguage(std::string_view deviceLanguage) {
    // The languages that have string tables of their own.
    static constexpr std::array<std::string_view, 8> kept{"id", "ja", "ko", "pt", "ru", "es", "th", "vi"};
    const std::string language = Lower(deviceLanguage);
    // The match is on the whole code: "KO" gives "ko", but "ko-KR" gives "en".
    return std::find(kept.begin(), kept.end(), language) != kept.end() ? language : "en";
}

GameMgr::COUNTRY GameMgr::ChooseCountry(std::string_view localeCountry, std::string_view language) {
    std::string country(localeCountry);
    for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A country that is present decides alone: "US" with language "ja" gives Eng, not Jap.
    if (!country.empty()) {
        if (country == "KR") return COUNTRY::Kor;
        if (country == "JP") return COUNTRY::Jap;
        static constexpr std::array<std::string_view, 6> spanish{"ES", "MX", "AR", "VE", "CO", "CL"};
        if (std::find(spanish.begin(), spanish.end(), country) != spanish.end()) return COUNTRY::Spa;
        return COUNTRY::Eng;
    }
    const std::string lang = Lower(language);
    if (lang == "ja") return COUNTRY::Jap;
    if (lang == "ko") return COUNTRY::Kor;
    if (lang == "es") return COUNTRY::Spa;
    return COUNTRY::Eng;
}

}  // namespace online
