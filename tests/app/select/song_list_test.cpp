// Which songs each channel lists, in the table's order, for a new player and for one who owns every
// song; the level filter; the icon names.
#include "app/select/song_list.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

#include "tests/app/select/sample_songs.h"

namespace app::select::test {
namespace {

using Names_t = std::vector<std::string>;

// Checks the two steps that build a song list, and the icon lookups, against a small sample table.
// BuildBaseSongList turns the table, the owned songs and a channel into an ordered list;
// FilterByLevel narrows that list and also reports the songs it skipped and the levels that occur.
// Names are compared as vectors, so order counts as much as membership. Each case here pairs a
// channel with the list for a player who owns nothing and for one who owns every song.
struct ChannelCase {
    CHANNEL channel;
    Names_t newPlayer;
    Names_t richPlayer;
};

TEST(SongListTest, ChannelsForANewAndARichPlayer) {
    const SongTable table = SampleTable();
    const UnlockedSongs none;
    const UnlockedSongs all = OwnsAll(table);
    // Owning drop and dropOrig adds them to AllTune, and owning everything grows FreeTune from
    // three songs to all eight. KVOriginal lists dropOrig even when it is not owned. Max and a
    // value outside the enum give an empty list.
    const std::vector<ChannelCase> cases = {
        {CHANNEL::AllTune, {"free2", "shoe", "gold", "free1", "orig", "noSingle"},
         {"free2", "shoe", "gold", "drop", "free1", "orig", "dropOrig", "noSingle"}},
        {CHANNEL::FreeTune, {"free2", "free1", "noSingle"},
         {"free2", "shoe", "gold", "drop", "free1", "orig", "dropOrig", "noSingle"}},
        {CHANNEL::Shoes, {"shoe", "orig"}, {"shoe", "orig"}},
        {CHANNEL::GoldShoes, {"gold"}, {"gold"}},
        {CHANNEL::Drop, {}, {"drop", "dropOrig"}},
        {CHANNEL::KVOriginal, {"orig", "dropOrig"}, {"orig", "dropOrig"}},
        {CHANNEL::Max, {}, {}},
        {static_cast<CHANNEL>(-1), {}, {}},
    };
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.channel));
        EXPECT_EQ(Names(BuildBaseSongList(table, none, c.channel)), c.newPlayer);
        EXPECT_EQ(Names(BuildBaseSongList(table, all, c.channel)), c.richPlayer);
    }
}

TEST(SongListTest, EntriesShareTheSongsLevels) {
    const SongTable table = SampleTable();
    const auto list = BuildBaseSongList(table, {}, CHANNEL::GoldShoes);
    ASSERT_EQ(list.size(), 1u);
    // Compares pointers, not contents: the entry must hold the table's own Levels object, so a
    // copy with equal levels would fail.
    EXPECT_EQ(list[0].Levels.get(), table.Find("gold")->Levels.get());
}

TEST(SongListTest, LevelFilterUsesSingleChartsOnly) {
    const SongTable table = SampleTable();
    const auto base = BuildBaseSongList(table, OwnsAll(table), CHANNEL::AllTune);
    const std::vector<std::pair<int, Names_t>> cases = {
        {0, {"free2", "shoe", "gold", "drop", "free1", "orig", "dropOrig"}},  // noSingle: never listed
        {7, {"free2", "drop"}},  // gold and noSingle have 7 only as a double chart
        {12, {"gold"}},
        {2, {}},
        {31, {}},
    };
    for (const auto& [level, names] : cases) {
        SCOPED_TRACE(level);
        const LevelFilterResult r = FilterByLevel(base, level);
        EXPECT_EQ(Names(r.songList), names);
        EXPECT_EQ(r.skipped, Names_t{"noSingle"});  // and logged
        // The same set is expected whatever level is asked for, even 31, so it reflects the whole
        // base list and not the filtered songs. The extra parentheses keep the macro from
        // splitting at the commas.
        EXPECT_EQ(r.levelsShown, (std::set<int>{1, 3, 5, 7, 9, 12, 15, 20}));
    }
}

TEST(SongListTest, ASongWithoutSingleChartsIsLoggedByName) {
    const SongTable table = SampleTable();
    std::vector<std::string> lines;
    // The sink captures lines by reference, so the previous sink must go back before lines leaves
    // scope, or a later log call would write to a dead vector.
    engine::LogSink previous = engine::SetLogSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    FilterByLevel(BuildBaseSongList(table, {}, CHANNEL::FreeTune), 0);
    engine::SetLogSink(previous);
    EXPECT_EQ(lines, Names_t{"!!! baseSongList : !Levels.ContainsKey(DB.Song.STEP.Single) noSingle"});
}

TEST(SongListTest, EmptyTablesGiveEmptyLists) {
    const SongTable empty;
    EXPECT_TRUE(BuildBaseSongList(empty, {}, CHANNEL::AllTune).empty());
    const LevelFilterResult r = FilterByLevel({}, 0);
    EXPECT_TRUE(r.songList.empty());
    EXPECT_TRUE(r.levelsShown.empty());
}

TEST(SongListTest, IconNames) {
    const std::vector<std::pair<CHANNEL, std::string>> channels = {
        {CHANNEL::AllTune, "channel_icon_alltune"}, {CHANNEL::FreeTune, "channel_icon_freetune"},
        {CHANNEL::Shoes, "channel_icon_shoe"}, {CHANNEL::GoldShoes, "channel_icon_goldshoeshoe"},
        {CHANNEL::Drop, "channel_icon_drop"}, {CHANNEL::KVOriginal, "channel_icon_origin"},
        {CHANNEL::Max, ""}, {static_cast<CHANNEL>(-3), ""}};
    for (const auto& [channel, name] : channels) EXPECT_EQ(GetChannelIconString(channel), name);
    // Levels 1 to 30 are padded to two digits, so 9 gives 09. Anything outside falls back to the
    // All icon, whereas an unknown channel gives an empty name.
    const std::vector<std::pair<int, std::string>> levels = {{1, "channel_level_01"}, {9, "channel_level_09"},
        {10, "channel_level_10"}, {30, "channel_level_30"}, {0, "channel_level_All"}, {31, "channel_level_All"},
        {-1, "channel_level_All"}};
    for (const auto& [level, name] : levels) EXPECT_EQ(GetLevelIconString(level), name);
}

}  // namespace
}  // namespace app::select::test
