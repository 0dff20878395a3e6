// Nickname characters and the local checks before a nickname goes to the server.
#include "online/account/nickname_rules.h"

#include <algorithm>
#include <array>
#include <utility>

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

std::u32string Decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD);  // not a letter: dropped by the filter
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

bool NicknameRules::Accepts(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9')) return true;
    return std::any_of(kOtherLetters.begin(), kOtherLetters.end(),
                       [c](const auto& range) { return c >= range.first && c <= range.second; });
}

std::string NicknameRules::Filter(std::string_view utf8) {
    std::string out;
    for (char32_t c : Decode(utf8))
        if (Accepts(c)) Append(out, c);
    return out;
}

int NicknameRules::Utf16Length(std::string_view utf8) {
    int units = 0;
    for (char32_t c : Decode(utf8)) units += c >= 0x10000 ? 2 : 1;
    return units;
}

NicknameRules::Verdict NicknameRules::Check(std::string_view nickname, const std::unordered_set<std::string>& filterTable) {
    const int length = Utf16Length(nickname);
    if (length < kMinLength || length > kMaxLength) return Verdict::Count;
    if (filterTable.count(std::string(nickname))) return Verdict::Slang;
    return Verdict::Ok;
}

}  // namespace online
