// The account flows' rules: the client version, the maintenance window in the player's zone, the
// nickname filter and checks, the consent, and the content address.
#include <gtest/gtest.h>

#include <chrono>

#include "online/account/client_version.h"
#include "online/account/consent_rules.h"
#include "online/account/content_address.h"
#include "online/account/maintenance_window.h"
#include "online/account/nickname_rules.h"
#include "tests/support/memory_preferences.h"

namespace online {
namespace {

using namespace std::chrono_literals;

// The rows agree with a number made by reading the digits with the dots taken out, so "1.0.8"
// gives 108 and "2.0.0" gives 200. Text with a letter, with no digit at all, or too large for an
// int gives no number, and no number is too old even for server version 1. Equal versions are not
// too old.
TEST(ClientVersionTest, TheVersionTextAsTheServersNumber) {
    const struct {
        const char* text;
        std::optional<int> number;
        int server;
        bool tooOld;
    } cases[] = {
        {"1.0.8", 108, 108, false},
        {"1.0.9", 109, 108, false},
        {"1.2", 12, 108, true},  // fewer parts read as a smaller number
        {"1.0.7", 107, 108, true},
        {"2.0.0", 200, 108, false},
        {"1.0.8-beta", std::nullopt, 108, true},  // unreadable counts as too old, and does not throw
        {"", std::nullopt, 1, true},
        {"...", std::nullopt, 1, true},
        {"99999999999", std::nullopt, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ClientVersion::Number(c.text), c.number);
        EXPECT_EQ(ClientVersion::TooOld(c.text, c.server), c.tooOld);
    }
}

// The start and end texts are clock times at UTC+9, which is why the 9h rows come back unchanged.
// For the 1h row, 23:30 is 14:30 UTC and so 15:30 for the player, and 2:00 is 17:00 UTC and so
// 18:00.
TEST(MaintenanceWindowTest, ShownInThePlayersZoneWithItsWholeOffset) {
    // The fixed moment is 03:00 UTC, noon at UTC+9, so the result does not hang on the day the
    // test runs.
    const auto now = std::chrono::sys_days{std::chrono::year{2027} / 1 / 2} + 3h;
    const struct {
        std::chrono::minutes zone;
        const char* start;
        const char* end;
        MaintenanceTimes shown;
    } cases[] = {
        {9h, "23:30", "2:00", {23, 30, 2, 0}},
        {1h, "23:30", "2:00", {15, 30, 18, 0}},
        {-5h, "23:30", "2:00", {9, 30, 12, 0}},
        {5h + 30min, "23:30", "2:00", {20, 0, 22, 30}},  // half an hour is not dropped
        {9h, "00:00", "23:59", {0, 0, 23, 59}},
        {-10h, "1:15", "9:45", {6, 15, 14, 45}},  // before the day in the server's zone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone.count());
        const auto shown = MaintenanceWindow::Local(c.start, c.end, engine::TimeZone::Fixed(c.zone), now);
        ASSERT_TRUE(shown);
        EXPECT_EQ(*shown, c.shown);
    }
    // The ":00" form pads the minutes to two digits, so a minute of 0 shows as "00".
    EXPECT_EQ(MaintenanceWindow::Message("{0}:{1:00} - {2}:{3:00}", {15, 30, 18, 0}), "15:30 - 18:00");
    // An hour may have one digit, as "2:00" does, but minutes need two, so "7:5" is refused. Hours
    // stop at 23 and minutes at 59. The end is good in each call, so the refusal comes from the
    // start alone.
    for (const char* bad : {"", "24:00", "7", "7:5", "ab:cd", "12:60", "-1:00", "123:00"})
        EXPECT_FALSE(MaintenanceWindow::Local(bad, "2:00", engine::TimeZone::Utc(), now)) << bad;
}

// Filter drops the characters it does not allow and keeps the rest in order, so a bad character
// shortens the text instead of refusing it: "x!y?z" becomes "xyz".
TEST(NicknameRulesTest, TypedCharactersAreFiltered) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"Player01", "Player01"},
        {"한글닉네임", "한글닉네임"},
        {"かなカナ漢字", "かなカナ漢字"},
        {"a b\tc\nd", "abcd"},
        {"\"*./:;<>\\^_`|", ""},
        {"café", "caf"},  // an accented Latin letter has case: not a Lo letter
        {"x!y?z", "xyz"},
        {"ー", ""},  // the prolonged sound mark is Lm
    };
    for (const auto& c : cases) EXPECT_EQ(NicknameRules::Filter(c.typed), c.kept) << c.typed;
}

