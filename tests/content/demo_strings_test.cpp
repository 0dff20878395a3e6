// The demo string tables under assets/strings: English and Korean hold every key the game looks up
// literally and every key the tables name, with real texts, and with format placeholders the game's
// formatter accepts and fills.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/rhythm_content/source_json.h"
#include "tools/rhythm_content/table_sources.h"

namespace {

namespace fs = std::filesystem;
using rhythm_content::Json;

// Checks the English and Korean string files against three things: a hand-kept list of keys with
// the arguments passed for them, each other, and the text keys named by the quest and shop tables.
// The fixture reads both files anew for each test. Placeholders then pulls the argument numbers
// out of a text, and the tests compare them with the count passed or with the other language. The
// key list mirrors lookups made elsewhere, so a new lookup or a changed argument count needs a
// change here too.
const fs::path kAssets = RHYTHM_ASSETS_DIR;

// A key the game looks up, how many format arguments it passes (0: shown as it is), and who asks.
struct RequiredKey {
    std::string key;
    // A count of 2 allows {0} and {1}. A text may use fewer; a number equal to the count or above
    // it fails.
    int arguments;
    const char* from;
};

std::vector<RequiredKey> RequiredKeys() {
    std::vector<RequiredKey> keys = {
        {"Checking", 4, "maintenance window at sign-in"},
        {"Login Fail.", 0, "games-account sign-in"},
        {"THIS IS A ID YOU CAN USE.", 0, "nickname check"},
        {"Timing.Desc1", 0, "timing calibration, before and after a run"},
        {"Timing.Desc2", 0, "timing calibration, during a run"},
        {"+{0}%", 1, "luck rise label in the stage and the result"},
        {"X{0}", 1, "SSS reward label, quest reward label"},
        {"Level{0}", 1, "result song line"},
        {"SONGSTEP.Single", 0, "result song line"},
        {"SONGSTEP.Double", 0, "result song line"},
        {"Day {0}", 1, "attendance board"},
        {"Shop.LimitCount", 2, "shop item limit label"},
        {"ShopPopup.Desc", 1, "shop buy popup"},
        {"RemainTime {0:00}:{1:00}", 2, "reward ad countdown"},
        {"RemainTime {0}:{1:00}:{2:00}", 3, "reward ad countdown"},
        {"DailyCheckPushTitle", 0, "attendance reminder"},
        {"DailyCheckPushDesc", 0, "attendance reminder"},
        {"QuestPushTitle", 0, "quest reminder"},
        {"QuestPushDesc", 0, "quest reminder"},
        {"Open App", 0, "reminder button"},
        {"UIRewardPopupCount", 1, "reward popup"},
        {"UIRewardPopupCount_LoginEvent", 1, "reward popup"},
        {"UIRewardPopupCount_GetItemEvent", 1, "reward popup"},
        {"UIRewardPopupCount_LevelUpEvent", 1, "reward popup"},
        {"UIRewardPopupCount_ReturnEvent", 1, "reward popup"},
        {"UIRewardPopupCount_Event", 1, "reward popup"},
        {"UIRewardPopupCount_DuplicationSong", 1, "reward popup"},
        {"UIRewardPopupMusic", 1, "reward popup"},
        {"UIRewardPopupMusic_Event", 1, "reward popup"},
        {"UICommonPopup_AskTutorialSkip", 1, "notice popup, confirm mode"},
        {"UICommonPopup_SongFileError", 1, "notice popup, notice mode"},
        {"Finished Download", 0, "start popup repair"},
        {"You have not songlist.", 0, "channel button"},
        {"Next Update", 0, "shop button in an alpha build"},
        {"+{0}Count:{1}", 2, "start popup miss defence"},
        {"+{0}%:{1}", 2, "start popup luck rise"},
        {"+{0}multiple:{1}", 2, "start popup SSS reward"},
        {"NickNameLv", 2, "nickname display"},
        {"Patch.Downloading", 3, "patch progress label: percent, bytes done, bytes in all"},
        {"Patch.Size", 0, "patch size question"},
        {"Patch.Failed", 1, "patch failure, with what failed"},
        {"Popup.Retry", 0, "retry-or-quit popup"},
        {"Popup.Quit", 0, "retry-or-quit popup"},
        {"cancelled", 0, "HTTP client error text"},
        {"cannot create a transfer", 0, "HTTP client error text"},
        {"cannot start the transfer", 0, "HTTP client error text"},
    };
    // Both ends are included: Info_Tip1 to Info_Tip17 here, and Shop.CatDesc_0 to Shop.CatDesc_7
    // below, which is eight keys.
    for (int i = 1; i <= 17; ++i) keys.push_back({"Info_Tip" + std::to_string(i), 0, "loading screen tip"});
    for (int i = 0; i <= 7; ++i) keys.push_back({"Shop.CatDesc_" + std::to_string(i), 0, "shop tab description"});
    for (int status : {400, 403, 404, 429, 500, 502, 503, 504})
        keys.push_back({"status " + std::to_string(status), 0, "HTTP client error text"});
    // Codes are joined to "Error." letter for letter, so the keys in the string files must match
    // the spelling used here.
    for (const char* code :
         {"None", "DB_UPDATEFail", "DB_INSERTFail", "NICKNAME_DUPLICATION", "NICKNAME_SLANG", "DIFFERENT_VERSION", "Unauthorized",
          "HaveNotID", "LOGINFAIL", "LOGINFAIL_GOOGLE", "AlreadyID", "AlreadyGameID", "Different_SKey", "DoubleAccount",
          "UNLOCKSONG_DUPLICATION", "IsDropMusic", "LackOfGoods", "NotFoundPlayerSetting", "DifferentSongIndex",
          "NotRegisteredCoupon", "AlreadyUsedCoupon", "UnlockSongLackOfGoods", "DifferentQuestInfo", "ResetTimeDaily",
          "ResetTimeWeekly", "NotFoundQuestInfo", "LackQuestAmount", "BuyShopLackOfGoods", "BuyShopDBUpdateFail",
          "BuyShopLimitOver", "LimitFreeAdsDate1", "LimitFreeAdsDate2", "NotFoundShopInfo", "NICKNAME_Count",
          "CHECK_MAINTENANCE", "LOGINFAIL_IOS", "LOGINFAIL_Guest", "AlreadyID_Guset", "LinkAccount_iOS", "NotFoundGuestAccount"})
        keys.push_back({std::string("Error.") + code, 0, "server error code"});
    return keys;
}

// Problems are recorded without stopping the test, since a function that returns a value cannot
// use the ASSERT macros. An unreadable file gives an empty map, and a value that is not a text is
// left out, so later checks also report that key as lacking.
std::map<std::string, std::string> ReadStrings(const std::string& code) {
    std::map<std::string, std::string> out;
    auto json = rhythm_content::ReadJsonFile(kAssets / "strings" / (code + ".json"), "strings/" + code + ".json");
    if (!json) {
        ADD_FAILURE() << json.error().message;
        return out;
    }
    for (auto it = json->begin(); it != json->end(); ++it) {
        if (!it->is_string()) ADD_FAILURE() << code << ": " << it.key() << " is not a text";
        else out[it.key()] = it->get<std::string>();
    }
    return out;
}

// The argument numbers a text uses ("{1:00}" uses 1), or an error for a brace the formatter would refuse.
bool Placeholders(const std::string& text, std::set<int>& used, std::string& error) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A good placeholder's closing brace is skipped below, so a '}' met here has no opener.
        // Doubled braces are refused as well; there is no escape for them.
        if (text[i] == '}') {
            error = "a '}' that closes nothing at " + std::to_string(i);
            return false;
        }
        if (text[i] != '{') continue;
        // For "{1:00}" j passes the digit and stops at the ':', leaving number 1.
        std::size_t j = i + 1;
        int number = 0;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') number = number * 10 + (text[j++] - '0');
        // No digit was read, as in "{}" or "{name}".
        if (j == i + 1) {
            error = "a '{' without an argument number at " + std::to_string(i);
            return false;
        }
        // The format part is skipped without being checked. Stopping at a '{' as well makes a
        // nested "{0:{1}}" count as unclosed.
        if (j < text.size() && text[j] == ':')
            while (j < text.size() && text[j] != '}' && text[j] != '{') ++j;
        // Catches the end of the text ("{0") and anything but ':' or '}' after the digits ("{0
        // }").
        if (j >= text.size() || text[j] != '}') {
            error = "an unclosed '{' at " + std::to_string(i);
            return false;
        }
        used.insert(number);
        // Leaves i on the closing brace, and the loop's ++i steps over it; otherwise it would be
        // taken for a stray '}'.
        i = j;
    }
    return true;
}

