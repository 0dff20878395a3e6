// The start popup's rules: speed steps, the function captions and their ticker, the chart chooser,
// the item panel, the music bundle check and the popup's scale by the screen's shape.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/start/bundle_integrity.h"
#include "app/start/chart_chooser.h"
#include "app/start/function_captions.h"
#include "app/start/function_ticker.h"
#include "app/start/item_panel.h"
#include "app/start/popup_scale.h"
#include "app/start/speed_step.h"
#include "app/start/start_popup_icons.h"
#include "engine/codec/md5.h"
#include "tests/support/memory_preferences.h"
#include "tests/app/start/temp_folder.h"

namespace app::test {
namespace {

TEST(SpeedStep, StepsStayInRangeAndAreStored) {
    // Speeds stay within 300 to 999, and a step past an end stops there instead of being refused:
    // 995 + 10 = 1005 becomes 999, and 300 - 100 = 200 becomes 300. The last column is the text
    // Change() returns for the label.
    const struct {
        int start, delta, speed;
        const char* text;
    } cases[] = {
        {300, -10, 300, "300"}, {300, -100, 300, "300"}, {995, +10, 999, "999"}, {950, +100, 999, "999"},
        {300, +1, 301, "301"},  {500, -100, 400, "400"}, {999, -10, 989, "989"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.delta));
        ::test::MemoryPreferences prefs;
        // Made anew for each case together with its store, so a speed stored by one case cannot
        // show up in the next.
        Data::PlaySetting setting(prefs);
        setting.set_Speed(c.start);
        EXPECT_EQ(SpeedStep::Change(setting, c.delta), c.text);
        EXPECT_EQ(setting.Speed(), c.speed);
        EXPECT_EQ(prefs.GetInt("PS_Speed", Data::PlaySetting::DefaultSpeed), c.speed);  // 300 is never written
    }
}

TEST(FunctionCaptions, OffRemovesOneCaptionAndReopeningListsEachActiveFunctionOnce) {
    const std::array<std::string, 5> captions{"Reverse", "Random", "Sparkle", "No guide", "Stealth"};
    Utility::BitFlag bits(32);
    FunctionCaptions list;
    // Toggle() changes the bit and the caption list together and returns the new state: true for
    // on, false for off.
    EXPECT_TRUE(list.Toggle(bits, 0, captions[0]));
    EXPECT_TRUE(list.Toggle(bits, 2, captions[2]));
    EXPECT_FALSE(list.Toggle(bits, 0, captions[0]));
    EXPECT_EQ(list.list(), std::vector<std::string>{"Sparkle"});
    // Bits 0 and 2 were set, 1 + 4 = 5, and turning bit 0 off again leaves 4.
    EXPECT_EQ(bits.GetString(), "4");

    // Turned on in another order, then the popup opens again: bit order, each once.
    EXPECT_TRUE(list.Toggle(bits, 4, captions[4]));
    EXPECT_TRUE(list.Toggle(bits, 1, captions[1]));
    EXPECT_EQ(list.list(), (std::vector<std::string>{"Sparkle", "Stealth", "Random"}));
    // The bits decide the new list, not the order of the taps: bits 1, 2 and 4 are set, so
    // captions 1, 2 and 4 follow in that order. What was in the list before is dropped, so nothing
    // appears twice.
    list.Rebuild(bits, captions);
    EXPECT_EQ(list.list(), (std::vector<std::string>{"Random", "Sparkle", "Stealth"}));

    // Bits past the five buttons are not the popup's.
    EXPECT_FALSE(list.Toggle(bits, 5, "x"));
    // The false returned above could also mean "turned off", so the bit itself is read to show
    // that the call changed nothing.
    EXPECT_FALSE(bits.Is(5));
}

TEST(FunctionTicker, LabelsPassingTheLeftEdgeTakeTheNextCaptionAndJump) {
    FunctionTicker ticker;
    // Two labels 110 apart. The ticker works on these plain positions and texts, so the test needs
    // no scene.
    std::vector<FunctionTicker::Line> lines{{0, ""}, {110, ""}};
    const std::vector<std::string> captions{"A", "B", "C"};
    // Hands out the captions from the first one on, and the steps below continue the count from
    // there.
    ticker.Reset(lines, captions);
    EXPECT_EQ(lines[0].text, "A");
    EXPECT_EQ(lines[1].text, "B");

    ticker.Step(lines, captions, 1.0f);  // 0 → -100, 110 → 10: nothing passes -110
    EXPECT_FLOAT_EQ(lines[0].x, -100);
    EXPECT_EQ(lines[0].text, "A");
    ticker.Step(lines, captions, 0.2f);  // -120 → 100, takes caption 1
    // The jump is 220, twice the spacing, and is added to where the label really is: -120 + 220 =
    // 100. The other label is at -10, so the gap stays 110 however long the step was.
    EXPECT_FLOAT_EQ(lines[0].x, 100);
    EXPECT_EQ(lines[0].text, "B");
    EXPECT_EQ(ticker.showFunctionIndex(), 1);
    ticker.Step(lines, captions, 1.21f);  // line 1: -10 - 121 = -131 → 89, caption 2
    EXPECT_EQ(lines[1].text, "C");
    EXPECT_EQ(ticker.showFunctionIndex(), 2);

    // The list shrank under the index: the next caption is still one of the list's.
    const std::vector<std::string> one{"Z"};
    ticker.Step(lines, one, 2.0f);
    EXPECT_EQ(ticker.showFunctionIndex(), 0);
    EXPECT_EQ(lines[0].text, "Z");

    // Nothing to show: nothing moves, the labels are blank after a reset.
    const float x = lines[0].x;
    ticker.Step(lines, {}, 5.0f);
    // At 100 units a second this step would have been 500 units, so an unchanged x shows that an
    // empty list stops the movement itself.
    EXPECT_FLOAT_EQ(lines[0].x, x);
    ticker.Reset(lines, {});
    EXPECT_EQ(lines[0].text, "");
}

// An empty vector leaves its kind out of the map altogether, so "double only" means that there is
// no Single entry, not an empty one.
DB::Song SongWith(std::vector<int> single, std::vector<int> dbl) {
    DB::Song song;
    song.ID = "s010";
    if (!single.empty()) (*song.Levels)[DB::Song::STEP::Single] = std::move(single);
    if (!dbl.empty()) (*song.Levels)[DB::Song::STEP::Double] = std::move(dbl);
    return song;
}

// Positions count the singles first and then the doubles. With four singles, position 5 is double
// number 5 - 4 = 1, level 9. With two charts in all, position 5 is past the end and the last one,
// position 1, is taken. Type is 0 for single and 1 for double.
TEST(ChartChooser, ChoosesTheRememberedPositionOrTheLastChart) {
    const struct {
        const char* name;
        std::vector<int> single, dbl;
        int remembered;
        int type, level, slots;
    } cases[] = {
        {"4 single + 3 double, position 5: second double", {2, 4, 6, 8}, {5, 9, 13}, 5, 1, 9, 7},
        {"position 0: first single", {2, 4, 6, 8}, {5, 9, 13}, 0, 0, 2, 7},
        {"2 charts, position 5: the last", {3}, {7}, 5, 1, 7, 2},
        {"double only, position 1", {}, {6, 12}, 1, 1, 12, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Data::PlaySong current;
        current.LevelListIndex = c.remembered;
        const auto slots = ChartChooser::Choose(SongWith(c.single, c.dbl), {}, current);
        EXPECT_EQ(static_cast<int>(slots.size()), c.slots);
        EXPECT_EQ(current.Type, c.type);
        EXPECT_EQ(current.Level, c.level);
        // A slot's index is its place in the joined row and does not start again at the first
        // double.
        for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i].index, static_cast<int>(i));
        // The remembered position itself is kept for the next song.
        EXPECT_EQ(current.LevelListIndex, c.remembered);
    }
    // A song without charts changes nothing.
    Data::PlaySong current;
    // Values a default record would not have, so that a reset to the defaults would be noticed.
    current.Type = 1;
    current.Level = 9;
    EXPECT_TRUE(ChartChooser::Choose(SongWith({}, {}), {}, current).empty());
    EXPECT_EQ(current.Level, 9);
}

