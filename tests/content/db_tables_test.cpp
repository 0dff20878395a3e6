// The tables file: ten messages written by the row codec and read back in stored order; malformed
// bytes fail with the table and the byte, and nothing is returned.
#include "content/db_tables.h"

#include <gtest/gtest.h>

#include "engine/codec/nrbf_builder.h"
#include "engine/codec/nrbf_writer.h"
#include "tests/content/sample_tables.h"

namespace {

// Writes the sample tables to bytes, reads them back and compares, then damages the bytes or
// builds wrong ones to check what the errors say. The file is a run of messages without names for
// the tables, so a message's place decides which table it is read as. SampleBytes is the common
// start: if the writer fails, it records the failure and returns no bytes, and the test that
// called it goes on with an empty vector.
std::vector<std::uint8_t> SampleBytes() {
    auto bytes = content::WriteDBTables(content_test::SampleTables(), content_test::SampleFilterOrder());
    EXPECT_TRUE(bytes.ok()) << (bytes.ok() ? "" : bytes.error().message);
    return bytes.ok() ? *bytes : std::vector<std::uint8_t>{};
}

TEST(DBTables, ReadGivesBackEveryRowInStoredOrder) {
    const auto bytes = SampleBytes();
    auto read = content::ReadDBTables(bytes, "db");
    ASSERT_TRUE(read.ok()) << read.error().message;
    const content::DBTables& t = *read;
    const content::DBTables expected = content_test::SampleTables();

    EXPECT_EQ(t.DailyCheckTable, expected.DailyCheckTable);
    EXPECT_EQ(t.DailyCheckSongTable, expected.DailyCheckSongTable);
    // The order is checked through Keys(), with b02 first, since sorted keys would give a01 first.
    EXPECT_EQ(t.SongTable.Keys(), (std::vector<std::string>{"b02", "a01"}));
    const DB::Song& song = *t.SongTable.Find("b02");
    EXPECT_EQ(song.TitleKor, "제목 b02");
    EXPECT_EQ(song.LockType, DB::Song::LOCK_TYPE::Daily);
    // The inner map keeps its order as well: Double was stored before Single.
    EXPECT_EQ(song.Levels->Keys(), (std::vector<DB::Song::STEP>{DB::Song::STEP::Double, DB::Song::STEP::Single}));
    EXPECT_EQ(*song.Levels->Find(DB::Song::STEP::Single), (std::vector<std::int32_t>{1, 12, 20}));
    EXPECT_EQ(t.QuestTable, expected.QuestTable);
    EXPECT_EQ(t.QuestTable.Keys(), (std::vector<DB::Quest::KIND>{DB::Quest::KIND::Weekly, DB::Quest::KIND::Daily}));
    EXPECT_EQ(t.ResourcePathTable, expected.ResourcePathTable);
    EXPECT_EQ(t.ShopTable, expected.ShopTable);
    EXPECT_EQ(t.ShopTable.Keys(), (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(t.ExpTable, expected.ExpTable);
    EXPECT_EQ(t.FilterTable, expected.FilterTable);
    EXPECT_EQ(t.CheerTable, expected.CheerTable);
    EXPECT_EQ(t.LoadingTable, expected.LoadingTable);
}

TEST(DBTables, EmptyTablesRoundTrip) {
    // Empty tables are still written as messages, so this file is valid, while a file of zero
    // bytes is refused, as the first cut in the next test shows.
    auto bytes = content::WriteDBTables({}, {});
    ASSERT_TRUE(bytes.ok());
    auto read = content::ReadDBTables(*bytes, "db");
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_TRUE(read->SongTable.empty());
    EXPECT_TRUE(read->FilterTable.empty());
}

TEST(DBTables, EveryCutOfTheFileFailsNamingATableAndAByte) {
    const auto bytes = SampleBytes();
    // Cuts at 0, 37, 74 and so on keep the test short and still land at many different places in
    // the messages. The cut stays below the full size, so at least one byte is missing.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 37) {
        // The span only views bytes, without a copy, so bytes must stay alive and unchanged while
        // it is read.
        const std::span<const std::uint8_t> part(bytes.data(), cut);
        auto read = content::ReadDBTables(part, "db_db/db");
        ASSERT_FALSE(read.ok()) << cut;
        const std::string& message = read.error().message;
        EXPECT_NE(message.find("db_db/db: "), std::string::npos) << message;
        // The table depends on where the cut falls, so only the common end of the table names is
        // matched.
        EXPECT_NE(message.find("Table (message at byte "), std::string::npos) << message;
    }
}

TEST(DBTables, AMessageOfAnotherShapeFailsNamingTheTable) {
    // A list where the first table (a map) belongs.
    engine::NrbfBuilder builder;
    // The message itself is well formed, so the refusal has to come from its shape and not from
    // broken bytes.
    auto list = builder.List(engine::NrbfBuilder::PrimitiveType(engine::NrbfPrimitive::Int32), {engine::NrbfBuilder::Int32(1)});
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(engine::WriteNrbf(builder.Finish(list), bytes).ok());
    auto read = content::ReadDBTables(bytes, "db");
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().message.find("DailyCheckTable"), std::string::npos) << read.error().message;

    // A song row with a member of the wrong kind, after two good (empty) messages.
    engine::NrbfBuilder rows;
    // ID must be a string. A number here gives a row that the codec can write but the song table
    // can't take.
    auto row = rows.Record("DB.Song", "lib", {{"ID", engine::NrbfBuilder::Int32(5)}});
    auto map = rows.Map(engine::NrbfBuilder::StringType(), engine::NrbfBuilder::ClassType("DB.Song", "lib"),
                        {{engine::NrbfBuilder::String("x"), row}});
    std::vector<std::uint8_t> bad;
    engine::NrbfBuilder m1, m2;
    // Tables are read by position, so two empty maps must fill the first two places before the
    // song map is read as the third table.
    auto e1 = m1.Map(engine::NrbfBuilder::PrimitiveType(engine::NrbfPrimitive::Int32), engine::NrbfBuilder::ClassType("DB.Check", "lib"), {});
    auto e2 = m2.Map(engine::NrbfBuilder::PrimitiveType(engine::NrbfPrimitive::Int32), engine::NrbfBuilder::ClassType("DB.CheckSong", "lib"), {});
    ASSERT_TRUE(engine::WriteNrbf(m1.Finish(e1), bad).ok());
    ASSERT_TRUE(engine::WriteNrbf(m2.Finish(e2), bad).ok());
    // WriteNrbf appends to the vector, so its size before the third write is the byte where the
    // song message starts. The error gives that start, not the byte of the bad member, so the size
    // must be taken before the next write.
    const std::size_t songStart = bad.size();
    ASSERT_TRUE(engine::WriteNrbf(rows.Finish(map), bad).ok());
    read = content::ReadDBTables(bad, "db");
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().message.find("SongTable (message at byte " + std::to_string(songStart) + ")"), std::string::npos)
        << read.error().message;
    EXPECT_NE(read.error().message.find("member ID: not a string"), std::string::npos) << read.error().message;
}

TEST(StringTable, RoundTripKeepsOrder) {
    content::StringTable table;
    // "z" is added before "Finished Download", so the stored order differs from the sorted one.
    table.Add("z", "last letter");
    table.Add("Finished Download", "다운로드 완료");
    auto bytes = content::WriteStringTable(table);
    ASSERT_TRUE(bytes.ok());
    auto read = content::ReadStringTable(*bytes, "kr");
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(*read, table);
}

}  // namespace