class DemoStrings : public ::testing::Test {
protected:
    std::map<std::string, std::string> en = ReadStrings("en"), kr = ReadStrings("kr");
};

TEST_F(DemoStrings, BothLanguagesHoldTheSameKeysWithRealTexts) {
    // With both maps empty the loops below would check nothing and pass.
    ASSERT_FALSE(en.empty());
    for (const auto& [key, text] : en) EXPECT_TRUE(kr.count(key)) << "kr lacks " << key;
    for (const auto& [key, text] : kr) EXPECT_TRUE(en.count(key)) << "en lacks " << key;
    for (const auto* table : {&en, &kr})
        for (const auto& [key, text] : *table) {
            EXPECT_FALSE(text.empty()) << key;
            // DBMgr::GetString answers a missing key with the key itself, so such a text would
            // look just like a missing one.
            EXPECT_NE(text, key) << "the text repeats its key";
        }
}

TEST_F(DemoStrings, EveryKeyTheGameLooksUpIsThereWithTheArgumentsItPasses) {
    for (const auto& required : RequiredKeys()) {
        SCOPED_TRACE(required.key + " (" + required.from + ")");
        for (const auto* table : {&en, &kr}) {
            const auto it = table->find(required.key);
            if (it == table->end()) {
                ADD_FAILURE() << (table == &en ? "en" : "kr") << " lacks it";
                // Moves on to the other table instead of ending the test, so one run lists all
                // gaps.
                continue;
            }
            std::set<int> used;
            std::string error;
            if (!Placeholders(it->second, used, error)) {
                ADD_FAILURE() << error;
                continue;
            }
            // Patch.Downloading passes 3 arguments, so {0} to {2} are fine and {3} fails.
            for (int n : used) EXPECT_LT(n, required.arguments) << "{" << n << "} is never passed";
        }
    }
}

