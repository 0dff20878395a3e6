// The song ring as the screen drives it: opening on the last play's song, turning past the list's end,
// taps, keys, filter changes keeping a position per channel, and the empty ring.
#include "app/select/song_ring.h"

#include <gtest/gtest.h>

#include "tests/app/select/sample_songs.h"

namespace app::select::test {
namespace {

constexpr float kFrame = 1.0f / 60;

bool RunToRest(SongRing& ring) {
    for (int i = 0; i < 600; ++i) {
        if (ring.Step(kFrame)) return true;
    }
    return false;
}

// A table of `count` free songs "s0", "s1", … with levels 1 (even) or 2 (odd).
SongTable FreeSongs(int count) {
    SongTable table;
    for (int i = 0; i < count; ++i) {
        DB::Song song = MakeSong("s" + std::to_string(i), 0, DB::Song::LOCK_TYPE::None, {1 + i % 2});
        table.Add(song.ID, song);
    }
    return table;
}

class SongRingTest : public ::testing::Test {
protected:
    SongTable table = SampleTable();
    UnlockedSongs unlocked = OwnsAll(table);
    SongRing ring;
};

TEST_F(SongRingTest, OpensOnTheLastPlayedSong) {
    ring.Start(table, unlocked, CHANNEL::AllTune, "free1");
    EXPECT_EQ(ring.CurrentChannel(), CHANNEL::AllTune);
    EXPECT_EQ(ring.CurrentLevel(), 0);
    EXPECT_EQ(ring.MaxSongListCount(), 7);
    EXPECT_EQ(ring.CurrentSongIndex(), "free1");
    EXPECT_EQ(ring.CardSongIndex(1), "orig");
    EXPECT_EQ(ring.CardSongIndex(23), "drop");

    SongRing other;
    other.Start(table, unlocked, CHANNEL::Shoes, "no such song");  // unknown: the channel's first song
    EXPECT_EQ(other.CurrentSongIndex(), "shoe");
    SongRing bad;
    bad.Start(table, unlocked, static_cast<CHANNEL>(9), "shoe");  // unknown channel: all songs
    EXPECT_EQ(bad.CurrentChannel(), CHANNEL::AllTune);
    EXPECT_EQ(bad.CurrentSongIndex(), "shoe");
}

TEST(SongRingLoopTest, TurningPastTheEndLoopsForAnyListLength) {
    for (int count : {1, 2, 23, 24, 25, 60}) {
        SCOPED_TRACE(count);
        const SongTable table = FreeSongs(count);
        const UnlockedSongs none;
        SongRing ring;
        ring.Start(table, none, CHANNEL::FreeTune, "s" + std::to_string(count - 1));
        // Forwards twice round the ring by keys: the song after the last is the first.
        for (int turn = 1; turn <= 48; ++turn) {
            ring.KeyRight();
            ASSERT_TRUE(RunToRest(ring));
            ASSERT_EQ(ring.FrontCard(), turn % 24);
            ASSERT_EQ(ring.CurrentSongListIndex(), (count - 1 + turn) % count) << "turn " << turn;
            ASSERT_EQ(ring.CardSongIndex(ring.FrontCard()), ring.CurrentSongIndex());
        }
        // And backwards by a long drag: each card passing the front becomes current on the way.
        ring.DragStart();
        for (int i = 0; i < 36; ++i) ring.Drag(15 / ring.Motion().ScrollSpeed());  // one card back per step
        ring.DragEnd(0);
        ASSERT_TRUE(RunToRest(ring));
        EXPECT_EQ(ring.FrontCard(), WrapIndex(48 - 36, 24));
        EXPECT_EQ(ring.CurrentSongListIndex(), WrapIndex(count - 1 + 48 - 36, count));
    }
}

TEST_F(SongRingTest, TapBringsTheCardToTheFrontTheShortWay) {
    const SongTable many = FreeSongs(40);
    const UnlockedSongs none;
    // Cards 11 and 12 places ahead are not filled yet: they are filled as the ring turns towards them.
    for (int k : {1, 5, 10, 11, 12, -1, -5, -11}) {
        SCOPED_TRACE(k);
        SongRing r;
        r.Start(many, none, CHANNEL::AllTune, "s20");
        const int card = r.Layout().CardAt(r.FrontCard(), k);
        EXPECT_EQ(r.TapTurn(card), k);
        r.SetSelect(card);
        EXPECT_FLOAT_EQ(r.Motion().Target(), 15.0f * static_cast<float>(k));
        float furthest = 0;
        for (int i = 0; i < 600 && r.Motion().IsMoving(); ++i) {
            r.Step(kFrame);
            furthest = std::max(furthest, std::fabs(r.Motion().Angle()));
        }
        EXPECT_LE(furthest, std::fabs(15.0f * static_cast<float>(k)) + 1e-3f);  // never the long way round
        EXPECT_EQ(r.FrontCard(), card);
        EXPECT_EQ(r.CurrentSongIndex(), "s" + std::to_string(20 + k));
        EXPECT_EQ(r.CurrentSongListIndex(), 20 + k);
    }
}

TEST_F(SongRingTest, StopTurnsBackToTheFrontCard) {
    ring.Start(table, unlocked, CHANNEL::AllTune, "free2");
    ring.DragStart();
    ring.Drag(-60);  // 6 degrees at the starting speed: the front card stays
    ring.StopMoveScroll();
    EXPECT_FLOAT_EQ(ring.Motion().Target(), 0);
    EXPECT_TRUE(RunToRest(ring));
    EXPECT_EQ(ring.CurrentSongIndex(), "free2");
}

TEST_F(SongRingTest, ChannelKeepsItsOwnPositionWrappedToItsCount) {
    ring.Start(table, unlocked, CHANNEL::AllTune, "dropOrig");  // position 6 of 7
    ASSERT_TRUE(ring.SetChangeLevel(7));
    EXPECT_EQ(ring.MaxSongListCount(), 2);
    EXPECT_EQ(ring.CurrentSongListIndex(), 0);  // 6 mod 2
    EXPECT_TRUE(ring.SetChangeChannel(CHANNEL::Drop));
    EXPECT_EQ(ring.CurrentLevel(), 0);  // the level filter resets with the channel
    EXPECT_EQ(ring.CurrentSongIndex(), "drop");
    ring.KeyRight();
    ASSERT_TRUE(RunToRest(ring));
    EXPECT_EQ(ring.CurrentSongIndex(), "dropOrig");
    EXPECT_TRUE(ring.SetChangeChannel(CHANNEL::AllTune));
    EXPECT_EQ(ring.CurrentSongListIndex(), 0);  // the position left at level 7
    EXPECT_TRUE(ring.SetChangeChannel(CHANNEL::Drop));
    EXPECT_EQ(ring.CurrentSongIndex(), "dropOrig");
    EXPECT_FALSE(ring.SetChangeChannel(CHANNEL::Drop));
    EXPECT_FALSE(ring.SetChangeChannel(CHANNEL::Max));
    // No card keeps a position of an earlier, longer list.
    for (int card = 0; card < 24; ++card) EXPECT_LT(ring.CardSongPosition(card), ring.MaxSongListCount());
}

TEST_F(SongRingTest, UpAndDownWalkTheLevelsThatOccur) {
    ring.Start(table, unlocked, CHANNEL::AllTune, "");
    std::vector<int> up;
    while (ring.LevelUp()) up.push_back(ring.CurrentLevel());
    EXPECT_EQ(up, (std::vector<int>{1, 3, 5, 7, 9, 12, 15, 20}));
    EXPECT_EQ(ring.CurrentSongIndex(), "orig");
    std::vector<int> down;
    while (ring.LevelDown()) down.push_back(ring.CurrentLevel());
    EXPECT_EQ(down, (std::vector<int>{15, 12, 9, 7, 5, 3, 1, 0}));
    EXPECT_FALSE(ring.SetChangeLevel(0));
    EXPECT_FALSE(ring.SetChangeLevel(31));
    EXPECT_TRUE(ring.SetChangeLevel(2));  // a level no song has: an empty ring, a level panel unchanged
    EXPECT_TRUE(ring.IsEmpty());
    EXPECT_TRUE(ring.LevelUp());
    EXPECT_EQ(ring.CurrentLevel(), 3);
}

TEST_F(SongRingTest, ChannelSongCountsForTheButtons) {
    const UnlockedSongs none;
    ring.Start(table, none, CHANNEL::AllTune, "");
    EXPECT_EQ(ring.ChannelSongCount(CHANNEL::Drop), 0);
    EXPECT_EQ(ring.ChannelSongCount(CHANNEL::KVOriginal), 2);
    EXPECT_EQ(SongRing{}.ChannelSongCount(CHANNEL::AllTune), 0);  // before Start
}

TEST(SongRingEmptyTest, AnEmptyRingTurnsAndReportsNoSong) {
    const SongTable empty;
    const UnlockedSongs none;
    SongRing ring;
    ring.Start(empty, none, CHANNEL::AllTune, "s1");
    EXPECT_TRUE(ring.IsEmpty());
    EXPECT_EQ(ring.CurrentSongIndex(), std::nullopt);
    EXPECT_EQ(ring.CurrentSongListIndex(), 0);
    EXPECT_TRUE(ring.LevelsShown().empty());
    EXPECT_FALSE(ring.LevelUp());
    ring.KeyRight();
    EXPECT_TRUE(RunToRest(ring));
    ring.DragStart();
    ring.Drag(-500);
    ring.DragEnd(-40);
    EXPECT_TRUE(RunToRest(ring));
    ring.SetSelect(7);
    EXPECT_TRUE(RunToRest(ring));
    ring.SetCurrentIndex(-3);
    EXPECT_EQ(ring.FrontCard(), 21);
    for (int card = -1; card <= 24; ++card) EXPECT_EQ(ring.CardSongIndex(card), std::nullopt);
    EXPECT_EQ(ring.CurrentSongIndex(), std::nullopt);

    // A channel with no songs in an otherwise full table: the same.
    const SongTable table = SampleTable();
    SongRing drop;
    drop.Start(table, none, CHANNEL::Drop, "drop");
    EXPECT_TRUE(drop.IsEmpty());
    EXPECT_TRUE(drop.SetChangeChannel(CHANNEL::GoldShoes));
    EXPECT_EQ(drop.CurrentSongIndex(), "gold");
    EXPECT_TRUE(drop.SetChangeChannel(CHANNEL::Drop));
    EXPECT_EQ(drop.CurrentSongIndex(), std::nullopt);
}

}  // namespace
}  // namespace app::select::test
