/*
 * Checks the player's settings together with the bit flags they store as text and the keyed hash.
 * Setters limit a value, keep it in memory and write it to the preference store only if it
 * changed; the in-memory store counts its writes, which makes that visible. Construction, Load,
 * Init and InitTouch each bring their own defaults, so the tests run them in sequence on one
 * object and compare memory with store after each step. The flag tests cover indexes and text at
 * the edges of the 32-bit words.
 */
#include <gtest/gtest.h>

#include <limits>

#include "chart/bit_flag.h"
#include "chart/memory_preference_store.h"
#include "chart/play_setting.h"
#include "chart/sip_hash.h"

namespace {
using Data::PlaySetting;
using Utility::BitFlag;
using Utility::MemoryPreferenceStore;

TEST(PlaySetting, SettersLimitAndWriteOnlyChanges) {
    MemoryPreferenceStore store;
    PlaySetting s(store);
    EXPECT_EQ(store.Writes(), 0) << "construction writes nothing";
    // The order of the cases matters, since each must change the current value to cause a write.
    // Speed starts at 300, so 1200 comes first and stores 999; only then does 150, raised to 300,
    // count as a change. NoteSkin and NoteSound take their values without a limit.
    const struct {
        const char* key;
        std::function<void()> set;
        MemoryPreferenceStore::Value stored;
    } cases[] = {
        {"PS_Speed", [&] { s.set_Speed(1200); }, 999},
        {"PS_Speed", [&] { s.set_Speed(150); }, 300},
        {"PS_MissDefence", [&] { s.set_MissDefence(12); }, 10},
        {"PS_MissDefence", [&] { s.set_MissDefence(-3); }, 0},
        {"PS_LuckRise", [&] { s.set_LuckRise(11); }, 10},
        {"PS_SSSReward", [&] { s.set_SSSReward(5); }, 3},
        {"PS_Timing", [&] { s.set_Timing(-700); }, -500.0f},
        {"PS_Timing", [&] { s.set_Timing(12.5f); }, 12.5f},
        {"PS_BtnSize", [&] { s.set_BtnSize(0); }, 0.01f},
        {"PS_BtnSize", [&] { s.set_BtnSize(3); }, 2.0f},
        {"PS_Alpha", [&] { s.set_Alpha(-1); }, 0.01f},
        {"PS_Alpha", [&] { s.set_Alpha(1.5f); }, 1.0f},
        {"PS_MusicSound", [&] { s.set_MusicSound(2); }, 1.0f},
        {"PS_MusicSound", [&] { s.set_MusicSound(-1); }, 0.0f},
        {"PS_EffectSound", [&] { s.set_EffectSound(0.5f); }, 0.5f},
        {"PS_LBtnX", [&] { s.set_LBtnX(0); }, -174.0f},
        {"PS_LBtnY", [&] { s.set_LBtnY(-1000); }, -406.0f},
        {"PS_RBtnX", [&] { s.set_RBtnX(900); }, 800.0f},
        {"PS_RBtnY", [&] { s.set_RBtnY(400); }, 341.0f},
        {"PS_BtnType", [&] { s.set_BtnType(7); }, 1},
        {"PS_PBtnX", [&] { s.set_PBtnX(-300); }, -258.0f},
        {"PS_PBtnY", [&] { s.set_PBtnY(100); }, 100.0f},
        {"PS_PBtnSize", [&] { s.set_PBtnSize(2.5f); }, 2.0f},
        {"PS_NoteSkin", [&] { s.set_NoteSkin(-4); }, -4},
        {"PS_NoteSound", [&] { s.set_NoteSound(40); }, 40},
        {"PS_IsNoteSound", [&] { s.set_IsNoteSound(false); }, false},
        {"PS_PortraitMode", [&] { s.set_IsPortraitMode(true); }, true},
        {"PS_VibrateMode", [&] { s.set_IsVibrateMode(false); }, false},
    };
    for (const auto& c : cases) {
        const int before = store.Writes();
        c.set();
        EXPECT_EQ(store.Writes(), before + 1) << c.key;
        EXPECT_EQ(store.Values().at(c.key), c.stored) << c.key;
        c.set();  // the same value again writes nothing
        EXPECT_EQ(store.Writes(), before + 1) << c.key;
    }
    EXPECT_EQ(s.Speed(), 300);
    EXPECT_EQ(s.Timing(), 12.5f);
    const int before = store.Writes();
    // NaN compares unequal even to itself, so a plain test for change would let it through; the
    // setter must leave both the value and the store alone.
    s.set_Timing(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s.Timing(), 12.5f);
    EXPECT_EQ(store.Writes(), before);
}

TEST(PlaySetting, InitLoadAndConstructionDefaults) {
    MemoryPreferenceStore store;
    PlaySetting s(store);
    EXPECT_EQ(s.Speed(), 300);
    EXPECT_TRUE(s.IsNoteSound());
    EXPECT_TRUE(s.IsVibrateMode());
    EXPECT_EQ(s.PBtnSize(), 0.9f);
    EXPECT_EQ(s.MusicSound(), 0);
    EXPECT_EQ(s.Function.GetString(), "0");

    // Keys absent from the store get Load's own fallbacks, which differ from the constructed
    // values: the note sound goes off, the volumes rise to 0.7 and PBtnSize becomes 1.
    s.Load();  // an empty store
    EXPECT_FALSE(s.IsNoteSound());
    EXPECT_EQ(s.PBtnSize(), 1);
    EXPECT_EQ(s.MusicSound(), 0.7f);
    EXPECT_EQ(s.EffectSound(), 0.7f);
    EXPECT_EQ(s.LBtnX(), -584);
    EXPECT_EQ(s.LBtnY(), -167);
    EXPECT_EQ(s.RBtnX(), 584);
    EXPECT_EQ(s.RBtnY(), -167);
    EXPECT_TRUE(s.IsVibrateMode());
    EXPECT_EQ(store.Writes(), 0);

    // Load takes the stored values as they are, limits or not.
    store.SetInt("PS_Speed", 5000);
    // 18 is 16 + 2, so flags 4 and 1 are on.
    store.SetString("PS_Function", "18");
    store.SetFloat("PS_Timing", -42);
    store.SetBool("PS_PortraitMode", true);
    s.Load();
    EXPECT_EQ(s.Speed(), 5000);
    EXPECT_TRUE(s.Function.Is(1));
    EXPECT_TRUE(s.Function.Is(4));
    EXPECT_EQ(s.Timing(), -42);
    EXPECT_TRUE(s.IsPortraitMode());

    s.set_MissDefence(4);
    s.set_MusicSound(0.2f);
    s.set_PBtnX(10);
    // Taken after the three setters, so the comparison below sees only what Init writes. Speed
    // falls from 5000 to 300 without a write.
    const int writes = store.Writes();
    s.Init();
    EXPECT_EQ(s.Speed(), 300);
    EXPECT_EQ(s.MissDefence(), 0);
    EXPECT_EQ(store.Writes(), writes + 1) << "only MissDefence changed through its setter";
    EXPECT_EQ(s.MusicSound(), 0.2f) << "Init leaves the volumes alone";
    EXPECT_EQ(s.PBtnX(), 0);
    EXPECT_EQ(s.PBtnSize(), 0.9f);
    EXPECT_FALSE(s.IsPortraitMode());
    EXPECT_FALSE(s.Function.Is(1));
    EXPECT_EQ(store.GetFloat("PS_PBtnX", 99), 10) << "Init writes the pad layout only through later setters";

    s.set_LBtnX(-700);
    s.set_Alpha(0.5f);
    // Restores the pad layout and the opacity in one call.
    s.InitTouch();
    EXPECT_EQ(s.LBtnX(), -584);
    EXPECT_EQ(s.Alpha(), 1);
    EXPECT_EQ(s.PBtnSize(), 0.9f);
}

TEST(PlaySetting, SaveCopiesEverythingButTheNoteSoundSwitch) {
    MemoryPreferenceStore storeA, storeB;
    PlaySetting a(storeA), b(storeB);
    b.set_Speed(450);
    b.set_IsNoteSound(false);
    b.set_Timing(30);
    b.set_PBtnSize(1.5f);
    b.set_IsPortraitMode(true);
    b.Function.On(1);
    b.Function.On(3);
    // Copies from b into a and writes to a's store, which is why the two objects need separate
    // stores.
    a.Save(b);
    EXPECT_EQ(a.Speed(), 450);
    EXPECT_TRUE(a.IsNoteSound());
    EXPECT_EQ(a.Timing(), 30);
    EXPECT_EQ(a.PBtnSize(), 1.5f);
    EXPECT_TRUE(a.IsPortraitMode());
    EXPECT_EQ(a.Function, b.Function);
    // Flags 1 and 3 are 2 + 8.
    EXPECT_EQ(storeA.GetString("PS_Function", ""), "10");
    EXPECT_EQ(storeA.GetInt("PS_Speed", 0), 450);
    EXPECT_FALSE(storeA.Has("PS_IsNoteSound"));
}

TEST(BitFlag, BitsAndText) {
    BitFlag flags;
    EXPECT_EQ(flags.MaxIndex(), 32);
    flags.On(0);
    flags.On(2);
    EXPECT_EQ(flags.GetString(), "5");
    BitFlag read;
    read.SetString("5");
    EXPECT_TRUE(read.Is(0));
    EXPECT_TRUE(read.Is(2));
    // Reverse returns the new state of the flag, not the old one.
    EXPECT_TRUE(read.Reverse(1));
    EXPECT_EQ(read.GetString(), "7");
    EXPECT_FALSE(read.Reverse(1));
    // The second Reverse brought the word back to 5. Words are printed as signed numbers and flag
    // 31 is the sign bit: -2147483648 + 5.
    read.On(31);
    EXPECT_EQ(read.GetString(), "-2147483643");

    // An index below zero or at MaxIndex and beyond is ignored: On changes nothing, and Is and
    // Reverse answer false.
    for (int bad : {40, 32, -1, -33}) {
        BitFlag f;
        f.On(bad);
        EXPECT_FALSE(f.Is(bad)) << bad;
        EXPECT_FALSE(f.Reverse(bad)) << bad;
        EXPECT_EQ(f.GetString(), "0") << bad;
    }

    BitFlag wide(40);
    EXPECT_EQ(wide.MaxIndex(), 40);
    // Flag 33 is bit 1 of the second word, hence the 2 after the comma.
    wide.On(33);
    wide.On(0);
    EXPECT_EQ(wide.GetString(), "1,2");
    // The second word has room for flag 40, but the limit is the size asked for. A smaller request
    // is raised to 32, as the next check shows.
    EXPECT_FALSE(wide.Is(40));
    EXPECT_EQ(BitFlag(3).MaxIndex(), 32);
}

TEST(BitFlag, SetStringLeavesWordsItCannotReadUnchanged) {
    // Both words start as 1 and 9, so a 1 or 9 in the result marks a word that was kept. Spaces
    // around a number are accepted and a third number is ignored. Text such as 1.5 or 0x5 is
    // rejected whole, not read up to its first odd character, and so is a number too large for the
    // word.
    const struct {
        const char* text;
        const char* result;
    } cases[] = {{"5,0", "5,0"},   {"7", "7,9"},          {"3,4,8", "3,4"},   {"x,4", "1,4"},       {"2,", "2,9"},
                 {" 6 , -1", "6,-1"}, {"99999999999,3", "1,3"}, {"", "1,9"},   {"1.5,2", "1,2"},     {"0x5,2", "1,2"}};
    for (const auto& c : cases) {
        BitFlag f(64);
        f.SetString("1,9");
        f.SetString(c.text);
        EXPECT_EQ(f.GetString(), c.result) << '"' << c.text << '"';
    }
}

// The reference vectors of the SipHash-2-4 paper: key 00 01 .. 0f.
TEST(SipHash, MatchesTheReferenceVectors) {
    Utility::SipHashKey key{};
    for (int i = 0; i < 16; ++i) key[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    std::string message;
    EXPECT_EQ(Utility::SipHash24(key, message), 0x726fdb47dd0e0e31ull);
    // The first byte appended is zero, so the hash has to go by the string's size and not stop at
    // a terminator.
    for (int i = 0; i < 15; ++i) message += static_cast<char>(i);
    EXPECT_EQ(Utility::SipHash24(key, message), 0xa129ca6149be45e5ull);
    // The same key object comes back on each call, so hashes made with it at different moments of
    // a run can be compared.
    EXPECT_EQ(&Utility::ProcessSipHashKey(), &Utility::ProcessSipHashKey());
}

}  // namespace
