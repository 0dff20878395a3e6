// A card's lock display and what a tap on it does, for each lock type and file state; its texts.
#include "app/select/card_lock.h"

#include <gtest/gtest.h>

#include "tests/app/select/sample_songs.h"

namespace app::select::test {
namespace {

using L = DB::Song::LOCK_TYPE;

// One row of the table: the song's lock type, whether the player has unlocked it, its file flags,
// the expected display, and the action of a tap when the card is at the front.
struct LockCase {
    L type;
    bool unlocked;
    CardFiles files;
    CardLock expected;
    CardTap tapAtFront;
};

TEST(CardLockTest, LockDisplayAndTap) {
    const CardLock clear{};
    const CardLock download{false, false, LockIcon::None, true, true};
    // Every locked card looks the same apart from its icon, and it does not ask for a download as
    // well.
    auto locked = [](LockIcon icon) { return CardLock{true, true, icon, false, false}; };
    // Which file flag counts depends on the lock. A free song needs the first, so type 42 with
    // only the second still asks for a download; an unlocked song needs the second. A locked song
    // ignores both, as GoldShoes shows. RainbowShoes and PP are locked but have no icon.
    const std::vector<LockCase> cases = {
        {L::None, false, {true, false}, clear, CardTap::OpenStartPopup},
        {L::None, false, {false, false}, download, CardTap::OpenDownloadPopup},  // free, music missing
        {static_cast<L>(6), false, {true, false}, clear, CardTap::OpenStartPopup},  // unknown type: free
        {static_cast<L>(42), false, {false, true}, download, CardTap::OpenDownloadPopup},
        {L::GoldShoes, false, {true, true}, locked(LockIcon::GoldShoes), CardTap::OpenUnlockPopup},
        {L::Shoes, false, {}, locked(LockIcon::Shoes), CardTap::OpenUnlockPopup},
        {L::Drop, false, {}, locked(LockIcon::Drop), CardTap::OpenUnlockPopup},
        {L::Daily, false, {}, locked(LockIcon::Daily), CardTap::OpenUnlockPopup},
        {L::RainbowShoes, false, {}, locked(LockIcon::None), CardTap::OpenUnlockPopup},
        {L::PP, false, {}, locked(LockIcon::None), CardTap::OpenUnlockPopup},
        {L::Shoes, true, {false, true}, clear, CardTap::OpenStartPopup},
        // Unlocked but its download not recorded (or recorded for another revision): download again.
        {L::Shoes, true, {true, false}, download, CardTap::OpenDownloadPopup},
        {L::Drop, true, {true, false}, download, CardTap::OpenDownloadPopup},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        DB::Song song = MakeSong("s", 0, c.type, {1});
        const CardLock lock = EvaluateCardLock(song, c.unlocked, c.files);
        EXPECT_EQ(lock, c.expected);
        EXPECT_EQ(TapAction(true, lock), c.tapAtFront);
        // A card away from the front is only turned to, whatever its lock, so no popup opens from
        // the side.
        EXPECT_EQ(TapAction(false, lock), CardTap::TurnToCard);
    }
}

TEST(CardLockTest, TextsInTheDeviceLanguage) {
    DB::Song song = MakeSong("s1", 0, L::None, {1});
    song.Bpm = "not a tempo";  // shown as stored, never read as a number here
    const CardTexts eng = MakeCardTexts(song, false);
    EXPECT_EQ(eng.title, "s1 title");
    EXPECT_EQ(eng.artist, "s1 artist");
    EXPECT_EQ(eng.bpm, "BPM not a tempo");
    // The flag picks the Korean title and artist.
    const CardTexts kor = MakeCardTexts(song, true);
    EXPECT_EQ(kor.title, "s1 제목");
    EXPECT_EQ(kor.artist, "s1 가수");
}

TEST(CardLockTest, CoverShrinksWithProgress) {
    // The cover is 1 - progress / 100, held between 0 and 1: 25 gives 0.75 and 140 gives 0. A NaN
    // counts as no progress and leaves the card fully covered.
    EXPECT_FLOAT_EQ(CoverClipping(0), 1);
    EXPECT_FLOAT_EQ(CoverClipping(25), 0.75f);
    EXPECT_FLOAT_EQ(CoverClipping(100), 0);
    EXPECT_FLOAT_EQ(CoverClipping(140), 0);
    EXPECT_FLOAT_EQ(CoverClipping(-5), 1);
    EXPECT_FLOAT_EQ(CoverClipping(std::numeric_limits<float>::quiet_NaN()), 1);
}

}  // namespace
}  // namespace app::select::test
