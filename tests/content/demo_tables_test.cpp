// The demo game tables under assets/: they read and pass the builder's checks with the demo songs, keep the
// rules both the game and the server rely on, name only icons the artwork draws, and load in the server
// from the server tables the builder makes of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "content/db_tables.h"
#include "server/config/game_tables.h"
#include "tests/content/temp_folder.h"
#include "tools/rhythm_content/song_source.h"
#include "tools/rhythm_content/source_names.h"
#include "tools/rhythm_content/table_sources.h"

namespace {

namespace fs = std::filesystem;
using DB::Quest;
using DB::REWARD_TYPE;
using DB::Song;

// Loads the demo tables and songs through the builder's own readers and checks them as data.
// LoadDemo does the reading on first use and keeps the result for the whole run; DemoTables ends a
// test early if that load failed and otherwise gives it a const view of the shared tables. The
// tests follow the tables along their way: source rows, the file the game reads, and the JSON the
// server loads. The ShopSource test stands apart and feeds small shop files of its own to the same
// reader.
const fs::path kAssets = RHYTHM_ASSETS_DIR;

// The tables with the songs in, as the builder has them before it checks them.
struct Demo {
    rhythm_content::TableSources sources;
    std::string error;
};

const Demo& LoadDemo() {
    // The static is filled once, by the first caller. A failed read returns early with `error` set
    // and the tables empty or partly filled, so `error` has to be looked at first.
    static const Demo demo = [] {
        Demo d;
        auto sources = rhythm_content::ReadTableSources(kAssets);
        if (!sources) {
            d.error = sources.error().message;
            return d;
        }
        d.sources = std::move(*sources);
        std::vector<std::string> folders;
        for (const auto& entry : fs::directory_iterator(kAssets / "songs"))
            if (entry.is_directory()) folders.push_back(entry.path().filename().string());
        // Directory order is unspecified; sorting adds the songs in the same order on every
        // machine.
        std::sort(folders.begin(), folders.end());
        for (const auto& folder : folders) {
            auto song = rhythm_content::ReadSongSource(kAssets / "songs" / folder, "songs/" + folder);
            if (!song) {
                d.error = song.error().message;
                return d;
            }
            // Songs come from their own folders, so they are put into SongTable here; the
            // attendance, quest and channel tests look them up there.
            d.sources.tables.SongTable.Add(song->song.ID, song->song);
        }
        return d;
    }();
    return demo;
}

class DemoTables : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to judge
    // half-loaded tables.
    void SetUp() override { ASSERT_EQ(LoadDemo().error, ""); }
    // Bound before SetUp runs, which is fine even after a failed load: it refers to the static
    // inside LoadDemo, which lives until the program ends.
    const content::DBTables& t = LoadDemo().sources.tables;
};

// The reward types that are amounts, as opposed to a song. Shop prices must be one of these four.
bool IsGoods(REWARD_TYPE type) {
    return type == REWARD_TYPE::GoldShoes || type == REWARD_TYPE::Shoes || type == REWARD_TYPE::RainbowShoes ||
           type == REWARD_TYPE::PP;
}

TEST_F(DemoTables, PassTheBuildersChecksAndSurviveTheTablesFile) {
    ASSERT_TRUE(rhythm_content::CheckTables(LoadDemo().sources)) << rhythm_content::CheckTables(LoadDemo().sources).error().message;
    // Through the file the game reads, season-song rows keep category 7, a code outside the category names.
    auto bytes = content::WriteDBTables(t, LoadDemo().sources.filterOrder);
    ASSERT_TRUE(bytes) << bytes.error().message;
    auto read = content::ReadDBTables(*bytes, "db");
    ASSERT_TRUE(read) << read.error().message;
    ASSERT_TRUE(read->ShopTable.ContainsKey(7));
    // Compared as a number because 7 has no enumerator to compare with.
    for (const auto& row : read->ShopTable[7]) EXPECT_EQ(static_cast<int>(row.Category), 7) << "shop row " << row.ID;
    EXPECT_EQ(read->SongTable.size(), t.SongTable.size());
    EXPECT_EQ(read->DailyCheckTable.size(), t.DailyCheckTable.size());
}

