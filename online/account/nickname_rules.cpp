// Nickname characters and the local checks before a nickname goes to the server.
#include "online/account/nickname_rules.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/text/utf8.h"

namespace online {

namespace {

// Blocks of Unicode category Lo (other letter) that players type: the scripts without case. Marks,
// digits and symbols inside these blocks are left out, so a range starts and ends on letters.
constexpr std::array<std::pair<char32_t, char32_t>, 27> kOtherLetters{{
    {0x05D0, 0x05EA},  // Hebrew
    {0x0620, 0x063F}, {0x0641, 0x064A},  // Arabic (0x0640, the tatweel, is Lm)
    {0x0904, 0x0939},  // Devanagari
    {0x0E01, 0x0E30}, {0x0E32, 0x0E33}, {0x0E40, 0x0E45},  // Thai
    {0x0E81, 0x0EB0},  // Lao
    {0x1100, 0x11FF},  // Hangul Jamo
    {0x3041, 0x3096}, {0x309F, 0x309F},  // Hiragana
    {0x30A1, 0x30FA}, {0x30FF, 0x30FF},  // Katakana
    {0x3105, 0x312F},  // Bopomofo
    {0x3131, 0x318E},  // Hangul compatibility Jamo
    {0x31F0, 0x31FF},  // Katakana phonetic extensions
    {0x3400, 0x4DBF},  // CJK extension A
    {0x4E00, 0x9FFF},  // CJK unified ideographs
    {0xA960, 0xA97C},  // Hangul Jamo extended A
    {0xAC00, 0xD7A3},  // Hangul syllables
    {0xD7B0, 0xD7C6}, {0xD7CB, 0xD7FB},  // Hangul Jamo extended B
    {0xF900, 0xFA6D},  // CJK compatibility ideographs
    {0xFF66, 0xFF6F}, {0xFF71, 0xFF9D},  // half-width katakana (0xFF70 is Lm)
    {0xFFA0, 0xFFDC},  // half-width Hangul
    {0x20000, 0x2A6DF},  // CJK extension B
}};

}  // namespace

bool NicknameRules::Accepts(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9')) return true;
    return std::any_of(kOtherLetters.begin(), kOtherLetters.end(),
                       [c](const auto& range) { return c >= range.first && c <= range.second; });
}

std::string NicknameRules::Filter(std::string_view utf8) {
    std::u32string kept;
    for (char32_t c : engine::DecodeUtf8(utf8))
        if (Accepts(c)) kept.push_back(c);
    return engine::EncodeUtf8(kept);
}

int NicknameRules::Utf16Length(std::string_view utf8) {
    int units = 0;
    for (char32_t c : engine::DecodeUtf8(utf8)) units += c >= 0x10000 ? 2 : 1;
    return units;
}

NicknameRules::Verdict NicknameRules::Check(std::string_view nickname, const std::unordered_set<std::string>& filterTable) {
    const int length = Utf16Length(nickname);
    if (length < kMinLength || length > kMaxLength) return Verdict::Count;
    if (filterTable.count(std::string(nickname))) return Verdict::Slang;
    return Verdict::Ok;
}

}  // namespace online
