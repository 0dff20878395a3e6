// What a nickname may hold: typed characters pass when they are ASCII letters or digits, or letters of
// scripts without case (Hangul, kana, CJK ideographs and the like: Unicode category Lo); everything
// else (spaces, punctuation, symbols, accented Latin letters) is dropped as it is typed. A nickname
// is then 2 to 10 UTF-16 units long (as the server counts) and not in the filter table.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace online {

class NicknameRules {
public:
    enum class Verdict { Ok, Count, Slang };
    static constexpr int kMinLength = 2;
    static constexpr int kMaxLength = 10;

    static bool Accepts(char32_t c);
    // Only the characters that Accepts, in order.
    static std::string Filter(std::string_view utf8);
    static int Utf16Length(std::string_view utf8);
    static Verdict Check(std::string_view nickname, const std::unordered_set<std::string>& filterTable);
};

}  // namespace online