TEST_F(DemoTables, DailyAndWeeklyFamiliesAreNumberedAndFamilyOneCountsTheOthers) {
    for (Quest::KIND kind : {Quest::KIND::Daily, Quest::KIND::Weekly}) {
        SCOPED_TRACE(DB::EnumName(kind));
        const auto* found = t.QuestTable.map().Find(kind);
        ASSERT_TRUE(found);
        const auto& families = *found;
        std::int32_t expected = 1;
        // Demands family numbers 1, 2, 3 and so on in map order, with no gap. That also makes
        // begin() below family 1.
        for (const auto& [family, quests] : families) EXPECT_EQ(family, expected++);
        const Quest& head = families.begin()->second.front();
        const auto others = static_cast<std::int32_t>(families.size()) - 1;
        EXPECT_EQ(head.Type, Quest::TYPE::QuestFamilyClear);
        EXPECT_GE(head.Value, 1);
        // The head family does not count itself. With six families there are five others, so a
        // target of 6 could not be reached.
        EXPECT_LE(head.Value, others);
        EXPECT_EQ(head.MainQuest, 0) << "the bonus family is the tab's top slot";
    }
}

TEST_F(DemoTables, EachFamilyIsOneChainOfOneTypeWithGrowingTargets) {
    for (const auto& [kind, families] : t.QuestTable.map())
        for (const auto& [family, quests] : families) {
            SCOPED_TRACE(DB::EnumName(kind) + " family " + std::to_string(family));
            // The server counts a family by its first row's type and walks NextQuest from the first row.
            std::map<std::int32_t, const Quest*> byId;
            // Points into the shared tables, which do not change. If two rows had one ID the later
            // would replace the earlier, and the size check at the end would then fail.
            for (const auto& q : quests) byId[q.ID] = &q;
            std::set<std::int32_t> visited;
            const Quest* q = &quests.front();
            // Starting at 0 makes the first target at least 1, and each later one must be strictly
            // larger than the one before.
            std::int32_t previousTarget = 0;
            while (q) {
                EXPECT_EQ(q->Type, quests.front().Type) << "quest " << q->ID;
                EXPECT_GT(q->Value, previousTarget) << "quest " << q->ID;
                EXPECT_GT(q->RewardValue, 0) << "quest " << q->ID;
                EXPECT_TRUE(IsGoods(q->RewardMainType) || q->RewardMainType == REWARD_TYPE::Music) << "quest " << q->ID;
                previousTarget = q->Value;
                // Without this a NextQuest pointing back into the chain would keep the loop going
                // for ever, as the checks above do not stop it.
                if (!visited.insert(q->ID).second) {
                    ADD_FAILURE() << "quest " << q->ID << " closes a loop";
                    break;
                }
                // The search covers this family alone, so 0, an unknown ID or a quest of another
                // family all end the chain.
                const auto next = byId.find(q->NextQuest);
                q = next == byId.end() ? nullptr : next->second;
            }
            EXPECT_EQ(visited.size(), quests.size()) << "a row the chain never reaches";
        }
}

TEST_F(DemoTables, EveryCountedQuestTypeAppearsAndEverySSSLevelHasAChart) {
    using T = Quest::TYPE;
    std::set<T> present;
    std::set<std::int32_t> sssLevels;
    bool musicReward = false;
    for (const auto& [kind, families] : t.QuestTable.map())
        for (const auto& [family, quests] : families) {
            // The first row speaks for its family; the chain test above holds all its rows to one
            // type.
            present.insert(quests.front().Type);
            const auto type = static_cast<std::int32_t>(quests.front().Type);
            // Codes 101 to 130 carry a chart level: 105 stands for level 5. The codes themselves
            // need not be named in the list below.
            if (type > 100 && type <= 130) sssLevels.insert(type - 100);
            for (const auto& q : quests) musicReward = musicReward || q.RewardMainType == REWARD_TYPE::Music;
        }
    for (T type : {T::QuestClear, T::QuestFamilyClear, T::PlayClearCount, T::AGradeCount, T::AAGradeCount, T::AAAGradeCount,
                   T::SGradeCount, T::SSGradeCount, T::SSSGradeCount, T::GameOverCount, T::LevelUpCount, T::CheckDailyCount,
                   T::UnlockSongCount, T::ShoesGetCount, T::ShoesUsedCount, T::ADSCount})
        EXPECT_TRUE(present.count(type)) << DB::EnumName(type);
    EXPECT_GE(sssLevels.size(), 2u);
    EXPECT_TRUE(musicReward);
    // A level-N SSS quest only counts single charts of level N: without one it could never be done.
    std::set<std::int32_t> singleLevels;
    for (const auto& [id, song] : t.SongTable)
        if (const auto* levels = song.Levels->Find(Song::STEP::Single))
            for (auto level : *levels) singleLevels.insert(level);
    for (auto level : sssLevels) EXPECT_TRUE(singleLevels.count(level)) << "no single chart of level " << level;
}