// A nickname is 2 to 10 units long, both ends included: "ab" and the ten letters up to "j" pass,
// "a" and the eleven up to "k" give Count. The word table matters only for a length that fits.
TEST(NicknameRulesTest, LengthAndFilterTable) {
    const std::unordered_set<std::string> filter{"badword", "나쁜말"};
    const struct {
        const char* nick;
        NicknameRules::Verdict verdict;
    } cases[] = {
        {"a", NicknameRules::Verdict::Count},
        {"ab", NicknameRules::Verdict::Ok},
        {"abcdefghij", NicknameRules::Verdict::Ok},
        {"abcdefghijk", NicknameRules::Verdict::Count},
        {"한글열자까지가능해요", NicknameRules::Verdict::Ok},  // ten syllables, ten UTF-16 units
        {"badword", NicknameRules::Verdict::Slang},
        {"나쁜말", NicknameRules::Verdict::Slang},
        {"badwords", NicknameRules::Verdict::Ok},  // the whole nickname must be in the table
        {"", NicknameRules::Verdict::Count},
    };
    for (const auto& c : cases) EXPECT_EQ(NicknameRules::Check(c.nick, filter), c.verdict) << c.nick;
    // The four bytes are one character, U+20000, which UTF-16 writes as a surrogate pair. Counting
    // characters would give 1 and counting bytes 4.
    EXPECT_EQ(NicknameRules::Utf16Length("\xF0\xA0\x80\x80"), 2);  // beyond the basic plane: two units
}

// The first two marks are required and the third is free, but its choice is still stored.
TEST(ConsentRulesTest, BothRequiredMarksAndStoredOnlyOnConfirm) {
    const struct {
        std::array<bool, 3> marks;
        bool confirms;
    } cases[] = {
        {{true, true, false}, true},
        {{true, true, true}, true},
        {{true, false, true}, false},  // 1 and 3 only
        {{false, true, true}, false},
        {{false, false, false}, false},
    };
    for (const auto& c : cases) {
        // A new store for each row keeps an earlier row's consent from making Given true.
        test::MemoryPreferences store;
        EXPECT_EQ(ConsentRules::Confirm(c.marks, store), c.confirms);
        EXPECT_EQ(ConsentRules::Given(store), c.confirms);
        // The default of -1 tells "nothing written" from a stored 0. A refused confirm must leave
        // -1, while a confirm without the third mark writes 0.
        EXPECT_EQ(store.GetInt("Agreement3", -1), c.confirms ? (c.marks[2] ? 1 : 0) : -1);
    }
    // The address is the base, "policy", the number and a language ending, "kr" for true and "en"
    // for false. Nothing is put between base and name, so the base brings its own slash.
    EXPECT_EQ(ConsentRules::PolicyUrl("https://example.test/", 2, true), "https://example.test/policy2kr");
    EXPECT_EQ(ConsentRules::PolicyUrl("https://example.test/", 3, false), "https://example.test/policy3en");
}

// Make adds the content number and a slash to the base, so 3 gives ".../3/". Plain http passes
// only for the loopback host and only with the flag set. The host must match whole:
// "127.0.0.1.evil.test" merely starts like the loopback and is refused. An https base also fails
// with no host or with ".." in its path.
TEST(ContentAddressTest, OnlyHttpsOrTheLoopbackOfATest) {
    const struct {
        const char* cdn;
        bool loopbackAllowed;
        const char* address;  // null: refused
    } cases[] = {
        {"https://cdn.example.test/", false, "https://cdn.example.test/3/"},
        {"http://cdn.example.test/", true, nullptr},
        {"http://127.0.0.1:8080/content/", false, nullptr},
        {"http://127.0.0.1:8080/content/", true, "http://127.0.0.1:8080/content/3/"},
        {"http://127.0.0.1.evil.test/", true, nullptr},
        {"content/", false, nullptr},
        {"ftp://cdn.example.test/", false, nullptr},
        {"https://", false, nullptr},
        {"https://cdn.example.test/../", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cdn);
        const auto address = ContentAddress::Make(c.cdn, 3, c.loopbackAllowed);
        if (c.address) {
            ASSERT_TRUE(address) << address.error().message;
            EXPECT_EQ(*address, c.address);
        } else {
            EXPECT_FALSE(address);
        }
    }
}

}  // namespace
}  // namespace online