TEST_F(DemoStrings, PlaceholdersAreWellFormedAndAgreeBetweenLanguages) {
    for (const auto& [key, english] : en) {
        SCOPED_TRACE(key);
        std::set<int> inEnglish, inKorean;
        std::string error;
        EXPECT_TRUE(Placeholders(english, inEnglish, error)) << "en: " << error;
        // A missing Korean key is already reported by the first test, and at() would throw on it.
        if (!kr.count(key)) continue;
        EXPECT_TRUE(Placeholders(kr.at(key), inKorean, error)) << "kr: " << error;
        // Sets are compared, so word order and repeats may differ between languages: "{1} {0}"
        // agrees with "{0} {1}". Format parts such as ":00" are not compared.
        EXPECT_EQ(inEnglish, inKorean);
    }
}

TEST_F(DemoStrings, EveryTextKeyOfTheTablesIsThere) {
    auto sources = rhythm_content::ReadTableSources(kAssets);
    ASSERT_TRUE(sources) << sources.error().message;
    // Quest titles (Info) and shop names (Name) go into one set, so a key shared by many rows is
    // checked once.
    std::set<std::string> keys;
    for (const auto& [kind, families] : sources->tables.QuestTable.map())
        for (const auto& [family, quests] : families)
            for (const auto& q : quests) keys.insert(q.Info);
    for (const auto& [tab, rows] : sources->tables.ShopTable.map())
        for (const auto& row : rows) keys.insert(row.Name);
    ASSERT_FALSE(keys.empty());
    for (const auto& key : keys) {
        EXPECT_TRUE(en.count(key)) << "en lacks " << key;
        EXPECT_TRUE(kr.count(key)) << "kr lacks " << key;
        // Titles are shown as they are, never as formats.
        std::set<int> used;
        std::string error;
        if (en.count(key)) {
            // A well-formed "{0}" fails here too: these texts get no arguments, so the braces
            // would be shown to the player.
            EXPECT_TRUE(Placeholders(en.at(key), used, error) && used.empty()) << key;
        }
    }
}

}  // namespace