TEST_F(DemoTables, ShopRowsSitInTheTabsTheGameShowsAndCoverEveryLimit) {
    std::set<DB::Shop::LIMITTYPE> limits;
    std::set<REWARD_TYPE> payTypes;
    for (const auto& [tab, rows] : t.ShopTable.map()) {
        EXPECT_TRUE(tab == 1 || tab == 2 || tab == 7) << "tab " << tab << " has no handler in the game";
        for (const auto& row : rows) {
            SCOPED_TRACE("shop row " + std::to_string(row.ID));
            limits.insert(row.LimitType);
            payTypes.insert(row.PayType);
            EXPECT_TRUE(IsGoods(row.PayType));
            EXPECT_GT(row.PayValue, 0);
            // The low four bits are what counts: a value of 0x10 is not zero, yet would show the
            // row to nobody.
            EXPECT_NE(row.Destination & 0xF, 0) << "no country sees it";
            EXPECT_GT(row.RewardValue1, 0);
            if (row.LimitType != DB::Shop::LIMITTYPE::Unlimited) {
                EXPECT_GE(row.LimitCount, 1);
            }
            EXPECT_TRUE(t.ResourcePathTable.ContainsKey(row.ImageID)) << row.ImageID;
            // The season tab shows songs: its rows are category 7 and sell a song first.
            const bool season = static_cast<int>(row.Category) == 7;
            // Works both ways: a category 7 row outside tab 7 fails, and so does another category
            // inside it.
            EXPECT_EQ(season, tab == 7);
            if (season) {
                EXPECT_EQ(row.RewardMainType1, REWARD_TYPE::Music);
            }
        }
    }
    EXPECT_EQ(limits.size(), 4u);
    // Prices were held to the four goods types above, so four different ones means each is used at
    // least once.
    EXPECT_EQ(payTypes.size(), 4u);
}

TEST_F(DemoTables, ItemRowsLevelCurveAndAttendanceDays) {
    ASSERT_EQ(t.CheerTable.size(), 3u);
    // Rows expected for kinds 0, 1 and 2, in that order.
    const std::size_t rows[3] = {10, 10, 3};
    for (std::int32_t kind = 0; kind < 3; ++kind) {
        const auto* found = t.CheerTable.Find(kind);
        ASSERT_TRUE(found) << "kind " << kind;
        const auto& cheers = *found;
        ASSERT_EQ(cheers.size(), rows[kind]) << "kind " << kind;
        std::int32_t n = 1, previousPrice = 0, previousEffect = 0;
        for (const auto& [count, row] : cheers) {
            // n walks along with the map, so the counts must run 1, 2, 3 without a gap.
            EXPECT_EQ(count, n);
            if (kind == 0) {
                EXPECT_EQ(row.Effect_Value, n) << "miss defence charges";
            }
            EXPECT_GT(row.Effect_Value, previousEffect);
            // Compares whole rows, not the price per item: three items must cost more than two,
            // and the first row more than nothing.
            EXPECT_GT(row.PP, previousPrice) << "the price of " << n << " items";
            previousPrice = row.PP;
            previousEffect = row.Effect_Value;
            ++n;
        }
    }

    ASSERT_EQ(t.ExpTable.size(), 99u);
    for (std::size_t i = 0; i < t.ExpTable.size(); ++i) {
        // Index and level are one apart: row 0 is level 1 and row 98 is level 99.
        EXPECT_EQ(t.ExpTable[i].Level, static_cast<std::int32_t>(i + 1));
        if (i > 0) {
            // Totals must rise strictly. GetLevelExp takes the first row above the player's total,
            // so a level whose total equalled the one before could not be reached.
            EXPECT_GT(t.ExpTable[i].TotalExp - t.ExpTable[i - 1].TotalExp, 0);
        }
        EXPECT_GT(t.ExpTable[i].DropRate, 0.f);
        EXPECT_LT(t.ExpTable[i].DropRate, 0.2f) << "a fraction of the plays";
    }

    std::vector<std::int32_t> days, expected;
    for (const auto& [day, row] : t.DailyCheckTable) {
        days.push_back(day);
        EXPECT_TRUE(IsGoods(row.ItemMainType)) << "day " << day;
        EXPECT_GT(row.ItemValue, 0) << "day " << day;
        EXPECT_TRUE(t.ResourcePathTable.ContainsKey(row.ImageID)) << row.ImageID;
    }
    // Days 21 and 42 are left out, which leaves 60 - 2 = 58 rows, the number the server test
    // expects in `check`.
    for (std::int32_t n = 1; n <= 60; ++n)
        if (n % 21 != 0) expected.push_back(n);
    // Comparing whole vectors catches missing and extra days, and days out of order too.
    EXPECT_EQ(days, expected);

    std::vector<std::int32_t> cycles;
    for (const auto& [cycle, row] : t.DailyCheckSongTable) {
        cycles.push_back(cycle);
        EXPECT_EQ(row.ItemMainType, REWARD_TYPE::Music);
        EXPECT_TRUE(t.SongTable.ContainsKey(row.ItemSubType)) << row.ItemSubType;
    }
    EXPECT_EQ(cycles, (std::vector<std::int32_t>{1, 2}));
}