TEST(ChartChooser, GradesSpritesAndScrolling) {
    ChartChooser::BestScores best;
    online::MyBestScore& record = best["s010"];
    record.SongIndex = "s010";
    // Scores are found by StepLevel, not by the key 0 they are added under: the single of level 4
    // is the second chart, and it is the one that gets grade 9.
    record.InfoList[DB::Song::STEP::Single].Add(0, {.StepLevel = 4, .Score = 900000, .Accuracy = 97, .Grade = 9});
    record.InfoList[DB::Song::STEP::Double].Add(0, {.StepLevel = 9, .Score = 500000, .Accuracy = 80, .Grade = 4});

    Data::PlaySong current;
    const auto slots = ChartChooser::Choose(SongWith({2, 4}, {9}), best, current);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].grade, 0);  // no item for that level
    EXPECT_EQ(slots[1].grade, 9);
    EXPECT_EQ(slots[2].grade, 4);
    EXPECT_EQ(ChartChooser::BestGrade(best, "s999", 0, 4), 0);  // no record

    // Grades 1 to 10 have a sprite of their own. Zero means not played, and values outside the
    // range, such as 11 and -1, fall back to the same "new" sprite.
    const std::pair<int, const char*> grades[] = {{0, "score_new"}, {1, "score_f"},    {5, "score_a"},
                                                  {7, "score_aaa"}, {10, "score_sss"}, {11, "score_new"}, {-1, "score_new"}};
    for (const auto& [grade, sprite] : grades) EXPECT_EQ(ChartChooser::GradeSprite(grade), sprite) << grade;
    EXPECT_EQ(ChartChooser::BallSprite(0, false), "stepball_red");
    EXPECT_EQ(ChartChooser::BallSprite(1, true), "stepball_green_select");
    EXPECT_EQ(ChartChooser::LevelText(7), "07");
    EXPECT_EQ(ChartChooser::LevelText(17), "17");
    // Five charts fit in the row, so scrolling starts with the sixth.
    EXPECT_FALSE(ChartChooser::Scrolls(5));
    EXPECT_TRUE(ChartChooser::Scrolls(6));

    current.Type = 1;
    current.Level = 9;
    // Kind and level must both agree. The second slot differs only in its kind, the third value,
    // and the same level number is then not enough.
    EXPECT_TRUE(ChartChooser::IsSelected({2, 0, 1, 9}, current));
    EXPECT_FALSE(ChartChooser::IsSelected({2, 0, 0, 9}, current));
}

