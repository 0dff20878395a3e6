// Nickname rules on utf8proc.
#include "server/service/nickname_rules.h"

#include <utf8proc.h>

#include <cstdlib>

namespace server {
namespace {

// Walks the text's code points; false at the first invalid sequence.
template <class Visit>
bool ForEachCodePoint(const std::string& text, Visit visit) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t offset = 0;
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    while (offset < size) {
        utf8proc_int32_t cp = 0;
        const auto n = utf8proc_iterate(bytes + offset, size - offset, &cp);
        // utf8proc_iterate returns the bytes consumed, or a negative error. Stopping at 0 or below
        // also keeps the loop from standing still.
        if (n <= 0 || cp < 0) return false;
        visit(cp);
        offset += n;
    }
    return true;
}

bool AsciiLetterOrDigit(utf8proc_int32_t cp) {
    return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9');
}

}  // namespace

std::optional<std::string> NicknameKey(const std::string& nickname) {
    if (!ForEachCodePoint(nickname, [](utf8proc_int32_t) {})) return std::nullopt;
    // utf8proc allocates this buffer with malloc, so it is copied into a string and released with
    // std::free.
    utf8proc_uint8_t* nfc = utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(nickname.c_str()));
    if (!nfc) return std::nullopt;
    std::string key(reinterpret_cast<const char*>(nfc));
    std::free(nfc);
    // Bytes of multi-byte UTF-8 characters are 0x80 or higher, so this folding cannot alter them.
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

Data::ERRORCODE CheckNicknameRules(const std::string& nickname, const std::set<std::string>& filterKeys) {
    int utf16Units = 0;
    bool allowedCharacters = true;
    const bool valid = ForEachCodePoint(nickname, [&](utf8proc_int32_t cp) {
        // Code points above 0xFFFF need a surrogate pair: five of them make 10 units and fit, six
        // make 12 and do not.
        utf16Units += cp > 0xFFFF ? 2 : 1;
        // Only noted here, so that a name failing both rules is reported for its length first.
        if (!AsciiLetterOrDigit(cp) && utf8proc_category(cp) != UTF8PROC_CATEGORY_LO) allowedCharacters = false;
    });
    if (!valid) return Data::ERRORCODE::NICKNAME_SLANG;
    if (utf16Units < 2 || utf16Units > 10) return Data::ERRORCODE::NICKNAME_Count;
    if (!allowedCharacters) return Data::ERRORCODE::NICKNAME_SLANG;
    const auto key = NicknameKey(nickname);
    // The filter entries must already be in NicknameKey form: "ABC" is looked up as "abc", so an
    // upper-case entry would never match.
    if (!key || filterKeys.contains(*key)) return Data::ERRORCODE::NICKNAME_SLANG;
    return Data::ERRORCODE::None;
}

}  // namespace server
