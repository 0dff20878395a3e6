// The server's tables file: the fixture loads whole, and each value the server decides with is refused
// with the file, the row and the field when it is unusable.
#include "server/config/game_tables.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/codec/json_record.h"
#include "tests/server/fixtures/fixture_tables.h"

namespace {

// Reads the file again at each call, so a caller may change the result without affecting the next
// one.
engine::Json FixtureJson() {
    std::ifstream in(test::FixtureTablesPath());
    return engine::Json::parse(in);
}

// Samples a few values from each table instead of comparing whole rows. The numbers belong to the
// fixture file, so a change there has to be repeated here.
TEST(GameTables, TheFixtureLoadsEveryTable) {
    const server::GameTables t = test::FixtureTables();
    EXPECT_EQ(t.version, "fixture-1");
    // This has to be an ASSERT: the lines below dereference the same lookup, and a null would
    // crash the program instead of failing the test.
    ASSERT_NE(t.FindSong("shoe01"), nullptr);
    EXPECT_EQ(t.FindSong("shoe01")->lockType, 2);
    EXPECT_EQ(t.FindSong("shoe01")->levels[0], (std::vector<int>{4, 9}));
    EXPECT_EQ(t.FindSong("shoe01")->levels[1], (std::vector<int>{10}));
    ASSERT_NE(t.FindShop(104), nullptr);
    EXPECT_EQ(t.FindShop(104)->rewardMainType[1], 5);
    EXPECT_EQ(t.FindShop(104)->tab, 2);
    // Rows of a kind stay together: daily first, achievements last.
    EXPECT_EQ(t.quests.front().id, 1001);
    EXPECT_EQ(t.quests.back().kind, 2);
    EXPECT_EQ(t.exp.size(), 5u);
    EXPECT_DOUBLE_EQ(t.exp[1].dropRate, 1.0);
    EXPECT_EQ(t.cheers[0].size(), 3u);
    EXPECT_EQ(t.cheers[2][1].effectValue, 2);
    EXPECT_EQ(t.check.size(), 40u);
    // Day 21 has to be absent from the 40 entries; the test below moves a row to day 21 and
    // expects the file to be refused.
    EXPECT_EQ(t.check.count(21), 0u);
    EXPECT_EQ(t.checkSong.at(2).subType, "daily02");
    EXPECT_EQ(t.filterNames.count("badword"), 1u);
}

// Each case spoils one thing in a fixture that otherwise loads, so the refusal can only come from
// that edit.
TEST(GameTables, UnusableValuesAreRefusedWithRowAndField) {
    using Json = engine::Json;
    // The edits find rows by position, so reordering the fixture changes what they test. The
    // complaint is only a part of the expected message. It may name another field than the edited
    // one: a bonus of 2147483647, the largest 32-bit int, is reported at RewardValue1, the value
    // it belongs to.
    const struct {
        const char* what;
        void (*edit)(Json&);
        const char* complaint;
    } cases[] = {
        {"paid song without price", [](Json& j) { j["songs"][2]["LockValue"] = 0; }, "songs[2].LockValue"},
        {"level out of range", [](Json& j) { j["songs"][0]["Levels"]["Single"] = Json::array({31}); }, "songs[0].Levels.Single"},
        {"level twice", [](Json& j) { j["songs"][0]["Levels"]["Double"] = Json::array({5, 5}); }, "listed twice"},
        {"song twice", [](Json& j) { j["songs"][1]["ID"] = "free01"; }, "songs[1].ID"},
        {"text for a number", [](Json& j) { j["songs"][0]["LockType"] = "1"; }, "songs[0].LockType: must be a whole number"},
        {"daily family gap", [](Json& j) { j["quests"][3]["Family"] = 4; }, "must be 1, 2, 3"},
        {"family 1 of another type", [](Json& j) { j["quests"][0]["Type"] = 2; }, "quests[0].Type"},
        {"family 1 target too high", [](Json& j) { j["quests"][0]["Value"] = 3; }, "at most 2"},
        {"chain leaves its family", [](Json& j) { j["quests"][1]["NextQuest"] = 1004; }, "quests[1].NextQuest"},
        {"quest song unknown", [](Json& j) { j["quests"][7]["RewardSubType"] = "nosuch"; }, "quests[7].RewardSubType"},
        {"experience as a table reward", [](Json& j) { j["quests"][2]["RewardMainType"] = 7; }, "quests[2].RewardMainType"},
        {"quest id twice", [](Json& j) { j["quests"][2]["ID"] = 1002; }, "quests[2].ID"},
        {"shop without tab", [](Json& j) { j["shop"][0].erase("Tab"); }, "shop[0].Tab: missing"},
        {"shop limit kind", [](Json& j) { j["shop"][1]["LimitType"] = 4; }, "shop[1].LimitType"},
        {"shop limit without count", [](Json& j) { j["shop"][1]["LimitCount"] = 0; }, "shop[1].LimitCount"},
        {"shop song unknown", [](Json& j) { j["shop"][4]["RewardSubType2"] = "nosuch"; }, "shop[4].RewardSubType2"},
        {"shop reward overflows", [](Json& j) { j["shop"][0]["RewardValueBonus1"] = 2147483647; }, "shop[0].RewardValue1"},
        {"exp not growing", [](Json& j) { j["exp"][2]["TotalExp"] = 300; }, "exp[2].TotalExp"},
        {"miss defence effect", [](Json& j) { j["cheers"][0]["Rows"][1]["Effect_Value"] = 5; }, "cheers[0].Rows[1].Effect_Value"},
        {"too many SSS rows", [](Json& j) { for (int i = 0; i < 2; ++i) j["cheers"][2]["Rows"].push_back(j["cheers"][2]["Rows"][0]); }, "cheers[2].Rows: at most 3"},
        {"check on day 21", [](Json& j) { j["attendance"]["Check"][0]["CheckNumber"] = 21; }, "attendance.Check[0].CheckNumber"},
        {"check song unknown", [](Json& j) { j["attendance"]["CheckSong"][1]["ItemSubType"] = "nosuch"; }, "attendance.CheckSong[1].ItemSubType"},
    };
    // The process id keeps test programs that run at the same time from writing to each other's
    // file. Within one run the cases share the path, each overwriting the last.
    const auto path = std::filesystem::temp_directory_path() / ("game-tables-" + std::to_string(::getpid()) + ".json");
    for (const auto& c : cases) {
        // Starting from a new copy keeps the edits from piling up; otherwise the first bad value
        // could hide the later ones.
        Json j = FixtureJson();
        c.edit(j);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader opens the file. A named stream would still be open then and might hold
        // back part of the text.
        std::ofstream(path) << j.dump();
        const auto loaded = server::LoadGameTables(path.string());
        // Stops at a case that loads by mistake, because the next lines read the error, which
        // exists only after a failure.
        ASSERT_FALSE(loaded) << c.what;
        // The message must name the file as well as the row and field, so the path is looked for
        // separately from the complaint.
        EXPECT_NE(loaded.error().message.find(path.string() + ": "), std::string::npos) << c.what << ": " << loaded.error().message;
        EXPECT_NE(loaded.error().message.find(c.complaint), std::string::npos) << c.what << ": " << loaded.error().message;
    }
    std::filesystem::remove(path);
}

}  // namespace