// Cheer rows: kind → count → {Effect_Value, PP}.
ItemPanel::CheerTable Cheers() {
    ItemPanel::CheerTable table;
    // The effect is one more than the count, so a mix-up of the two shows in the results: the row
    // for 2 holds effect 3 and 200 PP.
    for (int n = 1; n <= 3; ++n) table[0].Add(n, {n + 1, n * 100});  // miss defence: 3 rows
    for (int n = 1; n <= 5; ++n) table[1].Add(n, {n * 5, n * 50});    // luck rise: 5 rows
    return table;                                                      // no SSS reward rows
}

// Stands in for the text lookup and returns the key itself, so the expected strings below contain
// keys such as "Count" and do not depend on a language.
std::string Echo(const std::string& key) { return key; }

TEST(ItemPanel, ShowingTheItemsAppliesTogglesAndTableLimitsButKeepsTheChosenCounts) {
    ::test::MemoryPreferences prefs;
    Data::PlaySetting setting(prefs);
    setting.set_MissDefence(2);
    setting.set_LuckRise(4);
    setting.set_SSSReward(2);
    ItemPanel::SetChecked(prefs, ItemPanel::Item::MissDefence, true);
    ItemPanel::SetChecked(prefs, ItemPanel::Item::SSSReward, true);
    // Luck rise is not checked: showing the panel takes none and stores that.

    const auto cheers = Cheers();
    // Sets the limits from the table and clears the counts of unchecked items. The counts above
    // have to be set before it, and the checks below depend on the limits it leaves.
    ItemPanel::Show(setting, cheers, prefs);
    EXPECT_EQ(setting.LuckRise(), 0);
    EXPECT_EQ(prefs.GetInt("PS_LuckRise", -1), 0);
    // The defence row for 2 has Effect_Value 3: the count stays the player's 2.
    EXPECT_EQ(setting.MissDefence(), 2);
    // This item is checked but has no rows; a missing table kind does not clear the count.
    EXPECT_EQ(setting.SSSReward(), 2);
    // Limits: rows per kind; the kind without rows keeps its limit.
    EXPECT_EQ(setting.MissDefenceLimit(), 3);
    EXPECT_EQ(setting.LuckRiseLimit(), 5);
    EXPECT_EQ(setting.SSSRewardLimit(), Data::PlaySetting::MaxSSSRewardCount);

    const auto defence = ItemPanel::Describe(setting, cheers, ItemPanel::Item::MissDefence, Echo);
    // The chosen count, then the limit padded to two digits.
    EXPECT_EQ(defence.count, "+2/03");
    EXPECT_EQ(defence.value, "+3Count:200");
    const auto luck = ItemPanel::Describe(setting, cheers, ItemPanel::Item::LuckRise, Echo);
    EXPECT_EQ(luck.count, "+0/05");
    // There is no row for count 0, so effect and PP are both shown as zero and the rest of the
    // text stays.
    EXPECT_EQ(luck.value, "+0%:0");
    // A count without a row shows zeros.
    const auto reward = ItemPanel::Describe(setting, cheers, ItemPanel::Item::SSSReward, Echo);
    EXPECT_EQ(reward.value, "+0multiple:0");

    // Plus and minus go through the setters, within 0 ... the table's limit.
    ItemPanel::SetCount(setting, ItemPanel::Item::MissDefence, 7);
    // Show() set the limit to 3 above, so 7 ends there; -1 ends at 0. The setter stores the result
    // too.
    EXPECT_EQ(setting.MissDefence(), 3);
    ItemPanel::SetCount(setting, ItemPanel::Item::MissDefence, -1);
    EXPECT_EQ(setting.MissDefence(), 0);
    EXPECT_EQ(prefs.GetInt("PS_MissDefence", -1), 0);
}