// Which songs a channel lists for a player who has unlocked `unlocked`.
bool Shows(int channel, const Song& song, bool unlocked) {
    // Channel is a set of bits, and 0 means free. Bit 4 hides a song from channel 0 until it is
    // unlocked, and channel 4 lists such songs once they are.
    const int bits = song.Channel;
    switch (channel) {
    case 0: return (bits & 4) == 0 || unlocked;
    case 1: return bits == 0 || unlocked;
    case 4: return (bits & 4) != 0 && unlocked;
    // Channels 2, 3 and 5 test the bits 1, 2 and 8, whether the song is unlocked or not: for
    // channel 5 the shift is 5 - 2 = 3, giving 8.
    default: return (bits & (1 << (channel - 2))) != 0;
    }
}

TEST_F(DemoTables, SongsFillEveryChannelAndEveryLockType) {
    std::set<Song::LOCK_TYPE> locks;
    for (const auto& [id, song] : t.SongTable) {
        locks.insert(song.LockType);
        // A new player's free channel lists only songs that really are free.
        if (song.Channel == 0) {
            EXPECT_EQ(song.LockType, Song::LOCK_TYPE::None) << id;
        }
        EXPECT_LT(static_cast<int>(song.Version), static_cast<int>(Song::VERSION::Max)) << id;
    }
    // The number of different lock types the songs must use between them, None included.
    EXPECT_EQ(locks.size(), 7u);
    for (int channel = 0; channel <= 5; ++channel) {
        int withUnlocks = 0, fresh = 0;
        for (const auto& [id, song] : t.SongTable) {
            // Each true adds 1. The first count takes a player who has unlocked everything, the
            // second one who has unlocked nothing.
            withUnlocks += Shows(channel, song, true);
            fresh += Shows(channel, song, false);
        }
        EXPECT_GT(withUnlocks, 0) << "channel " << channel;
        // Channel 4 lists unlocked songs alone, so for a new player it is empty by its own rule.
        if (channel != 4) {
            EXPECT_GT(fresh, 0) << "channel " << channel << " is empty for a new player";
        }
    }
    // Daily songs are never sold: attendance must give every one of them.
    std::set<std::string> attendanceSongs;
    for (const auto& [cycle, row] : t.DailyCheckSongTable) attendanceSongs.insert(row.ItemSubType);
    for (const auto& [id, song] : t.SongTable)
        if (song.LockType == Song::LOCK_TYPE::Daily) {
            EXPECT_TRUE(attendanceSongs.count(id)) << id;
        }
}

