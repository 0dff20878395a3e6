// Nickname rules: UTF-16 length, allowed characters, filter, and the comparison key.
#include "server/service/nickname_rules.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "server/config/game_tables.h"

namespace {

using Data::ERRORCODE;

TEST(NicknameRules, LengthCharactersAndFilterInTheGamesOrder) {
    const std::set<std::string> filter = {"badword"};
    const struct {
        const char* nick;
        ERRORCODE expected;
    } cases[] = {
        {"ab", ERRORCODE::None},
        {"abcdefghij", ERRORCODE::None},
        {"\xEA\xB0\x80\xEB\x82\x98", ERRORCODE::None},           // two Hangul syllables (Lo)
        {"\xE3\x81\x82\xE3\x81\x84" "12", ERRORCODE::None},      // kana and digits
        {"a", ERRORCODE::NICKNAME_Count},
        {"abcdefghijk", ERRORCODE::NICKNAME_Count},
        {"", ERRORCODE::NICKNAME_Count},
        {"\xF0\xA0\x80\x80\xF0\xA0\x80\x80\xF0\xA0\x80\x80\xF0\xA0\x80\x80\xF0\xA0\x80\x80" "a",
         ERRORCODE::NICKNAME_Count},                             // five supplementary Lo = 10 units, + 1
        {"ab cd", ERRORCODE::NICKNAME_SLANG},
        {"ab_cd", ERRORCODE::NICKNAME_SLANG},
        {"ab\"cd", ERRORCODE::NICKNAME_SLANG},
        {"\xEF\xBC\x91\xEF\xBC\x92", ERRORCODE::NICKNAME_SLANG}, // full-width digits are Nd, not Lo
        {"\xC3\xA9t\xC3\xA9", ERRORCODE::NICKNAME_SLANG},        // Latin letters with accents are Ll
        {"ab\xFF", ERRORCODE::NICKNAME_SLANG},                   // not UTF-8
        {"BadWord", ERRORCODE::NICKNAME_SLANG},
        {"BadWord2", ERRORCODE::None},                           // the filter matches whole names
    };
    for (const auto& c : cases) EXPECT_EQ(server::CheckNicknameRules(c.nick, filter), c.expected) << c.nick;
}

TEST(NicknameRules, KeyFoldsAsciiCaseAndComposes) {
    EXPECT_EQ(server::NicknameKey("AbC"), server::NicknameKey("abc"));
    // A decomposed Hangul syllable (two jamo) composes to the same key as the precomposed one.
    EXPECT_EQ(server::NicknameKey("\xE1\x84\x80\xE1\x85\xA1"), server::NicknameKey("\xEA\xB0\x80"));
    EXPECT_FALSE(server::NicknameKey("\xC0\xAF"));
}

}  // namespace


namespace {

TEST(NicknameRules, TheContentBuildsFilterListRefusesThoseNamesInAnyCase) {
    const auto path = std::filesystem::temp_directory_path() / ("rhythm-tables-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << R"({"version":"t-42","songs":[],"filter":["admin","GM"]})";
    const auto tables = server::LoadGameTables(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(tables) << tables.error().message;
    EXPECT_EQ(tables.value().version, "t-42");
    EXPECT_EQ(server::CheckNicknameRules("ADMIN", tables.value().filterNames), Data::ERRORCODE::NICKNAME_SLANG);
    EXPECT_EQ(server::CheckNicknameRules("gm", tables.value().filterNames), Data::ERRORCODE::NICKNAME_SLANG);
    EXPECT_EQ(server::CheckNicknameRules("admin2", tables.value().filterNames), Data::ERRORCODE::None);
}

}  // namespace