TEST(BundleIntegrity, OnlyAKnownMatchingChecksumVerifiesTheBundle) {
    TempFolder dir;
    // The file name is appended to this string directly, so it has to end with a separator.
    const std::string folder = dir.folder();
    { std::ofstream(folder + "s001_a", std::ios::binary) << "music bundle bytes"; }
    // Computed from the same bytes as the file written above, whose stream is closed by its block,
    // so the content is on disk before it is read back.
    const std::string good = engine::Md5Hex("music bundle bytes");

    // Builds a list with a single entry. The lists use the bundle's name, the song's ID followed
    // by "_a".
    auto list = [](std::string sum) {
        content::FileList l;
        l.Add("s001_a", content::PatchData{.index = "1", .FileSize = 18, .CheckSum = std::move(sum)});
        return l;
    };
    const content::FileList none;
    const struct {
        const char* name;
        content::FileList exceptions, patches;
        std::string song;
        std::string expected;
        bool needsDownload;
    } cases[] = {
        {"patch list matches", none, list(good), "s001", good, false},
        {"exception list wins over the patch list", list("0123"), list(good), "s001", "0123", true},
        {"exception list matches", list(good), list("0123"), "s001", good, false},
        {"in neither list", none, none, "s001", "", true},
        {"empty checksum in the list", none, list(""), "s001", "", true},
        {"file missing", none, list(good), "s002", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.song == "s001") {
            EXPECT_EQ(BundleIntegrity::ExpectedCheckSum(c.exceptions, c.patches, c.song), c.expected);
        }
        // A download is needed when no checksum is known or when the file's own differs from it.
        // An exception entry is final: with "0123" there, the matching patch entry does not help.
        EXPECT_EQ(BundleIntegrity::NeedsDownload(c.exceptions, c.patches, folder, c.song), c.needsDownload);
    }
    // An unreadable file's checksum never equals a list's.
    EXPECT_TRUE(BundleIntegrity::NeedsDownload("", "Exception"));
    EXPECT_TRUE(BundleIntegrity::NeedsDownload(good, "Exception"));
}

TEST(PopupScale, NarrowScreensShrinkItAndAnUnchangedAspectChangesNothing) {
    // The object remembers the last aspect it was given, so the steps form one sequence and the
    // results depend on their order.
    PopupScale scale;
    const struct {
        float aspect;
        std::optional<float> result;
    } steps[] = {
        {16.0f / 9, 1 - 0.7f * (1.882353f - 16.0f / 9)},  // 1280 x 720: 0.927
        {16.0f / 9, std::nullopt},                        // same again
        {2.1f, std::nullopt},                             // wider than full size: left as it is
        {0.5625f, 0.95f},                                 // portrait
        {1.59f, 0.95f},                                   // the bound itself
        {0.5625f, 0.95f},                                 // narrow aspects answer each time
        {16.0f / 9, 1 - 0.7f * (1.882353f - 16.0f / 9)},  // landscape again after portrait: not "unchanged"
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.aspect);
        const auto got = scale.Check(s.aspect);
        // Stops before the values are compared, because an empty optional must not be
        // dereferenced.
        ASSERT_EQ(got.has_value(), s.result.has_value());
        if (got) {
            EXPECT_NEAR(*got, *s.result, 1e-5);
        }
    }

    // A first call is due at once, and the next one a full unit after that: 0.5 is too early, 1.0
    // is due, 1.99 is only 0.99 later, and 2.3 is due again.
    PopupScale timer;
    const std::pair<double, bool> times[] = {{0, true}, {0.5, false}, {1.0, true}, {1.99, false}, {2.3, true}};
    for (const auto& [now, due] : times) EXPECT_EQ(timer.Due(now), due) << now;
}

TEST(StartPopupIcons, SeriesNames) {
    EXPECT_EQ(SeriesSprite(DB::Song::VERSION::Series1), "Series1");
    EXPECT_EQ(SeriesSprite(DB::Song::VERSION::Series9), "Series9");
    // Max marks the end of the series and is not one of them. Like a value below the first, it
    // gives an empty name instead of one put together from a bad number.
    EXPECT_EQ(SeriesSprite(DB::Song::VERSION::Max), "");
    EXPECT_EQ(SeriesSprite(static_cast<DB::Song::VERSION>(-1)), "");
}

}  // namespace
}  // namespace app::test