TEST_F(DemoTables, ResourcePathsNameTheDrawnIconsAndTheLoadingPictures) {
    const std::set<std::string> icons = {
        "icon_quest_play", "icon_quest_grade", "icon_quest_clear", "icon_quest_unlock", "icon_quest_shoes",
        "icon_quest_ads", "icon_quest_attend", "icon_quest_level", "icon_shop_goldshoes_1", "icon_shop_goldshoes_2",
        "icon_shop_goldshoes_3", "icon_shop_shoes_1", "icon_shop_shoes_2", "icon_shop_rbshoes", "icon_shop_pp",
        "icon_shop_song", "icon_shop_package", "icon_check_goldshoes", "icon_check_shoes", "icon_check_rbshoes",
        "icon_check_pp", "icon_check_song"};
    std::set<std::string> used;
    for (const auto& [kind, families] : t.QuestTable.map())
        for (const auto& [family, quests] : families)
            for (const auto& q : quests) used.insert(q.ImageID);
    for (const auto& [tab, rows] : t.ShopTable.map())
        for (const auto& row : rows) used.insert(row.ImageID);
    for (const auto& [day, row] : t.DailyCheckTable) used.insert(row.ImageID);
    for (const auto& [cycle, row] : t.DailyCheckSongTable) used.insert(row.ImageID);
    std::set<std::string> paths;
    // Rows hold a key, and ResourcePathTable turns it into a path. Several keys may share one
    // path, since paths are gathered in a set.
    for (const auto& key : used) {
        const DB::ResourcePath* row = t.ResourcePathTable.Find(key);
        ASSERT_TRUE(row) << key;
        paths.insert(row->Path);
    }
    // Equality checks both directions: a path outside the list fails, and so does a listed icon
    // that no row uses.
    EXPECT_EQ(paths, icons);

    ASSERT_EQ(t.LoadingTable.size(), 3u);
    std::set<std::string> pictures;
    for (const auto& loading : t.LoadingTable) {
        EXPECT_NE(loading.Destination & 0xF, 0);
        const DB::ResourcePath* row = t.ResourcePathTable.Find(loading.ImageNo);
        ASSERT_TRUE(row) << loading.ImageNo;
        // The game opens the common bundle named by Path and shows its picture of the same name.
        EXPECT_TRUE(rhythm_content::IsCommonBundleName(row->Path)) << row->Path;
        pictures.insert(row->Path);
    }
    EXPECT_EQ(pictures, (std::set<std::string>{"loading_1", "loading_2", "loading_3"}));
}

// The game tests season-song rows for category 7, which no category name has: shop.json gives it as a
// number, and only that number.
TEST(ShopSource, CategorySevenIsTheOneNumberAShopRowMayGive) {
    // 6 is refused although "SeasonSong" reads as 6, because a category that has a name must be
    // given by it. 7.5 shows that a fraction is not cut down to 7.
    const struct {
        const char* category;
        const char* error;  // "" when the row reads
        int read;
    } cases[] = {
        {"7", "", 7},
        {"\"SeasonSong\"", "", 6},
        {"\"GoldShoes\"", "", 0},
        {"6", "tables/shop.json: [0].Category: the one number allowed is 7", 0},
        {"7.5", "tables/shop.json: [0].Category: the one number allowed is 7", 0},
        {"\"Season\"", "tables/shop.json: [0].Category: unknown name \"Season\"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        content_test::TempFolder temp;
        // Tab stays 7 in all cases, so a row is found under tab 7 whatever its Category. The
        // folder holds no other table, so the cases that read also show that the rest may be
        // absent.
        temp.Write("tables/shop.json", std::string(R"([{"Tab": 7, "ID": 1, "Category": )") + c.category +
                                           R"(, "PayType": "PP", "PayValue": 10}])");
        auto sources = rhythm_content::ReadTableSources(temp.path());
        if (*c.error) {
            ASSERT_FALSE(sources);
            // Compares the beginning of the message, which may go on after the expected text.
            EXPECT_EQ(sources.error().message.rfind(c.error, 0), 0u) << sources.error().message;
            continue;
        }
        ASSERT_TRUE(sources) << sources.error().message;
        EXPECT_EQ(static_cast<int>(sources->tables.ShopTable[7].front().Category), c.read);
        // The server's JSON must carry the same number the game's table holds, or the two would
        // sort the row differently.
        EXPECT_EQ(rhythm_content::ServerTables(*sources, "v")["shop"][0]["Category"], c.read);
    }
}

TEST_F(DemoTables, TheServerLoadsTheServerTablesMadeFromThem) {
    content_test::TempFolder temp;
    const fs::path file = temp.path() / "server-tables.json";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the server's loader opens it.
    std::ofstream(file) << rhythm_content::ServerTables(LoadDemo().sources, "1-demo").dump();
    const auto tables = server::LoadGameTables(file.string());
    ASSERT_TRUE(tables) << tables.error().message;
    EXPECT_EQ(tables.value().songs.size(), t.SongTable.size());
    EXPECT_EQ(tables.value().check.size(), 58u);
    EXPECT_EQ(tables.value().cheers[0].size(), 10u);
    // A season row, to show that category 7 survives the server's loader as well, although it has
    // no name.
    const server::ShopRow* season = tables.value().FindShop(701);
    ASSERT_TRUE(season);
    EXPECT_EQ(season->category, 7);
    EXPECT_EQ(season->tab, 7);
    EXPECT_TRUE(tables.value().filterNames.count("admin"));
}

}  // namespace
